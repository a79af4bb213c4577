// The reference reward server as a program of its own: serves until SIGINT or SIGTERM.
#include "RewardServer.h"
#include "rdm/RdmSettings.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

namespace {

void Usage(std::FILE* to) {
    std::fputs(
        "usage: rewardserver [--port N] [--scenario FILE] [--db FILE] [--resources DIR]\n"
        "  --port N         listen on 127.0.0.1:N (default 0: a free port, printed at start)\n"
        "  --scenario FILE  what the server offers (default: RewardServer/Scenario.json of the resources)\n"
        "  --db FILE        keep orders in this SQLite file (default: in memory, forgotten at exit)\n"
        "  --resources DIR  the game's resources, whose RewardServer.xml holds the key the game\n"
        "                   shares with the server (default: the resources this was built with)\n",
        to);
}

// `port` is written only on success. The whole text must be used up: "80x" leaves `end` at the "x"
// and is refused. Empty text needs its own check, because `end` then already stands at the
// terminator. A number too large for long comes back as the largest long and fails the range
// check.
bool ReadPort(const char* text, int& port) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < 0 || value > 65535) return false;
    port = static_cast<int>(value);
    return true;
}

} // namespace

// Exits with 0 after help or a stop by signal, 2 when the options, the key or the scenario are
// unusable, and 1 when the order book or the port cannot be opened.
int main(int argc, char** argv) {
    int port = 0;
    std::filesystem::path resources = TESSAL_DEFAULT_RESOURCE_DIR;
    std::optional<std::filesystem::path> scenarioFile;
    std::filesystem::path orders = ":memory:";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        }
        // False for the last argument, so a closing "--port" without its number falls through to
        // the "incomplete option" message.
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            if (!ReadPort(argv[++i], port)) {
                std::fprintf(stderr, "rewardserver: --port wants a number from 0 to 65535, not \"%s\"\n",
                             argv[i]);
                return 2;
            }
        } else if (arg == "--resources" && hasValue) {
            resources = argv[++i];
        } else if (arg == "--scenario" && hasValue) {
            scenarioFile = argv[++i];
        } else if (arg == "--db" && hasValue) {
            orders = argv[++i];
        } else {
            std::fprintf(stderr, "rewardserver: unknown or incomplete option \"%s\"\n", arg.c_str());
            Usage(stderr);
            return 2;
        }
    }
    // The same setting the game reads; what is wrong with it has been logged.
    const RdmNS::RdmSettings settings = RdmNS::RdmSettings::Load(resources);
    if (!settings.sharedKey) {
        std::fputs("rewardserver: no usable shared key in the resources' RewardServer.xml\n", stderr);
        return 2;
    }
    std::string problem;
    // The default file is settled only after all options are read, so --resources counts wherever
    // it stands on the command line.
    auto scenario =
        rewardserver::LoadScenario(scenarioFile.value_or(rewardserver::ScenarioFileIn(resources)), &problem);
    if (!scenario) {
        std::fprintf(stderr, "rewardserver: %s\n", problem.c_str());
        return 2;
    }
    // The server's threads inherit this mask, so the signals reach only the wait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // sigwait needs these signals blocked beforehand. One that arrives during the start stays
    // pending and is taken by the wait, so it stops the server in the usual way.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Held in an optional so that the constructor's exceptions are caught here while the server
    // itself outlives the try block.
    std::optional<rewardserver::RewardServer> server;
    try {
        server.emplace(
            rewardserver::RewardServerSetup{*settings.sharedKey, std::move(*scenario), orders, {}});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rewardserver: cannot open the order book %s: %s\n", orders.string().c_str(),
                     e.what());
        return 1;
    }
    if (!server->Start(port, &problem)) {
        std::fprintf(stderr, "rewardserver: %s\n", problem.c_str());
        return 1;
    }
    // Printed only after Start, since with port 0 the real port is not known earlier.
    std::printf("rewardserver: listening on %s\n", server->BaseUrl().c_str());
    // Output to a pipe or file is buffered, and the address would otherwise sit unseen while the
    // wait below blocks.
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    // Stopped here so that the last line is printed after serving has ended; the destructor's own
    // stop then finds it already done.
    server->Stop();
    std::printf("rewardserver: stopped by signal %d\n", received);
    return 0;
}
