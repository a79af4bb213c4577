// The player's side of the tap rule: a tapped group is hit at once and its plain chips are pulled
// into the tapped cell, where a big group leaves its special chip; a tapped bomb goes off, or
// draws a neighbouring chip the mix table pairs it with into itself and mixes.

#include "core/base/Utils.h"
#include "core/content/Content.h"
#include "core/content/HitContext.h"
#include "core/content/IBomb.h"
#include "core/content/IChip.h"
#include "core/content/ISlotContent.h"
#include "core/content/Slot.h"
#include "core/contents/IChipMix.h"
#include "core/contents/ScoreEffect.h"
#include "core/field/FieldAssistant.h"
#include "core/field/SlotGenerator.h"
#include "core/rules/FieldProbe.h"
#include "core/rules/MatchClickRule.h"
#include "core/session/SessionInfo.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/tween/Ease.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace Tessal::GameCore {

namespace {

bool IsPlainChip(const ISlotContent& content) {
    // A field without generators has not looked for its main chip yet.
    SlotGenerator::EnsureContent();
    const engine::Ref<IChip>& main = SlotGenerator::mainChip;
    return main && dynamic_cast<const IChip*>(&content) && content.name() == main->name();
}

bool IsBomb(const engine::Ref<ISlotContent>& content) {
    return content && dynamic_cast<IBomb*>(content.get()) != nullptr;
}

void BurnSessionMove() {
    if (const std::shared_ptr<SessionInfo>& session = SessionInfo::current) session->BurnMove();
}

} // namespace

engine::Routine MatchClickRule::Match(engine::Ref<Slot> slot) {
    const std::shared_ptr<SessionInfo>& session = SessionInfo::current;
    if (!slot || !session || !session->isPlaying || matching) co_return;
    // Cells outside the window of a tall level are not in play.
    if (GetMode() != PlayingMode::Wait || !IsActiveSlot(slot) || !Slot::IsInteractive(*slot)) co_return;
    if (IsBomb(slot->GetCurrentContent())) {
        co_await TapBomb(slot);
        co_return;
    }
    std::vector<engine::Ref<Slot>> group = Matcher(slot, {});
    // A single cell is no group: nothing happens and no move is spent.
    if (group.size() < 2) co_return;
    co_await TapGroup(slot, std::move(group));
}

engine::Routine MatchClickRule::TapGroup(engine::Ref<Slot> tapped, std::vector<engine::Ref<Slot>> group) {
    engine::Ref<MatchClickRule> self = Self<MatchClickRule>();
    matching = true;
    SetMode(PlayingMode::Matching);

    // What the group holds before the hits take it apart.
    struct Gathered {
        engine::Ref<IChip> chip;
        engine::Ref<Slot> slot;
        engine::Vec3 home;
        ItemColor color;
    };
    std::vector<engine::Ref<ISlotContent>> contents;
    std::vector<Gathered> plain;
    for (const engine::Ref<Slot>& s : group) {
        engine::Ref<ISlotContent> c = s->GetCurrentContent();
        if (!c) continue;
        contents.push_back(c);
        if (IsPlainChip(*c))
            plain.push_back({engine::RefCast<IChip>(c), s, s->transform().position(), s->color()});
    }
    const ItemColor tappedColor = tapped->color();
    const engine::Ref<ISlotContent> tappedContent = tapped->GetCurrentContent();
    const bool tappedPlain = tappedContent && IsPlainChip(*tappedContent);

    // Read while the contents are still in their slots: the hits take them out.
    const Combination* row = plain.empty() ? nullptr : SuitableCombination(contents);

    const HitContext context(HitReason::Matching, group);
    ++matchDate;
    int points = 0;
    for (const engine::Ref<Slot>& s : group)
        if (s) points += s->Hit(context);
    ScoreEffect::ShowScore(tapped->transform().position(), points, tappedColor, 1);
    ++totals.solutions;

    // A group tapped on a cell that holds no plain chip (a lock, a pearl) gathers at one of its
    // plain chips instead, so that the special chip has a cell to go to.
    engine::Ref<Slot> target = tapped;
    if (!plain.empty() && !tappedPlain)
        target = plain[static_cast<size_t>(engine().random().Range(0, static_cast<int>(plain.size())))].slot;
    const engine::Vec3 to = target->transform().position();

    // The plain chips gather in the target cell (about 1/7 second), pulled in as they go.
    IChip::Explode(to, 3, -20.0f * static_cast<float>(plain.size()));
    for (float t = 0; t <= 1;) {
        const float k = std::clamp(t, 0.0f, 1.0f);
        for (const Gathered& g : plain)
            if (g.chip) g.chip->transform().SetPosition(engine::Vec3::Lerp(g.home, to, k));
        t += 7.0f * static_cast<float>(engine().time().deltaTime);
        co_await engine::NextFrame{};
        if (!self) co_return;
    }

    FieldAssistant* field = FieldAssistant::main();
    if (row && field && target) {
        if (engine::Ref<IChip> bomb = row->bomb()) {
            engine::Ref<ISlotContent> made =
                field->Add(engine::RefCast<ISlotContent>(bomb), target.get(), plain.front().color);
            // Born after the hits: the next tap may set it off at once.
            if (made) ++totals.specialChips;
        }
    }
    for (const Gathered& g : plain)
        if (g.chip) g.chip->transform().SetPosition(to);
    BurnSessionMove();
    ++totals.moves;
    matching = false;
}

