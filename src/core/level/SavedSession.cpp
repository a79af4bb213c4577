/*
 * Turns the text of a saved session into a SavedSession, and its colour mask to and from text.
 * Parse loads the document, reads the root's attributes, then collects node handles for the
 * sections below it. Those handles point into the tree held by document_, so they are valid only
 * while that tree lives.
 */
#include "core/level/SavedSession.h"

#include "core/level/LevelXml.h"

#include <fmt/format.h>
#include <strings.h>

namespace Tessal::GameCore {

namespace {

// Keeps element nodes only, since pugixml can also list text and comments as children.
std::vector<pugi::xml_node> Elements(pugi::xml_node parent) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element) out.push_back(child);
    return out;
}

// Case is ignored, so "true" passes, while "1" or an empty value throws.
bool ReadBool(pugi::xml_node element, const char* name) {
    const std::string text = LevelXml::ReadText(element, name);
    if (strcasecmp(text.c_str(), "True") == 0) return true;
    if (strcasecmp(text.c_str(), "False") == 0) return false;
    throw LevelXml::Error(element, fmt::format("attribute \"{}\" is neither True nor False", name));
}

ItemColor ReadPhysicalColor(pugi::xml_node element, std::string_view text) {
    auto value = LevelXml::ParseInt(text);
    auto color = value ? ItemColorUtils::FromInt(*value) : std::nullopt;
    if (!color || !ItemColorUtils::IsPhysicalColor(*color))
        throw LevelXml::Error(element,
                              fmt::format("attribute \"color_mask\" holds \"{}\", which is no real colour",
                                          text.substr(0, 40)));
    return *color;
}

} // namespace

// The map iterates in key order, so equal masks give equal text. An empty mask gives an empty
// string, which ParseMask turns back into an empty mask.
std::string SavedSession::FormatMask(const std::map<ItemColor, ItemColor>& mask) {
    std::string text;
    for (const auto& [level, shown] : mask) {
        if (!text.empty()) text += ',';
        text += fmt::format("{}:{}", static_cast<int>(level), static_cast<int>(shown));
    }
    return text;
}

std::map<ItemColor, ItemColor> SavedSession::ParseMask(pugi::xml_node element, std::string_view text) {
    std::map<ItemColor, ItemColor> mask;
    if (text.empty()) return mask;
    size_t start = 0;
    // For "0:3,1:5" (7 characters) the pairs start at 0 and 4, then start becomes 8 and the loop
    // ends. Because the test is <=, a trailing comma leaves one empty pair, which throws.
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view pair = text.substr(start, comma - start);
        const size_t colon = pair.find(':');
        if (colon == std::string_view::npos)
            throw LevelXml::Error(element, fmt::format("attribute \"color_mask\": \"{}\" is not a pair a:b",
                                                       pair.substr(0, 40)));
        // A level colour listed twice keeps its last pair.
        mask[ReadPhysicalColor(element, pair.substr(0, colon))] =
            ReadPhysicalColor(element, pair.substr(colon + 1));
        start = comma + 1;
    }
    return mask;
}

SavedSession SavedSession::Parse(std::string_view text) {
    using namespace LevelXml;
    SavedSession s;
    // Shared and on the heap, so copying or moving the session leaves the node handles valid.
    s.document_ = std::make_shared<pugi::xml_document>(ParseDocument(text));
    pugi::xml_node root = s.document_->document_element();
    if (std::string_view(root.name()) != "session")
        throw Error(root, "a saved session's root element is <session>");

    s.levelNumber = ReadInt(root, "level_number");
    s.score = ReadInt(root, "score");
    s.movesCount = ReadInt(root, "moves_count");
    s.colorMask = ParseMask(root, ReadText(root, "color_mask"));
    s.boosterSelected = ReadBool(root, "boosterSelected");
    s.deepIndex = ReadInt(root, "deepIndex");

    // pugixml returns a null node for a missing child, and its children are an empty range, so an
    // absent slots or goals section reads as empty.
    s.rule = root.child("rule");
    for (pugi::xml_node slot : root.child("slots").children("slot"))
        s.slots.push_back({ReadInt2(slot, "position"), Elements(slot)});
    for (pugi::xml_node big : Elements(root.child("bigObjects")))
        s.bigObjects.push_back({ReadInt2(big, "position"), big});
    s.goals = Elements(root.child("goals"));
    s.reactions = Elements(root.child("reactions"));
    for (pugi::xml_node extension : Elements(root.child("extensions"))) {
        SavedExtension saved{extension.name(), {}};
        saved.info.Deserialize(extension.child("info"));
        s.extensions.push_back(std::move(saved));
    }
    return s;
}

} // namespace Tessal::GameCore
