/*
 * Waits for a touch on a coloured cell, reports the booster as used, hits the cell once and then
 * raises the match date. A cancelled choice ends before the report.
 */
#include "core/boosters/GloveBooster.h"

#include "core/boosters/BoosterTargets.h"
#include "core/content/HitContext.h"
#include "core/content/Slot.h"
#include "core/contents/BombTools.h"

namespace Tessal::GameCore {

engine::Routine GloveBooster::Logic() {
    engine::Ref<GloveBooster> self = Self<GloveBooster>();
    co_await ChooseTarget(BoosterTargets::ColoredSlots());
    if (!self || !chosen) co_return;
    BoosterTargets::ReportUsed();
    BombTools::HitAndShow(*chosen, HitContext());
    BoosterTargets::RaiseMatchDate();
    chosen.Reset();
}

} // namespace Tessal::GameCore
