// The only file that sees libnotify (and GLib): the rest of the game knows a plain function.
#include "platform/DesktopNotifications.h"

#include "engine/Log.h"

#include <cstdlib>
#include <filesystem>
#include <libnotify/notify.h>

namespace {

// libnotify talks over the session bus; without one it would only fail slowly.
bool HasSessionBus() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && *runtime && std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", ec);
}

} // namespace

bool ShowFreedesktopNotification(const LocalNotification& notification) {
    if (!HasSessionBus()) {
        engine::Log::Info("notification '{}' (no session bus to show it): {} - {}", notification.name,
                          notification.title, notification.text);
        return false;
    }
    if (!notify_is_initted() && !notify_init("Lotus Gem")) {
        engine::Log::Warning("notification '{}': the notification service cannot start", notification.name);
        return false;
    }
    NotifyNotification* shown =
        notify_notification_new(notification.title.c_str(), notification.text.c_str(), nullptr);
    GError* error = nullptr;
    const bool ok = notify_notification_show(shown, &error);
    if (!ok) {
        engine::Log::Warning("notification '{}' not shown: {}", notification.name,
                             error ? error->message : "unknown error");
        if (error) g_error_free(error);
    } else {
        engine::Log::Info("notification '{}' shown: {}", notification.name, notification.title);
    }
    g_object_unref(G_OBJECT(shown));
    return ok;
}
