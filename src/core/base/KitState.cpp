#include "core/base/KitState.h"

namespace Tessal::GameCore {

namespace {
void (*installedReset)(KitReset) = nullptr;
} // namespace

void ResetKitState(KitReset when) {
    if (installedReset) installedReset(when);
}

void InstallKitReset(void (*reset)(KitReset when)) {
    installedReset = reset;
}

} // namespace Tessal::GameCore
