/*
 * Keeps one slot's coordinate and named parameters for a level extension, and moves them to and
 * from XML in vector order.
 */
#include "core/level/SlotExtension.h"

#include "core/level/LevelXml.h"

namespace Tessal::GameCore {

// Adding a parameter may reallocate the vector, so don't hold a returned reference across another
// call that might add one.
LevelParameter& SlotExtension::Item(std::string_view name) {
    for (LevelParameter& p : parameters)
        if (p.name == name) return p;
    return parameters.emplace_back(std::string(name));
}

void SlotExtension::Serialize(pugi::xml_node into) const {
    LevelXml::WriteInt2(into, "coord", coord);
    for (const LevelParameter& p : parameters)
        p.Serialize(into.append_child("param"));
}

SlotExtension SlotExtension::Deserialize(pugi::xml_node element) {
    SlotExtension extension;
    extension.coord = LevelXml::ReadInt2(element, "coord");
    for (pugi::xml_node p : element.children("param"))
        extension.parameters.push_back(LevelParameter::Deserialize(p));
    return extension;
}

} // namespace Tessal::GameCore
