#pragma once

#include "engine/prefs/PrefStore.h"
#include "platform/LocalNotifications.h"

#include <functional>
#include <map>
#include <string>

// The desktop's notification schedule, kept in the plain store so that it outlives a run. The game
// ticks it every frame: a notification that comes due while the game runs in the background is
// handed to `show` (the freedesktop notifier); one that comes due while the game is in front, or
// came due while it was not running, is dropped, as nobody was there to need it.
class DesktopNotifications : public ILocalNotificationBackend {
public:
    static constexpr const char* kStoreKey = "local_notifications";
    // Shows a notification now; false when it could not be shown (it is logged either way).
    using Shower = std::function<bool(const LocalNotification&)>;

    DesktopNotifications(engine::PrefStore& plain, Shower show);

    void Schedule(const LocalNotification& notification) override;
    void Cancel(std::string_view name) override;
    void Tick(engine::DateTime nowUtc, bool inBackground);

    const std::map<std::string, LocalNotification, std::less<>>& Pending() const { return pending_; }

private:
    void Load();
    void Store();

    engine::PrefStore& plain_;
    Shower show_;
    std::map<std::string, LocalNotification, std::less<>> pending_;
};

// The freedesktop notifier (libnotify): shows the notification when a session bus exists; otherwise,
// or when the bus refuses it, logs it and returns false.
bool ShowFreedesktopNotification(const LocalNotification& notification);