engine::Routine MatchClickRule::TapBomb(engine::Ref<Slot> tapped) {
    const engine::Ref<ISlotContent> bomb = tapped->GetCurrentContent();
    // The first neighbour chip for each pair the bomb makes with the chips around it.
    std::vector<std::pair<Pair<std::string>, engine::Ref<IChip>>> pairs;
    for (Side side : Utils::straightSides) {
        auto near = tapped->nearSlot.find(side);
        if (near == tapped->nearSlot.end() || !near->second) continue;
        engine::Ref<ISlotContent> current = near->second->GetCurrentContent();
        engine::Ref<IChip> chip = engine::RefCast<IChip>(current);
        if (!chip) continue;
        const Pair<std::string> key{bomb->name(), chip->name()};
        if (std::none_of(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == key; }))
            pairs.emplace_back(key, chip);
    }
    for (const BombMix& mix : bombMixes)
        for (const auto& [key, chip] : pairs)
            if (key == mix.pair()) {
                co_await MixBomb(tapped, chip, mix);
                co_return;
            }

    // No mix: the bomb goes off through its own destruction.
    BurnSessionMove();
    ++totals.moves;
    ++totals.solutions;
    const int points = tapped->Hit(HitContext(HitReason::Matching));
    ScoreEffect::ShowScore(tapped->transform().position(), points, tapped->color(), 1);
    if (GetMode() == PlayingMode::Wait) SetMode(PlayingMode::Matching);
}

engine::Routine MatchClickRule::MixBomb(engine::Ref<Slot> tapped, engine::Ref<IChip> second, BombMix mix) {
    engine::Ref<MatchClickRule> self = Self<MatchClickRule>();
    const engine::Ref<IChip> bomb = tapped->chip();
    const engine::Ref<Slot> secondSlot = second->slot;
    if (!bomb || !secondSlot) co_return;
    matching = true;
    SetMode(PlayingMode::Matching);
    BurnSessionMove();
    ++totals.moves;
    ++totals.mixes;
    mixTrick = true;

    // The neighbour slides onto the bomb.
    const engine::Vec3 from = secondSlot->transform().position();
    const engine::Vec3 to = tapped->transform().position();
    constexpr float kSlide = 0.2f;
    for (float elapsed = 0; elapsed < kSlide;) {
        if (second)
            second->transform().SetPosition(
                engine::Vec3::Lerp(from, to, engine::EaseAt(engine::Ease::InOutQuad, elapsed / kSlide)));
        elapsed += static_cast<float>(engine().time().deltaTime);
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    if (!second || !bomb || !tapped || !secondSlot) {
        matching = false;
        co_return;
    }

    engine::Ref<IChipMix> made;
    try {
        made = Content::Emit<IChipMix>(mix.mixPrototype());
        if (!made) throw std::runtime_error(fmt::format("\"{}\" is no mix prototype", mix.mix));
        made->transform().SetPosition(second->transform().position());
        made->Prepare(*second, *bomb);
    } catch (const std::exception& e) {
        // Broken mix data: the chip goes home and the move is spent on nothing more.
        engine::Log::Error("Mix of {} and {} failed: {}", mix.firstBomb, mix.secondBomb, e.what());
        if (made) made->Kill();
        second->transform().SetPosition(from);
        matching = false;
        co_return;
    }
    const HitContext context(HitReason::Matching, std::vector<engine::Ref<Slot>>{tapped, secondSlot});
    secondSlot->Hit(context);
    tapped->Hit(context);
    made->Activate();
    ++matchDate;
    // Removed at once: the two chips do not explode on their own.
    if (second) second->Hide();
    if (bomb) bomb->Hide();
    while (made) {
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    matching = false;
}

} // namespace Tessal::GameCore
