#pragma once

#include "platform/DesktopStore.h"

#include <memory>

namespace engine {
class Engine;
}

namespace Quorvin {

#ifdef TESSAL_DEVELOPMENT_BUILD
inline constexpr StoreMode kBuildStoreMode = StoreMode::CompleteAtOnce;
#else
inline constexpr StoreMode kBuildStoreMode = StoreMode::AskFirst;
#endif

// The run's store over the engine's secure store: a paid order credits the player there and then
// raises PurchaseSuccessEvent; in the AskFirst mode the test dialog asks first. Installed as the
// store everything buys through; its pending orders wait for deliverPendingPurchases().
std::shared_ptr<DesktopStore> installStore(engine::Engine& engine, StoreMode mode);

// Credits what an earlier run paid for but did not credit; after the balances have been read.
void deliverPendingPurchases();

} // namespace Quorvin
