/*
 * Reads the size from an SVG's root element without drawing it. Width and height come first and
 * the viewBox fills in what they leave open. An absent attribute reads as an empty string, which
 * both parsers turn into no value.
 */
#include "engine/render/SvgSize.h"

#include <charconv>
#include <pugixml.hpp>
#include <sstream>

namespace engine {

namespace {

// "120", "120px", "120.5"; percentages and other units do not give a size.
std::optional<float> Length(std::string_view text) {
    if (text.empty()) return std::nullopt;
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || value <= 0) return std::nullopt;
    // Parsing stops at the first character outside the number, so "120px" leaves "px" here.
    std::string_view unit(end, text.data() + text.size() - end);
    if (!unit.empty() && unit != "px") return std::nullopt;
    return value;
}

std::optional<Vec2> ViewBox(std::string_view text) {
    std::string copy(text);
    // Commas may separate the numbers too: "0,0,24,24" is read as "0 0 24 24".
    for (char& c : copy)
        if (c == ',') c = ' ';
    std::istringstream in(copy);
    float x = 0, y = 0, w = 0, h = 0;
    if (!(in >> x >> y >> w >> h) || w <= 0 || h <= 0) return std::nullopt;
    return Vec2{w, h};
}

} // namespace

std::optional<Vec2> SvgSize(std::string_view document) {
    pugi::xml_document doc;
    if (!doc.load_buffer(document.data(), document.size())) return std::nullopt;
    pugi::xml_node svg = doc.child("svg");
    if (!svg) return std::nullopt;
    auto w = Length(svg.attribute("width").as_string());
    auto h = Length(svg.attribute("height").as_string());
    auto box = ViewBox(svg.attribute("viewBox").as_string());
    if (w && h) return Vec2{*w, *h};
    // ViewBox sides are above zero, so the divisions hold: width 50 with a 100 x 200 box gives
    // height 100.
    if (box) {
        // One given side keeps the viewBox's shape.
        if (w) return Vec2{*w, *w * box->y / box->x};
        if (h) return Vec2{*h * box->x / box->y, *h};
        return box;
    }
    return std::nullopt;
}

} // namespace engine
