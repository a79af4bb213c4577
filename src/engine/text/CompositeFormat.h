#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

// An argument of a composite format: a whole number, a number with decimals, or a text.
struct FormatArg {
    std::variant<int64_t, double, float, std::string_view> value;
    template <class T>
    requires(std::is_integral_v<T>) FormatArg(T v) : value(int64_t(v)) {}
    FormatArg(double v) : value(v) {}
    FormatArg(float v) : value(v) {}
    FormatArg(std::string_view v) : value(v) {}
    FormatArg(const char* v) : value(std::string_view(v)) {}
    FormatArg(const std::string& v) : value(std::string_view(v)) {}
};

// Composite formats as the game's texts write them: "{0}{1:#,##0.#0}", "{0:00}:{1:00}". "{n}"
// writes argument n (numbers plainly, doubles with up to 15 significant digits), "{n:pattern}"
// writes it with FormatNumber, "{n,width}" pads it to the width (left when negative), "{{" and
// "}}" write braces. A placeholder whose argument is missing or that does not parse stays in the
// text as written and is logged, so a bad text shows rather than crashing.
std::string FormatComposite(std::string_view format, std::initializer_list<FormatArg> args);

} // namespace engine
