/*
 * Forwards requests to the one back end shared through a static pointer; without one, they are
 * logged and not kept for a later back end.
 */
#include "platform/LocalNotifications.h"

#include "engine/Log.h"

void LocalNotifications::Install(std::shared_ptr<ILocalNotificationBackend> backend) {
    // Installing null drops the current back end and returns to logging.
    backend_ = std::move(backend);
}

void LocalNotifications::Schedule(const LocalNotification& notification) {
    if (backend_) {
        backend_->Schedule(notification);
        return;
    }
    engine::Log::Debug("notification '{}' for {} UTC: no notification service", notification.name,
                       engine::FormatDateTime(notification.fireAt));
}

void LocalNotifications::Cancel(std::string_view name) {
    if (backend_) {
        backend_->Cancel(name);
        return;
    }
    engine::Log::Debug("notification '{}' cancelled: no notification service", name);
}
