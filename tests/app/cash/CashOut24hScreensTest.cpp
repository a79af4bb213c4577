// The 24-hour cash-out's screens in the running game with the embedded reward server, every
// state of each for both currencies, as review pictures in build/screenshots/cash24/.

#include "../GameAppTestKit.h"

#include "app/GameApp.h"
#include "app/cash/ItemCashOut24h.h"
#include "app/cash/Popup24hCashOut.h"
#include "app/cash/PopupCashOut.h"
#include "app/cash/PopupInputEmail24h.h"
#include "app/cash/PopupRedeem24h.h"
#include "app/cash/Redeem24hAMMeta.h"
#include "app/cash/TutorialCard.h"
#include "app/cash/UIDirectorCash.h"
#include "app/popups/CanvasGlobal.h"
#include "cashout/CashLedger.h"
#include "cashout/CashOutHelper.h"
#include "cashout/RdmHelper.h"
#include "engine/World.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "rdm/RdmApi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Quorvin;
using H = CashOutHelper;

// Runs the game headless on a fresh data folder, puts the 24-hour cash-out into a chosen state by
// writing the secure store, and saves what the screen then shows. SetUp steps the engine until the
// reward server has opened cash-out and the main scene is active; the tests then build the card or
// open the popups on that engine. Drawing stays off except for the single step taken by the
// picture helper, so the waits between pictures cost no rendering. Each picture is taken after
// enough steps for the opening to play, and the popups are closed before the next case. The static
// switches of the cash-out outlive the engine, which is why TearDown puts them back.
class CashOut24hScreens : public ::testing::Test {
protected:
    testing_support::TempDir data{"cash24-screens"};
    std::unique_ptr<GameApp> app;

