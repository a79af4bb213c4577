#pragma once

#include "engine/net/SntpClient.h"
#include "support/TempDir.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fmt/format.h>
#include <fstream>
#include <netinet/in.h>
#include <pwd.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testing_support {

// A real NTP server for tests: chrony's chronyd, unpacked from its Debian package into the build
// folder (scripts/fetch-chrony.sh), run in the foreground on a free port of 127.0.0.1 with its own
// configuration and pid file in a temporary folder, serving its local clock (stratum 10) without ever
// touching the system clock (-x). Stopped when destroyed. When chrony cannot be had, `problem()` says
// why and the test skips.
class ChronyServer {
public:
    ChronyServer() : dir_("chrony") {
        const std::string chronyd = Fetch();
        if (chronyd.empty()) return;
        for (int attempt = 0; attempt < 3 && pid_ < 0; ++attempt)
            Start(chronyd);
    }
    ~ChronyServer() { Stop(); }
    ChronyServer(const ChronyServer&) = delete;
    ChronyServer& operator=(const ChronyServer&) = delete;

    bool running() const { return pid_ > 0; }
    const std::string& problem() const { return problem_; }
    uint16_t port() const { return port_; }
    std::string address() const { return fmt::format("127.0.0.1:{}", port_); }

private:
    static std::string SourceDir() {
        return std::filesystem::path(TESSAL_RESOURCE_DIR).parent_path().string();
    }

    std::string Fetch() {
        const std::string command =
            fmt::format("bash '{}/scripts/fetch-chrony.sh' '{}/chrony' 2>&1", SourceDir(), TESSAL_BINARY_DIR);
        std::string out;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe))
                out += buffer;
            if (::pclose(pipe) == 0) {
                while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
                    out.pop_back();
                return out.substr(out.find_last_of('\n') + 1);
            }
        }
        problem_ = "chrony is not available: " + out;
        return {};
    }

    static uint16_t FreePort() {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

    void Start(const std::string& chronyd) {
        port_ = FreePort();
        const std::string conf = (dir_.Path() / "chrony.conf").string();
        std::ofstream(conf) << fmt::format(
            "port {}\nbindaddress 127.0.0.1\nallow 127.0.0.1\nlocal stratum 10\n"
            "cmdport 0\npidfile {}/chronyd.pid\n",
            port_, dir_.Path().string());
        const std::string log = (dir_.Path() / "chronyd.log").string();
        // Its own user: as root it would otherwise switch to the package's user, which is not installed.
        const passwd* me = ::getpwuid(::geteuid());
        const std::string user = me ? me->pw_name : "root";
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::execl(chronyd.c_str(), "chronyd", "-d", "-x", "-U", "-u", user.c_str(), "-f", conf.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        pid_ = pid;
        if (WaitUntilServing()) return;
        std::ifstream in(log);
        problem_ = fmt::format("chronyd did not serve on {}: {}", address(),
                               std::string(std::istreambuf_iterator<char>(in), {}));
        Stop();
    }

    // Until chronyd answers a real query with a synchronised clock, for at most ten seconds.
    bool WaitUntilServing() {
        std::atomic<bool> cancel{false};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return false;
            }
            engine::SntpResult r =
                engine::QuerySntpServer({"127.0.0.1", port_}, std::chrono::milliseconds(200), cancel);
            if (r.answer) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    void Stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 100; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    TempDir dir_;
    pid_t pid_ = -1;
    uint16_t port_ = 0;
    std::string problem_;
};

} // namespace testing_support
