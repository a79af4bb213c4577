#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvin {

// What the player typed as the account an order is paid to, checked before anything is sent.
// The text is taken exactly as typed (no trimming, no case change): the account is the player's,
// and a changed one would pay someone else.
class PayoutAccount {
public:
    enum class Check { Accepted, Invalid, NotConfirmed };

    static constexpr std::size_t kMinCharacters = 3;
    // The longest e-mail address there can be; longer text is no account and would only be cut
    // somewhere on its way.
    static constexpr std::size_t kMaxCharacters = 254;
    static constexpr const char* kInvalidToast = "Please input a valid account";
    static constexpr const char* kNotConfirmedToast = "The confirmation account is not correct";

    // At least 3 and at most 254 characters (counted as UTF-8 characters, not bytes), well-formed
    // UTF-8 with no control characters, and the confirmation the very same bytes.
    static Check check(std::string_view account, std::string_view confirmation);
    // The toast of a refusal; empty for an accepted account.
    static std::string_view toastFor(Check check);

    // The characters of well-formed UTF-8; nothing for malformed text (overlong forms, surrogates,
    // cut sequences, values past U+10FFFF).
    static std::optional<std::size_t> characterCount(std::string_view utf8);
    // The account as logs may show it: its first two characters (one of a short one) and its
    // length, never the whole of it.
    static std::string masked(std::string_view account);
};

} // namespace Quorvin
