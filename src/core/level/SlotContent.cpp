/*
 * Looks up, classifies and stores one content of a slot. Parameters stay in a vector in file
 * order, and lookups scan it from the front, so the first of two equal names wins.
 */
#include "core/level/SlotContent.h"

#include "core/content/IBlock.h"
#include "core/content/IChip.h"
#include "core/content/ISlotModifier.h"
#include "core/level/LevelXml.h"

namespace Tessal::GameCore {

// The reference points into the vector: a later call that adds a parameter can reallocate it and
// leave earlier references dangling.
LevelParameter& SlotContent::Item(std::string_view parameterName) {
    for (LevelParameter& p : parameters)
        if (p.name == parameterName) return p;
    return parameters.emplace_back(std::string(parameterName));
}

const LevelParameter* SlotContent::Find(std::string_view parameterName) const {
    for (const LevelParameter& p : parameters)
        if (p.name == parameterName) return &p;
    return nullptr;
}

// A null content fails each cast and so gives Unknown. The casts run in order, so a class with
// several of these bases takes the first match.
SlotContent::Type SlotContent::GetContentType(const ISlotContent* content) {
    if (dynamic_cast<const IChip*>(content)) return Type::Chip;
    if (dynamic_cast<const IBlock*>(content)) return Type::Block;
    if (dynamic_cast<const ISlotModifier*>(content)) return Type::Modifier;
    return Type::Unknown;
}

void SlotContent::Serialize(pugi::xml_node into) const {
    LevelXml::WriteText(into, "name", name);
    LevelXml::WriteInt(into, "type", static_cast<int>(type));
    for (const LevelParameter& p : parameters)
        p.Serialize(into.append_child("p"));
}

SlotContent SlotContent::Deserialize(pugi::xml_node element) {
    SlotContent content(LevelXml::ReadText(element, "name"),
                        static_cast<Type>(LevelXml::ReadInt(element, "type")));
    for (pugi::xml_node p : element.children("p"))
        content.parameters.push_back(LevelParameter::Deserialize(p));
    return content;
}

} // namespace Tessal::GameCore
