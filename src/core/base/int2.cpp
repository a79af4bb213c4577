/*
 * Holds the parts of int2 that need the side offsets, text formatting or a regular expression.
 * Parse reads back what ToString writes, and reports unreadable text through Fail, which throws.
 */
#include "core/base/int2.h"

#include "core/base/FormatError.h"
#include "core/base/Utils.h"

#include <charconv>
#include <cstdlib>
#include <fmt/format.h>
#include <regex>

namespace Tessal::GameCore {

int2 int2::operator+(Side side) const {
    return *this + Utils::ToInt2(side);
}

int2 int2::operator-(Side side) const {
    return *this - Utils::ToInt2(side);
}

int int2::FourSideDistanceTo(int2 o) const {
    return std::abs(x - o.x) + std::abs(y - o.y);
}

// A diagonal step counts as one: from (0, 0) to (3, -1) is 3 here but 4 by FourSideDistanceTo.
int int2::EightSideDistanceTo(int2 o) const {
    return std::max(std::abs(x - o.x), std::abs(y - o.y));
}

std::string int2::ToString() const {
    return fmt::format("({}, {})", x, y);
}

size_t int2::GetHashCode() const {
    return std::hash<std::string>{}(fmt::format("{},{}", x, y));
}

namespace {

[[noreturn]] void Fail(std::string_view text) {
    throw FormatError(
        fmt::format("Can't to parse \"{}\" to int2 format. It must have next format: (int,int)", text));
}

int ToInt(const std::ssub_match& m, std::string_view text) {
    int v = 0;
    // The pattern demands at least one digit, so the group is not empty and its first character
    // can be addressed.
    const char* begin = &*m.first;
    const char* end = begin + m.length();
    auto [ptr, ec] = std::from_chars(begin, end, v);
    // A number too large for an int is as unreadable as no number.
    if (ec != std::errc{} || ptr != end) Fail(text);
    return v;
}

} // namespace

int2 int2::Parse(std::string_view text) {
    // Searched, not anchored: the pattern may sit inside a longer text.
    static const std::regex pattern(R"(\((-?\d+)\,\s*(-?\d+)\))");
    // The match holds iterators into this copy, so it must live until both numbers are read.
    std::string s(text);
    std::smatch m;
    if (s.empty() || !std::regex_search(s, m, pattern)) Fail(text);
    return {ToInt(m[1], text), ToInt(m[2], text)};
}

} // namespace Tessal::GameCore
