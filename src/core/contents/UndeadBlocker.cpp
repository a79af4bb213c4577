/*
 * Sets up blocks that share one picture through the static renderer; Configure must run before
 * setup, which passes slotRenderer to EmitOnce.
 */
#include "core/contents/UndeadBlocker.h"

#include "core/content/PrototypeData.h"
#include "core/contents/ObstacleCells.h"

namespace Tessal::GameCore {

void UndeadBlocker::Configure(const PrototypeData& data) {
    IBlock::Configure(data);
    slotRenderer = data.values.String("slotRenderer");
}

void UndeadBlocker::OnSetupByContentInfo(Slot& /*slot*/, const SlotContent& /*info*/) {
    // Without prototype data the object's own name is used.
    const std::string name = prototypeData ? prototypeData->name : gameObject().name();
    ObstacleCells::EmitOnce(renderer, slotRenderer, name, {});
}

} // namespace Tessal::GameCore
