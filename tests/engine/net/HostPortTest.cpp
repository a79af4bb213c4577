/*
 * Checks how host and port texts are parsed, singly and as comma-separated lists. A missing port
 * takes the default passed by the caller, an IPv6 address needs brackets, and ports run from 1 to
 * 65535. A list is rejected as a whole if one entry is bad, and the error text then quotes that
 * entry.
 */
#include "engine/net/HostPort.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace {

// For invalid texts host and port are mere fillers, since the test returns before comparing them.
struct Case {
    const char* name;
    const char* text;
    bool valid;
    const char* host;
    uint16_t port;
};

class HostPortParse : public ::testing::TestWithParam<Case> {};

TEST_P(HostPortParse, ReadsHostAndPort) {
    const Case& c = GetParam();
    // 123 is the default port, so "[::1]" gives 123 while "[::1]:65535" keeps its own.
    auto parsed = engine::ParseHostPort(c.text, 123);
    ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
    if (!c.valid) return;
    EXPECT_EQ(parsed->host, c.host);
    EXPECT_EQ(parsed->port, c.port);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HostPortParse,
    ::testing::Values(Case{"NameOnly", "pool.ntp.org", true, "pool.ntp.org", 123},
                      Case{"NameAndPort", "localhost:12345", true, "localhost", 12345},
                      Case{"Ipv4AndPort", "127.0.0.1:1", true, "127.0.0.1", 1},
                      Case{"Ipv6Bracketed", "[::1]:65535", true, "::1", 65535},
                      Case{"Ipv6NoPort", "[::1]", true, "::1", 123}, Case{"Empty", "", false, "", 0},
                      Case{"NoHost", ":123", false, "", 0}, Case{"PortZero", "a:0", false, "", 0},
                      Case{"PortTooBig", "a:65536", false, "", 0},
                      Case{"PortNotANumber", "a:ntp", false, "", 0}, Case{"EmptyPort", "a:", false, "", 0},
                      Case{"BareIpv6", "::1", false, "", 0}, Case{"Unclosed", "[::1:5", false, "", 0},
                      Case{"Space", "a b", false, "", 0}),
    testing_support::ByName{});

TEST(HostPortList, ReadsEveryEntryInOrderAndNamesABadOne) {
    std::string error;
    auto list = engine::ParseHostPortList("a:1,b,[::1]:3", 123, error);
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (std::vector<engine::HostPort>{{"a", 1}, {"b", 123}, {"::1", 3}}));
    // ToString puts the brackets back, so the text can be parsed again.
    EXPECT_EQ((*list)[2].ToString(), "[::1]:3");
    EXPECT_FALSE(engine::ParseHostPortList("a:1,,b", 123, error));
    // The empty entry between the two commas is quoted as a pair of quotes with nothing inside.
    EXPECT_NE(error.find("''"), std::string::npos) << error;
    EXPECT_FALSE(engine::ParseHostPortList("a:1,b:x", 123, error));
    EXPECT_NE(error.find("b:x"), std::string::npos) << error;
}

} // namespace
