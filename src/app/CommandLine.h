#pragma once

#include "app/DevScript.h"
#include "engine/Log.h"
#include "platform/AdFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quorvin {

// Where the redemption client finds its reward server.
enum class RewardServerChoice {
    Embedded, // the reference server inside the game, on a free loopback port (the default)
    Address,  // a server at `rewardServerAddress`
    Off,      // none: every web request fails at once, as with no network
};

struct ScreenshotRequest {
    std::string file;
    int atFrame = 0;
};

// Everything the game accepts on its command line; see UsageText() for the meaning of each flag.
struct CommandLine {
    bool headless = false;
    bool help = false;
    bool dumpPrefs = false;
    // A fresh profile in a temporary folder, removed at the end, instead of the data folder.
    bool tempProfile = false;
    bool autoplay = false;
    // Headless only: draw just the frames a screenshot is taken of.
    bool noDraw = false;
    std::optional<int64_t> frames;
    std::optional<uint32_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> resourceDir;
    std::optional<int> level;
    // --size: the window's (or the headless picture's) width and height in pixels.
    std::optional<std::pair<int, int>> size;
    double timeScale = 1.0;
    engine::LogLevel logLevel = engine::LogLevel::Info;
    // Time servers ("host[:port]") of the trusted clock, asked in order; empty keeps the clock
    // unknown. Only a windowed run without --ntp gets the built-in public pair: headless runs and
    // lines built in code (tests) never reach outside the machine unless they name a server.
    std::vector<std::string> ntpServers;
    RewardServerChoice rewardServer = RewardServerChoice::Embedded;
    // The base address ("http://host:port", no trailing '/') when rewardServer is Address.
    std::string rewardServerAddress;
    // Minutes one life takes to refill, instead of the profile settings' value.
    std::optional<int> refillMinutes;
    std::vector<ScreenshotRequest> screenshots;
    // --show-ad: a developer switch that opens an advert of this format once the level is up.
    std::optional<AdFormat> showAd;
    // Developer switches: steps played as a player would (DevScript.h), and the point at which
    // the game kills itself.
    std::vector<DevStep> devScript;
    std::optional<std::string> devKillAt;
    // --dev-clock: the device and reward-server clocks run this many hours ahead, together.
    std::optional<int> devClockHours;
    // --dev-cashout-run: the scripted cash-out run (an item order and a 24-hour cash-out).
    bool devCashOutRun = false;
};

struct ParseResult {
    std::optional<CommandLine> line; // empty when the arguments were wrong
    std::string error;               // what was wrong, for the user
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// The public time servers a plain start asks.
std::vector<std::string> DefaultNtpServers();
std::string UsageText();

} // namespace Quorvin
