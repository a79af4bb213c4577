/*
 * Moves the settings of one extension between memory and its XML element, and finds entries in
 * them by linear search. Reading starts in CteateAndDeserialize, which looks up the prototype and
 * then lets Deserialize collect the children. Serialize goes the other way and takes the name from
 * the prototype when there is one, else from the stored text.
 */
#include "core/level/LevelExtensionInfo.h"

#include "core/content/Content.h"
#include "core/level/ILevelExtension.h"
#include "core/level/LevelXml.h"

namespace Tessal::GameCore {

LevelExtensionInfo::LevelExtensionInfo(engine::Ref<ILevelExtension> prefab_) : prefab(std::move(prefab_)) {
    if (prefab) prefabName = prefab->name();
}

SlotExtension* LevelExtensionInfo::GetSlotExtension(int2 coord) {
    for (SlotExtension& s : slotParameters)
        if (s.coord == coord) return &s;
    return nullptr;
}

const SlotExtension* LevelExtensionInfo::GetSlotExtension(int2 coord) const {
    for (const SlotExtension& s : slotParameters)
        if (s.coord == coord) return &s;
    return nullptr;
}

// The reference points into the vector, so a later call that adds a parameter may move the storage
// and leave it dangling.
LevelParameter& LevelExtensionInfo::LevelItem(std::string_view name) {
    for (LevelParameter& p : levelParameters)
        if (p.name == name) return p;
    return levelParameters.emplace_back(std::string(name));
}

void LevelExtensionInfo::Serialize(pugi::xml_node into) const {
    const std::string name = prefab ? prefab->name() : prefabName;
    // Leaves the element untouched; read back, it has no `type` and gives no info.
    if (name.empty()) return;
    LevelXml::WriteText(into, "type", name);
    for (const SlotExtension& s : slotParameters)
        s.Serialize(into.append_child("slot"));
    for (const LevelParameter& p : levelParameters)
        p.Serialize(into.append_child("level"));
}

// Appends to both lists without clearing them, so a second call on the same info doubles its
// entries.
void LevelExtensionInfo::Deserialize(pugi::xml_node element) {
    for (pugi::xml_node s : element.children("slot"))
        slotParameters.push_back(SlotExtension::Deserialize(s));
    for (pugi::xml_node p : element.children("level"))
        levelParameters.push_back(LevelParameter::Deserialize(p));
}

std::optional<LevelExtensionInfo> LevelExtensionInfo::CteateAndDeserialize(pugi::xml_node element) {
    pugi::xml_attribute type = element.attribute("type");
    if (!type || !*type.value()) return std::nullopt;
    LevelExtensionInfo info(Content::GetPrefab<ILevelExtension>(type.value()));
    // The constructor stores a name only when the prototype was found; this keeps an unknown one
    // too.
    info.prefabName = type.value();
    info.Deserialize(element);
    return info;
}

} // namespace Tessal::GameCore
