/*
 * Draws the number of lives and their timer from the current profile: on enabling, when the item
 * counters refresh, and every quarter second in between.
 */
#include "app/level/LivesMeta.h"

#include "app/labels/ItemCounter.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "meta/CurrentUser.h"
#include "meta/LifeSystemTask.h"
#include "meta/Localize.h"

namespace Quorvin {

namespace {

CurrentUser::LifeSystemTask* Lives() {
    CurrentUser* user = CurrentUser::main();
    return user && user->lifeSystem ? user->lifeSystem.get() : nullptr;
}

} // namespace

std::string LivesMeta::countText() {
    const CurrentUser::LifeSystemTask* lives = Lives();
    if (lives && lives->GetUnlimitedHours() > 0) return kUnlimited;
    return ItemCounter::countText(ItemID::life);
}

std::string LivesMeta::timerText() {
    const CurrentUser::LifeSystemTask* lives = Lives();
    if (!lives) return "...";
    // Tested before the full row, so unlimited time is shown even when every slot is filled.
    if (lives->GetUnlimitedHours() > 0) return lives->GetTimer();
    // A full row needs no clock to be told.
    CurrentUser& user = *CurrentUser::main();
    // With 5 slots, 5 or more lives read as full and 4 show the clock.
    if (user.Get(ItemID::life) >= user.Get(ItemID::lifeslot)) return Localize(kFullKey);
    return lives->GetTimer();
}

void LivesMeta::Awake() {
    // A life spent or refilled shows at once, not at the next tick.
    ItemCounter::refresh().AddListener(LifeOf(), [this] {
        // Skipped while disabled; OnEnable redraws, so the missed change still shows.
        if (isActiveAndEnabled()) redraw();
    });
}

void LivesMeta::OnEnable() {
    redraw();
}

void LivesMeta::Update() {
    // Unscaled time keeps the timer going when the game's time is scaled to zero.
    if (engine().time().unscaledTime - lastDraw_ >= kRedrawSeconds) redraw();
}

void LivesMeta::redraw() {
    lastDraw_ = engine().time().unscaledTime;
    if (textCount) textCount->SetText(countText());
    if (textTimer) textTimer->SetText(timerText());
}

} // namespace Quorvin
