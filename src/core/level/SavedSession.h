#pragma once

#include "core/base/ItemColor.h"
#include "core/base/int2.h"
#include "core/level/LevelExtensionInfo.h"

#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

// A saved-session document read into its parts, before any of it is matched to the catalogue or the
// registry. Reading checks the whole document, so a broken save fails here and nowhere later.
class SavedSession {
public:
    struct SavedSlot {
        int2 position;
        std::vector<pugi::xml_node> contents; // one element per content, named after its prototype
    };
    struct SavedBigObject {
        int2 position;
        pugi::xml_node element; // named after its prototype
    };
    struct SavedExtension {
        std::string name;        // prototype name
        LevelExtensionInfo info; // its slot and level parameters, with no prototype yet
    };

    int levelNumber = 0;
    int score = 0;
    int movesCount = 0;
    std::map<ItemColor, ItemColor> colorMask;
    bool boosterSelected = false;
    int deepIndex = 0;

    pugi::xml_node rule;
    std::vector<SavedSlot> slots;
    std::vector<SavedBigObject> bigObjects;
    std::vector<pugi::xml_node> goals;
    std::vector<pugi::xml_node> reactions;
    std::vector<SavedExtension> extensions;

    // Throws LevelFormatError naming the element and the problem.
    static SavedSession Parse(std::string_view text);

    // "0:3,1:5": level colour and session colour as integers, pairs joined with ",".
    static std::string FormatMask(const std::map<ItemColor, ItemColor>& mask);
    static std::map<ItemColor, ItemColor> ParseMask(pugi::xml_node element, std::string_view text);

private:
    // The elements above point into it.
    std::shared_ptr<pugi::xml_document> document_;
};

} // namespace Tessal::GameCore
