// The generic item store: which views it makes and in what order, what an item view shows, when
// its button may be pressed, and what a purchase takes and gives (once, however often pressed).

#include "popups/PopupTestKit.h"
#include "support/LogCapture.h"

#include "app/KestoStore.h"
#include "core/base/Advertising.h"
#include "core/base/KestoAnalytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Text.h"
#include "meta/CurrentUser.h"
#include "meta/UserUtils.h"

#include <memory>

using namespace popup_testing;
using namespace Quorvin;
using Item = KestoStore::Item;
using Type = KestoStore::Item::PurchaseType;

namespace {

// Writes down the hub's events as "name|key|key".
class RecordingIntegration : public Tessal::GameCore::IAnalyticsIntegration {
public:
    // Not owned. The hub takes ownership of this object, so the list lives in the fixture, where a
    // test can still read it.
    std::vector<std::string>* events;
    explicit RecordingIntegration(std::vector<std::string>* out) : events(out) {}
    std::string GetName() const override { return "recording"; }
    // An event without keys is stored as the bare name, with no bar after it.
    void Event(const std::string& name) override { events->push_back(name); }
    void Event(const std::string& name, const std::vector<std::string>& keys) override {
        std::string line = name;
        for (const std::string& k : keys)
            line += "|" + k;
        events->push_back(line);
    }
};

// An advert provider that always has a video and keeps each show's answer for the test to give.
class HeldVideos : public Tessal::GameCore::IAdIntegration {
public:
    // Points at the fixture's list, because the provider itself is handed over to the static
    // advert registry.
    std::vector<std::function<void(bool)>>* shows;
    explicit HeldVideos(std::vector<std::function<void(bool)>>* out) : shows(out) {}
    std::string GetName() const override { return "held"; }
    bool IsReady(Tessal::GameCore::AdType) const override { return true; }
    // Never answers by itself: the callback waits in the list until the test calls it with true or
    // false. It stays there afterwards, so a test can also give the same answer twice.
    void Show(Tessal::GameCore::AdType, std::function<void(bool)> done) override {
        shows->push_back(std::move(done));
    }
};

Item MakeItem(std::string id, std::string group, Type type, int32_t cost = 0) {
    Item item;
    item.id = std::move(id);
    // Reads item.id, not the parameter, which was moved from on the line above.
    item.Name = "Name of " + item.id;
    item.group = std::move(group);
    item.purchaseType = type;
    item.cost = cost;
    return item;
}

// Each test starts with 30 coins and 1 life, and the expected counts below are worked out from
// those two numbers. The templates are written before a store exists, since a store reads them
// when it fills.
class ItemStore : public PopupWorld {
protected:
    std::vector<std::string> events;
    std::vector<std::function<void(bool)>> videos;
    KestoStore* store = nullptr;
    engine::PrefStore* previousProfileStore = nullptr;

