/*
 * Turns an XML page list into UIPage values and answers lookups by tag or panel name, which
 * compare whole strings, case included. ReadPages throws at the first fault it meets, so a caller
 * gets the complete list or none of it. Other elements directly under the root are passed over,
 * while an unknown element inside a page is a fault.
 */
#include "core/ui/UIPage.h"

#include "core/base/FormatError.h"
#include "core/level/LevelXml.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <pugixml.hpp>
#include <sstream>

namespace Tessal::GameCore {

namespace {

bool Contains(const std::vector<std::string>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Splits at any run of whitespace, so extra spaces, tabs or line breaks make no empty words, and
// an empty text gives an empty list.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

} // namespace

bool UIPage::HasTag(std::string_view tag) const {
    return Contains(tags, tag);
}
bool UIPage::Shows(std::string_view panel) const {
    return Contains(panels, panel);
}
bool UIPage::Ignores(std::string_view panel) const {
    return Contains(ignoredPanels, panel);
}

std::vector<UIPage> ReadPages(std::string_view xml, std::string_view source) {
    pugi::xml_document doc;
    // The size is passed along because a string_view need not end in a null character.
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed)
        throw FormatError(fmt::format("{}: not a readable XML document ({} at offset {})", source,
                                      parsed.description(), parsed.offset));
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "Pages")
        throw FormatError(fmt::format("{}: the root element must be <Pages>, not <{}>", source, root.name()));

    std::vector<UIPage> pages;
    for (const pugi::xml_node& element : root.children("Page")) {
        UIPage page;
        page.name = element.attribute("name").value();
        // pugixml gives an empty string for an attribute that is not there, so a missing name and
        // an empty one are both caught here.
        if (page.name.empty())
            throw FormatError(
                fmt::format("{}: <Page> at offset {} needs a name", source, element.offset_debug()));
        // Tested for presence, so that a page without the attribute keeps the kNoMusic default.
        if (const pugi::xml_attribute music = element.attribute("music")) page.soundtrack = music.value();
        if (const pugi::xml_attribute scale = element.attribute("timeScale")) {
            const std::optional<float> value = LevelXml::ParseFloat(scale.value());
            // Zero is accepted; negative, infinite and NaN values are refused before they can
            // become the game's speed.
            if (!value || !std::isfinite(*value) || *value < 0)
                throw FormatError(
                    fmt::format("{}: page \"{}\" has the time scale \"{}\", which is not a number "
                                "of 0 or more",
                                source, page.name, scale.value()));
            // Tells a written time scale of 1, which sets normal speed, from a missing one, which
            // leaves the speed as it is.
            page.setTimeScale = true;
            page.timeScale = *value;
        }
        page.tags = Words(element.attribute("tags").value());
        for (const pugi::xml_node& child : element.children()) {
            // Skips nodes such as text between the elements, which would otherwise fail the tag
            // test below.
            if (child.type() != pugi::node_element) continue;
            const std::string_view tag = child.name();
            const std::string panel = child.attribute("panel").value();
            // One test covers a wrong tag and a missing or empty panel name. Tags are
            // case-sensitive, so a lower-case "show" is refused as well.
            if ((tag != "Show" && tag != "Keep") || panel.empty())
                throw FormatError(fmt::format("{}: page \"{}\" has <{}>, where <Show panel=...> or <Keep "
                                              "panel=...> belongs",
                                              source, page.name, tag));
            (tag == "Show" ? page.panels : page.ignoredPanels).push_back(panel);
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

} // namespace Tessal::GameCore
