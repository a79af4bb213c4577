/*
 * Builds SNTP requests and turns a server's reply into a date-time or a reason for refusing it.
 * The nonce joins the two halves: MakeSntpRequest writes it into the transmit field, and
 * ReadSntpReply wants the same 64 bits back in the originate field. Nothing is kept between calls,
 * so the caller must hold on to the nonce until the reply is read.
 */
#include "engine/net/SntpPacket.h"

namespace engine {
namespace {

constexpr int64_t kTicks1900 = 599'266'080'000'000'000; // 1900-01-01 in ticks since 0001-01-01
constexpr uint64_t kEraSeconds = uint64_t{1} << 32;

// Bytes are widened to unsigned first: as a promoted int, 0x80 or more shifted by 24 would reach
// the sign bit. The range is unchecked, so at + 4 must not exceed the span's size.
uint32_t ReadBigEndian32(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 |
           uint32_t{bytes[at + 3]};
}

uint64_t ReadBigEndian64(std::span<const uint8_t> bytes, size_t at) {
    return uint64_t{ReadBigEndian32(bytes, at)} << 32 | ReadBigEndian32(bytes, at + 4);
}

constexpr size_t kOriginateAt = 24;
constexpr size_t kTransmitAt = 40;

} // namespace

SntpPacket MakeSntpRequest(uint64_t nonce) {
    SntpPacket packet{};
    packet[0] = 0x1B; // leap indicator 0, version 3, mode 3 (client)
    // Most significant byte first (i = 0 shifts by 56, i = 7 by 0), the order ReadBigEndian64
    // uses, so an echoed nonce compares equal.
    for (int i = 0; i < 8; ++i)
        packet[kTransmitAt + i] = static_cast<uint8_t>(nonce >> (56 - 8 * i));
    return packet;
}

std::string_view ToString(SntpReject reason) {
    switch (reason) {
    case SntpReject::TooShort:
        return "shorter than 48 bytes";
    case SntpReject::NotServerMode:
        return "not a server reply";
    case SntpReject::BadStratum:
        return "stratum outside 1 to 15";
    case SntpReject::Unsynchronised:
        return "server clock not synchronised";
    case SntpReject::NoTransmitTime:
        return "no transmit time";
    case SntpReject::NotOurRequest:
        return "answers another request";
    }
    return "unknown";
}

SntpReading ReadSntpReply(std::span<const uint8_t> reply, uint64_t nonce) {
    // Must stay the first check: the reads below use fixed offsets up to byte 47.
    if (reply.size() < kSntpPacketSize) return {std::nullopt, SntpReject::TooShort};
    const uint8_t leap = reply[0] >> 6;
    const uint8_t mode = reply[0] & 0x7;
    const uint8_t stratum = reply[1];
    if (mode != 4) return {std::nullopt, SntpReject::NotServerMode};
    if (stratum < 1 || stratum > 15) return {std::nullopt, SntpReject::BadStratum};
    if (leap == 3) return {std::nullopt, SntpReject::Unsynchronised};
    if (ReadBigEndian64(reply, kOriginateAt) != nonce) return {std::nullopt, SntpReject::NotOurRequest};
    const uint32_t seconds = ReadBigEndian32(reply, kTransmitAt);
    const uint32_t fraction = ReadBigEndian32(reply, kTransmitAt + 4);
    if (seconds == 0 && fraction == 0) return {std::nullopt, SntpReject::NoTransmitTime};
    // The empty reject equals TooShort, the first enumerator, so callers must test `time`, not
    // `reject`.
    return {SntpTimestampToDateTime(seconds, fraction), {}};
}

DateTime SntpTimestampToDateTime(uint32_t seconds, uint32_t fraction) {
    // Seconds 0 becomes 4,294,967,296 s after 1900, which is 2036-02-07 06:28:16.
    const uint64_t wholeSeconds =
        (seconds & 0x8000'0000u) ? uint64_t{seconds} : uint64_t{seconds} + kEraSeconds;
    // The fraction counts 1/2^32 s: 0x80000000 * 1000 >> 32 gives 500 ms, and the largest fraction
    // gives 999, never a full second.
    const uint64_t milliseconds = wholeSeconds * 1000 + (uint64_t{fraction} * 1000 >> 32);
    return *DateTime::FromTicks(kTicks1900 +
                                static_cast<int64_t>(milliseconds) * DateTime::kTicksPerMillisecond);
}

} // namespace engine