    void SetUp() override {
        CommandLine line = game_app_testing::HeadlessLine(data.Path(), 5);
        // Only the frames shot are drawn.
        line.noDraw = true;
        app = std::make_unique<GameApp>(line);
        // Gives the start at most 900 steps and stops as soon as both conditions hold: the
        // server's answer and the scene load may finish in either order.
        for (int i = 0; i < 900 && !(RdmHelper::isRdmEnabled && Engine().scenes().activeScene() == "Game");
             ++i)
            Frames(1);
        ASSERT_TRUE(RdmHelper::isRdmEnabled) << "the embedded reward server opens cash-out";
        // Keeps the Amazon redeem window from opening by itself, which it does shortly after the
        // main screen starts, over the screens being shot.
        Redeem24hAMMeta::autoShow24hAM = false;
        Frames(60);
    }
    void TearDown() override {
        // The engine goes first, while the data folder still exists; the two statics are then set
        // for the next test in the same process.
        app.reset();
        RdmHelper::isRdmEnabled = false;
        Redeem24hAMMeta::autoShow24hAM = true;
    }
    engine::Engine& Engine() { return app->engine(); }
    engine::PrefStore& secure() { return Engine().securePrefs(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Engine().StepFixed();
    }
    // Advances the game by one step of its own, since a frame has to be drawn before it can be
    // saved; animations move on by that step too.
    void Shot(const std::string& file) {
        auto& graphics = Engine().Service<engine::Graphics>();
        graphics.drawEveryFrame = true;
        Engine().StepFixed();
        game_app_testing::ReviewShot(Engine(), std::filesystem::path("cash24") / file);
        graphics.drawEveryFrame = false;
    }
    static const char* Name(Currency c) { return c == Currency::PayPal ? "paypal" : "amazon"; }
    void Credit(Currency currency, double dollars) {
        RdmNS::CanShowResult r;
        r.currency = currency == Currency::PayPal ? "PayPal" : "Amazon";
        r.canShow = true;
        r.value = dollars;
        ASSERT_TRUE(CashLedger::credit(r, "Review"));
        UIDirectorCashPP::refreshAll();
        UIDirectorCashAM::refreshAll();
    }
    // Depth first with the root included; returns the first object that carries the card, or null
    // when the tree holds none.
    static engine::GameObject* FindCard(engine::GameObject& root) {
        if (root.GetComponent<ItemCashOut24h>()) return &root;
        for (engine::Transform* child : root.transform().children())
            if (engine::GameObject* found = FindCard(child->gameObject())) return found;
        return nullptr;
    }
    // The cache also keeps popups that are already hidden, so inactive entries are skipped. The 45
    // steps let the closing play out before the next window opens.
    void CloseAll() {
        CanvasGlobal* global = CanvasGlobal::instance();
        for (auto& [id, object] : global->GOCache)
            if (object && object->activeInHierarchy())
                if (Popup* popup = object->GetComponent<Popup>()) popup->Close();
        Frames(45);
    }
};

// The card as the cash-out list shows it, on a dimmed screen of its own, in each of its states.
TEST_F(CashOut24hScreens, TheCardInEachStateForBothCurrencies) {
    // Raises the counter so that the baselines below stay above zero: from 0 it reaches 60, and
    // the largest case, 25 videos, gives 60 - 25 = 35.
    for (int i = 0; i < 60; ++i)
        RdmNS::RdmApi::IncShowAdNumber();
    const int counter = RdmNS::RdmApi::GetShowAdNumber();
    // The video counts stay under what moves a phase on (7 of 100, 25 of 80, 6 of 10), so the card
    // is still in the named state when it is shot.
    const struct {
        const char* file;
        Rdm24hStatus status;
        int videos;
    } states[] = {{"card-pending", Rdm24hStatus::Pending, 7},
                  {"card-processing", Rdm24hStatus::Processing, 25},
                  {"card-login", Rdm24hStatus::Login, 6},
                  {"card-successful", Rdm24hStatus::Successful, 0}};
    for (const Currency currency : {Currency::PayPal, Currency::Amazon})
        for (const auto& s : states) {
            SCOPED_TRACE(s.file);
            H::setRdm24hStatus(secure(), currency, s.status);
            H::setAmountCashOut24h(secure(), currency, currency == Currency::PayPal ? 1250.75 : 25);
            // The dates and baselines of all the phases are written for each case, whatever its
            // state, so nothing left by the case before can decide what the card shows.
            H::setDateStartPending24h(secure(), currency);
            H::setDateStartProcessing24h(secure(), currency);
            H::setDateStartSuccessful24h(secure(), currency);
            // The card shows the counter less the baseline: with the counter at 60, Processing
            // stores 35 and reads 25 watched.
            H::setWatchedAdsOnStart24hPending(secure(), currency, counter - s.videos);
            H::setWatchedAdsOnStart24hProcessing(secure(), currency, counter - s.videos);
            H::setWatchedAdsOnStartStatusLogin24h(secure(), currency, counter - s.videos);
            H::setLastDateLoggedInStatusLogin24h(secure(), currency);
            // Two days of the five needed, so the login phase does not complete.
            H::setDayCountLoggedInStatusLogin24h(secure(), currency, 2);
            engine::ui::Canvas& canvas = engine::ui::CreateCanvas(Engine().world(), "CardReview", 900);
            engine::ui::RectTransform& shade =
                engine::ui::CreateElement(Engine().world(), "Shade", canvas.rectTransform());
            shade.Stretch();
            shade.gameObject().AddComponent<engine::ui::Image>().SetColor({0.04f, 0.02f, 0.11f, 0.85f});
            ItemCashOut24h* card = ItemCashOut24h::Create(Engine().world(), canvas.transform());
            ASSERT_NE(card, nullptr);
            ASSERT_TRUE(card->setData(currency));
            // Filling the card may move the stored phase on; this makes sure the picture shows the
            // state its file name tells.
            EXPECT_EQ(card->shown(), s.status);
            Frames(30); // the step under way halfway through its blink
            Shot(std::string(s.file) + "-" + Name(currency) + ".png");
            Engine().world().Destroy(canvas.gameObject());
            Frames(1);
            // The same card at the top of the currency's cash-out list.
            if (s.status == Rdm24hStatus::Processing) {
                PopupCashOut* list = openCashOutList(currency);
                ASSERT_NE(list, nullptr);
                Frames(40);
                // Looks for the card in the list itself, since a list without it would still open
                // and be shot.
                EXPECT_NE(FindCard(list->gameObject()), nullptr);
                Shot(std::string("list-with-card-") + Name(currency) + ".png");
                CloseAll();
            }
        }
}

// The redeem window without and with an account, the cash-out popup, the account popup with an
// account typed, for both currencies; and the one-time tutorial after the Amazon introduction.
TEST_F(CashOut24hScreens, ThePopupsForBothCurrencies) {
    for (const Currency currency : {Currency::PayPal, Currency::Amazon}) {
        SCOPED_TRACE(Name(currency));
        const std::string name = Name(currency);
        // Small balances, because a window with an account and enough money hands over to the
        // cash-out popup instead of staying to be shot.
        Credit(currency, currency == Currency::PayPal ? 3.4 : 12.05);
        H::setRdm24hStatus(secure(), currency, Rdm24hStatus::Redeem);
        H::setDateStart24hRedeem(secure(), currency);
        PopupRedeem24h* window = CanvasGlobal::showPopupRedeem24h(currency);
        ASSERT_NE(window, nullptr);
        Frames(70);
        EXPECT_FALSE(window->textEmail->gameObject().activeSelf());
        Shot("redeem-window-" + name + ".png");
        window->onClickButtonFillAccount();
        Frames(40);
        // Asks whether the popup is shown before reading the cache, as at() throws for a name that
        // is not there.
        PopupInputEmail24h* account = CanvasGlobal::instance()->isAlreadyShown<PopupInputEmail24h>()
                                          ? CanvasGlobal::instance()
                                                ->GOCache.at("PopupInputEmail24h")
                                                ->GetComponent<PopupInputEmail24h>()
                                          : nullptr;
        ASSERT_NE(account, nullptr);
        // Typed for the picture and not confirmed; the account is stored directly below, after the
        // popups have closed.
        account->inputEmail->SetText("player.one@mail.com");
        Shot("account-" + name + ".png");
        CloseAll();
        H::setAccountEmailFor24hRedeem(secure(), currency, "player.one@mail.com");
        // Opened again because a popup reads the stores when it opens; the account text appears
        // with this opening.
        window = CanvasGlobal::showPopupRedeem24h(currency);
        ASSERT_NE(window, nullptr);
        Frames(70);
        EXPECT_TRUE(window->textEmail->gameObject().activeSelf());
        Shot("redeem-window-account-" + name + ".png");
        CloseAll();
        Popup24hCashOut* cashOut = CanvasGlobal::showPopupCashOut24h(currency);
        ASSERT_NE(cashOut, nullptr);
        Frames(40);
        Shot("cash-out-" + name + ".png");
        CloseAll();
    }
    // The tutorial's kind has to be registered before a tutorial is loaded. The load succeeds here
    // because the fresh data folder has no mark of it having been shown.
    TutorialCard::registerKind();
    ASSERT_TRUE(CanvasGlobal::loadOneTimeTutorial(Redeem24hAMMeta::KEY_TUT_OPEN_24H_AM,
                                                  Redeem24hAMMeta::TUTORIAL_OPEN_24H_AM, 0, nullptr, {}, {}));
    Frames(20);
    Shot("tutorial-open-24h-am.png");
}

} // namespace
