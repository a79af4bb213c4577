#pragma once

#include "core/base/ItemColor.h"

#include <pugixml.hpp>

namespace Tessal::GameCore {

class SlotContent;

// How a coloured content (a plain chip, a coloured bomb) keeps its colour in a level's record.
namespace ColorRecord {

// The colour of the record's "color" parameter; Unknown when it names none.
ItemColor Of(const SlotContent& info);

// The colour as the "color" attribute of the content's saved element.
void Save(pugi::xml_node element, ItemColor color);

// Reads that attribute back into the record; a stored value that is no colour reads as Unknown,
// so the colour is drawn again.
void Load(pugi::xml_node element, SlotContent& info);

} // namespace ColorRecord

} // namespace Tessal::GameCore
