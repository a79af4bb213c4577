/*
 * Connects a store to the rest of the game through callbacks: one credits the secure store, one
 * raises the purchase event and, when the mode asks first, one shows a dialog.
 */
#include "app/StoreSetup.h"

#include "core/events/GameEvents.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "meta/PurchaseCredit.h"
#include "platform/StoreTestDialog.h"

namespace Quorvin {

std::shared_ptr<DesktopStore> installStore(engine::Engine& engine, StoreMode mode) {
    engine::PrefStore& secure = engine.securePrefs();
    auto store = std::make_shared<DesktopStore>(secure, mode);
    // Captured by reference, so the engine's secure store must outlive this callback.
    store->SetCredit([&secure](const StoreOrder& order) { return creditPurchase(secure, order.product); });
    store->SetCompleted([](const StoreOrder& order) {
        Tessal::GameCore::EventManager::TriggerEvent(Tessal::GameCore::PurchaseSuccessEvent{order.product});
    });
    if (mode == StoreMode::AskFirst) {
        engine::Ref<StoreTestDialog> dialog = StoreTestDialog::Create(engine.world()).Self<StoreTestDialog>();
        store->SetConfirm([dialog](const StoreProduct& product, std::function<void(bool)> answer) {
            // With no live dialog the order is declined, so the store still gets its answer.
            if (dialog)
                dialog->Ask(product, std::move(answer));
            else
                answer(false);
        });
    }
    DesktopStore::Install(store);
    return store;
}

void deliverPendingPurchases() {
    if (DesktopStore* store = DesktopStore::instance()) store->DeliverPending();
}

} // namespace Quorvin
