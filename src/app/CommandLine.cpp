/*
 * Turns the argument list into a CommandLine, or into an error message and no CommandLine.
 * ParseCommandLine walks the arguments once from left to right, takes each option's value from the
 * argument after it, and stops at the first bad one. The small parsers above it accept a text only
 * as a whole, so trailing characters are an error. Rules that join several options are checked
 * after the walk, which makes them independent of the options' order.
 */
#include "app/CommandLine.h"

#include "engine/net/HostPort.h"
#include "platform/DevKillPoint.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fmt/format.h>

namespace Quorvin {
namespace {

// from_chars stops at the first character that does not fit, so the end pointer must be compared
// too: "12x" reads 12 but is refused. Empty text, leading spaces, a plus sign and values too large
// for T fail as well, and so does a minus sign when T is unsigned. The number does not depend on
// the locale.
template <class T> bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// stod throws on text that is no number or is out of range, and both become false here. It also
// reads "nan" and "inf" as numbers, so the caller must check the range.
bool ParseDouble(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

// "WxH" with both sides in a size a window or a picture can have.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
    // Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" fails because
    // "960x2" is not a whole number. A capital X is not accepted.
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    int w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return std::nullopt;
    if (w < 100 || h < 100 || w > 8192 || h > 8192) return std::nullopt;
    return std::pair{w, h};
}

// An http or https address with a host, without the '/' that would double the paths' own.
std::optional<std::string> ParseServerAddress(const std::string& text) {
    const size_t separator = text.find("://");
    if (separator == std::string::npos) return std::nullopt;
    std::string scheme = text.substr(0, separator);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") return std::nullopt;
    std::string rest = text.substr(separator + 3);
    while (rest.ends_with('/'))
        rest.pop_back();
    if (rest.empty() || rest.starts_with('/') || rest.find_first_of(" \t\r\n") != std::string::npos)
        return std::nullopt;
    return text.substr(0, separator + 3) + rest;
}

} // namespace

// The ranges, defaults and names in this text are written by hand, apart from the checks in
// ParseCommandLine and the names DevKillPoint knows; a change to one needs the same change here.
std::string UsageText() {
    return "Usage: lotusgem [options]\n"
           "  --headless              run without a display (software renderer, fixed 1/60 s steps)\n"
           "  --frames N              stop after N frames\n"
           "  --no-draw               with --headless: draw only the frames of the screenshots\n"
           "  --screenshot FILE       save a PNG screenshot; pair with --at-frame N (repeatable)\n"
           "  --at-frame N            the frame of the preceding --screenshot (default: last frame)\n"
           "  --seed N                seed of the engine's random generator\n"
           "  --data-dir DIR          folder of the player's data (default: XDG data dir); one copy of\n"
           "                          the game at a time may use it\n"
           "  --temp-profile          play on a fresh temporary profile, removed at the end (to run\n"
           "                          beside a copy that holds the data folder)\n"
           "  --resources DIR         folder of the game's resources\n"
           "  --level N               play level N (1 to 10); it stays the current level\n"
           "  --autoplay              a bot plays the best move whenever the level waits, and\n"
           "                          now and then buys a booster with its coins\n"
           "  --size WxH              window (or headless picture) size in pixels (default 540x960)\n"
           "  --time-scale X          game time runs X times as fast\n"
           "  --log-level LEVEL       debug, info, warning, error or off; debug also shows the\n"
           "                          redemption client's \"rdm:\" lines\n"
           "  --ntp HOST[:PORT],...   time servers of the trusted clock, asked in order (default port 123);\n"
           "                          'off' keeps the clock unknown (offline play); headless runs\n"
           "                          default to off, windowed ones to two public servers\n"
           "  --reward-server WHERE   the redemption client's reward server: 'embedded' (default: the\n"
           "                          reference server inside the game on a free loopback port), 'off'\n"
           "                          (no network: cash-out closes after its tries) or an http(s) address\n"
           "  --refill-minutes N      minutes one life takes to refill (default: the profile settings)\n"
           "  --show-ad FORMAT        developer: open an advert (rewarded, interstitial or banner) once\n"
           "                          the level is up, as the game's screens would\n"
           "  --dump-prefs            print the stored preferences (secure values stay hidden) and exit\n"
           "  --dev-script STEPS      developer: comma-separated steps run one a second once the game\n"
           "                          is up: shop, buy:PRODUCT, free, coin-reward:N, close,\n"
           "                          cash:CENTS (a PayPal cash event), order:INDEX (a PayPal order)\n"
           "  --dev-clock HOURS       developer: run the device and reward-server clocks HOURS ahead\n"
           "                          (negative: behind), together\n"
           "  --dev-cashout-run       developer: through the cash-out screens, order the first PayPal\n"
           "                          item and follow it to Congrats,\n"
           "                          then cash out the PayPal balance in 24 hours and follow that to\n"
           "                          its end, printing each state change; quits when done if headless\n"
           "  --dev-kill-at POINT     developer: kill the game (SIGKILL) at purchase-paid,\n"
           "                          purchase-credited, reward-credited, cash-journaled,\n"
           "                          card-credited, order-marked, order-debit-journaled or\n"
           "                          order-accepted\n"
           "  --help                  this text\n";
}

// Used only for runs with a window and no --ntp option.
std::vector<std::string> DefaultNtpServers() {
    return {"pool.ntp.org", "time.google.com"};
}

// A repeated option overwrites its earlier value, except --screenshot, which adds an entry each
// time. --help only sets a flag, so a mistake elsewhere on the line still gives the error.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    // An empty server list cannot tell "off" from an option that was not given, so this flag does,
    // and the default is not put back over an explicit "off".
    bool ntpGiven = false;
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's index past the value, so the walk does not read it as an option. The
        // next argument is taken whatever it looks like, which lets "--dev-clock -5" work. At the
        // end of the list it returns false and leaves both the index and the output alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            line.headless = true;
        else if (a == "--help" || a == "-h")
            line.help = true;
        else if (a == "--dump-prefs")
            line.dumpPrefs = true;
        else if (a == "--temp-profile")
            line.tempProfile = true;
        else if (a == "--autoplay")
            line.autoplay = true;
        else if (a == "--no-draw")
            line.noDraw = true;
        else if (a == "--dev-cashout-run")
            line.devCashOutRun = true;
        else if (a == "--dev-clock") {
            int hours = 0;
            // Ten years either way: further than any window of the game, and still a valid date.
            if (!value(v) || !ParseNumber(v, hours) || hours < -87600 || hours > 87600)
                return fail("--dev-clock needs a whole number of hours between -87600 and 87600");
            line.devClockHours = hours;
        } else if (a == "--frames") {
            int64_t n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0) return fail("--frames needs a whole number >= 0");
            line.frames = n;
        } else if (a == "--seed") {
            uint32_t n = 0;
            // Read as an unsigned 32-bit number, so ParseNumber itself enforces the range in the
            // message: -1 and 4294967296 both fail.
            if (!value(v) || !ParseNumber(v, n))
                return fail("--seed needs a whole number from 0 to 4294967295");
            line.seed = n;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            line.dataDir = v;
        } else if (a == "--resources") {
            if (!value(v) || v.empty()) return fail("--resources needs a folder");
            line.resourceDir = v;
        } else if (a == "--level") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 1 || n > 10)
                return fail("--level needs a number from 1 to 10");
            line.level = n;
        } else if (a == "--size") {
            auto size = value(v) ? ParseSize(v) : std::nullopt;
            if (!size) return fail("--size needs WIDTHxHEIGHT, each from 100 to 8192 pixels");
            line.size = size;
        } else if (a == "--time-scale") {
            double x = 0;
            // Written as a negated range so that "nan" is refused: every comparison with it is
            // false, and x < 0 || x > 100 would let it through. Zero is allowed.
            if (!value(v) || !ParseDouble(v, x) || !(x >= 0 && x <= 100))
                return fail("--time-scale needs a number from 0 to 100");
            line.timeScale = x;
        } else if (a == "--log-level") {
            // The level is written straight into the result; on failure the whole CommandLine is
            // dropped, so a partly set value cannot matter.
            if (!value(v) || !engine::ParseLogLevel(v, line.logLevel))
                return fail("--log-level needs debug, info, warning, error or off");
        } else if (a == "--ntp") {
            if (!value(v)) return fail("--ntp needs host[:port],... or off");
            ntpGiven = true;
            std::string error;
            if (v == "off") {
                line.ntpServers.clear();
            } else if (auto servers = engine::ParseHostPortList(v, 123, error)) {
                line.ntpServers.clear();
                for (const engine::HostPort& server : *servers)
                    line.ntpServers.push_back(server.ToString());
            } else {
                return fail(fmt::format("--ntp needs host[:port],... or off: {}", error));
            }
        } else if (a == "--reward-server") {
            if (!value(v)) return fail("--reward-server needs embedded, off or an http(s) address");
            // Cleared before the choice is read, so "embedded" or "off" given after an address
            // leaves no old address behind.
            line.rewardServerAddress.clear();
            if (v == "embedded") {
                line.rewardServer = RewardServerChoice::Embedded;
            } else if (v == "off") {
                line.rewardServer = RewardServerChoice::Off;
            } else if (auto address = ParseServerAddress(v)) {
                line.rewardServer = RewardServerChoice::Address;
                line.rewardServerAddress = *address;
            } else {
                return fail(
                    fmt::format("--reward-server needs embedded, off or an http(s) address, not {}", v));
            }
        } else if (a == "--refill-minutes") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 1 || n > 1440)
                return fail("--refill-minutes needs a number from 1 to 1440");
            line.refillMinutes = n;
        } else if (a == "--show-ad") {
            if (!value(v) || !(v == "rewarded" || v == "interstitial" || v == "banner"))
                return fail("--show-ad needs rewarded, interstitial or banner");
            // The check above has let only three words through, so the last branch can only be
            // "banner". A new format needs both places changed.
            line.showAd = v == "rewarded"       ? AdFormat::Rewarded
                          : v == "interstitial" ? AdFormat::Interstitial
                                                : AdFormat::Banner;
        } else if (a == "--dev-kill-at") {
            if (!value(v) || !DevKillPoint::Known(v))
                return fail("--dev-kill-at needs purchase-paid, purchase-credited, reward-credited, "
                            "cash-journaled, card-credited, order-marked, order-debit-journaled or "
                            "order-accepted");
            line.devKillAt = v;
        } else if (a == "--dev-script") {
            std::string error;
            if (!value(v)) return fail("--dev-script needs its steps");
            auto steps = ParseDevScript(v, error);
            if (!steps) return fail(fmt::format("--dev-script: {}", error));
            line.devScript = std::move(*steps);
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file");
            // A frame of -1 stands for the last frame until an --at-frame replaces it.
            line.screenshots.push_back({v, -1});
        } else if (a == "--at-frame") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0) return fail("--at-frame needs a whole number >= 0");
            if (line.screenshots.empty()) return fail("--at-frame must follow --screenshot");
            // Applies to the latest screenshot only: "--screenshot a.png --screenshot b.png
            // --at-frame 30" sets b.png to frame 30 and leaves a.png at the last frame. A second
            // --at-frame for the same screenshot overwrites the first.
            line.screenshots.back().atFrame = n;
        } else {
            return fail(fmt::format("unknown option: {}", a));
        }
    }
    // Headless runs are tests, benchmarks and demos: they reach no outside server unless told to.
    if (!ntpGiven && !line.headless) line.ntpServers = DefaultNtpServers();
    // A window that is never drawn would look frozen.
    if (line.noDraw && !line.headless) return fail("--no-draw needs --headless");
    // A temporary profile brings its own folder, so a data folder beside it would leave two
    // answers to where the player's data lives.
    if (line.tempProfile && line.dataDir) return fail("--temp-profile and --data-dir name two profiles");
    if (line.tempProfile && line.dumpPrefs) return fail("--dump-prefs of a temporary profile shows nothing");
    // Success is a filled CommandLine with an empty message, the reverse of what fail returns.
    return ParseResult{line, {}};
}

} // namespace Quorvin
