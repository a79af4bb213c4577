/*
 * Turns the session's baked level into live objects under one scene folder, and later adds
 * contents to its slots. CreateField runs as a routine in a fixed order: folder, board picture,
 * slots, placement on the screen, big objects, per-content settings, extensions. The later steps
 * find the slots through the static registry Slot::all, which BuildSlot fills. Placement reads the
 * window, the camera and the board's frame, and moves the folder as a whole. Add picks or checks a
 * slot, hides what is replaced and leaves the making to CreateNewContent.
 */
#include "core/field/FieldAssistant.h"

#include "core/base/FieldTuning.h"
#include "core/base/Project.h"
#include "core/content/Content.h"
#include "core/content/ContentError.h"
#include "core/content/IBigObject.h"
#include "core/content/IBlock.h"
#include "core/content/IChip.h"
#include "core/content/IColored.h"
#include "core/content/IDefaultSlotContent.h"
#include "core/content/INeedToBeSetup.h"
#include "core/content/ISlotModifier.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/field/BigObjectHelper.h"
#include "core/field/FieldFit.h"
#include "core/field/FieldHooks.h"
#include "core/field/SlotRenderer.h"
#include "core/level/ILevelExtension.h"
#include "core/level/LevelDesign.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/ClipGroup.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

#include <chrono>
#include <fmt/format.h>
#include <typeinfo>
#include <unordered_map>

