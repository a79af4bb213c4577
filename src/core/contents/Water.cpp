/*
 * Reads the names of water's picture and wave effect, then has setup request one picture shared by
 * all water through the static renderer; Configure must run first.
 */
#include "core/contents/Water.h"

#include "core/content/PrototypeData.h"
#include "core/contents/ObstacleCells.h"

namespace Tessal::GameCore {

void Water::Configure(const PrototypeData& data) {
    ISlotModifier::Configure(data);
    slotRenderer = data.values.String("slotRenderer");
    waveEffect = data.values.String("waveEffect");
}

void Water::OnSetupByContentInfo(Slot& /*slot*/, const SlotContent& /*info*/) {
    const std::string name = prototypeData ? prototypeData->name : gameObject().name();
    ObstacleCells::EmitOnce(renderer, slotRenderer, name, {});
}

} // namespace Tessal::GameCore
