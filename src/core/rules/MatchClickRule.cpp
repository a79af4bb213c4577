/*
 * Runs levels where a tap acts on a group of touching cells that match in colour. Control turns
 * the start of a press into a Match routine, while Matcher's flood fill gives FindMoves the groups
 * on the field. In the session, Wait marks the groups that would leave a special chip, Matching
 * removes the marks and holds until the field settles, and Gravity plays the sound of a mix.
 */
#include "core/rules/MatchClickRule.h"

#include "core/base/Utils.h"
#include "core/content/Content.h"
#include "core/content/IBomb.h"
#include "core/content/IChip.h"
#include "core/content/IColored.h"
#include "core/content/ISlotContent.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/presentation/SpriteHelper.h"
#include "core/rules/Feedback.h"
#include "core/rules/FieldProbe.h"
#include "core/rules/GroupColorGeneration.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>
#include <climits>

namespace Tessal::GameCore {

namespace {

// The colour the tap reads: the block's when there is one, else the chip's; none when the
// current content has no colour.
std::optional<ItemColor> TapColor(const Slot& slot) {
    engine::Ref<ISlotContent> current = slot.GetCurrentContent();
    if (!current) return std::nullopt;
    const IColored* colored = current->colored();
    if (!colored) return std::nullopt;
    return colored->color();
}

} // namespace

// Measures the box around the contents that lie in a slot. An extent is the difference of the
// outermost coordinates, one less than the cells it spans: four cells side by side give h = 3 and
// v = 0, so they pass minHCount 3 but fail minHCount 4.
bool MatchClickRule::Combination::IsSuitable(const std::vector<engine::Ref<ISlotContent>>& contents) const {
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN, count = 0;
    for (const engine::Ref<ISlotContent>& c : contents) {
        if (!c || !c->slot) continue;
        ++count;
        minX = std::min(minX, c->slot->x());
        maxX = std::max(maxX, c->slot->x());
        minY = std::min(minY, c->slot->y());
        maxY = std::max(maxY, c->slot->y());
    }
    // The zero test matters even for a row with minCount 0: with nothing counted the limits still
    // hold INT_MAX and INT_MIN, and subtracting them would overflow.
    if (count == 0 || count < minCount) return false;
    const int v = maxY - minY;
    const int h = maxX - minX;
    if (v < minVCount || h < minHCount) return false;
    // Orientation counts only when the row's two minimums differ. Then vert false needs v < h and
    // vert true takes the rest, so a group with v = 2 and h = 2 passes as vert.
    return minVCount == minHCount || (v < h) != vert;
}

// An empty result means either that the row names no chip, which is quiet, or that the name has no
// chip prototype, which is logged.
engine::Ref<IChip> MatchClickRule::Combination::bomb() const {
    if (bombName.empty()) return {};
    engine::Ref<IChip> chip = Content::GetPrefab<IChip>(bombName);
    if (!chip) engine::Log::Error("Tap combination names \"{}\", which is no chip prototype", bombName);
    return chip;
}

MatchClickRule::Combination MatchClickRule::Combination::Read(const PrototypeNode& node) {
    Combination row;
    row.bombName = node.String("bomb");
    row.minCount = node.Int("minCount", row.minCount);
    row.minVCount = node.Int("minVCount", row.minVCount);
    row.minHCount = node.Int("minHCount", row.minHCount);
    row.helper = node.String("helper");
    row.vert = node.Bool("vert", row.vert);
    return row;
}

void MatchClickRule::Configure(const PrototypeData& data) {
    LevelRule::Configure(data);
    const PrototypeNode& values = data.values;
    hint_delay = values.Float("hint_delay", hint_delay);
    combinations.clear();
    for (const PrototypeNode* row : values.Children("combination"))
        combinations.push_back(Combination::Read(*row));
    bombMixes.clear();
    for (const PrototypeNode* entry : values.Children("bombMix"))
        bombMixes.push_back(BombMix::Read(*entry));
}

void MatchClickRule::Control(bool isBegan, bool /*isPress*/, bool isOverUI, engine::Vec2 point) {
    if (!isBegan || isOverUI) return;
    if (engine::Ref<Slot> slot = SlotUnder(engine(), point)) StartRoutine(Match(slot), "Tap");
}

// Depth-first fill in which `group` is both the result and the record of visited slots, so the
// recursion ends once no new neighbour matches. For three reds A, B, C in a row, starting at A
// gives {A}, then {A, B}; B skips A as already present and adds C. Each neighbour is compared with
// the slot it was reached from, not with the first one.
std::vector<engine::Ref<Slot>> MatchClickRule::Matcher(const engine::Ref<Slot>& slot,
                                                       std::vector<engine::Ref<Slot>> group) {
    if (!slot) return group;
    const std::optional<ItemColor> color = TapColor(*slot);
    if (!color) return group;
    group.push_back(slot);
    for (const auto& [side, near] : slot->nearSlot) {
        if (!Utils::IsStraight(side) || !IsActiveSlot(near)) continue;
        if (std::find(group.begin(), group.end(), near) != group.end()) continue;
        const std::optional<ItemColor> nearColor = TapColor(*near);
        if (!nearColor || !ItemColorUtils::IsMatchWith(*color, *nearColor)) continue;
        group = Matcher(near, std::move(group));
    }
    return group;
}

std::vector<std::vector<engine::Ref<Slot>>> MatchClickRule::FindMoves() {
    std::vector<engine::Ref<Slot>> remaining;
    for (const auto& [at, slot] : Slot::allActive)
        if (slot && TapColor(*slot)) remaining.push_back(slot);
    std::vector<std::vector<engine::Ref<Slot>>> groups;
    while (!remaining.empty()) {
        std::vector<engine::Ref<Slot>> group = Matcher(remaining.front(), {});
        // Keeps the loop finite: an empty group would remove nothing from `remaining`, and the
        // same front slot would be tried forever.
        if (group.empty()) group.push_back(remaining.front());
        std::erase_if(remaining, [&](const engine::Ref<Slot>& s) {
            return std::find(group.begin(), group.end(), s) != group.end();
        });
        if (group.size() > 1) groups.push_back(std::move(group));
    }
    return groups;
}

bool MatchClickRule::IsThereAnyMoves() {
    bool any = false;
    for (const auto& [at, slot] : Slot::allActive) {
        if (!slot) continue;
        const std::optional<ItemColor> color = TapColor(*slot);
        if (!color || !ItemColorUtils::IsMatchableColor(*color)) continue;
        for (Side side : Utils::straightSides) {
            auto near = slot->nearSlot.find(side);
            if (near == slot->nearSlot.end() || !IsActiveSlot(near->second)) continue;
            const std::optional<ItemColor> nearColor = TapColor(*near->second);
            if (nearColor && ItemColorUtils::IsMatchWith(*color, *nearColor)) any = true;
        }
        if (any) break;
    }
    // Without a matching pair, a bomb in play still counts as a move, because tapping it needs no
    // partner.
    if (!any)
        any = ILiveContent::Contains<ISlotContent>(
            [](ISlotContent& c) { return c.isActiveContent() && dynamic_cast<IBomb*>(&c) != nullptr; });
    totals.NoteMovesCheck(any, engine().time().frameCount);
    return any;
}

// Row order decides: with a minCount 4 row above a minCount 6 row and no other limits, a group of
// seven gets the first. The pointer refers into `combinations`, so it is invalid once Configure
// refills the table.
const MatchClickRule::Combination*
MatchClickRule::SuitableCombination(const std::vector<engine::Ref<ISlotContent>>& contents) const {
    for (const Combination& row : combinations)
        if (row.IsSuitable(contents)) return &row;
    return nullptr;
}

void MatchClickRule::ShowHelper(ISlotContent& content, const std::string& picture) {
    std::vector<SpriteHelper*> helpers;
    content.gameObject().GetComponentsInChildren<SpriteHelper>(helpers, true);
    for (SpriteHelper* helper : helpers)
        helper->SetPicture(picture);
}

void MatchClickRule::ShowHelpers() {
    for (const std::vector<engine::Ref<Slot>>& group : FindMoves()) {
        std::vector<engine::Ref<ISlotContent>> contents;
        for (const engine::Ref<Slot>& slot : group)
            if (engine::Ref<ISlotContent> c = slot->GetCurrentContent()) contents.push_back(c);
        const Combination* row = SuitableCombination(contents);
        if (!row || row->helper.empty()) continue;
        for (const engine::Ref<ISlotContent>& c : contents)
            ShowHelper(*c, row->helper);
    }
}

// Goes over all live contents rather than the groups, since no record is kept of which ones got a
// picture and the groups may have changed.
void MatchClickRule::HideHelpers() {
    for (const engine::Ref<ISlotContent>& c : ILiveContent::GetAll<ISlotContent>())
        if (c) ShowHelper(*c, {});
}

std::optional<std::vector<ItemColor>> MatchClickRule::ColorGeneration(const std::vector<ItemColor>& colors,
                                                                      const std::map<Side, ItemColor>& nears,
                                                                      GenerationType type) {
    return GroupColorGeneration(colors, nears, type, engine().random());
}

engine::Producer<PlayingMode> MatchClickRule::SessionModes(PlayingMode forMode) {
    switch (forMode) {
    case PlayingMode::Wait:
        return WaitPart();
    case PlayingMode::Matching:
        return MatchingPart();
    case PlayingMode::Gravity:
        return GravityPart();
    default:
        return LevelRule::SessionModes(forMode);
    }
}

engine::Producer<PlayingMode> MatchClickRule::WaitPart() {
    ShowHelpers();
    co_return;
}

engine::Producer<PlayingMode> MatchClickRule::MatchingPart() {
    HideHelpers();
    engine::Ref<MatchClickRule> self = Self<MatchClickRule>();
    const auto calm = [&] {
        // Drops references whose content is gone; left in, they would keep the list non-empty and
        // the wait below would not end.
        std::erase_if(ISlotContent::gravityLockers, [](const engine::Ref<ISlotContent>& c) { return !c; });
        return !self->matching && ISlotContent::gravityLockers.empty();
    };
    // Calm on entry leaves nothing to wait out, so this path yields Reaction instead of Gravity.
    if (calm()) {
        co_yield PlayingMode::Reaction;
        co_return;
    }
    double held = 0;
    // Calm must last unbroken for more than kCalmSeconds: one busy frame sets `held` back to zero.
    while (held <= kCalmSeconds) {
        co_await engine::NextFrame{};
        // The rule may be gone after the wait, so this check has to come before calm() reads
        // `self->matching`.
        if (!self) co_return;
        held = calm() ? held + engine().time().deltaTime : 0;
    }
    co_yield PlayingMode::Gravity;
}

engine::Producer<PlayingMode> MatchClickRule::GravityPart() {
    co_await engine::NextFrame{};
    if (mixTrick) Feedback::Play("Mix");
    // Cleared after the sound, so several mixes before one gravity are heard once.
    mixTrick = false;
}

} // namespace Tessal::GameCore
