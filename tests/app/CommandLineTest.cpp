/*
 * Feeds argument lists to ParseCommandLine and checks both outcomes of its result: a refused list
 * leaves no line and gives an exact error text, an accepted one gives a line whose fields are
 * compared. Three table-driven suites cover refusals, time servers and the reward server, and a
 * plain test reads one long list with many options together. The rows hold the arguments alone,
 * without a program name. Where a line is expected, its presence is asserted before it is read,
 * with the parser's error as the failure message.
 */
#include "app/CommandLine.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Quorvin;

namespace {

// One refused argument list and the message it must give. The table below fills the fields by
// position, so reordering them here changes what its rows mean.
struct BadLine {
    const char* name;
    std::vector<std::string> args;
    // The full message, not a fragment of it, so rewording an error in the parser means changing
    // its rows here as well.
    const char* error;
};

class RefusedCommandLines : public ::testing::TestWithParam<BadLine> {};

// A refusal shows in two places: the line is absent and error holds the reason. Both checks are
// non-fatal, so a list accepted by mistake still reports what error held.
TEST_P(RefusedCommandLines, SayWhatIsWrong) {
    const ParseResult r = ParseCommandLine(GetParam().args);
    EXPECT_FALSE(r.line);
    EXPECT_EQ(r.error, GetParam().error);
}

// Several rows sit one step past a limit: seed 4294967296 against 4294967295, level 11 against 10,
// --dev-clock 87601 against 87600. Others pin how text is read: 2x is refused although it begins
// with a number, 54x960 fails on its width alone because 54 is below 100, and a:1,,b fails on the
// empty piece between its commas, which the message quotes. An option that depends on another,
// such as --no-draw, is refused when that one is absent. The last argument generates the test
// names, which GoogleTest requires to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedCommandLines,
    ::testing::Values(
        BadLine{"FramesNotANumber", {"--frames", "many"}, "--frames needs a whole number >= 0"},
        BadLine{"FramesNegative", {"--frames", "-3"}, "--frames needs a whole number >= 0"},
        BadLine{"FramesWithoutValue", {"--frames"}, "--frames needs a whole number >= 0"},
        BadLine{"SeedTooBig", {"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"},
        BadLine{"LevelTooHigh", {"--level", "11"}, "--level needs a number from 1 to 10"},
        BadLine{"TimeScaleNotANumber", {"--time-scale", "2x"}, "--time-scale needs a number from 0 to 100"},
        BadLine{"AtFrameWithoutScreenshot", {"--at-frame", "3"}, "--at-frame must follow --screenshot"},
        BadLine{"LogLevelUnknown",
                {"--log-level", "loud"},
                "--log-level needs debug, info, warning, error or off"},
        BadLine{"NoDrawWithoutHeadless", {"--no-draw", "--autoplay"}, "--no-draw needs --headless"},
        BadLine{
            "SizeOneNumber", {"--size", "540"}, "--size needs WIDTHxHEIGHT, each from 100 to 8192 pixels"},
        BadLine{
            "SizeTooSmall", {"--size", "54x960"}, "--size needs WIDTHxHEIGHT, each from 100 to 8192 pixels"},
        BadLine{"SizeThreeNumbers",
                {"--size", "540x960x2"},
                "--size needs WIDTHxHEIGHT, each from 100 to 8192 pixels"},
        BadLine{"NtpWithoutValue", {"--ntp"}, "--ntp needs host[:port],... or off"},
        BadLine{"NtpEmptyServer",
                {"--ntp", "a:1,,b"},
                "--ntp needs host[:port],... or off: '' is not host[:port]"},
        BadLine{"NtpPortTooHigh",
                {"--ntp", "a:99999"},
                "--ntp needs host[:port],... or off: 'a:99999' is not host[:port]"},
        BadLine{
            "RefillMinutesZero", {"--refill-minutes", "0"}, "--refill-minutes needs a number from 1 to 1440"},
        BadLine{"TempProfileAndDataDir",
                {"--temp-profile", "--data-dir", "d"},
                "--temp-profile and --data-dir name two profiles"},
        BadLine{"TempProfileDump",
                {"--temp-profile", "--dump-prefs"},
                "--dump-prefs of a temporary profile shows nothing"},
        BadLine{"ShowAdUnknownFormat",
                {"--show-ad", "popup"},
                "--show-ad needs rewarded, interstitial or banner"},
        BadLine{"RewardServerWithoutValue",
                {"--reward-server"},
                "--reward-server needs embedded, off or an http(s) address"},
        BadLine{"RewardServerOtherScheme",
                {"--reward-server", "file:///tmp/x"},
                "--reward-server needs embedded, off or an http(s) address, not file:///tmp/x"},
        BadLine{"RewardServerNoHost",
                {"--reward-server", "http:///"},
                "--reward-server needs embedded, off or an http(s) address, not http:///"},
        BadLine{"RewardServerBareHost",
                {"--reward-server", "127.0.0.1:8686"},
                "--reward-server needs embedded, off or an http(s) address, not 127.0.0.1:8686"},
        BadLine{"DevClockNotANumber",
                {"--dev-clock", "a day"},
                "--dev-clock needs a whole number of hours between -87600 and 87600"},
        BadLine{"DevClockTooFar",
                {"--dev-clock", "87601"},
                "--dev-clock needs a whole number of hours between -87600 and 87600"},
        BadLine{"UnknownOption", {"--fullscreen"}, "unknown option: --fullscreen"}),
    testing_support::ByName{});

// Order matters in this list: --at-frame belongs to the --screenshot before it, so 100 goes to
// a.png, while b.png has no frame after it and keeps -1. Repeating --screenshot adds an entry
// instead of replacing the earlier one.
TEST(CommandLine, ReadsALongBotRunWithPictures) {
    const ParseResult r = ParseCommandLine(
        {"--headless", "--no-draw", "--autoplay", "--frames", "9000", "--seed", "4", "--screenshot", "a.png",
         "--at-frame", "100", "--screenshot", "b.png", "--size", "960x540", "--show-ad", "interstitial"});
    // This check has to be fatal: the next line dereferences r.line, which holds nothing when the
    // list was refused.
    ASSERT_TRUE(r.line) << r.error;
    const CommandLine& line = *r.line;
    EXPECT_TRUE(line.headless);
    EXPECT_TRUE(line.noDraw);
    EXPECT_TRUE(line.autoplay);
    EXPECT_EQ(line.frames, 9000);
    EXPECT_EQ(line.seed, 4u);
    // Width comes first, so 960x540 gives the pair (960, 540).
    EXPECT_EQ(line.size, std::pair(960, 540));
    // Fatal as well, since indexing [0] and [1] below needs both entries to exist.
    ASSERT_EQ(line.screenshots.size(), 2u);
    EXPECT_EQ(line.screenshots[0].file, "a.png");
    EXPECT_EQ(line.screenshots[0].atFrame, 100);
    EXPECT_EQ(line.screenshots[1].atFrame, -1) << "no frame given: the last one";
    EXPECT_EQ(line.showAd, AdFormat::Interstitial);
}

// An accepted argument list and the exact servers, in order, that it must yield. An empty servers
// list is a real expectation: the line must name none.
struct NtpLine {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> servers;
};

class NtpServersOfALine : public ::testing::TestWithParam<NtpLine> {};

// Only a windowed run asks the public servers unless told otherwise; tests run headless.
TEST_P(NtpServersOfALine, AreTheOnesNamedOrTheDefaultOfItsKind) {
    const ParseResult r = ParseCommandLine(GetParam().args);
    ASSERT_TRUE(r.line) << r.error;
    EXPECT_EQ(r.line->ntpServers, GetParam().servers);
}

// A server named without a port gets 123, so localhost becomes localhost:123, while the one given
// with 1234 keeps it. Brackets set the colons of an IPv6 address apart from the colon before its
// port. The Off row has no --headless, so it would otherwise get the default servers, and its
// empty list shows that off took effect.
INSTANTIATE_TEST_SUITE_P(
    Lines, NtpServersOfALine,
    ::testing::Values(NtpLine{"Windowed", {}, DefaultNtpServers()}, NtpLine{"Headless", {"--headless"}, {}},
                      NtpLine{"Named",
                              {"--headless", "--ntp", "127.0.0.1:1234,localhost"},
                              {"127.0.0.1:1234", "localhost:123"}},
                      NtpLine{"NamedReplacesTheBuiltInPair", {"--ntp", "[::1]:5"}, {"[::1]:5"}},
                      NtpLine{"Off", {"--ntp", "off"}, {}}),
    testing_support::ByName{});

// The address is filled only in rows whose choice is Address; the others also check that no
// address is left beside Embedded or Off.
struct RewardServerLine {
    const char* name;
    std::vector<std::string> args;
    RewardServerChoice choice;
    const char* address;
};

class RewardServerOfALine : public ::testing::TestWithParam<RewardServerLine> {};

TEST_P(RewardServerOfALine, IsTheEmbeddedOneUnlessNamed) {
    const ParseResult r = ParseCommandLine(GetParam().args);
    ASSERT_TRUE(r.line) << r.error;
    EXPECT_EQ(r.line->rewardServer, GetParam().choice);
    EXPECT_EQ(r.line->rewardServerAddress, GetParam().address);
}

// The HTTPS row loses both of its trailing slashes but keeps the capitals of its scheme. The last
// row gives off and then embedded: the later value wins, whereas --temp-profile with --data-dir is
// refused as a conflict.
INSTANTIATE_TEST_SUITE_P(
    Lines, RewardServerOfALine,
    ::testing::Values(RewardServerLine{"Default", {"--headless"}, RewardServerChoice::Embedded, ""},
                      RewardServerLine{
                          "Embedded", {"--reward-server", "embedded"}, RewardServerChoice::Embedded, ""},
                      RewardServerLine{"Off", {"--reward-server", "off"}, RewardServerChoice::Off, ""},
                      RewardServerLine{"Address",
                                       {"--reward-server", "http://127.0.0.1:8686"},
                                       RewardServerChoice::Address,
                                       "http://127.0.0.1:8686"},
                      RewardServerLine{"HttpsWithItsSlashesDropped",
                                       {"--reward-server", "HTTPS://rewards.example/api//"},
                                       RewardServerChoice::Address,
                                       "HTTPS://rewards.example/api"},
                      RewardServerLine{"TheLastOneCounts",
                                       {"--reward-server", "off", "--reward-server", "embedded"},
                                       RewardServerChoice::Embedded,
                                       ""}),
    testing_support::ByName{});

} // namespace
