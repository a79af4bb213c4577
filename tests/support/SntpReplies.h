/*
 * Builds SNTP reply packets byte by byte, so a test can spoil one field at a time. ReplyTo takes
 * the request's transmit field, and MakeReply echoes it as the originate field unless ReplyFields
 * overrides it.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace testing_support {

// The fields of a server's SNTP reply that a client checks, good by default.
struct ReplyFields {
    uint8_t leap = 0, version = 3, mode = 4, stratum = 2;
    std::optional<uint64_t> originate = std::nullopt; // default: the request's transmit field
    uint32_t seconds = 0xEB000000u, fraction = 0;
    size_t size = 48;
};

inline uint64_t TransmitField(std::span<const uint8_t> request) {
    uint64_t value = 0;
    // Big-endian; a request of 40 bytes or fewer gives 0.
    for (size_t i = 40; i < 48 && i < request.size(); ++i)
        value = value << 8 | request[i];
    return value;
}

inline std::vector<uint8_t> MakeReply(const ReplyFields& f, uint64_t requestNonce) {
    // At least 48 bytes, so the fixed offsets below stay in range even when a shorter reply is
    // asked for; the last resize cuts it.
    std::vector<uint8_t> p(std::max<size_t>(f.size, 48), 0);
    // The defaults give 0 << 6 | 3 << 3 | 4 = 0x1C.
    p[0] = static_cast<uint8_t>(f.leap << 6 | f.version << 3 | f.mode);
    p[1] = f.stratum;
    const uint64_t originate = f.originate.value_or(requestNonce);
    for (int i = 0; i < 8; ++i)
        p[24 + i] = static_cast<uint8_t>(originate >> (56 - 8 * i));
    for (int i = 0; i < 4; ++i) {
        p[40 + i] = static_cast<uint8_t>(f.seconds >> (24 - 8 * i));
        p[44 + i] = static_cast<uint8_t>(f.fraction >> (24 - 8 * i));
    }
    p.resize(f.size);
    return p;
}

inline std::vector<uint8_t> ReplyTo(std::span<const uint8_t> request, const ReplyFields& f) {
    return MakeReply(f, TransmitField(request));
}

} // namespace testing_support
