#pragma once

#include "engine/DateTime.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace engine {

// The client side of the Simple Network Time Protocol (RFC 4330): the 48-byte request and the
// checks a reply must pass before its time is believed.
inline constexpr size_t kSntpPacketSize = 48;
using SntpPacket = std::array<uint8_t, kSntpPacketSize>;

// A version 3 client request (first byte 0x1B) whose transmit field carries `nonce`; a true server
// copies it into the originate field of its reply, which is how a reply is matched to its request.
SntpPacket MakeSntpRequest(uint64_t nonce);

enum class SntpReject { TooShort, NotServerMode, BadStratum, Unsynchronised, NoTransmitTime, NotOurRequest };
std::string_view ToString(SntpReject reason);

struct SntpReading {
    std::optional<DateTime> time; // universal time of the server's transmit stamp
    SntpReject reject{};          // why it was refused, when `time` is empty
};

// Reads a reply to the request that carried `nonce`. Accepted only when it is at least 48 bytes, in
// server mode (4), of stratum 1 to 15, with a leap indicator other than 3 (clock not synchronised),
// a non-zero transmit time, and an originate field equal to `nonce`.
SntpReading ReadSntpReply(std::span<const uint8_t> reply, uint64_t nonce);

// The transmit stamp (whole seconds and fraction of a second since 1900-01-01 universal time) as a
// date-time, to the millisecond, rounding the fraction down. Stamps whose top bit is clear belong to
// the era that begins in 2036 (RFC 4330, section 3).
DateTime SntpTimestampToDateTime(uint32_t seconds, uint32_t fraction);

} // namespace engine
