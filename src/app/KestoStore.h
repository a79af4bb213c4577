#pragma once

#include "app/popups/PressGuard.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "meta/ItemID.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace Quorvin {

// The generic item store: groups of items bought with the profile's inventory "coin" (not the
// coin balance) or with a rewarded video, laid out from two view templates under a container.
// Its items and groups are scene settings. Items sold for real money are left out: the coin shop
// sells those.
class KestoStore : public engine::Behaviour {
public:
    struct Stuff {
        std::string id;
        bool localized = false;
        std::string Name;
        std::string Descrition;
        int32_t instanceID = 0;
        // The shown texts: the localised "item/{id}/name" and "item/{id}/description" when localized.
        std::string shownName() const;
        std::string shownDescription() const;
    };
    struct Group : Stuff {};
    struct ItemPack {
        ItemID itemID = ItemID::coin;
        int32_t itemCount = 0;
    };
    struct Item : Stuff {
        enum class PurchaseType { IAP = 0, RewardedVideo = 1, SoftCurrency = 2 };
        std::string icon;
        std::string group; // the id of its group
        PurchaseType purchaseType = PurchaseType::SoftCurrency;
        std::string iap;
        int32_t cost = 0;
        std::vector<ItemPack> pack;
        std::function<void()> onPurchase;
        ItemID type = ItemID::coin;
        bool alwaysAvaliable = true;
        std::function<bool()> avaliableWhen;
    };
    struct IAP {
        std::string id, sku;
    };

    // The view templates are layout documents "UI/<name>.xml": an item view has "TextName",
    // "TextPrice", "Icon" and a button whose action is "buy"; a group view has "TextName".
    static constexpr const char* kTemplateFolder = "UI";

    std::function<void(const Item&)> onPurchase;
    std::vector<Item> items;
    std::vector<Group> groups;
    std::vector<IAP> iaps;
    std::map<std::string, std::string> marketItemPrices;
    std::function<void()> iap_reward;
    engine::Ref<engine::GameObject> container;
    std::string storeItemContent;
    std::string storeGroupContent;

    void Start() override { FillTheStore(); }
    // Drops the items sold for money, then makes a group view ("Group <id>") and its item views
    // ("Item <id>") under the container, group by group; nothing without the container or either
    // template.
    void FillTheStore();
};

// One item's view: name, icon, price and the buy button, enabled while the item may be bought.
class KestoStoreItem : public engine::Behaviour {
public:
    static constexpr const char* kWatchKey = "store/watch";
    static constexpr const char* kDescriptionFormat = "\n<size=60%>{0}</size>";
    static constexpr const char* kSoftPriceFormat = "{0}<sprite name=\"{1}\">";

    std::string coinIcon = "coin";
    engine::Ref<KestoStore> store;
    KestoStore::Item item;
    engine::Ref<engine::ui::Text> textName;
    engine::Ref<engine::ui::Text> textPrice;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Button> button;

    void setItem(const KestoStore::Item& shown);
    std::string priceText() const;
    bool purchasable() const;
    void Update() override;
    void Purchase();

private:
    void Give();
    PressGuard presses_;
};

} // namespace Quorvin
