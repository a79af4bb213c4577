// The saved session: SessionInfo's document in the plain store and its way back.
#include "core/base/CellHash.h"
#include "core/content/Content.h"
#include "core/content/IBigObject.h"
#include "core/content/IBlock.h"
#include "core/content/IChip.h"
#include "core/content/ISlotModifier.h"
#include "core/content/Slot.h"
#include "core/level/ILevelExtension.h"
#include "core/level/ILevelGoal.h"
#include "core/level/LevelAssistant.h"
#include "core/level/LevelXml.h"
#include "core/level/SavedSession.h"
#include "core/session/IReactionProvider.h"
#include "core/session/SessionAssistant.h"
#include "core/session/SessionInfo.h"
#include "engine/Log.h"
#include "engine/prefs/PrefStore.h"

#include <algorithm>
#include <cxxabi.h>
#include <fmt/format.h>
#include <typeinfo>
#include <unordered_map>

namespace Tessal::GameCore {

namespace {

// Saved elements are named after the prototype, not the live copy, because ReadContents and
// Rebuild pass the element name to Content::GetPrefab. A content with no `original` falls back to
// its own name.
std::string PrototypeName(const ILiveContent& content) {
    return content.original ? content.original->name() : content.name();
}

// A provider is saved under its class name, without namespaces ("ChipsProvider").
std::string KindName(const IReactionProvider& provider) {
    // typeid on a reference to a polymorphic object gives its dynamic class, so each provider is
    // saved under its concrete kind. FromXml hands the same name to IReactionProvider::Make.
    const char* mangled = typeid(provider).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the deleter has to be free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // If demangling fails, the mangled name is used as it is. On success
    // "Tessal::GameCore::ChipsProvider" is cut after its last "::" to "ChipsProvider".
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The contents of a slot in slot order: block, chip, then the modifiers.
std::vector<engine::Ref<ISlotContent>> ContentsOf(const Slot& slot) {
    std::vector<engine::Ref<ISlotContent>> out;
    if (slot.block) out.emplace_back(slot.block);
    if (engine::Ref<IChip> chip = slot.chip()) out.emplace_back(chip);
    for (const engine::Ref<ISlotModifier>& m : slot.modifiers)
        if (m) out.emplace_back(m);
    return out;
}

void WriteSlots(pugi::xml_node root, const LevelDesign& design) {
    // What is saved is the live contents of the field; the design only supplies the positions to
    // visit and their order. The index by position avoids searching all live slots for each design
    // slot, and emplace keeps the first slot found at a position.
    std::unordered_map<int2, engine::Ref<Slot>, CellHash> field;
    for (const engine::Ref<Slot>& slot : ILiveContent::GetAll<Slot>())
        field.emplace(slot->position, slot);

    pugi::xml_node slots = root.append_child("slots");
    pugi::xml_node bigObjects = root.append_child("bigObjects");
    std::vector<const ISlotContent*> bigWritten;
    for (const SlotSettings& settings : design.slots) {
        auto it = field.find(settings.position);
        // A design slot with no live slot gets no element, so Rebuild leaves the catalogue's
        // contents in it. A live but empty slot does get an element, which empties it on the way
        // back.
        if (it == field.end() || !it->second) continue;
        const Slot& slot = *it->second;
        pugi::xml_node element = slots.append_child("slot");
        LevelXml::WriteInt2(element, "position", slot.position);
        for (const engine::Ref<ISlotContent>& content : ContentsOf(slot)) {
            if (!engine::RefCast<IBigObject>(content)) {
                content->Serialize(element.append_child(PrototypeName(*content).c_str()));
                continue;
            }
            // A big object is written once, with the slot it is anchored at.
            const bool anchoredHere = content->slot.get() == &slot;
            // Slots that a big object covers but that do not anchor it write nothing for it. The
            // list of written objects also stops a second element if the design names the anchor
            // position twice.
            if (!anchoredHere ||
                std::find(bigWritten.begin(), bigWritten.end(), content.get()) != bigWritten.end())
                continue;
            bigWritten.push_back(content.get());
            pugi::xml_node big = bigObjects.append_child(PrototypeName(*content).c_str());
            // A big object is not nested in a slot element, so it carries its own position.
            LevelXml::WriteInt2(big, "position", slot.position);
            content->Serialize(big);
        }
    }
}

// The saved contents of one slot, made into contents of the level record through their prototypes.
std::vector<SlotContent> ReadContents(const std::vector<pugi::xml_node>& elements) {
    std::vector<SlotContent> out;
    for (pugi::xml_node element : elements) {
        engine::Ref<ISlotContent> prototype = Content::GetPrefab<ISlotContent>(element.name());
        // A name with no prototype drops that one content; the rest of the slot is still read, in
        // saved order.
        if (!prototype) continue;
        // No live content is emitted here: the prototype gives the content type and reads the
        // element into the record.
        SlotContent info(element.name(), SlotContent::GetContentType(prototype.get()));
        prototype->Deserialize(element, info);
        out.push_back(std::move(info));
    }
    return out;
}

// The clone supplies everything the save does not replace, such as the star scores and the field
// size. Moves, slot contents, big objects, goals and extensions come from the save.
LevelDesign Rebuild(const LevelDesign& level, const SavedSession& saved) {
    LevelDesign d = level.Clone();
    d.movesCount = saved.movesCount;
    for (const SavedSession::SavedSlot& s : saved.slots)
        for (SlotSettings& slot : d.slots)
            if (slot.position == s.position) {
                // The saved contents replace the catalogue's rather than adding to them. A saved
                // position the level does not have matches nothing and is ignored.
                slot.content = ReadContents(s.contents);
                break;
            }

    // The shared lists get lists of their own: the catalogue's record stays as it was.
    d.bigObjects = std::make_shared<std::vector<BigObjectSettings>>();
    for (const SavedSession::SavedBigObject& b : saved.bigObjects) {
        // One element goes in, so the list holds one content or none; front() is only valid after
        // the empty check.
        std::vector<SlotContent> content = ReadContents({b.element});
        if (!content.empty()) d.bigObjects->push_back({std::move(content.front()), b.position});
    }
    d.goals = std::make_shared<std::vector<LevelGoalInfo>>();
    for (pugi::xml_node element : saved.goals) {
        engine::Ref<ILevelGoal> prototype = Content::GetPrefab<ILevelGoal>(element.name());
        if (!prototype) continue;
        // The info keeps the prototype because Bake emits the goal from info.prefab and skips an
        // info without one.
        LevelGoalInfo info(prototype);
        prototype->Deserialize(element, info);
        d.goals->push_back(std::move(info));
    }
    d.extensions.clear();
    for (const SavedSession::SavedExtension& e : saved.extensions) {
        engine::Ref<ILevelExtension> prototype = Content::GetPrefab<ILevelExtension>(e.name);
        if (!prototype) continue;
        LevelExtensionInfo info = e.info;
        info.prefab = prototype;
        info.prefabName = e.name;
        d.extensions.push_back(std::move(info));
    }
    return d;
}

} // namespace

std::string SessionInfo::ToXml() const {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("session");
    LevelXml::WriteInt(root, "level_number", level());
    LevelXml::WriteInt(root, "score", score);
    // The design's movesCount is the running counter that BurnMove and AddMove change, so this is
    // the current count, not the level's starting one.
    LevelXml::WriteInt(root, "moves_count", design ? design->movesCount : 0);
    LevelXml::WriteText(root, "color_mask", SavedSession::FormatMask(colorMask));
    LevelXml::WriteText(root, "boosterSelected", boosterSelected ? "True" : "False");
    LevelXml::WriteInt(root, "deepIndex", deepIndex);

    pugi::xml_node ruleNode = root.append_child("rule");
    if (rule) rule->Serialize(ruleNode);
    if (design) {
        WriteSlots(root, *design);
    } else {
        root.append_child("slots");
        root.append_child("bigObjects");
    }
    pugi::xml_node goalsNode = root.append_child("goals");
    for (const engine::Ref<ILevelGoal>& goal : goals)
        if (goal) goal->Serialize(goalsNode.append_child(PrototypeName(*goal).c_str()));
    pugi::xml_node reactionsNode = root.append_child("reactions");
    for (const std::shared_ptr<IReactionProvider>& provider : reactions)
        if (provider) provider->Serialize(reactionsNode.append_child(KindName(*provider).c_str()));
    pugi::xml_node extensionsNode = root.append_child("extensions");
    // Extensions are taken from the live objects, with their current parameters, and not from the
    // design's list.
    for (const engine::Ref<ILevelExtension>& extension : ILiveContent::GetAll<ILevelExtension>()) {
        pugi::xml_node info =
            extensionsNode.append_child(PrototypeName(*extension).c_str()).append_child("info");
        for (const SlotExtension& s : extension->info.slotParameters)
            s.Serialize(info.append_child("slot"));
        for (const LevelParameter& p : extension->info.levelParameters)
            p.Serialize(info.append_child("level"));
    }
    return LevelXml::ToText(document);
}

std::shared_ptr<SessionInfo> SessionInfo::FromXml(std::string_view text) {
    const SavedSession saved = SavedSession::Parse(text);
    LevelAssistant* catalogue = LevelAssistant::main();
    std::shared_ptr<LevelDesign> level = catalogue ? catalogue->GetDesign(saved.levelNumber) : nullptr;
    if (!level) {
        engine::Log::Error("The saved session plays level {}, which the catalogue does not hold",
                           saved.levelNumber);
        return nullptr;
    }
    // The session starts empty because the constructor taking a level would draw a new mask and
    // bake at once. SetDesign and SetMask are ignored after baking, so both must come before Bake.
    auto session = std::make_shared<SessionInfo>();
    session->SetDesign(Rebuild(*level, saved));
    session->SetMask(saved.colorMask);
    // The star count below needs both the design and this score. With star scores of 100, 200 and
    // 300, a saved score of 250 gives 2 stars.
    session->score = saved.score;
    // The stars already reached are not announced again by the next points.
    session->starCount = session->GetStarCount();
    session->boosterSelected = saved.boosterSelected;
    // The saved colours are session colours already: no colour generation, no mask applied again.
    session->Bake(false);
    if (session->design->deep) {
        // A window is never put outside the level, whatever the save says.
        const int lowest = std::max(0, session->design->deepHeight - session->design->height());
        // This must follow Bake, which sets the window to its starting place. With a deepHeight of
        // 20 and a height of 9 the lowest index is 11, so a saved 15 becomes 11 and a saved -3
        // becomes 0.
        session->deepIndex = std::clamp(saved.deepIndex, 0, lowest);
        // Bake computed the active area from its own deepIndex, so it is computed again to match
        // the restored one.
        session->activeArea = GameCore::area({0, session->deepIndex}, session->design->fieldSize);
    }
    // Bake emits the live rule, so its saved state can only be read into it afterwards.
    if (session->rule && saved.rule) session->rule->Deserialize(saved.rule);
    for (pugi::xml_node element : saved.reactions) {
        std::shared_ptr<IReactionProvider> provider = IReactionProvider::Make(element.name());
        if (!provider) {
            engine::Log::Warning(
                "The saved reaction {} is not restored: no provider kind is known by that name",
                element.name());
            continue;
        }
        try {
            provider->Deserizalie(element);
        } catch (const std::exception& e) {
            // One damaged provider costs only itself: the session and the other providers go on.
            engine::Log::Error("The saved reaction {} is not restored: {}", element.name(), e.what());
            continue;
        }
        session->AddReaction(std::move(provider));
    }
    // The session is baked but not yet the running one: neither `current` nor isPlaying is set
    // here.
    return session;
}

bool SessionInfo::SaveSessionsEnabled() {
    // The session assistant's `save_sessions` switch; on while there is no session assistant.
    const SessionAssistant* assistant = SessionAssistant::main();
    return !assistant || assistant->save_sessions;
}

bool SessionInfo::Save(engine::PrefStore& prefs, bool force) const {
    if (!SaveSessionsEnabled() || !design) return false;
    // `force` overrides only the session's own setting, not the project switch or the need for a
    // design.
    if (!settings.allowsToSave && !force) return false;
    // There is a single key, so each save replaces the one before.
    prefs.SetString(sessionSaveKey, ToXml());
    prefs.Save();
    return true;
}

std::shared_ptr<SessionInfo> SessionInfo::Load(engine::PrefStore& prefs) {
    if (!SaveSessionsEnabled()) return nullptr;
    const std::string text = prefs.GetString(sessionSaveKey);
    if (text.empty()) return nullptr;
    try {
        std::shared_ptr<SessionInfo> session = FromXml(text);
        // The selected level gets its own copy of the design, so moves counted later in the
        // session do not change its movesCount. When FromXml returns nothing, the selection stays
        // as it was.
        if (session) LevelDesign::selected = std::make_shared<LevelDesign>(*session->design);
        return session;
    } catch (const std::exception& e) {
        // The unreadable text stays in the store; only RemoveSavedSession or a later Save replaces
        // or deletes it.
        engine::Log::Error("The saved session cannot be read: {}", e.what());
        return nullptr;
    }
}

// This does not ask SaveSessionsEnabled, so an earlier save can be removed even while saving is
// off.
void SessionInfo::RemoveSavedSession(engine::PrefStore& prefs) {
    prefs.DeleteKey(sessionSaveKey);
    prefs.Save();
}

} // namespace Tessal::GameCore
