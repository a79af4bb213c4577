#pragma once

#include "engine/DateTime.h"

#include <memory>
#include <string>
#include <string_view>

// A notification the operating system shows at a set time, even while the game is not in front. Named:
// scheduling a name again replaces the earlier one, and a name can be cancelled.
struct LocalNotification {
    std::string name;
    std::string title;
    std::string text;
    engine::DateTime fireAt; // universal time
};

// What a back end provides: the desktop's schedule (DesktopNotifications) here; Android's alarm
// service plugs in at the same place.
class ILocalNotificationBackend {
public:
    virtual ~ILocalNotificationBackend() = default;
    virtual void Schedule(const LocalNotification& notification) = 0;
    virtual void Cancel(std::string_view name) = 0;
};

// The static facade the game calls; without a back end every call only logs.
class LocalNotifications {
public:
    static void Install(std::shared_ptr<ILocalNotificationBackend> backend);
    static ILocalNotificationBackend* Backend() { return backend_.get(); }
    static void Schedule(const LocalNotification& notification);
    static void Cancel(std::string_view name);

private:
    static inline std::shared_ptr<ILocalNotificationBackend> backend_;
};
