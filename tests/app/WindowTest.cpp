#include "GameAppTestKit.h"
#include "app/GameApp.h"
#include "engine/render/Backend.h"
#include "engine/render/Image.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

extern char** environ;

using namespace Quorvin;

namespace {

// A private X server (Xvfb) on a display number it picks itself, stopped when this goes.
class Xvfb {
public:
    static std::optional<std::string> Find() {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        for (size_t start = 0; start <= dirs.size();) {
            size_t end = dirs.find(':', start);
            if (end == std::string::npos) end = dirs.size();
            std::string candidate = dirs.substr(start, end - start) + "/Xvfb";
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
            start = end + 1;
        }
        return std::nullopt;
    }

    // Starts the server; the display name (":N") once it is ready, else why not.
    std::string Start(const std::string& binary) {
        int fds[2];
        if (::pipe(fds) != 0) return "";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {binary.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
                              "800x1000x24",  "-nolisten",  "tcp",      nullptr};
        const int rc =
            posix_spawn(&pid_, binary.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            pid_ = -1;
            ::close(fds[0]);
            return "";
        }
        // The server writes its display number once it accepts clients.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        return number.empty() ? "" : ":" + number;
    }

    ~Xvfb() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }

private:
    pid_t pid_ = -1;
};

using testing_support::ScopedEnv;

} // namespace

// The game in its real window (SDL's x11 driver) on a private X server, through its real frame
// loop: the screenshot it takes of its window shows the loading screen over the backdrop, which
// fills the window.
TEST(Window, TheRealWindowDrawsTheLoadingScreenUnderXvfb) {
    const auto binary = Xvfb::Find();
    if (!binary) GTEST_SKIP() << "Xvfb is not installed";
    Xvfb server;
    const std::string display = server.Start(*binary);
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    ScopedEnv displayEnv("DISPLAY", display);
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");

    namespace fs = std::filesystem;
    testing_support::TempDir dir{"window"};
    const fs::path picture = fs::path(TESSAL_BINARY_DIR) / "screenshots" / "window" / "xvfb-loading.png";
    fs::create_directories(picture.parent_path());
    fs::remove(picture);
    CommandLine line = game_app_testing::HeadlessLine(dir.Path(), 5);
    line.headless = false;
    line.frames = 90;
    line.size = std::pair(540, 960);
    line.screenshots.push_back({picture.string(), 60});
    int rc = -1;
    {
#if defined(__SANITIZE_ADDRESS__)
        // Only the real window loads SDL's input method over D-Bus and Mesa's GLX, and both keep
        // allocations for the life of the process; what they allocate here is not reported.
        __lsan::ScopedDisabler keptByTheWindowsLibraries;
#endif
        GameApp app(line);
        ASSERT_NE(app.backend(), nullptr);
        EXPECT_EQ(app.backend()->kind(), "sdl");
        rc = app.Run();
    }
    EXPECT_EQ(rc, 0);

    const auto image = engine::LoadImage(picture);
    ASSERT_TRUE(image.has_value()) << "no screenshot at " << picture;
    ASSERT_EQ(image->width, 540);
    ASSERT_EQ(image->height, 960);
    // The lotus' centre petal, pink, a third of the way down the middle.
    const auto petal = image->At(270, 300);
    EXPECT_GT(petal.r, 180);
    EXPECT_GT(petal.b, 140);
    // The backdrop reaches every corner: no black anywhere along the edges.
    for (auto [x, y] : {std::pair{0, 0}, {539, 0}, {0, 959}, {539, 959}}) {
        const auto p = image->At(x, y);
        EXPECT_GT(p.r + p.g + p.b, 24) << "black at " << x << "," << y;
    }
}
