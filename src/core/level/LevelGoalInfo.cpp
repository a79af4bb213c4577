/*
 * Looks up, writes and reads the parameters of one level goal, with the prototype stored in the
 * document by name only and found again through the content registry.
 */
#include "core/level/LevelGoalInfo.h"

#include "core/content/Content.h"
#include "core/level/ILevelGoal.h"
#include "core/level/LevelXml.h"

namespace Tessal::GameCore {

// May grow the vector, which invalidates references from earlier calls; HasParameter asks without
// adding.
LevelParameter& LevelGoalInfo::Item(std::string_view name) {
    for (LevelParameter& p : parameters)
        if (p.name == name) return p;
    return parameters.emplace_back(std::string(name));
}

bool LevelGoalInfo::HasParameter(std::string_view name) const {
    for (const LevelParameter& p : parameters)
        if (p.name == name) return true;
    return false;
}

void LevelGoalInfo::Serialize(pugi::xml_node into) const {
    // An unresolved name is not kept here, so such a goal is written without `type`.
    if (prefab) LevelXml::WriteText(into, "type", prefab->name());
    for (const LevelParameter& p : parameters)
        p.Serialize(into.append_child("param"));
}

LevelGoalInfo LevelGoalInfo::Deserialize(pugi::xml_node element) {
    LevelGoalInfo info;
    if (pugi::xml_attribute type = element.attribute("type"))
        info.prefab = Content::GetPrefab<ILevelGoal>(type.value());
    for (pugi::xml_node p : element.children("param"))
        info.parameters.push_back(LevelParameter::Deserialize(p));
    return info;
}

} // namespace Tessal::GameCore
