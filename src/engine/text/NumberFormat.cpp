#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace engine {

namespace {

// A pattern read once: literal text around one number with its digit places.
struct Pattern {
    std::string prefix, suffix;
    int minInteger = 0;  // '0' places before the point, counted from the first '0'
    int minFraction = 0; // places after the point up to the last '0'
    int maxFraction = 0; // all places after the point
    bool grouping = false;
    bool percent = false;
    bool hasDigits = false;
};

Pattern Read(std::string_view p) {
    Pattern out;
    bool inNumber = false, afterPoint = false;
    int integerPlaces = 0, firstZero = -1;
    std::string* literal = &out.prefix;
    for (size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        if (c == '\'' || c == '"') {
            size_t end = p.find(c, i + 1);
            if (end == std::string_view::npos) end = p.size();
            *literal += p.substr(i + 1, end - i - 1);
            i = end;
            continue;
        }
        if (c == '\\' && i + 1 < p.size()) {
            *literal += p[++i];
            continue;
        }
        bool digit = c == '0' || c == '#';
        if (digit) {
            if (!inNumber && out.hasDigits) continue; // a second number: its places are dropped
            inNumber = out.hasDigits = true;
            literal = &out.suffix;
            if (afterPoint) {
                ++out.maxFraction;
                if (c == '0') out.minFraction = out.maxFraction;
            } else {
                if (c == '0' && firstZero < 0) firstZero = integerPlaces;
                ++integerPlaces;
            }
            continue;
        }
        if (c == '.' && !afterPoint && (inNumber || !out.hasDigits)) {
            afterPoint = inNumber = out.hasDigits = true;
            literal = &out.suffix;
            continue;
        }
        if (c == ',' && inNumber && !afterPoint) {
            // A comma groups thousands when a digit place follows it.
            if (i + 1 < p.size() && (p[i + 1] == '0' || p[i + 1] == '#')) out.grouping = true;
            continue;
        }
        if (c == '%') out.percent = true;
        inNumber = false;
        *literal += c;
    }
    out.minInteger = firstZero < 0 ? 0 : integerPlaces - firstZero;
    return out;
}

// The decimal digits of |value| and where the point goes: value = 0.d1d2d3... * 10^point.
struct Decimal {
    std::string digits; // no leading zeros; empty for zero
    int point = 0;
    bool negative = false;
};

Decimal FromDouble(double value, int significant) {
    Decimal d;
    if (!std::isfinite(value) || value == 0) {
        d.negative = std::signbit(value);
        return d;
    }
    d.negative = value < 0;
    std::string e = fmt::format("{:.{}e}", std::abs(value), significant - 1);
    size_t ePos = e.find('e');
    for (size_t i = 0; i < ePos; ++i)
        if (e[i] != '.') d.digits += e[i];
    d.point = std::stoi(e.substr(ePos + 1)) + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

Decimal FromInteger(int64_t value) {
    Decimal d;
    d.negative = value < 0;
    uint64_t magnitude = d.negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    if (magnitude == 0) return d;
    d.digits = std::to_string(magnitude);
    d.point = int(d.digits.size());
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Keeps `places` digits after the point, rounding half away from zero.
void Round(Decimal& d, int places) {
    int keep = d.point + places;
    if (keep >= int(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    bool up = d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0 && d.digits[size_t(i)] == '9'; --i)
            d.digits[size_t(i)] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[size_t(i)];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

std::string Write(Decimal d, const Pattern& p) {
    if (!p.hasDigits) return p.prefix + p.suffix;
    if (p.percent) d.point += 2;
    Round(d, p.maxFraction);
    auto digitAt = [&](int i) { // i-th digit after the leading one, 0-based from the first digit
        return i >= 0 && i < int(d.digits.size()) ? d.digits[size_t(i)] : '0';
    };
    std::string integer;
    for (int i = 0; i < d.point; ++i)
        integer += digitAt(i);
    while (int(integer.size()) < p.minInteger)
        integer.insert(integer.begin(), '0');
    if (p.grouping)
        for (int i = int(integer.size()) - 3; i > 0; i -= 3)
            integer.insert(size_t(i), 1, ',');
    std::string fraction;
    for (int i = 0; i < p.maxFraction; ++i)
        fraction += digitAt(d.point + i);
    while (int(fraction.size()) > p.minFraction && fraction.back() == '0')
        fraction.pop_back();
    std::string number = integer;
    if (!fraction.empty()) number += "." + fraction;
    // Minus only for what still shows as non-zero, so -0.001 with "0.00" reads "0.00".
    bool negative = d.negative && !d.digits.empty();
    return (negative ? "-" : "") + p.prefix + number + p.suffix;
}

} // namespace

std::string FormatNumber(double value, std::string_view pattern) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return Write(FromDouble(value, 15), Read(pattern));
}

std::string FormatNumber(float value, std::string_view pattern) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return Write(FromDouble(double(value), 7), Read(pattern));
}

std::string FormatNumber(int64_t value, std::string_view pattern) {
    return Write(FromInteger(value), Read(pattern));
}

} // namespace engine
