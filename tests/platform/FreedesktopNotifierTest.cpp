/*
 * Tests the freedesktop notifier against a message bus and a notification service of its own, so
 * the user's desktop is not involved. The bus is a dbus-daemon child process. The service runs a
 * GLib main loop on its own thread, claims the well-known notification name and records what it is
 * asked to show. The test starts the bus, then the service, points the session bus variable at
 * that bus, sends one notification and reads the record back under a lock.
 */
#include "platform/DesktopNotifications.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A private session bus: dbus-daemon on a socket in a temporary folder, stopped when destroyed.
class PrivateSessionBus {
public:
    // Writes the configuration, starts the daemon and waits for its socket to appear, for at most
    // 250 x 20 ms = 5 s. If the socket does not appear, the address stays empty, and the test
    // takes that as a reason to skip.
    PrivateSessionBus() : dir_("bus") {
        const std::filesystem::path socket = dir_.Path() / "bus";
        const std::string conf = (dir_.Path() / "bus.conf").string();
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the daemon is started to read it.
        std::ofstream(conf) << "<busconfig><type>session</type><listen>unix:path=" << socket.string()
                            << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                               "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                               "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>";
        pid_ = ::fork();
        if (pid_ == 0) {
            // The child's output is thrown away so that daemon messages do not mix with the test
            // output.
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execlp("dbus-daemon", "dbus-daemon", "--nofork", "--config-file", conf.c_str(),
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        for (int i = 0; i < 250 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(20ms);
        if (std::filesystem::exists(socket)) address_ = "unix:path=" + socket.string();
    }
    ~PrivateSessionBus() {
        // The check matters when fork has failed: kill with -1 would signal every process this
        // user may signal. Waiting for the child reaps it and makes sure it has stopped before the
        // folder with its socket is removed.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& address() const { return address_; }

private:
    testing_support::TempDir dir_;
    pid_t pid_ = -1;
    std::string address_;
};

constexpr const char* kInterface = R"(<node><interface name='org.freedesktop.Notifications'>
  <method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/><arg type='s' direction='in'/>
    <arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='as' direction='in'/>
    <arg type='a{sv}' direction='in'/><arg type='i' direction='in'/><arg type='u' direction='out'/></method>
  <method name='GetCapabilities'><arg type='as' direction='out'/></method>
  <method name='GetServerInformation'><arg type='s' direction='out'/><arg type='s' direction='out'/>
    <arg type='s' direction='out'/><arg type='s' direction='out'/></method>
  <method name='CloseNotification'><arg type='u' direction='in'/></method>
</interface></node>)";

// The desktop's notification service as the freedesktop specification has it, reduced to recording
// what it is asked to show. Serves on a thread of its own.
class FakeNotificationService {
public:
    explicit FakeNotificationService(const std::string& address) {
        // Started in the body, not in the initialiser list, because thread_ is declared first and
        // the thread uses the mutex and the flags declared after it.
        thread_ = std::thread([this, address] { Serve(address); });
        std::unique_lock lock(mutex_);
        // Returns as soon as the service has its name or has given up, so a test can call ready()
        // straight away. The 10 s only bound a hang.
        changed_.wait_for(lock, 10s, [this] { return ready_ || failed_; });
    }
    ~FakeNotificationService() {
        if (context_) g_main_context_invoke(context_, Quit, this);
        // The thread uses this object's members, so it must end before they are destroyed.
        thread_.join();
    }
    bool ready() {
        std::lock_guard lock(mutex_);
        return ready_;
    }
    std::vector<std::string> shown() {
        // The list is filled on the service thread, so it is copied under the lock and the caller
        // gets a snapshot.
        std::lock_guard lock(mutex_);
        return shown_;
    }

private:
    // While the loop runs, its context belongs to the service thread, so g_main_context_invoke
    // queues this call there instead of running it in the destructor's thread. The return value
    // makes it run once.
    static gboolean Quit(gpointer self) {
        g_main_loop_quit(static_cast<FakeNotificationService*>(self)->loop_);
        return G_SOURCE_REMOVE;
    }
    // Handles each method call on the service thread. Every branch returns a value, because a
    // caller waiting for a reply would otherwise hang until its timeout.
    static void Call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                     GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
        auto* self = static_cast<FakeNotificationService*>(data);
        const std::string name = method;
        if (name == "Notify") {
            const gchar *summary = nullptr, *body = nullptr;
            // Arguments 3 and 4 of Notify are the summary and the body, after the application
            // name, the id to replace and the icon. The &s format borrows the strings from
            // parameters, so they are not freed here and are copied below.
            g_variant_get_child(parameters, 3, "&s", &summary);
            g_variant_get_child(parameters, 4, "&s", &body);
            {
                // Recorded before the reply is sent, so a client that waits for the reply finds
                // its text in shown() as soon as its call returns. The inner scope lets go of the
                // lock before replying.
                std::lock_guard lock(self->mutex_);
                self->shown_.push_back(std::string(summary) + " / " + body);
            }
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 1u));
        } else if (name == "GetCapabilities") {
            // An empty list: this service announces no optional features, such as markup in the
            // body.
            const gchar* none[] = {nullptr};
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", none));
        } else if (name == "GetServerInformation") {
            g_dbus_method_invocation_return_value(invocation,
                                                  g_variant_new("(ssss)", "fake", "tests", "1", "1.2"));
        } else {
            g_dbus_method_invocation_return_value(invocation, nullptr);
        }
    }

