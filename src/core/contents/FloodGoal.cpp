/*
 * Keeps a row number, count, and derives the rest from it: the falling direction of each active
 * slot, the height of the surface sprite, the rows left on the counter and the scroll step of a
 * tall level. SetInfo sets the starting row and subscribes to chip destruction and level start.
 * Collect sends each soda chip through the collection effect, whose callback raises count, runs
 * Control and rebuilds the falling maps. Water only reads count, once a frame, so the picture
 * trails behind the rules.
 */
#include "core/contents/FloodGoal.h"

#include "core/base/FieldTuning.h"
#include "core/base/Project.h"
#include "core/content/IColored.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/contents/GoalCollection.h"
#include "core/contents/ObstacleTools.h"
#include "core/field/FieldAssistant.h"
#include "core/level/DeepLevelDirection.h"
#include "core/level/TargetCounter.h"
#include "core/session/SessionInfo.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Graphics.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Tessal::GameCore {

namespace {

constexpr int kSodaAssess = 10;
// The surface climbs five rows a second.
constexpr float kRowsPerSecond = 5;

} // namespace

void FloodGoal::Configure(const PrototypeData& data) {
    ILevelGoal::Configure(data);
    sodaName_ = data.values.String("sodaChip", sodaName_);
    effectName_ = data.values.String("collectionEffect");
    icon_ = data.values.String("icon");
}

// Called from Initialize, SetInfo and GetCurrentCounters, so it works whichever comes first. Each
// guard keeps what was already found; a lookup that failed is tried again, and logged again, on
// the next call.
void FloodGoal::ResolvePrototypes() {
    if (!sodaChip) sodaChip = GoalPrototype(*this, "soda chip", sodaName_);
    if (!collectionEffect) collectionEffect = GoalPrototype(*this, "effect", effectName_);
    if (!sodaLevel) sodaLevel = ObstacleTools::ChildSprite(gameObject(), "SodaLevel");
}

void FloodGoal::Initialize() {
    ILevelGoal::Initialize();
    ResolvePrototypes();
}

void FloodGoal::SetInfo(const LevelGoalInfo& info, SessionInfo& /*session*/) {
    ResolvePrototypes();
    // A repeated SetInfo does not double the listener: Listen returns at once while it already
    // holds a hook.
    listener_.Listen(Project::onSlotContentPrepareToDestroy, LifeOf(),
                     [this](ISlotContent& c) { Collect(c); });
    // A missing parameter reads as 0, which puts the surface at the bottom: row 0 holds still and
    // each row above it falls.
    count = GoalParameter(info, targetCount_parameter);
    UpdateFloodLevel();
    if (sodaLevel) sodaLevel->gameObject().SetActive(false);
    // The previous listener goes first; with two of them, one level start would run the update and
    // restart the water twice.
    if (levelStart_) Project::onLevelStart.RemoveListener(levelStart_);
    // The goal is made before the field: the slots take the flood's falling maps once they exist.
    levelStart_ = Project::onLevelStart.AddListener(LifeOf(), [this] {
        UpdateFloodLevel();
        water_.Stop();
        water_ = StartRoutine(Water(), "Water");
    });
}

void FloodGoal::OnKill() {
    listener_.Stop();
    if (levelStart_) Project::onLevelStart.RemoveListener(levelStart_);
    levelStart_ = 0;
    water_.Stop();
    ILevelGoal::OnKill();
}

// The prototype itself is ruled out by address, so only copies of it count as soda.
bool FloodGoal::IsSoda(const ILiveContent& content) const {
    return sodaChip && &content != sodaChip.get() && content.EqualContent(sodaChip.get());
}

// Completion is tested when the chip is destroyed, not when its effect lands. With a target of 9
// and count at 8, two chips already in flight take count to 10; IsComplete still holds, and
// ShowValue clamps the rows left to 0.
void FloodGoal::Collect(ISlotContent& content) {
    if (IsComplete() || !IsSoda(content)) return;
    std::optional<ItemColor> tint;
    if (const auto* colored = dynamic_cast<const IColored*>(&content)) tint = colored->color();
    // The step may run after a flight, when the goal can already be gone, so it goes through a Ref
    // that is tested first.
    engine::Ref<FloodGoal> self = Self<FloodGoal>();
    CollectWithEffect(
        *this, collectionEffect, content, _counter,
        [self] {
            if (!self) return;
            ++self->count;
            self->Control();
            self->UpdateFloodLevel();
        },
        tint);
}

