/*
 * Fills an empty slot with new chips while gravity runs. The main chip and the lists of special
 * kinds are static, built from the Content registry and shared by all generators.
 * OnSetupByContentInfo writes the masks for its own position, restores the queued colours and
 * starts Generating, which polls once a frame and calls Generate. Saving writes masks and queue as
 * XML; loading puts them into the slot's record, from which the next setup reads them.
 */
#include "core/field/SlotGenerator.h"

#include "core/content/Content.h"
#include "core/content/ContentError.h"
#include "core/content/IChip.h"
#include "core/content/IGeneratedWithCondition.h"
#include "core/content/IGeneratedWithProbability.h"
#include "core/content/Slot.h"
#include "core/field/FieldAssistant.h"
#include "core/field/FieldHooks.h"
#include "core/field/GravityLock.h"
#include "core/level/LevelDesign.h"
#include "core/level/SlotContent.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <charconv>
#include <fmt/format.h>
#include <string>

namespace Tessal::GameCore {

namespace {

// For a prototype named "Bomb", "probability_{0}" gives "probability_Bomb". Setup, saving and
// loading share this key, so renaming a prototype cuts it off from values stored under the old
// name.
std::string KeyOf(std::string_view format, const engine::Ref<IChip>& prefab) {
    // The formats end in "{0}": the prototype's name.
    return std::string(format.substr(0, format.find("{0}"))) + prefab->gameObject().name();
}

// One dead prototype is enough to make EnsureContent rebuild. An empty list counts as alive, so a
// registry without special kinds causes no rebuild.
template <class C> bool AllAlive(const SlotGenerator::PrefabMap<C>& list) {
    for (const auto& [prefab, controller] : list)
        if (!prefab) return false;
    return true;
}

} // namespace

// Makes new controllers with empty masks, so values set for any position are lost until the
// generators there are set up again.
void SlotGenerator::InitializeContent() {
    probabilityPrefabs.clear();
    conditionPrefabs.clear();
    generatedChips.clear();
    const auto generated =
        Content::GetPrefabList<IChip>([](IChip& c) { return dynamic_cast<IGenerated*>(&c) != nullptr; });
    mainChip = Content::GetPrefab<IChip>(std::function<bool(IChip&)>(
        [](IChip& c) { return dynamic_cast<IDefaultSlotContent*>(&c) != nullptr; }));
    // Only logged here; a generator that is set up without a main chip throws.
    if (!mainChip) engine::Log::Error("{}", kNoMainChip);
    for (const engine::Ref<IChip>& kind : generated) {
        // The two tests are independent: a kind with both interfaces enters both lists and gets
        // two chances in Generate.
        if (dynamic_cast<IGeneratedWithProbability*>(kind.get()))
            probabilityPrefabs.emplace_back(kind, std::make_shared<GeneratedWithProbability>());
        if (auto conditional = engine::RefCast<IGeneratedWithCondition>(kind))
            conditionPrefabs.emplace_back(kind, std::make_shared<GeneratedWithCondition>(conditional));
    }
    // The controllers are shared, not copied, so masks set through the typed lists are the ones
    // Generate consults. This order also decides which kind is asked first.
    for (const auto& [kind, controller] : conditionPrefabs)
        generatedChips.emplace_back(kind, controller);
    for (const auto& [kind, controller] : probabilityPrefabs)
        generatedChips.emplace_back(kind, controller);
    builtFrom_ = Content::mainRef();
    initialized = true;
}

void SlotGenerator::ResetContent() {
    initialized = false;
    probabilityPrefabs.clear();
    conditionPrefabs.clear();
    generatedChips.clear();
    mainChip.Reset();
    builtFrom_.Reset();
}

void SlotGenerator::EnsureContent() {
    Content* registry = Content::main();
    // A main chip that was never found leaves Raw() null and counts as current, which avoids a new
    // search on each call. One that was found and has since died forces a rebuild.
    const bool current = initialized && builtFrom_ && builtFrom_.get() == registry &&
                         AllAlive(generatedChips) && (mainChip || !mainChip.Raw());
    if (!current) InitializeContent();
}

void SlotGenerator::Initialize() {
    ISlotModifier::Initialize();
    EnsureContent();
}

void SlotGenerator::OnSetupByContentInfo(Slot& at, const SlotContent& info) {
    EnsureContent();
    // It would never fill its slot, and gravity would never settle: the level cannot be played.
    if (!mainChip)
        throw ContentError(
            fmt::format("the generator at {} has nothing to make: {}", at.position.ToString(), kNoMainChip));
    charge.clear();
    if (const LevelParameter* queued = info.Find(kChargeParameter)) charge = ParseCharge(queued->Text);
    // A missing parameter writes 0 instead of being skipped: the masks are static, and a value
    // left at this position by an earlier level would otherwise still apply.
    for (const auto& [kind, controller] : probabilityPrefabs) {
        const LevelParameter* p = info.Find(KeyOf(GeneratedWithProbability::keyFormat, kind));
        controller->SetProbabilityMask(at.position, p ? p->Float : 0.0f);
    }
    for (const auto& [kind, controller] : conditionPrefabs) {
        const LevelParameter* p = info.Find(KeyOf(GeneratedWithCondition::keyFormat, kind));
        controller->SetConditionMask(at.position, p && p->Bool());
    }
    StartRoutine(Generating(), "Generating");
}

bool SlotGenerator::CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& at) const {
    // Rows count from 0, so with a height of 9 only y = 8 passes. A deep level is measured by
    // deepHeight.
    const int rows = design.deep ? design.deepHeight : design.height();
    return at.position.y == rows - 1;
}

