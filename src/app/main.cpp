/*
 * Turns the arguments into one run (usage text, a preference dump or the game) and failures into
 * exit codes: 2 for bad arguments, 3 for a data folder in use, 1 for another standard exception.
 */
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/Log.h"
#include "engine/StopSignals.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Quorvin::ParseResult parsed = Quorvin::ParseCommandLine(args);
    if (!parsed.line) {
        std::fprintf(stderr, "lotusgem: %s\n\n%s", parsed.error.c_str(), Quorvin::UsageText().c_str());
        return 2;
    }
    if (parsed.line->help) {
        std::fputs(Quorvin::UsageText().c_str(), stdout);
        return 0;
    }
    engine::CatchStopSignals();
    try {
        engine::Log::SetLevel(parsed.line->logLevel);
        if (parsed.line->dumpPrefs) return Quorvin::DumpPrefsCommand(*parsed.line);
        Quorvin::GameApp app(*parsed.line);
        return app.Run();
    } catch (const Quorvin::DataFolderInUse& e) {
        // Handlers are tried in order, so this one stands before the general one to keep its own
        // exit code.
        std::fprintf(stderr, "lotusgem: %s\n", e.what());
        return 3;
    } catch (const std::exception& e) {
        engine::Log::Error("the game stopped: {}", e.what());
        return 1;
    }
}
