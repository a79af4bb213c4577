/*
 * Puts the level screen's canvas together: first what must exist in any case, then the frame from
 * its layout, with the counters, balances, booster panel and lives attached to named elements.
 * Each counter is added first, then handed its text and icon references, then told to redraw,
 * since it cannot draw into a text it does not yet hold. A LayoutError on the way takes down the
 * frame alone, and Create returns null.
 */
#include "app/level/LevelScreenFrame.h"

#include "app/cash/UIDirectorCash.h"
#include "app/cash/UIDirectorCoin.h"
#include "app/level/BoosterPanelMeta.h"
#include "app/level/CointMeta.h"
#include "app/level/LivesMeta.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/CanvasLocal.h"
#include "app/popups/LayoutBinding.h"
#include "app/retention/MissionEventListener.h"
#include "app/sound/SoundVolumeDispatcher.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Text.h"

namespace Quorvin {

namespace {

// The coins that fly in and the two cash balances of the top bar; cash icons set off from the
// middle of the screen.
void AttachCounters(LayoutBinding& layout, engine::GameObject& canvas) {
    engine::GameObject& coins = layout.require("CoinCounterPlace");
    // Shares its object and the TextCoins text with the CointMeta that Create adds just before.
    UIDirectorCoin& coinFx = coins.AddComponent<UIDirectorCoin>();
    coinFx.iconCoin = layout.require("CoinIcon").Self();
    coinFx.textValueUI = layout.require<engine::ui::Text>("TextCoins").Self<engine::ui::Text>();
    coinFx.refresh();

    // Generic because the two cash counters are different types with the same fields. refresh()
    // comes last, once the text and icon are in place.
    auto bind = [&](auto& counter, const char* iconName, const char* sprite, const char* textName) {
        counter.icon = layout.require(iconName).Self();
        counter.flyingIcon = FxIconTemplate{sprite, {84, 84}};
        counter.textValueUI = layout.require<engine::ui::Text>(textName).Self<engine::ui::Text>();
        counter.canvasTransform = canvas.Self();
        counter.refresh();
    };
    UIDirectorCashPP& payPal = layout.require("PayPalBalancePlace").AddComponent<UIDirectorCashPP>();
    bind(payPal, "PayPalIcon", "cash_paypal", "TextPayPal");
    UIDirectorCashAM& amazon = layout.require("AmazonBalancePlace").AddComponent<UIDirectorCashAM>();
    bind(amazon, "AmazonIcon", "cash_giftcard", "TextAmazon");
    // The actions hold Refs and test them at the click, so a counter that has gone makes the
    // button do nothing.
    engine::Ref<UIDirectorCashPP> payPalRef = payPal.Self<UIDirectorCashPP>();
    engine::Ref<UIDirectorCashAM> amazonRef = amazon.Self<UIDirectorCashAM>();
    layout.action("cashOutPP", [payPalRef] {
        if (payPalRef) payPalRef->onClickButtonCashOutPP();
    });
    layout.action("cashOutAM", [amazonRef] {
        if (amazonRef) amazonRef->onClickButtonCashOutAM();
    });
}

} // namespace

LevelScreenFrame* LevelScreenFrame::Create(engine::World& world) {
    // The canvas and the components on it are made outside the try, so they stay when the frame's
    // layout fails.
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(world, "LevelScreenCanvas", kSortOrder);
    canvas.gameObject().AddComponent<CanvasLocal>().canvas = canvas.Self<engine::ui::Canvas>();
    // The level screen's music starts with the screen, frame or not.
    canvas.gameObject().AddComponent<BgmMeta>();
    // The mission's chip tasks count on the level screen, frame or not.
    canvas.gameObject().AddComponent<MissionEventListener>();
    try {
        engine::ui::LayoutDocument doc = LoadLayout(world.engine(), kLayout);
        engine::ui::BuiltLayout built = engine::ui::BuildLayout(world, doc, &canvas.transform());
        LayoutBinding layout(doc, built);
        built.root->SetName("LevelScreenFrame");
        LevelScreenFrame& frame = built.root->AddComponent<LevelScreenFrame>();
        frame.topBar = layout.require("TopBar").Self();
        frame.bottomBar = layout.require("BottomBar").Self();
        engine::GameObject& coins = layout.require("CoinCounterPlace");
        frame.coinCounterPlace = coins.Self();
        // It draws when enabled, before it has its text: draw again once it has.
        CointMeta& coinMeta = coins.AddComponent<CointMeta>();
        coinMeta.textCoin = layout.require<engine::ui::Text>("TextCoins").Self<engine::ui::Text>();
        coinMeta.redraw();
        AttachCounters(layout, canvas.gameObject());
        frame.payPalBalancePlace = layout.require("PayPalBalancePlace").Self();
        frame.amazonBalancePlace = layout.require("AmazonBalancePlace").Self();
        frame.panelsPlace = layout.require("PanelsPlace").Self();
        // The panel handles its own layout failure: a null here leaves boosterPanel empty and the
        // frame still stands.
        if (BoosterPanelMeta* boosters = BoosterPanelMeta::Create(world, *frame.panelsPlace))
            frame.boosterPanel = boosters->Self<BoosterPanelMeta>();
        engine::GameObject& lives = layout.require("LivesPlace");
        frame.livesPlace = lives.Self();
        // LivesMeta draws on being enabled, like the coin counter, so it is redrawn once both
        // texts are set.
        LivesMeta& livesMeta = lives.AddComponent<LivesMeta>();
        livesMeta.textCount = layout.require<engine::ui::Text>("TextLives").Self<engine::ui::Text>();
        livesMeta.textTimer = layout.require<engine::ui::Text>("TextLifeTimer").Self<engine::ui::Text>();
        livesMeta.redraw();
        layout.action("settings", [&frame] { frame.onSettings(); });
        layout.finish();
        return &frame;
    } catch (const engine::ui::LayoutError& e) {
        engine::Log::Error("level screen: {}; the level plays without its frame", e.what());
        // Clears what was built before the throw, which already hangs under the canvas. The canvas
        // itself is kept, and with it CanvasLocal, the music and the mission listener.
        for (engine::Transform* child : canvas.transform().children())
            world.Destroy(child->gameObject());
        return nullptr;
    }
}

void LevelScreenFrame::onSettings() {
    CanvasGlobal::showPopupSetting();
}

} // namespace Quorvin
