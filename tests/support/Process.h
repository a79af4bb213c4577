#pragma once

#include "support/Unprivileged.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <memory>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testing_support {

// How a child process ended. A child that outlived its deadline was killed: a test that would
// otherwise hang (a read from a named pipe) fails instead.
struct ChildResult {
    bool timedOut = false;
    bool exited = false; // ended by exit() rather than a signal
    int exitCode = -1;
    std::string output; // stdout and stderr, interleaved as written
};

// A running child process whose stdout and stderr go to a pipe. Killed and reaped if never waited.
class Child {
public:
    // Runs `body` in a forked process; `body` must end the process (exec or _exit).
    explicit Child(const std::function<void()>& body) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::dup2(fds[1], STDERR_FILENO);
            body();
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = fds[0];
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (pid_ > 0) Wait(std::chrono::seconds(0));
    }

    // Reads the output until the child closes it or the deadline passes (then kills it), and reaps it.
    ChildResult Wait(std::chrono::seconds deadline) {
        ChildResult result;
        const auto end = std::chrono::steady_clock::now() + deadline;
        char buffer[4096];
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                result.timedOut = true;
                ::kill(pid_, SIGKILL);
                break;
            }
            pollfd p{out_, POLLIN, 0};
            const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
            if (ready <= 0) continue;
            const ssize_t n = ::read(out_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            result.output.append(buffer, static_cast<size_t>(n));
        }
        ::close(out_);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        result.exited = WIFEXITED(status);
        result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
        return result;
    }

    // Asks the child to stop (SIGTERM) and waits for it.
    ChildResult Stop(std::chrono::seconds deadline = std::chrono::seconds(10)) {
        ::kill(pid_, SIGTERM);
        return Wait(deadline);
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

struct ProgramOptions {
    std::vector<std::string> environment; // NAME=value pairs added to the test's own
    bool unprivileged = false;            // run as "nobody" when the test runs as root
};

// Starts a program with its arguments.
inline std::unique_ptr<Child> StartProgram(const std::vector<std::string>& argv,
                                           const ProgramOptions& options = {}) {
    return std::make_unique<Child>([&] {
        for (const std::string& pair : options.environment)
            ::putenv(const_cast<char*>(pair.c_str()));
        if (options.unprivileged && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(kNobodyId, kNobodyId, kNobodyId) != 0 ||
             ::setresuid(kNobodyId, kNobodyId, kNobodyId) != 0))
            ::_exit(126);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    });
}

inline ChildResult RunProgram(const std::vector<std::string>& argv, const ProgramOptions& options = {},
                              std::chrono::seconds deadline = std::chrono::seconds(60)) {
    return StartProgram(argv, options)->Wait(deadline);
}

} // namespace testing_support
