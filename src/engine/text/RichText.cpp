/*
 * Turns tagged text into a flat list of styled spans, and colour text into colour values.
 * ParseRichText runs a Parser once over the text: plain characters gather in pending_, and Flush
 * turns them into a span in the style on top of the size and colour stacks. A tag therefore
 * flushes before it changes a stack or adds its own span, or earlier text would take the later
 * style or place. The helpers answer nullopt for a bad value, Tag passes that on as false, and Run
 * then keeps the '<' as text.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace engine {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The result is a view into the caller's characters, so it lives no longer than they do.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// from_chars stops at the first character it cannot use, so the end is checked too: "38px" is not
// a number. It takes no leading '+', so SizeValue cuts the sign off first.
std::optional<float> Number(std::string_view s) {
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "<size=...>" values: "38", "60%", "+4", "-4" (the last two relative to the base size).
std::optional<float> SizeValue(std::string_view value, float base) {
    value = Unquote(value);
    if (value.empty()) return std::nullopt;
    std::optional<float> size;
    if (value.back() == '%') {
        // With a base of 40, "60%" gives 24, while "-4" in the branch below gives 36.
        if (auto p = Number(value.substr(0, value.size() - 1))) size = base * *p / 100;
    } else if (value.front() == '+' || value.front() == '-') {
        if (auto d = Number(value.substr(1))) size = base + (value.front() == '+' ? *d : -*d);
    } else {
        size = Number(value);
    }
    // Written as !(size > 0) so that NaN, which from_chars can return, is refused along with zero
    // and negative sizes; the upper limit also stops infinity.
    if (!size || !(*size > 0) || *size > 10000) return std::nullopt;
    return size;
}

// The sprite's name from `name="x"` (or name=x).
std::optional<std::string> SpriteName(std::string_view attributes) {
    attributes = Trim(attributes);
    if (Lower(attributes.substr(0, 4)) != "name") return std::nullopt;
    attributes = Trim(attributes.substr(4));
    if (attributes.empty() || attributes.front() != '=') return std::nullopt;
    std::string_view name = Unquote(attributes.substr(1));
    // Anything after the quoted name ends up here with its quotes still on, so `name="x" y` is
    // refused as a whole.
    if (name.empty() || name.find_first_of("\"'<> ") != std::string_view::npos) return std::nullopt;
    return std::string(name);
}

class Parser {
public:
    explicit Parser(float base) : sizes_{base} {}

    void Run(std::string_view text) {
        size_t i = 0;
        while (i < text.size()) {
            char c = text[i];
            if (c == '\n') {
                Flush();
                spans_.push_back({RichSpanKind::LineBreak, {}, sizes_.back(), Colour()});
                ++i;
            } else if (c == '\r') {
                // Dropped, so "\r\n" makes one line break.
                ++i;
            } else if (c == '<') {
                // The tag ends at the next '>', unless another '<' opens first: then this '<' is text.
                size_t close = text.find('>', i + 1);
                size_t reopen = text.find('<', i + 1);
                if (close != std::string_view::npos && (reopen == std::string_view::npos || reopen > close) &&
                    Tag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                } else {
                    // Just the '<' is kept at this point; the rest of the refused tag goes through
                    // the loop as ordinary text.
                    pending_ += c;
                    ++i;
                }
            } else {
                pending_ += c;
                ++i;
            }
        }
        Flush();
    }

    std::vector<RichSpan> Take() { return std::move(spans_); }

private:
    std::optional<Color> Colour() const {
        if (colours_.empty()) return std::nullopt;
        return colours_.back();
    }

    // Applies a tag; false when it is none we know (the caller keeps it as text).
    bool Tag(std::string_view body) {
        std::string_view trimmed = Trim(body);
        // Lowering keeps the length, so an offset found in `lower` also fits `trimmed`. Values are
        // cut from `trimmed` because a sprite's name must keep its case.
        std::string lower = Lower(trimmed);
        if (lower == "/size") return Pop(sizes_, 1);
        if (lower == "/color") return Pop(colours_, 0);
        if (lower == "br" || lower == "br/" || lower == "br /") {
            Flush();
            spans_.push_back({RichSpanKind::LineBreak, {}, sizes_.back(), Colour()});
            return true;
        }
        if (lower.starts_with("size=")) {
            // The bottom of the stack is the base size, so nested percentages do not multiply: 50%
            // inside 50% is still half the base.
            auto size = SizeValue(trimmed.substr(5), sizes_.front());
            // Refused before Flush, so a false answer leaves the stacks and the pending text as
            // they were.
            if (!size) return false;
            Flush();
            sizes_.push_back(*size);
            return true;
        }
        if (lower.starts_with("color=")) {
            auto colour = ParseColor(Unquote(trimmed.substr(6)));
            if (!colour) return false;
            Flush();
            colours_.push_back(*colour);
            return true;
        }
        if (lower.starts_with("sprite ")) {
            auto name = SpriteName(trimmed.substr(7));
            if (!name) return false;
            Flush();
            spans_.push_back({RichSpanKind::Sprite, std::move(*name), sizes_.back(), Colour()});
            return true;
        }
        return false;
    }

    // A closing tag with nothing open is not a tag; the base size is never popped.
    template <class T> bool Pop(std::vector<T>& stack, size_t keep) {
        if (stack.size() <= keep) return false;
        Flush();
        stack.pop_back();
        return true;
    }

    void Flush() {
        if (pending_.empty()) return;
        RichSpan span{RichSpanKind::Text, std::move(pending_), sizes_.back(), Colour()};
        // A moved-from string has no promised content, so it is emptied before more text is
        // gathered.
        pending_.clear();
        if (!spans_.empty()) {
            RichSpan& last = spans_.back();
            // A tag pair with nothing inside, or one that sets the style already in force, would
            // otherwise cut a text in two: "a<size=50%></size>b" comes out as the single span
            // "ab".
            if (last.kind == RichSpanKind::Text && last.size == span.size && last.color == span.color) {
                last.text += span.text;
                return;
            }
        }
        spans_.push_back(std::move(span));
    }

    // Holds at least the base size, since Pop is told to keep one entry; front() and back() rely
    // on that.
    std::vector<float> sizes_;
    std::vector<Color> colours_;
    std::string pending_;
    std::vector<RichSpan> spans_;
};

} // namespace

std::optional<Color> ParseColor(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '#') {
        std::string_view hex = text.substr(1);
        std::array<int, 8> d{};
        // The index is tested before the digit is stored, so a ninth digit ends the parse instead
        // of writing past the array.
        for (size_t i = 0; i < hex.size(); ++i)
            if (i >= d.size() || (d[i] = HexDigit(hex[i])) < 0) return std::nullopt;
        auto byte = [&](size_t i) { return float(d[i] * 16 + d[i + 1]) / 255.0f; };
        // One digit stands for the same digit twice: 8 becomes 8 * 17 = 136, which is 0x88, and f
        // becomes 255.
        auto nibble = [&](size_t i) { return float(d[i] * 17) / 255.0f; };
        switch (hex.size()) {
        case 3:
            return Color{nibble(0), nibble(1), nibble(2), 1};
        case 4:
            return Color{nibble(0), nibble(1), nibble(2), nibble(3)};
        case 6:
            return Color{byte(0), byte(2), byte(4), 1};
        case 8:
            return Color{byte(0), byte(2), byte(4), byte(6)};
        default:
            return std::nullopt;
        }
    }
    static constexpr std::pair<std::string_view, Color> kNames[] = {
        {"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},      {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}}};
    std::string lower = Lower(text);
    for (auto& [name, colour] : kNames)
        if (lower == name) return colour;
    return std::nullopt;
}

std::vector<RichSpan> ParseRichText(std::string_view text, float baseSize) {
    Parser parser(baseSize);
    parser.Run(text);
    return parser.Take();
}

} // namespace engine
