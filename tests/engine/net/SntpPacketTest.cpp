/*
 * Checks the SNTP packet code without a network: the request carries a nonce, a reply built with
 * the same nonce is read back into a UTC time, and raw pairs of 32-bit seconds and fraction are
 * converted to dates on both sides of the 2036 era change.
 */
#include "engine/net/SntpPacket.h"
#include "support/SntpReplies.h"

#include <gtest/gtest.h>

namespace {

using engine::DateTime;

// Eight different bytes, so a wrong byte order shows: with the highest byte first, byte 40 is 0x01
// and byte 47 is 0xEF.
constexpr uint64_t kNonce = 0x0123456789ABCDEFull;

using testing_support::ReplyFields;

std::vector<uint8_t> Reply(ReplyFields f) {
    return testing_support::MakeReply(f, kNonce);
}

TEST(SntpRequest, IsAVersion3ClientPacketCarryingTheNonceAsItsTransmitTime) {
    const engine::SntpPacket p = engine::MakeSntpRequest(kNonce);
    // In bits 00 011 011: leap indicator 0, version 3, mode 3 (client).
    EXPECT_EQ(p[0], 0x1B);
    for (size_t i = 1; i < 40; ++i)
        EXPECT_EQ(p[i], 0) << "byte " << i;
    EXPECT_EQ(p[40], 0x01);
    EXPECT_EQ(p[47], 0xEF);
}

TEST(SntpReply, AGoodReplyGivesTheTransmitTime) {
    // 0xEB000000 seconds after 1900 is 2024-12-08 11:22:40 UTC.
    const auto reading = engine::ReadSntpReply(Reply({}), kNonce);
    ASSERT_TRUE(reading.time);
    EXPECT_EQ(engine::FormatDateTime(*reading.time), "2024-12-08 11:22:40");
}

TEST(SntpReply, ALongerReplyWithExtensionsIsRead) {
    // The plain packet is 48 bytes, so 68 leaves 20 more that must not make the reply fail.
    EXPECT_TRUE(engine::ReadSntpReply(Reply({.size = 68}), kNonce).time);
}

TEST(SntpTimestamp, FractionIsReadToTheMillisecondRoundingDown) {
    const DateTime whole = engine::SntpTimestampToDateTime(0xEB000000u, 0);
    EXPECT_EQ(engine::SntpTimestampToDateTime(0xEB000000u, 0x80000000u) - whole,
              std::chrono::milliseconds(500));
    // 0xFFFFFFFF / 2^32 of a second is 999.9999... ms: 999.
    EXPECT_EQ(engine::SntpTimestampToDateTime(0xEB000000u, 0xFFFFFFFFu) - whole,
              std::chrono::milliseconds(999));
}

TEST(SntpTimestamp, SecondsAreUnsignedAndStampsPast2036BelongToTheNextEra) {
    // 2147483648 s after 1900 is 61505152 s before 1970, so the result must be able to lie before
    // the Unix epoch.
    EXPECT_EQ(engine::FormatDateTime(engine::SntpTimestampToDateTime(0x80000000u, 0)), "1968-01-20 03:14:08");
    EXPECT_EQ(engine::FormatDateTime(engine::SntpTimestampToDateTime(0xFFFFFFFFu, 0)), "2036-02-07 06:28:15");
    // The top bit clear: era 1, which began at 2036-02-07 06:28:16.
    EXPECT_EQ(engine::FormatDateTime(engine::SntpTimestampToDateTime(0, 0x1)), "2036-02-07 06:28:16");
    EXPECT_EQ(engine::FormatDateTime(engine::SntpTimestampToDateTime(100, 0)), "2036-02-07 06:29:56");
}

} // namespace
