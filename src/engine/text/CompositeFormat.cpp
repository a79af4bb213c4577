/*
 * Fills numbered placeholders in a text with formatted arguments. FormatComposite walks the text
 * once, copies plain characters and gives what stands between braces to Item, which splits off
 * pattern and width and then uses Plain or WithPattern. When Item returns nothing, the placeholder
 * is logged and its characters are copied instead. Text arguments are held as views, so their
 * characters must live until the call returns.
 */
#include "engine/text/CompositeFormat.h"

#include "engine/Log.h"
#include "engine/text/NumberFormat.h"

#include <charconv>
#include <cstdlib>
#include <fmt/format.h>
#include <optional>
#include <vector>

namespace engine {

namespace {

std::string Plain(const FormatArg& arg) {
    struct Visit {
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const { return fmt::format("{:.15g}", v); }
        // Seven digits suit a float: 0.1f reads "0.1", where 15 digits would show
        // 0.100000001490116.
        std::string operator()(float v) const { return fmt::format("{:.7g}", v); }
        std::string operator()(std::string_view v) const { return std::string(v); }
    };
    return std::visit(Visit{}, arg.value);
}

std::string WithPattern(const FormatArg& arg, std::string_view pattern) {
    struct Visit {
        std::string_view pattern;
        std::string operator()(int64_t v) const { return FormatNumber(v, pattern); }
        std::string operator()(double v) const { return FormatNumber(v, pattern); }
        std::string operator()(float v) const { return FormatNumber(v, pattern); }
        std::string operator()(std::string_view v) const { return std::string(v); } // texts take no pattern
    };
    return std::visit(Visit{pattern}, arg.value);
}

// Spaces around the number are allowed, but the rest must be digits with an optional minus: "1x"
// and "+5" are refused.
std::optional<int> Integer(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// "index[,width][:pattern]" to text; empty when it does not parse or names no argument.
std::optional<std::string> Item(std::string_view body, const std::vector<FormatArg>& args) {
    std::string_view pattern;
    // Kept apart from the pattern's text because "{0:}" has a pattern, though an empty one, and so
    // does not go to Plain.
    bool hasPattern = false;
    // The colon is split off before the comma is looked for, since patterns hold commas: "1:#,##0"
    // has index 1 and no width.
    if (size_t colon = body.find(':'); colon != std::string_view::npos) {
        pattern = body.substr(colon + 1);
        body = body.substr(0, colon);
        hasPattern = true;
    }
    std::optional<int> width;
    if (size_t comma = body.find(','); comma != std::string_view::npos) {
        width = Integer(body.substr(comma + 1));
        // Refusing widths beyond 1000 either way bounds the padding a text can ask for.
        if (!width || std::abs(*width) > 1000) return std::nullopt;
        body = body.substr(0, comma);
    }
    auto index = Integer(body);
    if (!index || *index < 0 || size_t(*index) >= args.size()) return std::nullopt;
    const FormatArg& arg = args[size_t(*index)];
    std::string text = hasPattern ? WithPattern(arg, pattern) : Plain(arg);
    if (width) {
        size_t w = size_t(std::abs(*width));
        if (text.size() < w) {
            std::string pad(w - text.size(), ' ');
            // "7" becomes "  7" at width 3 and "7  " at width -3; longer text is not cut.
            text = *width > 0 ? pad + text : text + pad;
        }
    }
    return text;
}

} // namespace

std::string FormatComposite(std::string_view format, std::initializer_list<FormatArg> list) {
    std::vector<FormatArg> args(list);
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // A lone closing brace is written as it is, and a doubled one gives a single brace.
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') ++i;
            out += '}';
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The first closing brace ends the placeholder, so a pattern cannot contain one.
        size_t close = format.find('}', i + 1);
        std::optional<std::string> item;
        if (close != std::string_view::npos) item = Item(format.substr(i + 1, close - i - 1), args);
        if (!item) {
            Log::Warning("text: bad placeholder in \"{}\" at {} ({} argument(s))", format, i, args.size());
            out += c; // the rest is copied as it stands
            continue;
        }
        out += *item;
        // Moves to the closing brace, which the loop's own step then passes.
        i = close;
    }
    return out;
}

} // namespace engine
