/*
 * Finds the PrefType of a value, checks type codes given as plain integers, compares values by
 * their bits and renders them as one line of text. TypeOf ties the variant's alternatives to the
 * enum by position, so the two lists must stay in the same order. ToDisplayText quotes strings and
 * leaves numbers to fmt.
 */
#include "engine/prefs/PrefValue.h"

#include "engine/Escape.h"

#include <bit>
#include <fmt/format.h>

namespace engine {

PrefType TypeOf(const PrefValue& value) {
    switch (value.index()) {
    case 0:
        return PrefType::Int;
    case 1:
        return PrefType::Long;
    case 2:
        return PrefType::Float;
    case 3:
        return PrefType::Double;
    default:
        return PrefType::String;
    }
}

std::optional<PrefType> PrefTypeFromCode(int64_t code) {
    // The range test relies on the codes being contiguous: 1 to 5 pass, while 0 and 6 give
    // nullopt.
    if (code < static_cast<int64_t>(PrefType::Int) || code > static_cast<int64_t>(PrefType::String))
        return std::nullopt;
    return static_cast<PrefType>(code);
}

std::string_view ToString(PrefType type) {
    switch (type) {
    case PrefType::Int:
        return "int";
    case PrefType::Long:
        return "long";
    case PrefType::Float:
        return "float";
    case PrefType::Double:
        return "double";
    case PrefType::String:
        return "string";
    }
    return "?";
}

bool SameValue(const PrefValue& a, const PrefValue& b) {
    // Settled first, because std::get on b below would throw if b held another alternative.
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    if (const double* d = std::get_if<double>(&a))
        return std::bit_cast<uint64_t>(*d) == std::bit_cast<uint64_t>(std::get<double>(b));
    return a == b;
}

std::string QuoteForDisplay(std::string_view text) {
    return '"' + EscapeControlCharacters(text, EscapeQuotes::Yes) + '"';
}

std::string ToDisplayText(const PrefValue& value) {
    if (const std::string* s = std::get_if<std::string>(&value)) return QuoteForDisplay(*s);
    return std::visit([](const auto& v) { return fmt::format("{}", v); }, value);
}

} // namespace engine
