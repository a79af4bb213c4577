/*
 * Builds the coin shop's rows from the table of coin packs and lets other code find a row by
 * product id. Row i, pack i and the action "buy" plus i belong together, so the template must have
 * a row for each pack in the table.
 */
#include "app/popups/PopupShopCoin.h"

#include "app/popups/ILvShopCoin.h"
#include "app/popups/LayoutBinding.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "meta/CoinPack.h"

#include <fmt/format.h>

namespace Quorvin {

namespace {
// Names of a row's parts are "<part><index>", so that every element of a template has its own name.
engine::Ref<engine::ui::Text> RowText(LayoutBinding& layout, const char* part, size_t index) {
    return layout.require<engine::ui::Text>(fmt::format("{}{}", part, index)).Self<engine::ui::Text>();
}
} // namespace

void PopupShopCoin::bind(LayoutBinding& layout) {
    Popup::bind(layout);
    // Binding again starts from an empty list, which keeps index i in step with pack i.
    listItem.clear();
    for (size_t i = 0; i < kCoinPacks.size(); ++i) {
        engine::GameObject& row = layout.require(fmt::format("Item{}", i));
        // Index 0 gets the free-pack class; both kinds are then filled through the base type.
        ILvShopCoin& item = i == 0 ? row.AddComponent<ILvShopCoinFree>() : row.AddComponent<ILvShopCoin>();
        item.textAmount = RowText(layout, "TextAmount", i);
        item.textPrice = RowText(layout, "TextPrice", i);
        item.icon = layout.require(fmt::format("Icon{}", i)).Self();
        item.setData(kCoinPacks[i]);
        engine::Ref<ILvShopCoin> ref = item.Self<ILvShopCoin>();
        // The action keeps a checked reference, so a press after the row is destroyed does
        // nothing.
        layout.action(fmt::format("buy{}", i), [ref] {
            if (ref) ref->onClickButtonPurchase();
        });
        listItem.push_back(ref);
    }
}

// Returns the first live row with this id, or null when none matches. The list keeps its
// reference; the caller gets a plain pointer.
ILvShopCoin* PopupShopCoin::itemFor(std::string_view pid) const {
    for (const engine::Ref<ILvShopCoin>& item : listItem)
        if (item && item->pack().pid == pid) return item.get();
    return nullptr;
}

} // namespace Quorvin
