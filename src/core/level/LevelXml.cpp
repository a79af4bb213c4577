/*
 * Reads and writes the attribute values of level documents and reports faults with the path of the
 * element. ParseDocument gives the tree; the Read functions fetch an attribute through
 * RequireAttribute, parse it strictly and throw what Error builds when it does not fit. The Write
 * functions append attributes, so the order of calls is the order in the document. Nothing is kept
 * between calls.
 */
#include "core/level/LevelXml.h"

#include "core/base/int2.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <sstream>
#include <vector>

namespace Tessal::GameCore::LevelXml {

namespace {

// Returns a view into the same characters, so the caller's text must outlive it; text of blanks
// only comes back empty.
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The number inside blanks, without a leading plus (which from_chars does not take); nothing when
// there is no number text at all.
std::optional<std::string_view> NumberText(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // "+5" becomes "5", but "+-5" is refused here, since without its plus it would pass as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    return text;
}

// Attribute values quoted in messages are cut short: a broken file may hold a megabyte in one.
std::string Quote(std::string_view text) {
    constexpr size_t kMax = 40;
    if (text.size() <= kMax) return fmt::format("\"{}\"", text);
    return fmt::format("\"{}...\"", text.substr(0, kMax));
}

// The index counts from 1 among siblings of the same name and appears only when there are several:
// the third of five slots is "slot[3]", a lone one is "slot". The root never gets an index.
std::string NodeName(pugi::xml_node node) {
    std::string name = node.name();
    pugi::xml_node parent = node.parent();
    if (!parent || parent.type() == pugi::node_document) return name;
    int index = 0, count = 0;
    for (pugi::xml_node sibling = parent.child(node.name()); sibling;
         sibling = sibling.next_sibling(node.name())) {
        ++count;
        if (sibling == node) index = count;
    }
    return count > 1 ? fmt::format("{}[{}]", name, index) : name;
}

} // namespace

// Climbs from the element to the root, then joins the names in reverse, as in
// "Level/slots/slot[3]". A null node gives an empty path, which the error message leaves out.
std::string ElementPath(pugi::xml_node element) {
    std::vector<std::string> parts;
    for (pugi::xml_node n = element; n && n.type() == pugi::node_element; n = n.parent())
        parts.push_back(NodeName(n));
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += *it;
    }
    return path;
}

LevelFormatError Error(pugi::xml_node element, std::string problem) {
    return LevelFormatError(ElementPath(element), std::move(problem));
}

// The result is never null, so callers use its value without a check.
pugi::xml_attribute RequireAttribute(pugi::xml_node element, const char* name) {
    pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) throw Error(element, fmt::format("missing attribute \"{}\"", name));
    return attribute;
}

pugi::xml_node RequireChild(pugi::xml_node element, const char* name) {
    pugi::xml_node child = element.child(name);
    if (!child) throw Error(element, fmt::format("missing child element <{}>", name));
    return child;
}

std::optional<int> ParseInt(std::string_view text) {
    auto number = NumberText(text);
    if (!number) return std::nullopt;
    text = *number;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12abc" and "3.5" are refused. A number beyond int, such
    // as 3000000000, is refused as well rather than clamped.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    auto number = NumberText(text);
    if (!number) return std::nullopt;
    text = *number;
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Out of range means a magnitude beyond float: read it as the infinity or zero it rounds to.
    if (ec == std::errc::result_out_of_range && end == text.data() + text.size()) {
        // from_chars leaves `value` unchanged when out of range, so the text is read again as a
        // double and narrowed: "1e39" becomes infinity and "1e-60" becomes zero.
        double wide = 0;
        auto [wideEnd, wideEc] = std::from_chars(text.data(), text.data() + text.size(), wide);
        if (wideEc == std::errc() && wideEnd == end) return static_cast<float>(wide);
        return text.front() == '-' ? -INFINITY : INFINITY;
    }
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string FormatFloat(float value) {
    // from_chars accepts these words in any letter case, so ParseFloat can read them back.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Seven significant digits hide float noise, so 0.1f is written as 0.1. Longer values are
    // rounded: 16777216 is written as 1.677722E+07 and reads back as 16777220.
    return fmt::format("{:.7G}", value);
}

int ReadInt(pugi::xml_node element, const char* name) {
    pugi::xml_attribute attribute = RequireAttribute(element, name);
    if (auto value = ParseInt(attribute.value())) return *value;
    throw Error(element,
                fmt::format("attribute \"{}\" is not an integer: {}", name, Quote(attribute.value())));
}

float ReadFloat(pugi::xml_node element, const char* name) {
    pugi::xml_attribute attribute = RequireAttribute(element, name);
    if (auto value = ParseFloat(attribute.value())) return *value;
    throw Error(element, fmt::format("attribute \"{}\" is not a number: {}", name, Quote(attribute.value())));
}

int2 ReadInt2(pugi::xml_node element, const char* name) {
    pugi::xml_attribute attribute = RequireAttribute(element, name);
    // The coordinate pattern is searched with std::regex, whose matcher recurses once per character:
    // a huge attribute would overflow the stack. No coordinate is anywhere near this long.
    constexpr size_t kLongestCoordinate = 256;
    const std::string_view text = attribute.value();
    if (text.size() > kLongestCoordinate)
        throw Error(element,
                    fmt::format("attribute \"{}\": Can't to parse {} to int2 format. It must have next "
                                "format: (int,int)",
                                name, Quote(text)));
    try {
        return int2::Parse(attribute.value());
    } catch (const std::exception& e) {
        // int2::Parse sees only the text, so its message is wrapped to add the attribute and the
        // element path.
        throw Error(element, fmt::format("attribute \"{}\": {}", name, e.what()));
    }
}

std::string ReadText(pugi::xml_node element, const char* name) {
    return RequireAttribute(element, name).value();
}

// Appends without looking for an attribute of that name, as the other writers do; a second write
// would add a duplicate, and lookups by name find the first.
void WriteInt(pugi::xml_node element, const char* name, int value) {
    element.append_attribute(name).set_value(fmt::format("{}", value).c_str());
}

void WriteFloat(pugi::xml_node element, const char* name, float value) {
    element.append_attribute(name).set_value(FormatFloat(value).c_str());
}

void WriteInt2(pugi::xml_node element, const char* name, const int2& value) {
    element.append_attribute(name).set_value(value.ToString().c_str());
}

void WriteText(pugi::xml_node element, const char* name, std::string_view value) {
    // A string_view need not end in a null character, which set_value relies on, hence the copy.
    element.append_attribute(name).set_value(std::string(value).c_str());
}

pugi::xml_document ParseDocument(std::string_view text) {
    pugi::xml_document document;
    // A text content made of blanks only is kept: it is a parameter's value like any other.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    // load_buffer copies the text, so the view may end after this call. Blanks between child
    // elements are still dropped, because the extra option keeps them only as an element's sole
    // content; indentation therefore does not turn into values.
    pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), options);
    if (!result)
        throw LevelFormatError(
            {}, fmt::format("not an XML document: {} at offset {}", result.description(), result.offset));
    if (!document.document_element()) throw LevelFormatError({}, "not an XML document: no root element");
    return document;
}

// Prints the given node with everything below it, so it serves a whole document or a single
// element.
std::string ToText(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "  ", pugi::format_indent | pugi::format_no_declaration);
    return out.str();
}

} // namespace Tessal::GameCore::LevelXml
