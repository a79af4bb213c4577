/*
 * Runs the reshuffle as one coroutine: it waits for a touch on a slot, records which chip lies
 * where, asks the level rule to shuffle, then either reports the use or restores the record. After
 * the shuffle it keeps running until the field is still or the booster is gone.
 */
#include "core/boosters/TornadoBooster.h"

#include "core/boosters/BoosterAssistant.h"
#include "core/boosters/BoosterTargets.h"
#include "core/content/IChip.h"
#include "core/content/Slot.h"
#include "core/motion/SettleTest.h"
#include "core/session/LevelRule.h"
#include "core/session/SessionInfo.h"

#include "engine/Log.h"

#include <utility>

namespace Tessal::GameCore {

namespace {

using Arrangement = std::vector<std::pair<engine::Ref<Slot>, engine::Ref<IChip>>>;

// Slots without a chip are left out, so a later PutBack touches only slots that held one.
Arrangement TakeArrangement() {
    Arrangement out;
    for (const auto& [at, slot] : Slot::allActive)
        if (slot && slot->chip()) out.emplace_back(slot, slot->chip());
    return out;
}

// Slots that still hold their recorded chip are skipped, as are handles that died since.
void PutBack(const Arrangement& arrangement) {
    for (const auto& [slot, chip] : arrangement)
        if (slot && chip && slot->chip() != chip) slot->SetChip(chip);
}

} // namespace

engine::Routine TornadoBooster::Logic() {
    engine::Ref<TornadoBooster> self = Self<TornadoBooster>();
    co_await ChooseTarget(BoosterTargets::ActiveSlots(
        [](const Slot& s) { return !s.block && ItemColorUtils::IsPhysicalColor(s.color()); }));
    if (!self || !chosen) co_return;
    chosen.Reset();
    // The shared pointer is copied, so the session outlives the waits below; its rule may still
    // go, hence the second test.
    const std::shared_ptr<SessionInfo> session = SessionInfo::current;
    if (!session || !session->rule) co_return;
    // Chips move during the reshuffle as they do in gravity.
    if (BoosterAssistant* assistant = BoosterAssistant::main()) assistant->boosterMode = PlayingMode::Gravity;
    co_await engine::WaitForSeconds(kPause);
    if (!self || !session->rule) co_return;
    const Arrangement before = TakeArrangement();
    reshuffled = session->rule->Shuffle(false);
    if (reshuffled) {
        BoosterTargets::ReportUsed();
    } else {
        engine::Log::Warning("{}: no better arrangement found; the board stays as it was", name());
        PutBack(before);
    }
    while (self && !IsFieldStill())
        co_await engine::WaitForSeconds(kPause);
}

} // namespace Tessal::GameCore