engine::Routine SlotGenerator::Generating() {
    co_await engine::NextFrame{};
    // A killed generator is gone at the end of the frame; until then it makes nothing.
    while (!killed()) {
        Slot* at = slot.get();
        if (at && SessionAssistantEnabled() && !at->block && !at->chip() && !GravityIsLocked()) {
            // A generator asks only from Wait, so it never fights another switch.
            if (CurrentPlayingMode() == PlayingMode::Wait) RequestPlayingMode(PlayingMode::Gravity);
            // The mode is read again because the request may be refused. When it is granted, the
            // chip is made in this same frame.
            if (CurrentPlayingMode() == PlayingMode::Gravity) Generate(*at);
        }
        co_await engine::NextFrame{};
    }
}

void SlotGenerator::Generate(Slot& into) {
    FieldAssistant* field = FieldAssistant::main();
    if (!field) return;
    // Queued colours come before special kinds: with two entries waiting, the next two chips are
    // main chips and no chance is drawn.
    if (!charge.empty()) {
        const ItemColor queued = charge.front();
        // Removed before the chip is made, so the entry is used up even when creation returns
        // nothing.
        charge.erase(charge.begin());
        // A main chip draws its own colour when it is made; the queued colour is put back on it.
        if (engine::Ref<ISlotContent> made = field->CreateNewContent(mainChip, &into, {}, queued))
            ISlotContent::Repaint(*made, queued);
        return;
    }
    engine::Ref<IChip> kind;
    // The first controller to agree wins, so chances are not shares of a whole. With only two
    // probability kinds at 0.5 each, the first gets 50%, the second 25% and the main chip the
    // remaining 25%.
    for (const auto& [prefab, controller] : generatedChips)
        if (prefab && controller->CanItBeGenerated(into.position, engine().random())) {
            kind = prefab;
            break;
        }
    if (!kind) kind = mainChip;
    if (kind) field->CreateNewContent(kind, &into, {}, ItemColor::Unknown);
}

void SlotGenerator::Serialize(pugi::xml_node element) const {
    const int2 at = slot ? slot->position : int2::zero;
    // Chances keep two decimals: 0.333 comes back as 0.33.
    for (const auto& [kind, controller] : probabilityPrefabs)
        element.append_child(KeyOf(GeneratedWithProbability::keyFormat, kind).c_str())
            .append_attribute("value") = fmt::format("{:.2f}", controller->GetMask(at)).c_str();
    for (const auto& [kind, controller] : conditionPrefabs)
        element.append_child(KeyOf(GeneratedWithCondition::keyFormat, kind).c_str())
            .append_attribute("value") = controller->GetMask(at) ? "1" : "0";
    if (charge.empty()) return;
    std::string text;
    for (ItemColor c : charge)
        text += (text.empty() ? "" : ";") + std::to_string(static_cast<int>(c));
    element.append_child(kChargeParameter.data()).text() = text.c_str();
}

std::vector<ItemColor> SlotGenerator::ParseCharge(std::string_view text) {
    std::vector<ItemColor> colours;
    // In "0;x;3" the pieces end at 1, 3 and 5. The middle one fails to parse and is dropped
    // without disturbing its neighbours, and `from` then reaches 6, which ends the loop.
    for (size_t from = 0; from < text.size();) {
        size_t end = text.find(';', from);
        if (end == std::string_view::npos) end = text.size();
        int value = 0;
        const auto [ptr, ec] = std::from_chars(text.data() + from, text.data() + end, value);
        // A damaged entry is dropped rather than queued as a colour that does not exist.
        if (ec == std::errc{} && ptr == text.data() + end)
            if (auto colour = ItemColorUtils::FromInt(value)) colours.push_back(*colour);
        from = end + 1;
    }
    return colours;
}

// An element that is absent leaves the record's own value untouched.
void SlotGenerator::Deserialize(pugi::xml_node element, SlotContent& info) {
    EnsureContent();
    for (const auto& [kind, controller] : probabilityPrefabs) {
        const std::string key = KeyOf(GeneratedWithProbability::keyFormat, kind);
        if (pugi::xml_node e = element.child(key.c_str()))
            info.Item(key).Float = e.attribute("value").as_float();
    }
    for (const auto& [kind, controller] : conditionPrefabs) {
        const std::string key = KeyOf(GeneratedWithCondition::keyFormat, kind);
        if (pugi::xml_node e = element.child(key.c_str()))
            info.Item(key).Bool(e.attribute("value").as_int() == 1);
    }
    // The queue goes into the slot's record, which the restored generator reads when it is set up;
    // this (the prototype) keeps none.
    if (pugi::xml_node queued = element.child(kChargeParameter.data()))
        info.Item(kChargeParameter).Text = queued.text().get();
}

} // namespace Tessal::GameCore
