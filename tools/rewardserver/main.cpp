// The reference reward server as a program of its own: serves until SIGINT or SIGTERM.
#include "RewardServer.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void Usage(std::FILE* to) {
    std::fputs("usage: rewardserver [--port N]\n"
               "  --port N   listen on 127.0.0.1:N (default 0: a free port, printed at start)\n",
               to);
}

bool ReadPort(const char* text, int& port) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < 0 || value > 65535) return false;
    port = static_cast<int>(value);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        }
        if (arg == "--port" && i + 1 < argc) {
            if (!ReadPort(argv[++i], port)) {
                std::fprintf(stderr, "rewardserver: --port wants a number from 0 to 65535, not \"%s\"\n",
                             argv[i]);
                return 2;
            }
            continue;
        }
        std::fprintf(stderr, "rewardserver: unknown or incomplete option \"%s\"\n", arg.c_str());
        Usage(stderr);
        return 2;
    }
    // The server's threads inherit this mask, so the signals reach only the wait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    rewardserver::RewardServer server;
    std::string problem;
    if (!server.Start(port, &problem)) {
        std::fprintf(stderr, "rewardserver: %s\n", problem.c_str());
        return 1;
    }
    std::printf("rewardserver: listening on http://127.0.0.1:%d\n", server.Port());
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    std::printf("rewardserver: stopped by signal %d\n", received);
    return 0;
}
