/*
 * Builds the row of reward buttons, opens their popups and keeps each button's timer and badge up
 * to date. The drawing goes through refresh(), which asks LookOf for each entry's texts and puts
 * them in the matching View. It runs at the end of Create, when the item counters refresh, and
 * from a routine started in OnEnable.
 */
#include "app/level/RewardEntriesMeta.h"

#include "app/PlayTimeCheckpoint.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/LayoutBinding.h"
#include "app/retention/Popup3DayMission.h"
#include "app/retention/PopupDailyReward.h"
#include "app/retention/PopupSpinWheel.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/Text.h"
#include "meta/CurrentUser.h"
#include "meta/DailySpinTask.h"
#include "meta/ItemCounterRefresh.h"
#include "meta/LocalDay.h"

#include <fmt/format.h>

namespace Quorvin {
namespace {

// Without a CanvasGlobal nothing counts as shown.
template <class T> bool AlreadyShown() {
    CanvasGlobal* global = CanvasGlobal::instance();
    return global && global->isAlreadyShown<T>();
}

} // namespace

void DailyLoginMeta::onClick() {
    // A second tap while the popup is up would only open it again over itself.
    if (AlreadyShown<PopupDailyReward>()) return;
    if (Popup* popup = CanvasGlobal::showPopupDailyReward()) popup->setOnClosedListener([] {});
}

RewardEntriesMeta* RewardEntriesMeta::Create(engine::World& world, engine::ui::Canvas& canvas, float top) {
    return BuildOrGoWithout(
        world, canvas.transform(), kLayout, "RewardEntries", "level screen",
        "the level plays without the reward buttons", [&](LayoutBinding& layout) {
            PlaceAsBand(layout.root(), top, kRowHeight);
            RewardEntriesMeta& meta = layout.root().AddComponent<RewardEntriesMeta>();
            for (size_t i = 0; i < kNames.size(); ++i) {
                // The order of kNames has to match the Entry values, because refresh() turns the
                // index i back into an Entry; names in another order would put one entry's texts
                // on another's button.
                View& view = meta.views[i];
                view.timer = layout.require<engine::ui::Text>(fmt::format("TextTimer{}", kNames[i]))
                                 .Self<engine::ui::Text>();
                view.badge = layout.require(fmt::format("Badge{}", kNames[i])).Self();
                view.badgeText = layout.require<engine::ui::Text>(fmt::format("TextBadge{}", kNames[i]))
                                     .Self<engine::ui::Text>();
            }
            DailyLoginMeta& daily = layout.require("ButtonDaily").AddComponent<DailyLoginMeta>();
            ThreeDaysMissionMeta& mission =
                layout.require("ButtonMission").AddComponent<ThreeDaysMissionMeta>();
            engine::Ref<RewardEntriesMeta> self = meta.Self<RewardEntriesMeta>();
            engine::Ref<DailyLoginMeta> dailyRef = daily.Self<DailyLoginMeta>();
            engine::Ref<ThreeDaysMissionMeta> missionRef = mission.Self<ThreeDaysMissionMeta>();
            layout.action("wheel", [self] {
                if (self) self->onClickWheel();
            });
            layout.action("daily", [dailyRef] {
                if (dailyRef) dailyRef->onClick();
            });
            layout.action("online", [self] {
                if (self) self->onClickOnline();
            });
            layout.action("mission", [missionRef] {
                if (missionRef && !AlreadyShown<Popup3DayMission>()) missionRef->onClick();
            });
            layout.finish();
            // Shows a changed spin count at once rather than at the routine's next pass.
            itemCountersRefresh.AddListener(meta.LifeOf(), [self] {
                if (self) self->refresh();
            });
            // The views are filled only now, so any draw before this point lacked texts to write
            // to.
            meta.refresh();
            return &meta;
        });
}

EntryLook RewardEntriesMeta::LookOf(Entry entry, double runSeconds) const {
    switch (entry) {
    case Wheel: {
        CurrentUser* user = CurrentUser::main();
        // With no profile the wheel's look is made from 0 spins and an unknown timer; a profile
        // without dailySpin loses only the timer.
        return WheelEntryLook(user ? user->Get(ItemID::spin) : 0,
                              user && user->dailySpin ? user->dailySpin->GetTimer() : entry_look::kUnknown);
    }
    case Daily:
        return DailyEntryLook(engine().securePrefs(), DeviceLocalNow());
    case Online:
        return OnlineEntryLook(engine().securePrefs(), DeviceLocalNow(), runSeconds);
    case Mission:
        return MissionEntryLook();
    }
    return {};
}

void RewardEntriesMeta::refresh() {
    // Taken once for the whole pass; only the Online entry uses it.
    const double run = PlayTimeCheckpoint::unrecorded(engine().WallSecondsSinceStart());
    for (size_t i = 0; i < views.size(); ++i) {
        const EntryLook look = LookOf(static_cast<Entry>(i), run);
        View& view = views[i];
        if (view.timer) view.timer->SetText(look.timer);
        if (view.badgeText) view.badgeText->SetText(look.badge);
        // An empty badge text means no badge: its object is hidden rather than left blank.
        if (view.badge) view.badge->SetActive(!look.badge.empty());
    }
}

// Reads back what the widgets hold instead of working it out again, so it tells the last drawn
// state. A hidden badge comes back as an empty text, as in the look that hid it.
EntryLook RewardEntriesMeta::shown(Entry entry) const {
    const View& view = views[static_cast<size_t>(entry)];
    EntryLook look;
    if (view.timer) look.timer = view.timer->text();
    if (view.badge && view.badge->activeSelf() && view.badgeText) look.badge = view.badgeText->text();
    return look;
}

void RewardEntriesMeta::onClickWheel() {
    if (AlreadyShown<PopupSpinWheel>()) return;
    PopupSpinWheel::show();
}

void RewardEntriesMeta::onClickOnline() {
    // The online rewards live in the daily reward popup, under the sign-in.
    if (AlreadyShown<PopupDailyReward>()) return;
    if (Popup* popup = CanvasGlobal::showPopupDailyReward()) popup->setOnClosedListener([] {});
}

void RewardEntriesMeta::OnEnable() {
    StartRoutine(RedrawEverySecond(), "reward buttons");
}

// Loops for as long as the routine lives. The first pass may come before Create has filled the
// views, which refresh() allows by testing each Ref.
engine::Routine RewardEntriesMeta::RedrawEverySecond() {
    for (;;) {
        refresh();
        // Real time, so the timers go on when game time is stopped.
        co_await engine::WaitForSecondsRealtime(kRedrawSeconds);
    }
}

} // namespace Quorvin
