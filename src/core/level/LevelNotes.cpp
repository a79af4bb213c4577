/*
 * Compares a loaded level with the XML it was read from and words the differences as log lines.
 * Both are needed, because reading has already replaced a bad colour with Red and only the
 * document still holds the number. Rule, bonus and extension notes come first; then the contents
 * of slots and big objects are walked, gathered in a Notes object by name or colour, and turned
 * into lines at the end.
 */
#include "core/level/LevelNotes.h"

#include "core/base/ItemColor.h"
#include "core/content/Content.h"
#include "core/level/LevelDesign.h"
#include "core/level/LevelXml.h"

#include <fmt/format.h>
#include <map>

namespace Tessal::GameCore {

namespace {

// "(3, 4), (6, 4) and 5 more": where a note applies, short enough for one log line.
std::string Places(const std::vector<int2>& places) {
    // With eight places the first six are listed, followed by " and 2 more".
    constexpr size_t kShown = 6;
    std::string text;
    for (size_t i = 0; i < places.size() && i < kShown; ++i)
        text += (i ? ", " : "") + places[i].ToString();
    if (places.size() > kShown) text += fmt::format(" and {} more", places.size() - kShown);
    return text;
}

bool Known(const std::string& name) {
    return Content::GetPrefab(name).Alive();
}

// Collects places under each faulty name or colour, so that a fault repeated across the field
// gives one line. The maps also sort the lines by name or number, whatever the order in the
// document.
class Notes {
public:
    explicit Notes(const LevelDesign& design) : colorCount_(design.colorCount) {}

    void Name(const std::string& name, int2 at) { unknown_[name].push_back(at); }
    void Color(pugi::xml_node parameter, int2 at) {
        const int value = parameter.attribute("color").as_int();
        // These three values are not ordinary chip colours, so the level's colour count does not
        // apply to them.
        if (value == static_cast<int>(ItemColor::Unknown) ||
            value == static_cast<int>(ItemColor::Uncolored) ||
            value == static_cast<int>(ItemColor::Universal))
            return;
        // Whether the number is a colour at all is asked first, so a value lands in one map only.
        // In a level of 4 colours, a valid colour 3 passes and a valid colour 4 is noted as
        // beyond.
        if (!ItemColorUtils::FromInt(value))
            none_[value].push_back(at);
        else if (value >= colorCount_)
            beyond_[value].push_back(at);
    }

    // Takes the earlier lines by value and appends to them, so the level-wide notes stay in front.
    std::vector<std::string> Lines(std::vector<std::string> lines) const {
        for (const auto& [name, at] : unknown_)
            lines.push_back(
                fmt::format("no prototype is named \"{}\"; it is left out at {}", name, Places(at)));
        for (const auto& [value, at] : none_)
            lines.push_back(fmt::format("colour {} is no colour; it shows as Red at {}", value, Places(at)));
        for (const auto& [value, at] : beyond_)
            lines.push_back(fmt::format("colour {} is beyond the level's {} colours; it shows as Red at {}",
                                        value, colorCount_, Places(at)));
        return lines;
    }

private:
    int colorCount_;
    std::map<std::string, std::vector<int2>> unknown_;
    std::map<int, std::vector<int2>> none_, beyond_;
};

// Colours are checked even when names are not, and also inside contents whose name is unknown.
void ContentsOf(pugi::xml_node holder, int2 at, bool checkNames, Notes& notes) {
    for (pugi::xml_node c : holder.children("c")) {
        const std::string name = c.attribute("name").value();
        if (checkNames && !Known(name)) notes.Name(name, at);
        for (pugi::xml_node p : c.children("p"))
            if (std::string_view(p.attribute("name").value()) == "color") notes.Color(p, at);
    }
}

} // namespace

std::vector<std::string> LevelNotes(const LevelDesign& design, pugi::xml_node root) {
    const bool checkNames = Content::main() != nullptr;
    std::vector<std::string> lines;
    if (checkNames) {
        const std::string rule = root.attribute("type").value();
        // A name in the document with an empty reference in the design means the lookup failed; an
        // absent or empty attribute gives no note.
        if (!rule.empty() && !design.type)
            lines.push_back(
                fmt::format("the rule \"{}\" is no prototype; the first rule plays the level", rule));
        const std::string bonus = root.attribute("bonus").value();
        if (!bonus.empty() && !design.bonus)
            lines.push_back(fmt::format("the bonus \"{}\" is no prototype; the level has none", bonus));
        for (const LevelExtensionInfo& e : design.extensions)
            if (!e.prefab)
                lines.push_back(
                    fmt::format("the extension \"{}\" is no prototype; it is left out", e.prefabName));
    }
    Notes notes(design);
    // A missing `slots` or `bigObjects` element gives an empty range in pugixml, so neither has to
    // be tested for.
    for (pugi::xml_node slot : root.child("slots").children("slot"))
        ContentsOf(slot, int2::Parse(slot.attribute("position").value()), checkNames, notes);
    for (pugi::xml_node big : root.child("bigObjects").children("bigObject"))
        ContentsOf(big, int2::Parse(big.attribute("position").value()), checkNames, notes);
    return notes.Lines(std::move(lines));
}

} // namespace Tessal::GameCore
