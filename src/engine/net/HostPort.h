#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A server named as "host[:port]"; an IPv6 address with a port is written "[address]:port".
struct HostPort {
    std::string host;
    uint16_t port = 0;

    std::string ToString() const;
    bool operator==(const HostPort&) const = default;
};

// Nothing when the text names no host or its port is not a number from 1 to 65535.
std::optional<HostPort> ParseHostPort(std::string_view text, uint16_t defaultPort);

// A comma-separated list of servers; nothing when any entry is wrong, with `error` saying which.
std::optional<std::vector<HostPort>> ParseHostPortList(std::string_view text, uint16_t defaultPort,
                                                       std::string& error);

} // namespace engine