    void Serve(const std::string& address) {
        context_ = g_main_context_new();
        // Must come before the object is registered. GDBus delivers method calls to the context
        // that is the thread default at registration, and this is the one the loop below runs.
        g_main_context_push_thread_default(context_);
        loop_ = g_main_loop_new(context_, FALSE);
        GError* error = nullptr;
        GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kInterface, nullptr);
        static const GDBusInterfaceVTable vtable = {Call, nullptr, nullptr, {}};
        // The object is registered before the name is requested, so a client that finds the name
        // also finds something to answer it.
        bool ok = connection && info &&
                  g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications",
                                                    info->interfaces[0], &vtable, this, nullptr, nullptr) > 0;
        if (ok) {
            GVariant* reply = g_dbus_connection_call_sync(
                connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
                G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
            ok = reply != nullptr;
            if (reply) g_variant_unref(reply);
        }
        {
            // Exactly one of the two flags is set, whichever way the setup went, so the waiting
            // constructor wakes on failure too.
            std::lock_guard lock(mutex_);
            ready_ = ok;
            failed_ = !ok;
        }
        changed_.notify_all();
        // Blocks here, serving calls, until Quit stops the loop. After a failed setup it is
        // skipped and the thread goes straight to the clean-up.
        if (ok) g_main_loop_run(loop_);
        if (error) g_error_free(error);
        if (info) g_dbus_node_info_unref(info);
        if (connection) {
            g_dbus_connection_close_sync(connection, nullptr, nullptr);
            g_object_unref(connection);
        }
        g_main_loop_unref(loop_);
        // Undoes the push made at the start and has to happen on this same thread, before the last
        // reference to the context is dropped.
        g_main_context_pop_thread_default(context_);
        g_main_context_unref(context_);
    }

    std::thread thread_;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool ready_ = false, failed_ = false;
    std::vector<std::string> shown_;
};

const LocalNotification kLives{"Lives", "Your lives are full", "Come back & play",
                               engine::DateTime::UtcNow()};

TEST(FreedesktopNotifier, WithoutASessionBusItOnlyLogs) {
    // GLib looks for the bus in the address variable and then for a socket in the runtime folder.
    // An empty folder and an unset variable close both ways.
    testing_support::TempDir runtime("runtime");
    ::setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    testing_support::LogCapture log;
    EXPECT_FALSE(ShowFreedesktopNotification(kLives));
    EXPECT_TRUE(log.Contains("no session bus"));
    EXPECT_TRUE(log.Contains("Your lives are full"));
}

TEST(FreedesktopNotifier, ShowsThroughTheSessionBusesNotificationService) {
    PrivateSessionBus bus;
    // A machine without dbus-daemon skips the test, while a service that fails on a working bus
    // makes it fail.
    if (bus.address().empty()) GTEST_SKIP() << "dbus-daemon did not start";
    // Declared after the bus, so it is destroyed first and can close its connection while the
    // daemon still runs.
    FakeNotificationService service(bus.address());
    ASSERT_TRUE(service.ready());
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
    EXPECT_TRUE(ShowFreedesktopNotification(kLives));
    // The ampersand must arrive as written, not as an XML entity.
    EXPECT_EQ(service.shown(), std::vector<std::string>{"Your lives are full / Come back & play"});
}

} // namespace
