/*
 * Reads and writes whole numbers as XML attributes, with one strict parser behind the readers. An
 * empty date or span is written as no attribute and an absent one reads as empty, so emptiness
 * survives a round trip. A malformed or out-of-range value throws, which keeps a damaged number
 * from passing for a missing one.
 */
#include "meta/TickAttributes.h"

#include <charconv>
#include <fmt/format.h>
#include <pugixml.hpp>
#include <stdexcept>
#include <string_view>

namespace Quorvin {
namespace {

// The whole text must be the number: from_chars stops at the first character that does not fit, so
// "12x" leaves end short and is refused, as are a leading space and a value too large for T.
template <class T> std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

[[noreturn]] void Bad(const pugi::xml_node& element, const char* name, std::string_view value) {
    throw std::runtime_error(
        fmt::format("<{}> {}=\"{}\" is not a whole number of the right range", element.name(), name, value));
}

} // namespace

void WriteTicks(pugi::xml_node& element, const char* name, const std::optional<engine::DateTime>& time) {
    if (time) element.append_attribute(name) = std::to_string(time->Ticks()).c_str();
}

std::optional<engine::DateTime> ReadTicks(const pugi::xml_node& element, const char* name) {
    pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) return std::nullopt;
    auto ticks = ParseWhole<int64_t>(attribute.value());
    // Text that is no number and a number that FromTicks refuses end in the same error below.
    auto time = ticks ? engine::DateTime::FromTicks(*ticks) : std::nullopt;
    if (!time) Bad(element, name, attribute.value());
    return time;
}

void WriteTicks(pugi::xml_node& element, const char* name, const std::optional<engine::TimeSpan>& span) {
    if (span) element.append_attribute(name) = std::to_string(span->count()).c_str();
}

std::optional<engine::TimeSpan> ReadSpanTicks(const pugi::xml_node& element, const char* name,
                                              engine::TimeSpan limit) {
    pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) return std::nullopt;
    auto ticks = ParseWhole<int64_t>(attribute.value());
    // Both bounds are excluded: with a limit of 100 ticks, 99 and -99 pass while 100 and -100
    // throw.
    if (!ticks || *ticks <= -limit.count() || *ticks >= limit.count()) Bad(element, name, attribute.value());
    return engine::TimeSpan(*ticks);
}

int32_t ReadInt32(const pugi::xml_node& element, const char* name) {
    pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) throw std::runtime_error(fmt::format("<{}> has no {}", element.name(), name));
    auto value = ParseWhole<int32_t>(attribute.value());
    if (!value) Bad(element, name, attribute.value());
    return *value;
}

} // namespace Quorvin
