/*
 * Carries the layer count of layered contents between a level's XML and the parameters of a slot's
 * content. Load fills the "layer" parameter from the XML, Of and Checked read it back, and Save
 * writes it as an attribute.
 */
#include "core/contents/LayerRecord.h"

#include "core/content/ContentError.h"
#include "core/content/Slot.h"
#include "core/level/SlotContent.h"
#include "core/session/SessionInfo.h"

#include <fmt/format.h>

namespace Tessal::GameCore::LayerRecord {

int Of(const SlotContent& info, int fallback) {
    const LevelParameter* p = info.Find("layer");
    return p ? p->Int() : fallback;
}

int Checked(const Slot& slot, const SlotContent& info, int pictures, std::string_view kind) {
    // A missing parameter counts as layer 1. With 3 pictures, a layer of 0 or 4 throws.
    const LevelParameter* p = info.Find("layer");
    const int layer = p ? p->Int() : 1;
    if (layer >= 1 && layer <= pictures) return layer;
    const SessionInfo* session = SessionInfo::current.get();
    throw ContentError(fmt::format("the {} at {} of level {} has layer {}; it shows 1 to {}", kind,
                                   slot.position.ToString(), session ? session->level() : 0, layer,
                                   pictures));
}

void Save(pugi::xml_node element, int layer) {
    element.append_attribute("layer") = layer;
}

void Load(pugi::xml_node element, SlotContent& info) {
    info.Item("layer").Int(element.attribute("layer").as_int(1));
}

} // namespace Tessal::GameCore::LayerRecord
