/*
 * Validates the account text a player typed and produces a shortened form of it for logs.
 * Everything rests on one strict UTF-8 decoder, which the loops call position by position,
 * advancing by the byte length it returns; a length of 0 marks malformed text and must be tested
 * before advancing, or the loop would never end.
 */
#include "cashout/PayoutAccount.h"

#include <cstdint>
#include <fmt/format.h>

namespace Quorvin {

namespace {

struct DecodedCharacter {
    char32_t value = 0;
    std::size_t bytes = 0; // 0: malformed
};

// The caller must pass a position inside the text. The lead byte gives the length, and each
// following byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, which is U+00E9.
DecodedCharacter DecodeUtf8At(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return {};
    }
    if (at + length > text.size()) return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {};
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // The smallest value for each length rejects overlong forms: C0 AF decodes to 0x2F, below the
    // 0x80 a two-byte form must reach.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
    return {value, length};
}

// C0, DEL and C1: line breaks, tabs, escapes and the like, which no account holds and which
// would break the order's text on its way or in a log line.
bool IsControlCharacter(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

} // namespace

std::optional<std::size_t> PayoutAccount::characterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < utf8.size(); ++count) {
        const DecodedCharacter c = DecodeUtf8At(utf8, at);
        if (c.bytes == 0) return std::nullopt;
        at += c.bytes;
    }
    return count;
}

// Validity is settled before the confirmation is compared, so a bad account typed twice is
// Invalid, not Accepted.
PayoutAccount::Check PayoutAccount::check(std::string_view account, std::string_view confirmation) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < account.size(); ++count) {
        const DecodedCharacter c = DecodeUtf8At(account, at);
        if (c.bytes == 0 || IsControlCharacter(c.value)) return Check::Invalid;
        at += c.bytes;
    }
    if (count < kMinCharacters || count > kMaxCharacters) return Check::Invalid;
    return account == confirmation ? Check::Accepted : Check::NotConfirmed;
}

std::string_view PayoutAccount::toastFor(Check check) {
    switch (check) {
    case Check::Invalid:
        return kInvalidToast;
    case Check::NotConfirmed:
        return kNotConfirmedToast;
    case Check::Accepted:
        break;
    }
    return {};
}

std::string PayoutAccount::masked(std::string_view account) {
    const std::optional<std::size_t> count = characterCount(account);
    if (!count) return fmt::format("(unreadable, {} bytes)", account.size());
    // A text of 1 to 3 characters shows one and an empty one none: "abc" gives "a***(3
    // characters)", "abcd" gives "ab***(4 characters)".
    const std::size_t shown = *count > 3 ? 2 : (*count > 0 ? 1 : 0);
    std::string head;
    std::size_t at = 0;
    for (std::size_t i = 0; i < shown; ++i) {
        const DecodedCharacter c = DecodeUtf8At(account, at);
        // Control characters become "?" so that they cannot break the log line.
        head += IsControlCharacter(c.value) ? std::string_view("?") : account.substr(at, c.bytes);
        at += c.bytes;
    }
    return fmt::format("{}***({} characters)", head, *count);
}

} // namespace Quorvin
