#include "rdm/RdmSharedKey.h"

#include <fmt/format.h>

namespace RdmNS {

std::optional<RdmSharedKey> RdmSharedKey::FromText(std::string_view text, std::string* problem) {
    auto refuse = [problem](std::string why) -> std::optional<RdmSharedKey> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    if (text.size() != kSize)
        return refuse(
            fmt::format("the reward server key must be {} characters, it has {}", kSize, text.size()));
    std::array<std::uint8_t, kSize> bytes{};
    for (std::size_t i = 0; i < kSize; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Other ends of the wire read the key as text: a byte outside printable ASCII would be a
        // different key to them.
        if (c < 32 || c > 126)
            return refuse(
                fmt::format("the reward server key must be printable ASCII (character {} is not)", i + 1));
        bytes[i] = c;
    }
    return RdmSharedKey(bytes);
}

} // namespace RdmNS
