#include "rdm/RdmBase.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace RdmNS {
namespace {

bool RdmIsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Lays out the shortest round-trip digits the way the general format does: plain notation while
// the decimal exponent stays within the precision (15 for a double, 7 for a float) and above
// 10^-5, else one digit, a '.' and the rest, and "E" with a sign and at least two digits.
template <class F> std::string RdmGeneralText(F value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    (void)ec; // 64 characters hold every scientific form of a double
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t ePos = text.find('e');
    const bool negative = text.front() == '-';
    std::string digits;
    for (char c : text.substr(0, ePos))
        if (RdmIsDigit(c)) digits.push_back(c);
    const int exponent = std::atoi(std::string(text.substr(ePos + 1)).c_str());
    std::string out = negative ? "-" : "";
    if (value == 0) return out + "0";
    const int scale = exponent + 1; // value = 0.digits x 10^scale
    const int maxDigits = std::max(static_cast<int>(digits.size()), precision);
    if (scale > maxDigits || scale < -3) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int shown = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (shown < 10) out += '0';
        out += std::to_string(shown);
        return out;
    }
    if (scale > 0) {
        const std::size_t whole = static_cast<std::size_t>(scale);
        out += digits.substr(0, std::min(whole, digits.size()));
        if (whole > digits.size()) out.append(whole - digits.size(), '0');
        if (whole < digits.size()) out += "." + digits.substr(whole);
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-scale), '0');
        out += digits;
    }
    return out;
}

bool RdmIsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::string RdmBase::DoubleToStirng(double value) {
    return RdmGeneralText(value, 15);
}

std::string RdmBase::FloatToStirng(float value) {
    return RdmGeneralText(value, 7);
}

std::optional<double> RdmBase::ParseDouble(std::string_view text) {
    while (!text.empty() && RdmIsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && RdmIsSpace(text.back()))
        text.remove_suffix(1);
    std::string clean;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') clean += '-';
        ++i;
    }
    bool anyDigit = false;
    // Thousands separators may stand anywhere among the whole part's digits, never first.
    for (; i < text.size() && (RdmIsDigit(text[i]) || (text[i] == ',' && anyDigit)); ++i)
        if (text[i] != ',') {
            clean += text[i];
            anyDigit = true;
        }
    if (i < text.size() && text[i] == '.') {
        clean += text[i++];
        for (; i < text.size() && RdmIsDigit(text[i]); ++i) {
            clean += text[i];
            anyDigit = true;
        }
    }
    if (!anyDigit) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        clean += text[i++];
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean += text[i++];
        const std::size_t first = i;
        for (; i < text.size() && RdmIsDigit(text[i]); ++i)
            clean += text[i];
        if (i == first) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // Dollar amounts past the double range are refused rather than read as infinite.
    if (ec != std::errc() || end != clean.data() + clean.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> RdmBase::ParseInt(std::string_view text) {
    while (!text.empty() && RdmIsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && RdmIsSpace(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace RdmNS
