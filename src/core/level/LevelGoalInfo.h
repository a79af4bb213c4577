#pragma once

#include "core/level/LevelParameter.h"
#include "engine/Ref.h"

#include <pugixml.hpp>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

class ILevelGoal;

// A level goal to emit at the bake: its prototype and parameters ("count", "timer", ...).
class LevelGoalInfo {
public:
    engine::Ref<ILevelGoal> prefab;
    std::vector<LevelParameter> parameters;

    LevelGoalInfo() = default;
    explicit LevelGoalInfo(engine::Ref<ILevelGoal> prefab_) : prefab(std::move(prefab_)) {}

    // The parameter of that name; a missing one is added with the defaults.
    LevelParameter& Item(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // Attribute type (the prototype name, when there is one), then one `param` element per parameter.
    void Serialize(pugi::xml_node into) const;
    // The prototype is looked up by `type`; an unknown or missing name leaves it empty.
    static LevelGoalInfo Deserialize(pugi::xml_node element);
    LevelGoalInfo Clone() const { return *this; }

    bool operator==(const LevelGoalInfo&) const = default;
};

} // namespace Tessal::GameCore
