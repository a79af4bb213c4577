#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace RdmNS {

// The AES-128 key the game shares with the reward server: 16 ASCII characters whose bytes are the
// key. It is a setting, never a literal in code, and it has no way to be printed, so it cannot end
// up in a log line by accident.
class RdmSharedKey {
public:
    static constexpr std::size_t kSize = 16;

    // The key from its text, or none when the text is not exactly 16 printable ASCII characters;
    // `problem` then says why without repeating the text.
    static std::optional<RdmSharedKey> FromText(std::string_view text, std::string* problem = nullptr);

    const std::array<std::uint8_t, kSize>& Bytes() const { return bytes_; }

private:
    explicit RdmSharedKey(const std::array<std::uint8_t, kSize>& bytes) : bytes_(bytes) {}
    std::array<std::uint8_t, kSize> bytes_;
};

} // namespace RdmNS
