/*
 * Builds the store's views from two layout templates and carries out the purchases made in them.
 * FillTheStore prunes the item list, then makes a heading and item views group by group, giving
 * each view its own copy of the item and a reference back to the store. From then on the view
 * works by itself: Update keeps the button in step with purchasable, and the "buy" action leads to
 * Purchase. That either takes coins at once or waits for a rewarded video, and both paths end in
 * Give. The user can be absent, so it is looked up again at each use.
 */
#include "app/KestoStore.h"

#include "app/popups/LayoutBinding.h"
#include "core/base/Advertising.h"
#include "core/base/KestoAnalytics.h"
#include "core/presentation/AudioAssistant.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/text/CompositeFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/CurrentUser.h"
#include "meta/Localize.h"

#include <algorithm>
#include <fmt/format.h>
#include <optional>

namespace Quorvin {

using Tessal::GameCore::KestoAnalytics;

std::string KestoStore::Stuff::shownName() const {
    return localized ? Localize(fmt::format("item/{}/name", id)) : Name;
}

std::string KestoStore::Stuff::shownDescription() const {
    return localized ? Localize(fmt::format("item/{}/description", id)) : Descrition;
}

namespace {

std::string StoreTemplatePath(const std::string& name) {
    return fmt::format("{}/{}.xml", KestoStore::kTemplateFolder, name);
}

// A view template that loads, or none (logged).
std::optional<engine::ui::LayoutDocument> LoadStoreTemplate(engine::Engine& engine, const std::string& name) {
    // An unset name is not an error: it gives no template and logs nothing, unlike one that fails
    // to load.
    if (name.empty()) return std::nullopt;
    try {
        return LoadLayout(engine, StoreTemplatePath(name));
    } catch (const engine::ui::LayoutError& e) {
        engine::Log::Error("store: {}", e.what());
        return std::nullopt;
    }
}

} // namespace

void KestoStore::FillTheStore() {
    if (!container) return;
    // Both templates are loaded before anything is changed, so when either is absent the item list
    // and the container stay as they were.
    std::optional<engine::ui::LayoutDocument> itemDoc = LoadStoreTemplate(engine(), storeItemContent);
    std::optional<engine::ui::LayoutDocument> groupDoc = LoadStoreTemplate(engine(), storeGroupContent);
    if (!itemDoc || !groupDoc) return;
    // This has to come before the loop: inGroup holds pointers into items, and erasing later would
    // shift the elements under them.
    std::erase_if(items, [](const Item& i) { return i.purchaseType == Item::PurchaseType::IAP; });
    for (const Group& group : groups) {
        std::vector<const Item*> inGroup;
        for (const Item& item : items)
            if (item.group == group.id) inGroup.push_back(&item);
        // A group with nothing to sell gets no heading. An item whose group id matches no group is
        // not shown at all.
        if (inGroup.empty()) continue;
        // The try covers a single group, so a template that does not fit is logged and the loop
        // goes on to the next one.
        try {
            engine::ui::BuiltLayout groupView =
                engine::ui::BuildLayout(world(), *groupDoc, &container->transform());
            LayoutBinding groupLayout(*groupDoc, groupView);
            groupView.root->SetName("Group " + group.id);
            groupView.root->transform().SetLocalScale({1, 1, 1});
            groupLayout.require<engine::ui::Text>("TextName").SetText(group.shownName());
            groupLayout.finish();
            for (const Item* item : inGroup) {
                engine::ui::BuiltLayout itemView =
                    engine::ui::BuildLayout(world(), *itemDoc, &container->transform());
                LayoutBinding layout(*itemDoc, itemView);
                itemView.root->SetName("Item " + item->id);
                KestoStoreItem& view = itemView.root->AddComponent<KestoStoreItem>();
                view.store = Self<KestoStore>();
                view.textName = layout.require<engine::ui::Text>("TextName").Self<engine::ui::Text>();
                view.textPrice = layout.require<engine::ui::Text>("TextPrice").Self<engine::ui::Text>();
                view.icon = layout.require<engine::ui::Image>("Icon").Self<engine::ui::Image>();
                view.button = layout.require<engine::ui::Button>("ButtonBuy").Self<engine::ui::Button>();
                engine::Ref<KestoStoreItem> ref = view.Self<KestoStoreItem>();
                // The action holds a Ref and tests it, so a press after the view is gone does
                // nothing.
                layout.action("buy", [ref] {
                    if (ref) ref->Purchase();
                });
                layout.finish();
                // Comes last because setItem writes through the references assigned above and
                // silently skips those that are null.
                view.setItem(*item);
            }
        } catch (const engine::ui::LayoutError& e) {
            engine::Log::Error("store: group {}: {}", group.id, e.what());
        }
    }
}

void KestoStoreItem::setItem(const KestoStore::Item& shown) {
    item = shown;
    if (textName) {
        std::string text = item.shownName();
        const std::string description = item.shownDescription();
        // The description shares the name's text element, as a smaller second line; an empty one
        // adds nothing, so no blank line appears.
        if (!description.empty()) text += engine::FormatComposite(kDescriptionFormat, {description});
        textName->SetText(std::move(text));
    }
    if (icon && !item.icon.empty()) icon->SetSprite(item.icon);
    if (textPrice) textPrice->SetText(priceText());
    // Sets the button's state at once instead of leaving it to the next frame.
    Update();
}

std::string KestoStoreItem::priceText() const {
    using Type = KestoStore::Item::PurchaseType;
    switch (item.purchaseType) {
    case Type::SoftCurrency:
        // With the default icon, a cost of 50 gives 50<sprite name="coin">.
        return engine::FormatComposite(kSoftPriceFormat, {item.cost, coinIcon});
    case Type::RewardedVideo:
        return Localize(kWatchKey);
    case Type::IAP:
        if (store) {
            auto it = store->marketItemPrices.find(item.iap);
            if (it != store->marketItemPrices.end()) return it->second;
        }
        return "N/A";
    }
    return {};
}

bool KestoStoreItem::purchasable() const {
    // An item that is not always available needs a condition that returns true; having no
    // condition counts as unavailable. A coin item must also be affordable, and an exact balance
    // is enough: a cost of 50 passes with 50 coins and fails with 49.
    bool available = item.alwaysAvaliable || (item.avaliableWhen && item.avaliableWhen());
    if (available && item.purchaseType == KestoStore::Item::PurchaseType::SoftCurrency) {
        CurrentUser* user = CurrentUser::main();
        available = user && user->Get(ItemID::coin) >= item.cost;
    }
    return available;
}

void KestoStoreItem::Update() {
    // The inventory changes under the view (another purchase, a reward): the button follows it.
    if (button) button->SetInteractable(purchasable());
}

void KestoStoreItem::Give() {
    CurrentUser* user = CurrentUser::main();
    if (!user) return;
    // The count is read afresh for each entry, so an id listed twice adds up: 5 owned and two
    // entries of 3 end at 11.
    for (const KestoStore::ItemPack& p : item.pack)
        user->Set(p.itemID, user->Get(p.itemID) + p.itemCount);
    if (item.onPurchase) item.onPurchase();
    if (store && store->onPurchase) store->onPurchase(item);
    // Saved after both callbacks, so what they change on the user is stored together with the pack
    // and the coins Purchase took.
    user->Save();
}

void KestoStoreItem::Purchase() {
    if (!presses_.take(engine().time().realtimeSinceStartup)) return;
    using Type = KestoStore::Item::PurchaseType;
    if (item.purchaseType == Type::SoftCurrency) {
        KestoAnalytics::Event("Purchase",
                              std::vector<std::string>{"PurchaseID:" + item.id, "Price:" + priceText()});
        CurrentUser* user = CurrentUser::main();
        // The balance is checked again because the button only reflects the last Update, and the
        // inventory may have changed since.
        if (!user || user->Get(ItemID::coin) < item.cost) return;
        user->Set(ItemID::coin, user->Get(ItemID::coin) - item.cost);
        Tessal::GameCore::AudioAssistant::Shot("Buy");
        Give();
        return;
    }
    if (item.purchaseType == Type::RewardedVideo) {
        KestoAnalytics::Event("Rewarded Ad Request", std::vector<std::string>{"PurchaseID:" + item.id});
        engine::Ref<KestoStoreItem> self = Self<KestoStoreItem>();
        // The flag is shared by all copies of the callback, so the reward is given once however
        // often it is reported. An unearned answer leaves the flag clear, and a later earned one
        // still counts.
        auto answered = std::make_shared<bool>(false);
        auto rewarded = [self, answered](bool earned) {
            if (*answered || !earned || !self) return;
            *answered = true;
            KestoAnalytics::Event("Rewarded Ad Reward",
                                  std::vector<std::string>{"PurchaseID:" + self->item.id});
            self->Give();
        };
        // The kit's advertising facade, not the game's ad manager: no provider is plugged into it,
        // so a video item gives nothing on a device (the coin shop's free pack is the game's video).
        Tessal::GameCore::Advertising::ShowAds(Tessal::GameCore::AdType::Rewarded, std::move(rewarded));
        return;
    }
    engine::Log::Warning("store: {} is sold for money; the coin shop sells those", item.id);
}

} // namespace Quorvin
