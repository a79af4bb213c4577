/*
 * Prunes dead references from the shared gravityLockers before testing it, so content that died
 * unreleased cannot block gravity.
 */
#include "core/field/GravityLock.h"

#include "core/content/ISlotContent.h"

namespace Tessal::GameCore {

bool GravityIsLocked() {
    auto& lockers = ISlotContent::gravityLockers;
    if (lockers.empty()) return false;
    std::erase_if(lockers, [](const engine::Ref<ISlotContent>& c) { return !c; });
    return !lockers.empty();
}

} // namespace Tessal::GameCore