int FloodGoal::TargetCount() const {
    const SessionInfo* session = SessionInfo::current.get();
    if (session && session->design)
        return session->design->deep ? session->design->deepHeight : session->design->height();
    // No level to flood: never complete.
    return INT_MAX;
}

// Takes count as the surface row. With count 4, rows 0 to 2 get Top, rows 3 and 4 get an empty
// map, and rows from 5 up get Bottom.
void FloodGoal::UpdateFloodLevel() {
    for (auto& [at, slot] : Slot::allActive) {
        if (!slot) continue;
        // Cleared before the surface test, or a row that has just become still would keep the
        // direction it had under the previous count.
        slot->falling.clear();
        // The two rows at the surface hold still; below it chips rise, above it they fall.
        if (at.y == count - 1 || at.y == count) continue;
        slot->falling[at.y < count ? Side::Top : Side::Bottom] = {};
    }
    // A separate pass over all slots, begun once each active slot has its new map, so no result
    // can rest on a mix of the old row and the new.
    for (auto& [at, slot] : Slot::all)
        if (slot) slot->CulculateFallingSlot();
}

float FloodGoal::SurfaceHeight() const {
    return FieldTuning::Current().slot_offset * static_cast<float>(count);
}

engine::Routine FloodGoal::Water() {
    if (!sodaLevel) co_return;
    // The surface is drawn in the field's own units, where row y starts at y slot heights.
    if (FieldAssistant* field = FieldAssistant::main(); field && field->sceneFolder)
        sodaLevel->transform().SetParent(&field->sceneFolder->transform(), false);
    sodaLevel->gameObject().SetActive(true);
    const float speed = kRowsPerSecond * FieldTuning::Current().slot_offset;
    while (sodaLevel) {
        engine::Transform& surface = sodaLevel->transform();
        engine::Vec3 local = surface.localPosition();
        // Across the whole screen: the surface stays under the camera.
        if (const auto* graphics = engine().FindService<engine::Graphics>()) {
            const float cameraX = graphics->view().centre.x;
            // The camera's x is a world coordinate while the sprite is placed in its parent's
            // space, hence the conversion; without a parent the two are the same.
            local.x = surface.parent() ? surface.parent()->InverseTransformPoint({cameraX, 0, 0}).x : cameraX;
        }
        const float step = speed * static_cast<float>(engine().time().deltaTime);
        // The move is limited to one step either way and lands exactly on the target. With a
        // slot_offset of 0.7 the speed is 3.5, so a frame of 0.02 s moves at most 0.07; if only
        // 0.03 is left, it moves 0.03.
        const float y = local.y + std::clamp(SurfaceHeight() - local.y, -step, step);
        surface.SetLocalPosition({local.x, y, local.z});
        co_await engine::NextFrame{};
    }
}

std::vector<engine::Ref<TargetCounter>> FloodGoal::GetCurrentCounters(SessionInfo& /*session*/) {
    ResolvePrototypes();
    // The icon named in the data wins, then the soda chip's own picture; with neither, the counter
    // gets an empty name.
    const std::string picture = !icon_.empty() ? icon_ : sodaChip ? PictureOf(*sodaChip) : std::string{};
    _counter = TargetCounter::Create(world(), *this, picture);
    return {_counter};
}

void FloodGoal::ShowValue(TargetCounter& counter) {
    // The rows the water still has to climb.
    const int left = std::max(0, TargetCount() - count);
    counter.ShowValue(std::to_string(left));
    if (left < 1) counter.Complete();
}

int FloodGoal::GetAssess(const Slot& slot) const {
    engine::Ref<ISlotContent> current = slot.GetCurrentContent();
    return current && IsSoda(*current) ? kSodaAssess : 0;
}

void FloodGoal::Serialize(pugi::xml_node element) const {
    SaveCount(element, targetCount_parameter, count);
}

// Fills the info, not count: the saved row takes effect when SetInfo reads the same parameter from
// that info.
void FloodGoal::Deserialize(pugi::xml_node element, LevelGoalInfo& info) {
    RestoreCount(element, targetCount_parameter, info);
}

DeepLevelDirection FloodGoal::GetDirection() const {
    return DeepLevelDirection::Up;
}

// The shift that brings the surface to the middle of the window. With a height of 9 (half is 4),
// deepIndex 2 and count 8, it is 8 - 2 - 4 = 2 rows; it is negative while the surface lies below
// the middle.
int FloodGoal::ChangeDeepIndex() {
    const SessionInfo* session = SessionInfo::current.get();
    if (!session || !session->design) return 0;
    return count - session->deepIndex - session->design->height() / 2;
}

} // namespace Tessal::GameCore
