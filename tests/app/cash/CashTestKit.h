/*
 * Runs the SDK, the cash ledger and the card popup on a real engine whose web service is a
 * scripted client, so that a test can raise an event and then read the balance, the journal and
 * the card. The constructor installs the stores and the scripted answer first, opens the SDK, and
 * attaches the ledger last. After that, game time moves only when a test calls Frames or Seconds.
 * Ad requests from a card stay pending until the test calls one of the stored callbacks. Much of
 * the state touched here is static in the game's classes, so the destructor puts it back for the
 * next test.
 */
#pragma once

#include "app/cash/UIDirectorCash.h"
#include "app/popups/BackPressHandler.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/PopupCardReward.h"
#include "cashout/CashLedger.h"
#include "cashout/RdmCurrencyHelper.h"
#include "cashout/RdmHelper.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/prefs/PrefStores.h"
#include "engine/ui/Button.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Text.h"
#include "meta/IAPHelper.h"
#include "rdm/RdmApi.h"
#include "rdm/RdmBase.h"
#include "rdm/RdmSdk.h"
#include "support/ScriptedWebClient.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cash_testing {

// The scripted server encrypts its answer with this key and the SDK is configured with the same
// one, so both must come from here or the configuration can't be read. The text must be one that
// FromText accepts, because its result is dereferenced at once.
inline const RdmNS::RdmSharedKey& CashTestKey() {
    static const RdmNS::RdmSharedKey key = *RdmNS::RdmSharedKey::FromText("CASH TESTS KEY16");
    return key;
}

// Every pick condition as an event paying a fixed $0.05 in PayPal (whose first item is $5), and a
// direct event in Amazon, which has no items; the level's own events pay $0.05 with no card.
inline const char* const kCashConfig =
    R"({"isSuccess":true,"data":{"returnType":"pass","mulit_currency":[)"
    R"({"currency":"PayPal","is_float":"1","item_configs":[{"item_name":"paypal_5","value":"5","item_conditions":[]}],)"
    R"("pop_rules":[)"
    R"({"name":"event_with_rate","pick_condition":"ad","param":"100","event":"AdPP","coin_rule_name":"fixed_coin","coin_num":"0.05"},)"
    R"({"name":"event_with_rate","pick_condition":"direct","param":"100","event":"DirectPP","coin_rule_name":"fixed_coin","coin_num":"0.05"},)"
    R"({"name":"event_with_rate","pick_condition":"direct","param":"100","event":"CrumbPP","coin_rule_name":"fixed_coin","coin_num":"0.004"},)"
    R"({"name":"event_with_rate","pick_condition":"double","param":"100","event":"DoublePP","coin_rule_name":"fixed_coin","coin_num":"0.05"},)"
    R"({"name":"event_with_rate","pick_condition":"nopop","param":"100","event":"NopopPP","coin_rule_name":"fixed_coin","coin_num":"0.05"},)"
    R"({"name":"event_with_rate","pick_condition":"nopop","param":"100","event":"FreePP","coin_rule_name":"fixed_coin","coin_num":"0.05"},)"
    R"({"name":"event_with_rate","pick_condition":"nopop","param":"100","event":"EffectPP","coin_rule_name":"fixed_coin","coin_num":"0.05"},)"
    R"({"name":"event_with_rate","pick_condition":"nopop","param":"100","event":"CardPP","coin_rule_name":"fixed_coin","coin_num":"0.05"}],)"
    R"("cash_rule":{"name":"cost_total","params":[{"param":"0,0.1,0.5"}]}},)"
    R"({"currency":"Amazon","is_float":"1","item_configs":[],)"
    R"("pop_rules":[{"name":"event_with_rate","pick_condition":"direct","param":"100","event":"DirectAM","coin_rule_name":"fixed_coin","coin_num":"0.05"},)"
    R"({"name":"event_with_rate","pick_condition":"nopop","param":"100","event":"FreeAM","coin_rule_name":"fixed_coin","coin_num":"0.05"},)"
    R"({"name":"event_with_rate","pick_condition":"nopop","param":"100","event":"EffectAM","coin_rule_name":"fixed_coin","coin_num":"0.05"},)"
    R"({"name":"event_with_rate","pick_condition":"nopop","param":"100","event":"CardAM","coin_rule_name":"fixed_coin","coin_num":"0.05"}],)"
    R"("cash_rule":{"name":"cost_total","params":[{"param":"0,0.1,0.5"}]}}]}})";

