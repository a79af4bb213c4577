/*
 * Feeds the core booster buttons through two hooks: a stock lookup in the current profile and a
 * forwarded refresh signal.
 */
#include "app/level/KitBoosterStock.h"

#include "core/boosters/BoosterButton.h"
#include "meta/CurrentUser.h"
#include "meta/ItemCounterRefresh.h"
#include "meta/ItemID.h"

#include <optional>

namespace Quorvin {

namespace {

engine::Signal<>::Id forwarding = 0;

} // namespace

void installKitBoosterStock() {
    using Tessal::GameCore::BoosterButton;
    BoosterButton::itemCount = [](std::string_view itemID) -> int {
        CurrentUser* user = CurrentUser::main();
        const std::optional<ItemID> item = ItemIDFromName(itemID);
        // No profile or an unknown item name counts as none in stock.
        return user && item ? user->Get(*item) : 0;
    };
    // 0 means not forwarding, so a repeated install adds no second listener.
    if (forwarding == 0)
        forwarding = itemCountersRefresh.AddListener([] { BoosterButton::onItemCountsChanged.Invoke(); });
}

void uninstallKitBoosterStock() {
    Tessal::GameCore::BoosterButton::itemCount = nullptr;
    if (forwarding != 0) itemCountersRefresh.RemoveListener(forwarding);
    forwarding = 0;
}

} // namespace Quorvin
