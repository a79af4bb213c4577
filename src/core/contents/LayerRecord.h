#pragma once

#include <pugixml.hpp>
#include <string_view>

namespace Tessal::GameCore {

class Slot;
class SlotContent;

// How a layered content (dirt, glass, a sandwich) keeps its layer count in a level's record.
namespace LayerRecord {

// The record's "layer" parameter, rounded; `fallback` when it has none.
int Of(const SlotContent& info, int fallback);

// The record's layer when it lies between 1 and `pictures` (what the content can show); anything
// else is broken level data: ContentError naming the level, the slot and the value.
int Checked(const Slot& slot, const SlotContent& info, int pictures, std::string_view kind);

void Save(pugi::xml_node element, int layer);
void Load(pugi::xml_node element, SlotContent& info);

} // namespace LayerRecord

} // namespace Tessal::GameCore