// The game's shipped resources over a data folder of the test's own, the global canvas, and the
// redemption SDK opened with kCashConfig; cash-out is on. Videos and interstitials the card asks
// for wait in lists for the test to answer.
class CashWorld : public ::testing::Test {
protected:
    // Both endings of one requested video. The test decides how the ad went by calling success or
    // failed when it likes.
    struct Video {
        std::function<void()> success, failed;
    };
    // Declared before the engine, so the folder outlives the engine and the stores that write into
    // it.
    testing_support::TempDir dir{"cash"};
    std::unique_ptr<engine::Engine> engine;
    // Shared with the engine's web service. The answer is set on this same object after the
    // install, and a test can replace it later in the same way.
    std::shared_ptr<testing_support::ScriptedWebClient> web =
        std::make_shared<testing_support::ScriptedWebClient>();
    Quorvin::CanvasGlobal* global = nullptr;
    std::vector<Video> videos;
    std::vector<std::function<void()>> interstitials;

    // `config`: the reward configuration the server answers.
    explicit CashWorld(const char* config = kCashConfig) {
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{17, TESSAL_RESOURCE_DIR, dir.Path()});
        // The stores live in the test's own folder, so preferences and journal don't carry over
        // from one test to the next. They must be in the engine before the ledger is attached
        // below, since it takes both.
        engine::PrefStores stores = engine::OpenPrefStores(dir.Path());
        engine->SetStores(std::move(stores.plain), std::move(stores.secure));
        engine->Service<engine::WebService>().Install(web);
        // Only the pointer is captured, so the text given to the constructor must live as long as
        // the client, as a string literal does. A request with another ending is answered with
        // 404.
        web->answer = [config](const engine::WebRequest& request) {
            if (request.url.ends_with("/mulitConfigV2_1"))
                return engine::WebReply{200, RdmNS::RdmBase::AesEncryptorBase64(config, CashTestKey()), {}};
            return engine::WebReply{404, {}, {}};
        };
        // Comes before the SDK component and Init, which need the address and the key. The
        // scripted client looks only at the end of the URL, so no server has to listen there.
        RdmNS::RdmSdk::Configure({"http://127.0.0.1:9", CashTestKey()});
        global = &Quorvin::CanvasGlobal::Create(engine->world());
        engine->world().CreateObject("RdmSdk").AddComponent<RdmNS::RdmSdk>();
        RdmNS::InitInfo info;
        info.gameId = "lotusgem";
        info.deviceId = "device-1";
        // The callbacks are empty because the status check below tells whether the configuration
        // was accepted.
        RdmNS::RdmApi::Init(
            info, [](const RdmNS::RdmConfig&) {}, [](const std::string&) {});
        Frames(3);
        // EXPECT and not ASSERT, because ASSERT returns from the function and can't be used in a
        // constructor. The test body still runs after a failure here.
        EXPECT_EQ(RdmNS::RdmApi::GetRdmStatus(), RdmNS::RdmStatus::RDM_OPEN);
        // Reads through RdmSdk::instance and its achievementManager, so it has to follow the
        // creation and opening of the SDK.
        Quorvin::CashLedger::attach(*RdmNS::RdmSdk::instance->achievementManager, engine->securePrefs(),
                                    engine->prefs());
        // Both flags are static. They are set here so that a value left by another test can't
        // change the outcome.
        Quorvin::RdmHelper::isRdmEnabled = true;
        Quorvin::IAPHelper::isPurchasedNoAds = false;
        // Stores the callbacks instead of running them, so the card is left waiting as it would be
        // during a real ad. The lambda captures this fixture, which is why the destructor must
        // remove it.
        Quorvin::PopupCardReward::showRewardedVideo =
            [this](std::string_view placement, std::function<void()> success, std::function<void()> failed) {
                EXPECT_EQ(placement, "card_reward");
                videos.push_back({std::move(success), std::move(failed)});
            };
        Quorvin::PopupCardReward::showInterstitial = [this](std::function<void()> finished) {
            interstitials.push_back(std::move(finished));
        };
    }
    // The hooks go first, so nothing that happens while the world is torn down can reach the
    // fixture's lists through them.
    ~CashWorld() override {
        Quorvin::PopupCardReward::showRewardedVideo = nullptr;
        Quorvin::PopupCardReward::showInterstitial = nullptr;
        Quorvin::RdmHelper::isRdmEnabled = false;
        Quorvin::IAPHelper::isPurchasedNoAds = false;
        // The world goes before the two lines below, so whatever its objects leave in the status
        // or the listeners while being destroyed is wiped as well.
        engine.reset();
        // The status is static. If it stayed at RDM_OPEN, the next fixture's check could pass
        // without its configuration having arrived.
        RdmNS::RdmSdk::rdmStatus = RdmNS::RdmStatus::NOT_INIT;
        Quorvin::BackPressHandler::listeners.clear();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->StepFixed();
    }
    // Rounds to the nearest frame at 60 a second: 0.3 s gives 18.5, cut to 18 frames. Without the
    // added half, a product just under a whole number would lose a frame.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    // The card on screen, or null.
    Quorvin::PopupCardReward* Card() const {
        // The cache is consulted only for a card that is shown, and a missing or null entry gives
        // null, where at() would throw.
        if (!global->isAlreadyShown<Quorvin::PopupCardReward>()) return nullptr;
        auto it = global->GOCache.find("PopupCardReward");
        return it == global->GOCache.end() || !it->second
                   ? nullptr
                   : it->second->GetComponent<Quorvin::PopupCardReward>();
    }
    // False for a name that doesn't exist as well as for an inactive element, so a false result
    // alone doesn't prove that the element is there.
    static bool Shown(const Quorvin::PopupCardReward& card, std::string_view name) {
        engine::GameObject* found = FindIn(card.gameObject(), name);
        return found && found->activeInHierarchy();
    }
    // Depth first, starting with the root itself. When a name occurs twice, the first one met
    // wins.
    static engine::GameObject* FindIn(engine::GameObject& root, std::string_view name) {
        if (root.name() == name) return &root;
        for (engine::Transform* child : root.transform().children())
            if (engine::GameObject* found = FindIn(child->gameObject(), name)) return found;
        return nullptr;
    }
    // Presses the button directly, with no touch position. It returns false when the name is
    // missing or has no Button, so a test should assert the result, or a renamed button would look
    // like a press without effect.
    static bool Click(engine::GameObject& root, std::string_view name) {
        engine::GameObject* found = FindIn(root, name);
        auto* button = found ? found->GetComponent<engine::ui::Button>() : nullptr;
        if (!button) return false;
        button->Click();
        return true;
    }
    static double PayPal() { return RdmNS::RdmApi::GetCash("PayPal"); }
    // What the journal holds for a currency, in cents; it must follow the balance.
    int64_t JournalCents(std::string_view currency) const {
        return Quorvin::CashLedger::journalCents(engine->securePrefs(), currency);
    }

    // A PayPal counter on a canvas of its own, with its text and landing icon.
    Quorvin::UIDirectorCashPP& MakePayPalCounter() {
        engine::ui::Canvas& canvas = engine::ui::CreateCanvas(engine->world(), "CounterCanvas", 100);
        engine::ui::RectTransform& place =
            engine::ui::CreateElement(engine->world(), "PayPalPlace", &canvas.transform());
        place.SetSizeDelta({280, 84});
        place.SetAnchoredPosition({-300, 850});
        engine::ui::RectTransform& text = engine::ui::CreateElement(engine->world(), "Text", place);
        text.gameObject().AddComponent<engine::ui::Text>();
        engine::ui::RectTransform& icon = engine::ui::CreateElement(engine->world(), "Icon", place);
        // The component is added before its references are filled in, so refresh is called by hand
        // once they are all set.
        auto& counter = place.gameObject().AddComponent<Quorvin::UIDirectorCashPP>();
        counter.textValueUI = text.gameObject().GetComponent<engine::ui::Text>()->Self<engine::ui::Text>();
        counter.icon = icon.gameObject().Self();
        counter.flyingIcon = {"cash_paypal", {84, 84}};
        counter.canvasTransform = canvas.gameObject().Self();
        counter.refresh();
        return counter;
    }
};

} // namespace cash_testing
