/*
 * The basic coloured piece: setup gives it a colour, destruction scores a point, and saving keeps
 * only the colour. A chip created in play draws from the session's colours, while one placed by
 * the level takes the colour recorded in its entry.
 */
#include "core/contents/SimpleChip.h"

#include "core/contents/ColorRecord.h"
#include "core/field/FieldHooks.h"
#include "core/level/SlotContent.h"
#include "core/session/SessionInfo.h"

#include "engine/Engine.h"

#include <vector>

namespace Tessal::GameCore {

engine::Routine SimpleChip::Destroying() {
    // Scored before the first wait, so the point does not depend on the routine running to its
    // end.
    AddSessionScore(1);
    PlayClip("Destroying");
    co_await engine::WaitForSeconds(0.3);
    co_await engine::NextFrame{};
}

void SimpleChip::OnSetup(Slot& /*slot*/) {
    std::vector<ItemColor> shown;
    // A colour mapped from two levels is entered twice, which raises its chance of being drawn.
    if (const SessionInfo* session = SessionInfo::current.get())
        for (const auto& [level, colour] : session->colorMask)
            shown.push_back(colour);
    // Without a session's colours any real colour will do, but a chip is never left uncoloured.
    if (shown.empty()) {
        // With no session colours, a chip that already has a real colour keeps it.
        if (ItemColorUtils::IsPhysicalColor(colorValue)) return;
        shown.assign(ItemColorUtils::physiscalColors.begin(), ItemColorUtils::physiscalColors.end());
    }
    const int pick = engine().random().Range(0, static_cast<int>(shown.size()));
    Repaint(*this, shown[static_cast<size_t>(pick)]);
}

void SimpleChip::OnSetupByContentInfo(Slot& /*slot*/, const SlotContent& info) {
    Repaint(*this, ColorRecord::Of(info));
}

void SimpleChip::Serialize(pugi::xml_node element) const {
    ColorRecord::Save(element, colorValue);
}

void SimpleChip::Deserialize(pugi::xml_node element, SlotContent& info) {
    ColorRecord::Load(element, info);
}

} // namespace Tessal::GameCore
