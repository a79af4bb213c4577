#pragma once

#include "app/popups/Popup.h"
#include "engine/Ref.h"

#include <vector>

namespace Quorvin {

class ILvShopCoin;

// The coin shop: one row per coin pack, in the packs' order; the first row is the free pack.
class PopupShopCoin : public Popup {
public:
    std::vector<engine::Ref<ILvShopCoin>> listItem;

    // Takes the rows "Item0", "Item1"... (each with "TextAmount", "TextPrice" and "Icon" and a buy
    // button whose action is "buy0", "buy1"...), one per pack, and gives each its pack.
    void bind(LayoutBinding& layout) override;
    ILvShopCoin* itemFor(std::string_view pid) const;
};

} // namespace Quorvin
