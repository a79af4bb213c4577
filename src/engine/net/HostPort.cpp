/*
 * Reads server names with an optional port, singly or as a comma-separated list, and writes them
 * back as text. Parsing is strict: one malformed piece rejects the entry, and one rejected entry
 * rejects the list.
 */
#include "engine/net/HostPort.h"

#include <charconv>
#include <fmt/format.h>

namespace engine {
namespace {

std::optional<uint16_t> ParsePort(std::string_view text) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The digits must fill the whole text: "80x", "+80" and an empty port fail, and so do 0 and
    // 70000.
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 65535)
        return std::nullopt;
    return static_cast<uint16_t>(value);
}

bool PlainHostName(std::string_view host) {
    if (host.empty()) return false;
    // Refuses characters that have a meaning in the syntax, so a misplaced separator does not end
    // up inside a name.
    for (char c : host)
        if (c == ':' || c == '[' || c == ']' || c == ',' || c == ' ' || c == '/') return false;
    return true;
}

} // namespace

std::string HostPort::ToString() const {
    // A colon in the host means an IPv6 address. Brackets keep its colons apart from the port's:
    // "::1" with port 123 gives "[::1]:123", which ParseHostPort reads back.
    return host.find(':') != std::string::npos ? fmt::format("[{}]:{}", host, port)
                                               : fmt::format("{}:{}", host, port);
}

std::optional<HostPort> ParseHostPort(std::string_view text, uint16_t defaultPort) {
    if (text.starts_with('[')) {
        const size_t close = text.find(']');
        // A position of 1 means "[]", which holds no address.
        if (close == std::string_view::npos || close == 1) return std::nullopt;
        const std::string_view address = text.substr(1, close - 1);
        if (address.find_first_of("[], /") != std::string_view::npos) return std::nullopt;
        const std::string_view rest = text.substr(close + 1);
        if (rest.empty()) return HostPort{std::string(address), defaultPort};
        if (!rest.starts_with(':')) return std::nullopt;
        auto port = ParsePort(rest.substr(1));
        if (!port) return std::nullopt;
        return HostPort{std::string(address), *port};
    }
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        if (!PlainHostName(text)) return std::nullopt;
        return HostPort{std::string(text), defaultPort};
    }
    // Splits at the first colon, so an IPv6 address without brackets fails: "::1" leaves an empty
    // host.
    const std::string_view host = text.substr(0, colon);
    auto port = ParsePort(text.substr(colon + 1));
    if (!PlainHostName(host) || !port) return std::nullopt;
    return HostPort{std::string(host), *port};
}

std::optional<std::vector<HostPort>> ParseHostPortList(std::string_view text, uint16_t defaultPort,
                                                       std::string& error) {
    std::vector<HostPort> out;
    size_t start = 0;
    while (true) {
        // For "a,b:5" the comma at 1 gives "a", then start is 2 and the rest, "b:5", is the last
        // entry. Empty text or a trailing comma yields an empty entry, which fails the list.
        const size_t comma = text.find(',', start);
        const std::string_view entry =
            text.substr(start, comma == std::string_view::npos ? comma : comma - start);
        auto parsed = ParseHostPort(entry, defaultPort);
        if (!parsed) {
            error = fmt::format("'{}' is not host[:port]", entry);
            return std::nullopt;
        }
        out.push_back(*parsed);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

} // namespace engine
