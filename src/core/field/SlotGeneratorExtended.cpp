/*
 * Fills an empty slot from a weighted list of configured contents. Setup parses each level
 * parameter's text as one <case> element and starts Generating, which waits, checks that slot and
 * gravity allow a chip, draws with Pick and lets Generate build the result. Deserialize turns
 * saved cases back into such parameter texts, so a restored generator passes through the same
 * parsing as a new one.
 */
#include "core/field/SlotGeneratorExtended.h"

#include "core/content/Content.h"
#include "core/content/IChip.h"
#include "core/content/IColored.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/field/FieldHooks.h"
#include "core/field/GravityLock.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace Tessal::GameCore {

void SlotGeneratorExtended::Configure(const PrototypeData& data) {
    ISlotModifier::Configure(data);
    delay = data.values.Float("delay", delay);
}

void SlotGeneratorExtended::OnSetupByContentInfo(Slot& /*slot*/, const SlotContent& info) {
    cases.clear();
    for (const LevelParameter& p : info.parameters) {
        pugi::xml_document doc;
        // A bad parameter costs only its own case; the others still load.
        if (!doc.load_string(p.Text.c_str()) || !doc.child("case")) {
            engine::Log::Error("{}: parameter {} is no <case> element; skipped", name(), p.name);
            continue;
        }
        const pugi::xml_node element = doc.child("case");
        Case c;
        c.content.name = element.attribute("name").value();
        c.content.type = static_cast<SlotContent::Type>(element.attribute("type").as_int());
        for (pugi::xml_node parameter : element.children("p"))
            c.content.parameters.push_back(LevelParameter::Deserialize(parameter));
        c.weight = c.content.Item(weight_parameter).Float;
        cases.push_back(std::move(c));
    }
    StartRoutine(Generating(), "Generating");
}

// With weights 1, 2, 1 and r = 2.5, the remainder goes to 1.5 and then -0.5, so the second case is
// chosen. Rounding can leave a little over after the last case; the null then makes Generating
// skip this turn.
const SlotGeneratorExtended::Case* SlotGeneratorExtended::Pick(float r) const {
    for (const Case& c : cases) {
        r -= c.weight;
        if (r <= 0) return &c;
    }
    return nullptr;
}

engine::Routine SlotGeneratorExtended::Generating() {
    if (cases.empty()) co_return;
    // Summed once, so weights changed while the routine runs do not alter the range of the draw.
    float total = 0;
    for (const Case& c : cases)
        total += c.weight;
    for (;;) {
        // The wait stays at the top because each `continue` below relies on it to yield; without
        // it a blocked slot would spin forever within one frame.
        co_await engine::WaitForSeconds(delay);
        if (killed()) co_return;
        Slot* at = slot.get();
        if (!at || !SessionAssistantEnabled() || at->block || at->chip() || GravityIsLocked()) continue;
        if (CurrentPlayingMode() == PlayingMode::Wait) RequestPlayingMode(PlayingMode::Gravity);
        if (CurrentPlayingMode() != PlayingMode::Gravity) continue;
        if (const Case* chosen = Pick(engine().random().Range(0.0f, total))) Generate(*at, *chosen);
    }
}

void SlotGeneratorExtended::Generate(Slot& into, const Case& chosen) {
    // A copy, because the colour is rewritten below and the case must keep its configured one for
    // later draws.
    SlotContent clone = chosen.content.Clone();
    // A case naming no chip prototype makes nothing; said once per draw so the level can be fixed.
    if (!engine::RefCast<IChip>(Content::GetPrefab(clone.name))) {
        engine::Log::Error("{}: case \"{}\" names no chip prototype", name(), clone.name);
        return;
    }
    engine::Ref<IChip> made = Content::Emit<IChip>(clone.name);
    if (!made) return;
    made->gameObject().SetName(clone.name);
    if (IColored* tinted = made->colored();
        tinted && (ItemColorUtils::IsColored(tinted->color()) || clone.HasParameter("color"))) {
        LevelParameter& colour = clone.Item("color");
        const std::map<ItemColor, ItemColor> noMask;
        const std::map<ItemColor, ItemColor>* sessionMask = SessionColorMask();
        const auto& mask = sessionMask ? *sessionMask : noMask;
        auto mapped = mask.find(colour.ItemColor);
        // A physical colour found in the session's mask is translated through it. Any other colour
        // takes the target of a random mask entry, and with an empty mask it stays as configured.
        if (ItemColorUtils::IsPhysicalColor(colour.ItemColor) && mapped != mask.end()) {
            colour.ItemColor = mapped->second;
        } else if (!mask.empty()) {
            auto it = mask.begin();
            std::advance(it, engine().random().Range(0, static_cast<int>(mask.size())));
            colour.ItemColor = it->second;
        }
    }
    made->transform().SetPosition(into.transform().position());
    into.AttachContent(*made);
    made->transform().SetParent(&into.transform(), true);
    made->slot = into.Self<Slot>();
    // Comes last, when the chip is already placed and knows its slot. The colour chosen above was
    // written only to `clone`, so this call is what delivers it.
    if (auto* setup = dynamic_cast<INeedToBeSetup*>(made.get())) setup->OnSetupByContentInfo(into, clone);
}

void SlotGeneratorExtended::Serialize(pugi::xml_node element) const {
    for (const Case& c : cases) {
        SlotContent content = c.content.Clone();
        // The member is authoritative: it overwrites the parameter in the copy, so a weight
        // changed after setup is saved.
        content.Item(weight_parameter).Float = c.weight;
        pugi::xml_node e = element.append_child("case");
        e.append_attribute("name") = content.name.c_str();
        e.append_attribute("type") = static_cast<int>(content.type);
        for (const LevelParameter& p : content.parameters)
            p.Serialize(e.append_child("p"));
    }
}

void SlotGeneratorExtended::Deserialize(pugi::xml_node element, SlotContent& info) {
    int number = 0;
    for (pugi::xml_node c : element.children("case")) {
        struct Writer : pugi::xml_writer {
            std::string text;
            void write(const void* data, size_t size) override {
                text.append(static_cast<const char*>(data), size);
            }
        } writer;
        c.print(writer, "", pugi::format_raw);
        // Numbered from 1 to keep the parameter names distinct; setup reads only their texts, in
        // the record's order.
        info.Item("case" + std::to_string(++number)).Text = writer.text;
    }
}

} // namespace Tessal::GameCore