    ItemStore() {
        WriteFile("UI/StoreItem.xml",
                  R"(<Layout><Text name="TextName"/><Text name="TextPrice"/>)"
                  R"(<Image name="Icon"/><Button name="ButtonBuy" action="buy"/></Layout>)");
        WriteFile("UI/StoreGroup.xml", R"(<Layout><Text name="TextName"/></Layout>)");
        auto& hub =
            engine->world().CreateObject("Analytics").AddComponent<Tessal::GameCore::KestoAnalytics>();
        // The hub gets the recorder before any store is made, so no purchase event can be missed.
        hub.integrations.push_back(std::make_unique<RecordingIntegration>(&events));
        auto user = std::make_unique<CurrentUser>("test");
        user->inventory[ItemID::coin] = 30;
        user->inventory[ItemID::life] = 1;
        CurrentUser::SetMain(std::move(user));
        // The profile store binding is static and outlives one test, so the old one is kept for
        // the destructor. Binding the engine's own prefs lets a test read back what a purchase
        // saved.
        previousProfileStore = UserUtils::Store();
        UserUtils::BindStore(&engine->prefs());
        Tessal::GameCore::Advertising::AddIntegration(std::make_shared<HeldVideos>(&videos));
    }
    // Undoes the static state while the base fixture and the lists here still exist; otherwise the
    // next test would find a provider writing to a dead list and a user left over from this one.
    ~ItemStore() override {
        Tessal::GameCore::Advertising::RemoveIntegrations();
        CurrentUser::SetMain(nullptr);
        UserUtils::BindStore(previousProfileStore);
    }
    void WriteFile(const std::string& path, const std::string& xml) {
        fs::create_directories((dir.Path() / path).parent_path());
        // Writing through the link would change the shipped files. Only the first call finds a
        // link; later calls write straight into the test's own folder.
        if (fs::is_symlink(dir.Path() / "UI")) {
            // The shipped UI folder is linked in: give the test its own folder with the same files.
            const fs::path shipped = fs::read_symlink(dir.Path() / "UI");
            // Removes the link only, not the folder it points to. The target had to be read first,
            // as it is the source of the copy.
            fs::remove(dir.Path() / "UI");
            fs::copy(shipped, dir.Path() / "UI", fs::copy_options::recursive);
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything loads it.
        std::ofstream(dir.Path() / path) << xml;
    }
    // A store in a container on the global canvas, with its contents, filled when it starts.
    KestoStore& MakeStore(std::vector<Item> items, std::vector<std::string> groupIds) {
        engine::GameObject& object = engine->world().CreateObject("Store");
        auto& containerRect = engine::ui::CreateElement(engine->world(), "Container",
                                                        engine::ui::RectTransformOf(global->gameObject()));
        KestoStore& made = object.AddComponent<KestoStore>();
        made.container = containerRect.gameObject().Self();
        // The content names carry neither folder nor extension: "StoreItem" stands for
        // UI/StoreItem.xml.
        made.storeItemContent = "StoreItem";
        made.storeGroupContent = "StoreGroup";
        made.items = std::move(items);
        for (const std::string& id : groupIds) {
            KestoStore::Group g;
            g.id = id;
            g.Name = "Group " + id + " name";
            made.groups.push_back(g);
        }
        store = &made;
        // Must come last: the store fills itself during this frame from the fields as they stand,
        // so anything set later would need a FillTheStore call.
        Frames(1);
        return made;
    }
    // Child order in the container is the order the views were listed in, so comparing these names
    // checks the order too.
    std::vector<std::string> ViewNames() const {
        std::vector<std::string> names;
        for (engine::Transform* child : store->container->transform().children())
            names.push_back(child->gameObject().name());
        return names;
    }
    KestoStoreItem& View(const std::string& id) {
        for (engine::Transform* child : store->container->transform().children())
            if (child->gameObject().name() == "Item " + id)
                return *child->gameObject().GetComponent<KestoStoreItem>();
        ADD_FAILURE() << "no view of " << id;
        return *store->container->GetComponent<KestoStoreItem>();
    }
    int32_t Count(ItemID id) { return CurrentUser::main()->Get(id); }
};

TEST_F(ItemStore, FillingLeavesOutMoneyItemsAndListsEachGroupWithItsItemsInOrder) {
    MakeStore({MakeItem("a", "g2", Type::SoftCurrency), MakeItem("paid", "g1", Type::IAP),
               MakeItem("b", "g1", Type::RewardedVideo), MakeItem("c", "g2", Type::SoftCurrency)},
              {"g1", "g2", "empty"});
    // Groups follow the group list and items keep their own order inside a group, so b comes
    // before a although it was given later. A group with no items gets no heading.
    EXPECT_EQ(ViewNames(), (std::vector<std::string>{"Group g1", "Item b", "Group g2", "Item a", "Item c"}));
    // The money item is dropped from the store's own list, not just left without a view: four went
    // in, three remain.
    EXPECT_EQ(store->items.size(), 3u);
}

TEST_F(ItemStore, WithoutItsContainerOrATemplateTheStoreStaysEmpty) {
    testing_support::LogCapture log;
    engine::GameObject& object = engine->world().CreateObject("Store");
    KestoStore& bare = object.AddComponent<KestoStore>();
    bare.items = {MakeItem("a", "g", Type::SoftCurrency)};
    bare.storeItemContent = "StoreItem";
    bare.storeGroupContent = "StoreGroup";
    // The store's own start happens in this frame and has to get by without a container.
    Frames(1); // no container
    auto& rect =
        engine::ui::CreateElement(engine->world(), "Box", engine::ui::RectTransformOf(global->gameObject()));
    bare.container = rect.gameObject().Self();
    bare.storeGroupContent = "NoSuchTemplate";
    // Called by hand because the start has already passed. The item template exists and only the
    // group's is missing, yet nothing may be added, and the log must name the file.
    bare.FillTheStore();
    EXPECT_TRUE(rect.transform().children().empty());
    EXPECT_TRUE(log.Contains("UI/NoSuchTemplate.xml"));
}

TEST_F(ItemStore, AnItemViewShowsNameDescriptionAndThePriceOfItsKind) {
    Item soft = MakeItem("soft", "g", Type::SoftCurrency, 25);
    soft.Descrition = "Two lives";
    Item video = MakeItem("video", "g", Type::RewardedVideo);
    // A localized item takes its texts from keys built from its id and ignores Name; here the keys
    // themselves appear on screen.
    video.localized = true;
    MakeStore({soft, video}, {"g"});
    EXPECT_EQ(View("soft").textName->text(), "Name of soft\n<size=60%>Two lives</size>");
    EXPECT_EQ(View("soft").textPrice->text(), "25<sprite name=\"coin\">");
    EXPECT_EQ(View("video").textName->text(), "item/video/name\n<size=60%>item/video/description</size>");
    EXPECT_EQ(View("video").textPrice->text(), "store/watch");
    // A money item (never listed by the store) shows the market's price, or "N/A".
    KestoStoreItem& view = View("soft");
    // The view is reused for another item. Its price is worked out on each priceText call, so the
    // entry added to the market table below shows up without setting the item again.
    view.setItem(MakeItem("paid", "g", Type::IAP));
    view.item.iap = "sku.1";
    EXPECT_EQ(view.priceText(), "N/A");
    store->marketItemPrices["sku.1"] = "$1.99";
    EXPECT_EQ(view.priceText(), "$1.99");
}

TEST_F(ItemStore, TheButtonFollowsAvailabilityAndForCoinsTheInventorysCoins) {
    Item dear = MakeItem("dear", "g", Type::SoftCurrency, 31);
    Item gated = MakeItem("gated", "g", Type::RewardedVideo);
    // With this off, avaliableWhen decides. It captures the flag by reference, so flipping the
    // flag later changes its answer.
    gated.alwaysAvaliable = false;
    bool open = false;
    gated.avaliableWhen = [&open] { return open; };
    MakeStore({MakeItem("cheap", "g", Type::SoftCurrency, 30), dear, gated}, {"g"});
    // The limit is inclusive: 30 coins buy an item costing 30, but not one costing 31.
    EXPECT_TRUE(View("cheap").button->interactable());
    EXPECT_FALSE(View("dear").button->interactable());
    EXPECT_FALSE(View("gated").button->interactable());
    open = true;
    CurrentUser::main()->Set(ItemID::coin, 31);
    // Buttons are brought up to date by a running frame, not by the change of inventory itself.
    Frames(1);
    EXPECT_TRUE(View("dear").button->interactable());
    EXPECT_TRUE(View("gated").button->interactable());
}

TEST_F(ItemStore, ACoinPurchaseTakesTheCostGivesThePacksOnceAndReportsIt) {
    Item lives = MakeItem("lives", "g", Type::SoftCurrency, 25);
    lives.pack = {{ItemID::life, 2}, {ItemID::extramoves, 3}};
    int purchased = 0;
    lives.onPurchase = [&purchased] { ++purchased; };
    MakeStore({lives}, {"g"});
    // The fixture does not set this count, so the gain is measured against whatever it was before.
    const int32_t extraBefore = Count(ItemID::extramoves);
    ASSERT_TRUE(Click(View("lives").gameObject(), "ButtonBuy"));
    Frames(6);
    // The second press comes when 30 - 25 = 5 coins are left, too few for another 25. The counts
    // below would show a second purchase as missing coins or extra lives.
    ASSERT_TRUE(Click(View("lives").gameObject(), "ButtonBuy"));
    EXPECT_EQ(Count(ItemID::coin), 5);
    EXPECT_EQ(Count(ItemID::life), 3);
    EXPECT_EQ(Count(ItemID::extramoves), extraBefore + 3);
    EXPECT_EQ(purchased, 1);
    // Looks in the stored profile rather than in memory: the purchase must have saved the new coin
    // count.
    EXPECT_NE(engine->prefs().GetString("currentUser").find("count=\"5\""), std::string::npos) << "saved";
    EXPECT_EQ(
        std::count(events.begin(), events.end(), "Purchase|PurchaseID:lives|Price:25<sprite name=\"coin\">"),
        1);
}

TEST_F(ItemStore, ARewardedPurchaseGivesThePacksOnlyOnTheRewardAndOnce) {
    Item life = MakeItem("life", "g", Type::RewardedVideo);
    life.pack = {{ItemID::life, 1}};
    MakeStore({life}, {"g"});
    View("life").Purchase();
    ASSERT_EQ(videos.size(), 1u);
    // Asking for the video gives nothing yet; the single life is the one from the fixture.
    EXPECT_EQ(Count(ItemID::life), 1);
    videos[0](true);
    // The same answer given again must be ignored: 1 life + 1 from the pack = 2, not 3.
    videos[0](true);
    EXPECT_EQ(Count(ItemID::life), 2);
    EXPECT_EQ(Count(ItemID::coin), 30) << "a video costs no coins";
    // Other events may be recorded as well; only the advert ones are compared, which also proves
    // that the repeated answer was not reported.
    std::erase_if(events, [](const std::string& e) { return !e.starts_with("Rewarded"); });
    EXPECT_EQ(events, (std::vector<std::string>{"Rewarded Ad Request|PurchaseID:life",
                                                "Rewarded Ad Reward|PurchaseID:life"}));
}

TEST_F(ItemStore, AVideoLeftEarlyGivesNothing) {
    Item life = MakeItem("life", "g", Type::RewardedVideo);
    life.pack = {{ItemID::life, 1}};
    MakeStore({life}, {"g"});
    View("life").Purchase();
    // at() throws if no video was requested, so the test cannot pass just because nothing was
    // shown.
    videos.at(0)(false);
    EXPECT_EQ(Count(ItemID::life), 1);
}

TEST_F(ItemStore, WithNoAdvertProviderAsInTheGameAVideoItemGivesNothingAndWaitsForNothing) {
    // Takes away the provider the constructor added. The destructor's second removal then finds
    // none.
    Tessal::GameCore::Advertising::RemoveIntegrations();
    Item life = MakeItem("life", "g", Type::RewardedVideo);
    life.pack = {{ItemID::life, 1}};
    MakeStore({life}, {"g"});
    View("life").Purchase();
    EXPECT_TRUE(videos.empty());
    EXPECT_EQ(Count(ItemID::life), 1);
    // Only the reward event is ruled out; whether the request is reported is left open here.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Rewarded Ad Reward|PurchaseID:life"), 0);
}

} // namespace
