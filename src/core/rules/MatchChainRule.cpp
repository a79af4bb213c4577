/*
 * Lets the player draw a path through touching cells of one colour and clears it on release.
 * Control runs while the pointer is down and grows or shortens slot_stack through AddSlotToStack;
 * each change of length raises onStackCountChanged, whose listener here presses or unpresses the
 * cells outside the path. On release, ReleaseStackRoutine spends a move, switches to Matching and
 * hits either the path cell by cell or, when enough cells are pressed, all pressed cells at once.
 * The releasing_ flag holds MatchingPart, and so the end of matching, until the last hit is done.
 */
#include "core/rules/MatchChainRule.h"

#include "core/base/Project.h"
#include "core/base/Utils.h"
#include "core/content/IChip.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/contents/ScoreEffect.h"
#include "core/presentation/RealColors.h"
#include "core/rules/ChainLine.h"
#include "core/rules/Feedback.h"
#include "core/rules/FieldProbe.h"
#include "core/rules/GroupColorGeneration.h"
#include "core/session/SessionInfo.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"

#include <algorithm>
#include <string>

namespace Tessal::GameCore {

namespace {

float PathSlotOffset() {
    return Project::main() ? Project::main()->slot_offset : 0.7f;
}

// Squared distance 1 admits only the four straight neighbours: a diagonal gives 1 + 1 = 2, and the
// cell itself gives 0.
bool Touching(const Slot& a, const Slot& b) {
    const int dx = a.x() - b.x(), dy = a.y() - b.y();
    return dx * dx + dy * dy == 1;
}

bool Compatible(ItemColor a, ItemColor b) {
    return a == b || ItemColorUtils::IsUniversalColor(a) || ItemColorUtils::IsUniversalColor(b);
}

} // namespace

void MatchChainRule::Configure(const PrototypeData& data) {
    LevelRule::Configure(data);
    // At least 2, which keeps the divisions by maxStackSize away from zero.
    maxStackSize = std::max(2, data.values.Int("maxStackSize", maxStackSize));
}

void MatchChainRule::Initialize() {
    LevelRule::Initialize();
    engine::GameObject& object = gameObject().world().CreateObject("Line", &transform());
    line = object.AddComponent<ChainLine>().Self<ChainLine>();
    engine::Ref<MatchChainRule> self = Self<MatchChainRule>();
    // The listener goes through a Ref that is tested on each call, so an event raised after the
    // rule is gone does nothing.
    Project::onStackCountChanged.AddListener(LifeOf(), [self] {
        if (self) self->OnStackSizeChanged();
    });
    Project::onAllTargetsIsReached.AddListener(LifeOf(), [self] {
        if (self) self->OnAllTargetsIsReached();
    });
}

// A press that begins on a slot falls through to the end, so the cell under it joins the path in
// the same frame. While the pointer is over UI the path is kept but not extended, yet letting go
// there still releases it.
void MatchChainRule::Control(bool isBegan, bool isPress, bool isOverUI, engine::Vec2 point) {
    if (isBegan) {
        if (isOverUI) return;
        if (!SlotUnder(engine(), point)) return;
        StartFillingStack();
    }
    if (!filling) return;
    if (!isPress) {
        ReleaseStack();
        return;
    }
    if (isOverUI) return;
    // The finger may have run ahead of the path: only the cell next to the path's end is reached,
    // so a fast drag adds one cell a frame and never jumps a gap.
    if (!slot_stack.empty() && slot_stack.back()) {
        const engine::Vec2 last = slot_stack.back()->transform().position().xy();
        const engine::Vec2 away = point - last;
        const float length = away.Length();
        const float offset = PathSlotOffset();
        // Pulls the point back onto the circle of radius offset around the last cell: with offset
        // 0.7 and the pointer 2.8 to the right, the point becomes 0.7 to the right.
        if (length > offset) point = last + away * (offset / length);
    }
    if (engine::Ref<Slot> slot = SlotUnder(engine(), point)) AddSlotToStack(slot);
}

// A new path may start only when the mode is Wait, the session is playing, no release is still
// running and no chip is busy. References in busyList whose chip no longer exists do not count as
// busy.
bool MatchChainRule::CanIWait() const {
    const std::shared_ptr<SessionInfo>& session = SessionInfo::current;
    if (GetMode() != PlayingMode::Wait || !session || !session->isPlaying || releasing_) return false;
    return std::none_of(IChip::busyList.begin(), IChip::busyList.end(),
                        [](const engine::Ref<IChip>& c) { return static_cast<bool>(c); });
}

void MatchChainRule::StartFillingStack() {
    if (!CanIWait()) return;
    slot_stack.clear();
    stackColor = ItemColor::Unknown;
    filling = true;
    UpdateStackLine();
    Project::onStartFillingStack.Invoke();
}

void MatchChainRule::TintBackground(float strength) {
    backgroundColor = stackColor;
    // The clamp matters because a path may grow past maxStackSize: 10 cells of 8 would give 1.25.
    backgroundStrength = std::clamp(strength, 0.0f, 1.0f);
}

void MatchChainRule::AddSlotToStack(const engine::Ref<Slot>& slot) {
    if (!filling || !slot || !IsActiveSlot(slot)) return;
    const ItemColor color = slot->color();
    if (!ItemColorUtils::IsMatchableColor(color) || !Slot::IsInteractive(*slot)) return;
    const auto fraction = [&] {
        return static_cast<float>(slot_stack.size()) / static_cast<float>(maxStackSize);
    };

    if (slot_stack.empty()) {
        slot_stack.push_back(slot);
        // Set before the event below, because OnStackSizeChanged reads stackColor while it runs.
        stackColor = color;
        slot->OnPress();
        TintBackground(fraction());
        Project::onStackCountChanged.Invoke();
        UpdateStackLine();
        return;
    }
    const bool inPath = std::find(slot_stack.begin(), slot_stack.end(), slot) != slot_stack.end();
    const engine::Ref<Slot> last = slot_stack.back();
    // The colour is compared with that of the whole path, not of its last cell: red, universal,
    // red is accepted, while red, universal, blue is not.
    if (Compatible(color, stackColor) && !inPath && last && Touching(*last, *slot)) {
        slot_stack.push_back(slot);
        if ((stackColor == ItemColor::Unknown || ItemColorUtils::IsUniversalColor(stackColor)) &&
            color != stackColor) {
            stackColor = color;
            // A path that began on a pearl lit what the pearl could join; now it has a colour.
            for (const auto& [at, s] : Slot::allActive)
                if (s && s->isPressed &&
                    std::find(slot_stack.begin(), slot_stack.end(), s) == slot_stack.end())
                    s->OnUnpress();
        }
        slot->OnPress();
        Project::onStackCountChanged.Invoke();
        TintBackground(fraction());
    } else if (slot_stack.size() >= 2 && slot == slot_stack[slot_stack.size() - 2]) {
        // The finger went back: the last cell leaves the path.
        slot_stack.pop_back();
        // The removed cell may have been the one that gave the path its colour, so the colour is
        // worked out again from what remains. A path of universal, red that steps back to its
        // first cell becomes Universal and can take any matchable colour next.
        stackColor = ItemColor::Universal;
        for (const engine::Ref<Slot>& s : slot_stack)
            if (s && !ItemColorUtils::IsUniversalColor(s->color())) {
                stackColor = s->color();
                break;
            }
        Project::onStackCountChanged.Invoke();
        TintBackground(fraction());
    }
    if (line) line->SetColor(RealColors::Get(stackColor));
    UpdateStackLine();
}

// Once the path holds maxStackSize cells, every other active cell of its colour is pressed too;
// below that they are unpressed, including a cell that has just left the path. With a physical
// path colour, universal cells outside the path stay unlit.
void MatchChainRule::OnStackSizeChanged() {
    const bool full = static_cast<int>(slot_stack.size()) >= maxStackSize;
    for (const auto& [at, s] : Slot::allActive) {
        if (!s || std::find(slot_stack.begin(), slot_stack.end(), s) != slot_stack.end()) continue;
        const ItemColor c = s->color();
        const bool lights = full && (ItemColorUtils::IsUniversalColor(stackColor)
                                         ? ItemColorUtils::IsPhysicalColor(c) || ItemColorUtils::IsUnknown(c)
                                         : c == stackColor);
        if (lights)
            s->OnPress();
        else
            s->OnUnpress();
    }
}

void MatchChainRule::UpdateStackLine() {
    if (!line) return;
    std::vector<engine::Vec3> points;
    for (const engine::Ref<Slot>& s : slot_stack)
        if (s) points.push_back(s->transform().position());
    line->SetPoints(points);
}

void MatchChainRule::ClearPath() {
    slot_stack.clear();
    UpdateStackLine();
    // Reset before the tint, which copies stackColor into the background.
    stackColor = ItemColor::Unknown;
    TintBackground(0);
}

void MatchChainRule::ReleaseStack() {
    // Listeners get a copy, so the list they read stays whole even if slot_stack changes
    // meanwhile.
    const std::vector<engine::Ref<Slot>> path = slot_stack;
    Project::onReleaseStack.Invoke(path);
    StartRoutine(ReleaseStackRoutine(), "Release");
}

engine::Routine MatchChainRule::ReleaseStackRoutine() {
    engine::Ref<MatchChainRule> self = Self<MatchChainRule>();
    filling = false;
    // Taken before the checks below, so a path too short to clear is recorded as well.
    lastStackSize = static_cast<int>(slot_stack.size());
    const std::shared_ptr<SessionInfo> session = SessionInfo::current;
    const auto releaseAll = [] {
        for (const auto& [at, s] : Slot::allActive)
            if (s) s->OnUnpress();
    };
    // A single cell, or a path whose turn passed while it was drawn (a booster took over): nothing
    // is cleared and no move is spent.
    if (slot_stack.size() < 2 || GetMode() != PlayingMode::Wait || !session) {
        releaseAll();
        ClearPath();
        co_return;
    }
    if (session->OutOfLimit()) co_return;
    // Must be true before the mode changes to Matching, or MatchingPart could find nothing to wait
    // for and end before the hits.
    releasing_ = true;
    session->BurnMove();
    ++totals.moves;
    ++totals.solutions;
    SetMode(PlayingMode::Matching);

    int pressed = 0;
    for (const auto& [at, s] : Slot::allActive)
        if (s && s->isPressed) ++pressed;
    // The count includes cells lit outside the path. With maxStackSize 8, a path of 7 is hit cell
    // by cell; a path of 8 with 5 more cells lit gives 13, and all 13 are hit together.
    if (pressed < maxStackSize) {
        const HitContext context(HitReason::Matching, slot_stack);
        // From the end of the path back to its start, one cell at a time.
        while (!slot_stack.empty()) {
            TintBackground(static_cast<float>(slot_stack.size()) / static_cast<float>(maxStackSize));
            if (engine::Ref<Slot> s = slot_stack.back()) {
                // Read before the hit, so the score is shown in the colour the cell had until
                // then.
                const ItemColor c = s->color();
                ScoreEffect::ShowScore(s->transform().position(), s->Hit(context), c, 1);
            }
            slot_stack.pop_back();
            UpdateStackLine();
            co_await engine::WaitForSeconds(0.05);
            // The rule may have been destroyed during the wait, so no member may be touched before
            // this test.
            if (!self) co_return;
        }
        longLineTrick = 0;
    } else {
        Project::onSuperMatch.Invoke();
        std::vector<engine::Ref<Slot>> lit;
        for (const auto& [at, s] : Slot::allActive)
            if (s && s->isPressed) lit.push_back(s);
        const HitContext context(HitReason::Matching, lit);
        for (const engine::Ref<Slot>& s : lit) {
            const ItemColor c = s->color();
            ScoreEffect::ShowScore(s->transform().position(), s->Hit(context), c, 1);
        }
        // Counts full paths in a row; a shorter path that clears sets it back to 0, while a single
        // cell leaves it alone.
        ++longLineTrick;
    }
    ++matchDate;
    // Nothing stays pressed once the path is gone: the cells hold new chips soon.
    releaseAll();
    ClearPath();
    releasing_ = false;
}

// Two matching straight neighbours are enough, as a path of two cells already clears. The outcome
// is also noted in totals with the current frame.
bool MatchChainRule::IsThereAnyMoves() {
    bool any = false;
    for (const auto& [at, slot] : Slot::allActive) {
        if (!slot || !ItemColorUtils::IsMatchableColor(slot->color())) continue;
        for (Side side : Utils::straightSides) {
            auto near = slot->nearSlot.find(side);
            if (near != slot->nearSlot.end() && IsActiveSlot(near->second) &&
                ItemColorUtils::IsMatchWith(slot->color(), near->second->color()))
                any = true;
        }
        if (any) break;
    }
    totals.NoteMovesCheck(any, engine().time().frameCount);
    return any;
}

std::optional<std::vector<ItemColor>> MatchChainRule::ColorGeneration(const std::vector<ItemColor>& colors,
                                                                      const std::map<Side, ItemColor>& nears,
                                                                      GenerationType type) {
    return GroupColorGeneration(colors, nears, type, engine().random());
}

engine::Producer<PlayingMode> MatchChainRule::SessionModes(PlayingMode forMode) {
    switch (forMode) {
    case PlayingMode::Wait:
        return WaitPart();
    case PlayingMode::Matching:
        return MatchingPart();
    default:
        return LevelRule::SessionModes(forMode);
    }
}

engine::Producer<PlayingMode> MatchChainRule::WaitPart() {
    if (longLineTrick > 0) {
        // Sounds exist for streaks up to LongLine3 here: a fourth full path in a row raises the
        // count to 4, which is cut to 3 and plays LongLine3 again.
        longLineTrick = std::min(longLineTrick, 3);
        Feedback::Play("LongLine" + std::to_string(longLineTrick));
    }
    co_return;
}

// The cells of a path are hit one after another: the settle that ends matching waits for the last.
engine::Producer<PlayingMode> MatchChainRule::MatchingPart() {
    engine::Ref<MatchChainRule> self = Self<MatchChainRule>();
    // The reference is tested again after each frame, so the wait also ends if the rule disappears
    // during a release.
    while (self && self->releasing_)
        co_await engine::NextFrame{};
}

void MatchChainRule::Serialize(pugi::xml_node element) const {
    element.append_attribute("longLineTrick") = longLineTrick;
}

void MatchChainRule::Deserialize(pugi::xml_node element) {
    // A missing attribute reads as 0 and a negative one is raised to 0, so a loaded streak is
    // never below zero.
    longLineTrick = std::max(0, element.attribute("longLineTrick").as_int(0));
}

} // namespace Tessal::GameCore
