#pragma once

#include "core/base/area.h"
#include "core/base/int2.h"
#include "core/level/BigObjectSettings.h"
#include "core/level/LevelExtensionInfo.h"
#include "core/level/LevelGoalInfo.h"
#include "core/level/LevelParameter.h"
#include "core/level/SlotSettings.h"
#include "engine/Ref.h"

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

class LevelRule;
class CompleteBonus;

// A level as its document describes it. Copying a record is cloning it: the slots and extensions
// are copied deeply, while the level parameters, goals and big objects stay shared with the record
// copied from (play treats those three as read-only).
class LevelDesign {
public:
    static constexpr int maxSize = 12;
    static constexpr int minSize = 4;
    static constexpr int maxDeepHeight = 50;
    // The most moves a level document may start with (the counter counts up from there).
    static constexpr int maxMoves = 9999;

    // The level chosen to play.
    static inline std::shared_ptr<LevelDesign> selected;

    engine::Ref<LevelRule> type;
    engine::Ref<CompleteBonus> bonus;
    std::string chipPhysic;
    int number = 0;
    bool deep = false;
    int deepHeight = 12;
    int colorCount = 4;
    int firstStarScore = 100;
    int secondStarScore = 200;
    int thirdStarScore = 300;
    std::shared_ptr<std::vector<LevelParameter>> parameters = std::make_shared<std::vector<LevelParameter>>();
    std::shared_ptr<std::vector<LevelGoalInfo>> goals = std::make_shared<std::vector<LevelGoalInfo>>();
    std::vector<LevelExtensionInfo> extensions;
    int movesCount = 30;
    std::vector<SlotSettings> slots;
    std::shared_ptr<std::vector<BigObjectSettings>> bigObjects =
        std::make_shared<std::vector<BigObjectSettings>>();
    int2 fieldSize{5, 5};
    std::string path;
    // The file the record was read from ("Levels/Level03.xml"), for messages; not part of the
    // document, and empty for a record made in code.
    std::string source;

    int width() const { return fieldSize.x; }
    int height() const { return fieldSize.y; }
    // The field window: (0, 0) sized `fieldSize`.
    GameCore::area activeArea() const { return {int2::zero, fieldSize}; }
    // Every row of the level: a tall level is `deepHeight` rows high.
    GameCore::area area() const { return {int2::zero, {width(), deep ? deepHeight : height()}}; }

    // The level parameter of that name; a missing one is added.
    LevelParameter& Item(std::string_view name);

    // A document whose root element, named `rootName`, holds the record.
    pugi::xml_document Serialize(std::string_view rootName) const;
    // Writes the root attributes and the children into the given element.
    void Serialize(pugi::xml_node into) const;
    // Reads a record from its root element; throws LevelFormatError naming the element and the fault.
    static LevelDesign Deserialize(pugi::xml_node element);

    // The record as document text.
    std::string ToText(std::string_view rootName) const;
    // Reads a level document; a fault throws LevelFormatError naming `source`, the element and the
    // problem. With `notes`, what the level names that the registry lacks and colours it cannot
    // show are added to it (LevelNotes), one line each.
    static LevelDesign Parse(std::string_view text, const std::string& source,
                             std::vector<std::string>* notes = nullptr);

    LevelDesign Clone() const { return *this; }

    // Equal content, the shared lists compared by what they hold.
    bool operator==(const LevelDesign& other) const;
};

} // namespace Tessal::GameCore
