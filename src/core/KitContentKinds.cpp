#include "core/ContentKinds.h"
#include "core/Slot.h"

namespace Tessal::GameCore {

void RegisterKitContentKinds() {
    ContentKinds::Register<Slot>("Slot");
}

} // namespace Tessal::GameCore