namespace Tessal::GameCore {

namespace {

// Pauses the construction once a slice of work is used up; the first check always pauses.
class Slicer {
public:
    explicit Slicer(const engine::Engine& engine) : engine_(engine), last_(engine.SliceClock()) {}
    bool Due() {
        const auto now = engine_.SliceClock();
        if (first_ || now - last_ >= std::chrono::duration<double>(FieldAssistant::kSliceSeconds)) {
            first_ = false;
            last_ = now;
            return true;
        }
        return false;
    }
    // Starts the slice anew after the pause. Without it the time spent waiting for the next frame
    // would count as work, and with frames longer than kSliceSeconds each check would pause again.
    void Resumed() { last_ = engine_.SliceClock(); }

private:
    const engine::Engine& engine_;
    bool first_ = true;
    std::chrono::steady_clock::time_point last_;
};

void ResetTransform(engine::Transform& t) {
    t.SetLocalPosition({});
    t.SetLocalRotation(0);
    t.SetLocalScale({1, 1, 1});
}

// The slot renderer the rule's prototype names in its editor values; empty when it names none.
std::string SlotRendererName(const PrototypeData* rule) {
    return rule ? rule->values.String("slotRenderer") : std::string();
}

} // namespace

engine::Transform* FieldAssistant::Folder() const {
    return sceneFolder ? &sceneFolder->transform() : nullptr;
}

// A failure inside the try block is logged and leaves as ContentError, whatever its first type
// was, so a caller has one type to catch. What was built up to then stays until RemoveField or the
// next CreateField.
engine::Routine FieldAssistant::CreateField() {
    // Held to the end: the session stays alive while its field is built, frame after frame.
    const std::shared_ptr<const LevelDesign> baked = SessionDesign();
    if (!baked) throw ContentError("There is no baked session to build a field for");
    const int level = baked->number;
    try {
        Slicer slicer(engine());
        board_.Reset();
        if (sceneFolder) world().Destroy(*sceneFolder);
        engine::GameObject& folder = world().CreateObject("SceneFolder");
        // The folder must stay at the origin with scale 1 until the slots are built: BuildSlot
        // sets world positions, which equal folder units only as long as this holds.
        // setSceneFolderPosition moves it afterwards.
        ResetTransform(folder.transform());
        sceneFolder = folder.Self();
        const LevelDesign& design = *baked;

        if (std::string name = SlotRendererName(SessionRulePrototype()); !name.empty()) {
            // The board under the slots is only a picture: a level plays without it.
            engine::Ref<SlotRenderer> board = Content::GetPrefab<SlotRenderer>(name)
                                                  ? Content::Emit<SlotRenderer>(name)
                                                  : engine::Ref<SlotRenderer>();
            if (!board) engine::Log::Error("Level {}: the slot renderer \"{}\" is no prototype", level, name);
            // Set before setSceneFolderPosition, which adds this frame's reach to the size of the
            // board. Left empty, the board is fitted by its slots alone.
            board_ = board;
            if (board) {
                board->transform().SetParent(Folder(), false);
                ResetTransform(board->transform());
                std::vector<int2> positions;
                for (const SlotSettings& s : design.slots)
                    positions.push_back(s.position);
                board->Rebuild(positions);
            }
        }

        // The registry is static and outlives a field. Entries of an earlier one would make
        // BuildSlot take new slots for duplicates.
        Slot::all.clear();
        Slot::allActive.clear();
        const engine::Ref<Slot> prototype = Content::GetPrefab<Slot>(std::function<bool(Slot&)>{});
        if (!prototype) throw ContentError(std::string(kSlotPrefabMissing));
        for (const SlotSettings& settings : design.slots) {
            BuildSlot(design, settings, prototype);
            if (slicer.Due()) {
                co_await engine::NextFrame{};
                slicer.Resumed();
            }
        }
        // Slot::all is complete only here; during the pauses of the loop above it holds just the
        // slots built so far.
        Slot::InitializeAll();
        setSceneFolderPosition();

        for (const BigObjectSettings& big : *design.bigObjects) {
            if (!Content::GetPrefab(big.content.name)) continue;
            engine::Ref<ILiveContent> made = Content::Emit(big.content.name);
            // Gives null both when nothing was made and when the content is of another type, so
            // the one test below covers the two cases.
            auto* object = dynamic_cast<IBigObject*>(made.get());
            if (!object) {
                engine::Log::Error("Level {}: \"{}\" is no big object; skipped", level, big.content.name);
                if (made) made->Kill();
                continue;
            }
            engine::Ref<Slot> anchor = Slot::HasSlot(big.position);
            try {
                // Thrown inside the inner try, so that a missing anchor and a broken shape take
                // the same way out: the new object is killed, then the level fails.
                if (!anchor) throw ContentError(std::string(BigObjectHelper::kNoSlot));
                object->BigSetup(*anchor);
            } catch (const ContentError&) {
                made->Kill();
                throw;
            }
            if (slicer.Due()) {
                co_await engine::NextFrame{};
                slicer.Resumed();
            }
        }

        // Needs the slots' contents and the big objects alive, because it goes through live
        // contents and looks up their settings.
        SetupByContentInfo(design);
        BuildExtensions(design);
    } catch (const std::exception& e) {
        engine::Log::Error("Level {}: the field cannot be built: {}", level, e.what());
        throw ContentError(e.what());
    }
}

void FieldAssistant::BuildSlot(const LevelDesign& design, const SlotSettings& settings,
                               const engine::Ref<Slot>& prototype) {
    const int2 at = settings.position;
    // The first slot at a position wins, and the contents of the second are dropped with it.
    if (Slot::all.count(at)) {
        engine::Log::Error("Level {}: a second slot at {} is left out", design.number, at.ToString());
        return;
    }
    const float offset = FieldTuning::Current().slot_offset;
    engine::Ref<Slot> slot = Content::Emit<Slot>(engine::Ref<ILiveContent>(prototype));
    if (!slot) return;
    slot->gameObject().SetName(fmt::format("Slot_{}x{}", at.x, at.y));
    slot->transform().SetParent(Folder(), false);
    // A slot's position is the centre of its cell: with an offset of 1, slot (2, 3) stands at
    // (2.5, 3.5) and its cell reaches from (2, 3) to (3, 4). The window's centre and the cut in
    // ClipToWindow count on these borders.
    slot->transform().SetPosition({(at.x + 0.5f) * offset, (at.y + 0.5f) * offset, 0});
    slot->position = at;
    // Registered before its contents are set up, so their Setup can already find this slot in
    // Slot::all. Slots further down the level's list are not there yet.
    Slot::all.emplace(at, slot);
    for (const SlotContent& content : settings.content) {
        // Names the registry does not know are left out: the level still plays.
        if (!Content::GetPrefab(content.name)) continue;
        engine::Ref<ISlotContent> made = Content::Emit<ISlotContent>(content.name);
        if (made) made->Setup(*slot);
    }
}

// Hands each live content its own entry of the level. It goes prototype by prototype: live copies
// are found by their `original` pointer, level entries by the prototype's name, and the two are
// paired by slot position.
void FieldAssistant::SetupByContentInfo(const LevelDesign& design) {
    Content* registry = Content::main();
    if (!registry) return;
    for (const Content::Item& item : registry->cItems) {
        if (!item.item || !dynamic_cast<INeedToBeSetup*>(item.item.get())) continue;
        if (!dynamic_cast<ISlotContent*>(item.item.get())) continue;
        const std::string& name = item.item->gameObject().name();
        const auto lives = ILiveContent::GetAll<ISlotContent>(
            [&](ISlotContent& c) { return c.original == item.item.get(); });
        if (lives.empty()) continue;
        // Keyed by position, and emplace keeps the first entry, as BuildSlot keeps the first slot.
        // The pointers lead into `design`, which CreateField holds for as long as they are used.
        std::unordered_map<int2, const SlotContent*> infos;
        if (dynamic_cast<IBigObject*>(item.item.get())) {
            // Big objects are listed apart from the slots, under the position of their anchor, so
            // the live object's `slot` must be that anchor for the pair to be found.
            for (const BigObjectSettings& big : *design.bigObjects)
                if (big.content.name == name) infos.emplace(big.position, &big.content);
        } else {
            for (const SlotSettings& s : design.slots)
                if (const SlotContent* info = s.GetSlotContent(name)) infos.emplace(s.position, info);
        }
        for (const engine::Ref<ISlotContent>& live : lives) {
            Slot* at = live ? live->slot.get() : nullptr;
            if (!at) continue;
            auto found = infos.find(at->position);
            if (found == infos.end()) continue;
            if (auto* setup = dynamic_cast<INeedToBeSetup*>(live.get()))
                setup->OnSetupByContentInfo(*at, *found->second);
        }
    }
}

void FieldAssistant::BuildExtensions(const LevelDesign& design) {
    for (const LevelExtensionInfo& info : design.extensions) {
        if (!info.prefab) continue;
        engine::Ref<ILevelExtension> extension =
            Content::Emit<ILevelExtension>(engine::Ref<ILiveContent>(info.prefab));
        if (!extension) continue;
        extension->Setup(info);
        // The extension copies the folder's place and scale, so setSceneFolderPosition has to run
        // before this. A later call of it moves the folder only.
        extension->transform().SetPosition(Folder()->position());
        extension->transform().SetLocalScale(Folder()->localScale());
    }
}

void FieldAssistant::RemoveField() {
    // Contents are killed while their objects still exist; the folder that holds them goes after.
    ILiveContent::KillEverything();
    if (sceneFolder) world().Destroy(*sceneFolder);
    sceneFolder.Reset();
}

void FieldAssistant::OnDestroy() {
    sceneFolder.Reset();
}

engine::Ref<ISlotContent> FieldAssistant::Add(const engine::Ref<ISlotContent>& reference, int2 coordinate,
                                              ItemColor color) {
    engine::Ref<Slot> slot = Slot::HasSlot(coordinate);
    // Ends here because a null slot means "choose one at random" to the overload below, and a
    // wrong coordinate must not turn into a random place.
    if (!slot) return {};
    return Add(reference, slot.get(), color);
}

engine::Ref<ISlotContent> FieldAssistant::Add(const engine::Ref<ISlotContent>& reference, Slot* slot,
                                              ItemColor color) {
    if (!reference) return {};
    const bool isChip = dynamic_cast<IChip*>(reference.get()) != nullptr;
    const bool isBlock = dynamic_cast<IBlock*>(reference.get()) != nullptr;
    const bool isModifier = dynamic_cast<ISlotModifier*>(reference.get()) != nullptr;
    if (!slot) {
        std::vector<Slot*> candidates;
        for (const auto& [at, active] : Slot::allActive) {
            Slot* s = active.get();
            if (!s) continue;
            if (isChip || isBlock) {
                // A random chip or block takes only the place of a default chip in a slot without
                // a block, so special chips and blocks are not overwritten. A slot named by the
                // caller is not tested this way.
                engine::Ref<IChip> plain = s->chip();
                if (s->block || !plain || !dynamic_cast<IDefaultSlotContent*>(plain.get())) continue;
            }
            // Compares the exact class, so a randomly placed modifier avoids slots that already
            // have one of its kind.
            if (isModifier &&
                s->CheckModifier([&](ISlotModifier& m) { return typeid(m) == typeid(*reference); }))
                continue;
            candidates.push_back(s);
        }
        if (candidates.empty()) return {};
        slot =
            candidates[static_cast<size_t>(engine().random().Range(0, static_cast<int>(candidates.size())))];
    }
    engine::Ref<ISlotContent> replaced;
    // A chip replaces the chip and a block replaces the block; a modifier replaces nothing and
    // joins what is there.
    if (isChip)
        replaced = slot->chip();
    else if (isBlock)
        replaced = slot->block;
    if (replaced) {
        // Unknown asks to keep the old colour: a new chip put over a red one becomes red. A colour
        // given by the caller wins.
        if (color == ItemColor::Unknown)
            if (const IColored* c = replaced->colored()) color = c->color();
        // Listeners hear of the content before Hide starts to take it away.
        Project::onSlotContentPrepareToDestroy.Invoke(replaced);
        replaced->Hide();
    }
    return CreateNewContent(reference, slot, {}, color);
}

engine::Ref<ISlotContent> FieldAssistant::CreateNewContent(const engine::Ref<ISlotContent>& reference,
                                                           Slot* slot, engine::Vec3 positionOffset,
                                                           ItemColor color) {
    if (!slot || !reference) return {};
    engine::Ref<ISlotContent> made = Content::Emit<ISlotContent>(engine::Ref<ILiveContent>(reference));
    if (!made) return {};
    made->gameObject().SetName(reference->gameObject().name());
    if (made->colored()) ISlotContent::Repaint(*made, color);
    // Read before AttachContent, after which the slot's chip may be the new content itself. While
    // a chip is shown, `positionOffset` has no effect.
    engine::Ref<IChip> shown = slot->chip();
    const engine::Vec3 at =
        shown ? shown->transform().position() : slot->transform().position() + positionOffset;
    made->transform().SetPosition(at);
    slot->AttachContent(*made);
    made->transform().SetParent(&slot->transform(), true);
    made->slot = slot->Self<Slot>();
    // A content made in play has no entry in the level, so it gets OnSetup with just the slot, not
    // OnSetupByContentInfo.
    if (auto* setup = dynamic_cast<INeedToBeSetup*>(made.get())) setup->OnSetup(*slot);
    return made;
}

float FieldAssistant::ScreenAspect() const {
    if (engine::Graphics* graphics = engine().FindService<engine::Graphics>())
        if (engine::Renderer* renderer = graphics->renderer()) {
            renderer->RefreshMapping();
            const engine::ScreenMapping& m = renderer->mapping();
            // An output without a size would divide by zero or give a useless ratio, so the
            // design's ratio is used until there is one.
            if (m.outputWidth > 0 && m.outputHeight > 0)
                return static_cast<float>(m.outputWidth) / static_cast<float>(m.outputHeight);
        }
    return engine::ScreenMapping::kDesignWidth / engine::ScreenMapping::kDesignHeight;
}

float FieldAssistant::getFieldScale() const {
    // An output of 1080 x 2400 has the ratio 0.45 and gets 0.9; 1080 x 1920 is exactly 0.5625, not
    // below it, and keeps 1.
    return ScreenAspect() < kNarrowAspect ? kNarrowScale : 1.0f;
}

engine::CameraView FieldAssistant::View() const {
    if (engine::Graphics* graphics = engine().FindService<engine::Graphics>()) return graphics->view();
    return {};
}

void FieldAssistant::setSceneFolderPosition() {
    engine::Transform* folder = Folder();
    if (!folder) return;
    const float offset = FieldTuning::Current().slot_offset;
    const GameCore::area window = SessionWindow().value_or(GameCore::area());
    // The board around the window's centre: its slots, and the frame the board draws round them.
    const float halfWide = window.width() * 0.5f * offset, halfTall = window.height() * 0.5f * offset;
    const SlotRenderer* frame = board_.get();
    // Sides are measured from the window's centre in unscaled folder units, so left and bottom are
    // negative. FitField applies the scale.
    const WorldBox board{
        -halfWide - (frame ? frame->reachLeft() : 0), halfWide + (frame ? frame->reachRight() : 0),
        -halfTall - (frame ? frame->reachBottom() : 0), halfTall + (frame ? frame->reachTop() : 0)};
    // The camera's view less the screen's bars and a margin.
    const engine::CameraView view = View();
    // The insets come in design pixels and the room is in world units.
    const float unitsPerPixel = 1 / view.pixelsPerUnit();
    const float halfViewTall = view.orthographicSize,
                halfViewWide =
                    halfViewTall * engine::ScreenMapping::kDesignWidth / engine::ScreenMapping::kDesignHeight;
    const WorldBox room{view.centre.x - halfViewWide + kFitMargin, view.centre.x + halfViewWide - kFitMargin,
                        view.centre.y - halfViewTall + bottomInset * unitsPerPixel + kFitMargin,
                        view.centre.y + halfViewTall - topInset * unitsPerPixel - kFitMargin};
    const FieldPlacement placed = FitField({getFieldScale(), {0, BOARD_OFFSET_Y}}, board, room);
    const float s = placed.scale;
    folder->SetLocalScale({s, s, s});
    const engine::Vec3 was = folder->localPosition();
    // The window's centre, not the level's, lands on the placement: a tall level's window too.
    folder->SetLocalPosition({placed.centre.x - s * (window.left() * offset + halfWide),
                              placed.centre.y - s * (window.down() * offset + halfTall), was.z});
    ClipToWindow(window);
}

// Expects a scene folder; setSceneFolderPosition returns early without one.
void FieldAssistant::ClipToWindow(const area& window) {
    const std::shared_ptr<const LevelDesign> design = SessionDesign();
    engine::ClipGroup* clip = sceneFolder->GetComponent<engine::ClipGroup>();
    if (!design || !design->deep) {
        // Switched off, not removed, so a later call for a deep level can use the same group
        // again.
        if (clip) clip->SetEnabled(false);
        return;
    }
    if (!clip) clip = &sceneFolder->AddComponent<engine::ClipGroup>();
    clip->SetEnabled(true);
    // The rows above and below the window are cut away; the frame's width is left over the cut,
    // where the window's edges lie, so that they are not cut in half.
    const float offset = FieldTuning::Current().slot_offset;
    const SlotRenderer* frame = board_.get();
    // Both bounds are in folder units, before its scale. With offset 1, rows 4 to 12 and a frame
    // reaching 0.3 each way, the cut leaves 3.7 to 13.3.
    clip->bottom = window.down() * offset - (frame ? frame->reachBottom() : 0);
    clip->top = (window.up() + 1) * offset + (frame ? frame->reachTop() : 0);
}

} // namespace Tessal::GameCore
