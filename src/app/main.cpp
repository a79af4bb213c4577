#include "app/CommandLine.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Quorvin::ParseResult parsed = Quorvin::ParseCommandLine(args);
    if (!parsed.line) {
        std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), Quorvin::UsageText().c_str());
        return 2;
    }
    if (parsed.line->help) {
        std::fputs(Quorvin::UsageText().c_str(), stdout);
        return 0;
    }
    return 0;
}
