// The flying gift over the real ad manager (a scripted ad SDK behind it), the rewarded-video
// gateway, the reward service and the stores: when one flies, how it crosses and goes, and what a
// press pays.
#include "GiftTestKit.h"

#include "ads/AdManager.h"
#include "app/gifts/FlyingGift.h"
#include "app/gifts/FlyingGiftMeta.h"
#include "app/sound/SoundManager.h"
#include "platform/ScriptedSimpleSDK.h"
#include "platform/SimpleSDK.h"
#include "support/ParamName.h"

#include <memory>

namespace {

using namespace gift_testing;
using namespace Quorvin;

class FlyingGifts : public GiftWorld {
protected:
    // Shared with the installed SDK, so a test can script outcomes and read the shown ads through
    // this pointer.
    std::shared_ptr<ScriptedSimpleSDK> ads = std::make_shared<ScriptedSimpleSDK>();
    FlyingGiftMeta* meta = nullptr;

    FlyingGifts() {
        // Installed before the ad manager is first asked for, so the manager meets the scripted
        // SDK from the start. The run afterwards goes just past the manager's set-up delay, or no
        // video would be ready.
        SimpleSDK::Install(ads);
        SoundManager::Create(engine->world());
        AdManager::instance(*engine);
        engine->RunFor(AdManager::kSetUpDelay + 0.05);
    }
    ~FlyingGifts() override {
        // This destructor runs before the base ones, so the world is gone before the scripted SDK
        // is taken away. The base class resets the engine again, which does nothing on an empty
        // pointer.
        engine.reset();
        SimpleSDK::Install(nullptr);
    }

    void StartMeta() {
        meta = &engine->world().CreateObject("FlyingGifts").AddComponent<FlyingGiftMeta>();
        // Gives the component its first frame, so the times in the tests count from one frame
        // after its creation.
        Frames(1);
    }
    // Looks the gift up anew on each call, since it is destroyed when it leaves or is pressed. A
    // pointer kept from before that must not be used.
    FlyingGift* Gift() {
        engine::Transform* found = levelCanvas->transform().Find("FlyingGift");
        return found ? found->gameObject().GetComponent<FlyingGift>() : nullptr;
    }
    // Runs past the time the manager allows for a late reward, so the outcome is final, paid or
    // not, when this returns.
    void FinishVideo() {
        ads->FinishShownAd();
        engine->RunFor(AdManager::kLateRewardGrace + 0.1);
    }
};

TEST_F(FlyingGifts, OneCrossesTheScreenEveryThirtySecondsAndEachGoesAfterTwenty) {
    StartMeta();
    Seconds(29.9);
    EXPECT_EQ(Gift(), nullptr);
    Seconds(0.2);
    FlyingGift* gift = Gift();
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->gameObject().activeInHierarchy());
    Frames(1);
    const float startX = gift->transform().localPosition().x;
    EXPECT_NEAR(startX, FlyingGift::START_POS_X, 30) << "a tenth of a second in from the right, off screen";
    // The gift is now about nine of its twenty seconds old, so it should be a little short of half
    // way.
    Seconds(9);
    const float midX = gift->transform().localPosition().x;
    EXPECT_LT(midX, startX - 1000) << "it crosses to the left";
    EXPECT_GT(midX, -600);
    Seconds(10.8); // 19.9 s old
    EXPECT_NE(Gift(), nullptr);
    Seconds(0.2);
    EXPECT_EQ(Gift(), nullptr) << "gone at 20 s";
    Seconds(10);
    EXPECT_NE(Gift(), nullptr) << "the next one, 60 s after the start";
}

// Each case breaks one of the three conditions and keeps the other two, so a failing case names
// the condition that was ignored.
struct NoGiftCase {
    const char* name;
    bool cashOut;
    bool videoReady;
    bool templateSet;
};

class NoFlyingGift : public FlyingGifts, public ::testing::WithParamInterface<NoGiftCase> {};

TEST_P(NoFlyingGift, FliesWithoutCashOutAVideoReadyOrATemplate) {
    const NoGiftCase& c = GetParam();
    RdmHelper::isRdmEnabled = c.cashOut;
    ads->rewardReady = c.videoReady;
    // StartMeta isn't used here because it steps a frame, and the template has to be cleared
    // before the component's first one.
    meta = &engine->world().CreateObject("FlyingGifts").AddComponent<FlyingGiftMeta>();
    if (!c.templateSet) meta->flyingGiftTemplate.clear();
    // Long enough for three chances, at 30, 60 and 90 seconds.
    Seconds(95);
    EXPECT_EQ(Gift(), nullptr);
    EXPECT_TRUE(ads->shownRewards.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, NoFlyingGift,
                         ::testing::Values(NoGiftCase{"CashOutOff", false, true, true},
                                           NoGiftCase{"NoVideoReady", true, false, true},
                                           NoGiftCase{"NoTemplate", true, true, false}),
                         testing_support::ByName{});

TEST_F(FlyingGifts, APressTakesItAwayAndAWatchedVideoPaysThePayPalEventOnce) {
    StartMeta();
    Seconds(30.1);
    FlyingGift* gift = Gift();
    ASSERT_NE(gift, nullptr);
    ASSERT_TRUE(Click(gift->gameObject(), "ButtonFlyingGift"));
    // The second press still finds its button because no frame has passed since the first. The
    // gift is gone only after the next one.
    ASSERT_TRUE(Click(gift->gameObject(), "ButtonFlyingGift")) << "a double tap, the same frame";
    Frames(1);
    EXPECT_EQ(Gift(), nullptr) << "gone at the press";
    Frames(2);
    ASSERT_EQ(ads->shownRewards.size(), 1u) << "one video for the double tap";
    EXPECT_DOUBLE_EQ(PayPal(), 0) << "nothing before the video ends";
    FinishVideo();
    ASSERT_TRUE(Card());
    // The gift's event is a direct one with a fixed 0.07, so the balance and the journal's 7 cents
    // must agree.
    EXPECT_NEAR(PayPal(), 0.07, 1e-9);
    EXPECT_EQ(JournalCents("PayPal"), 7);
}

TEST_F(FlyingGifts, AVideoClosedEarlyPaysNothing) {
    // Set before the press, so the outcome is in place when the video is shown.
    ads->rewardOutcome = ScriptedSimpleSDK::Outcome::ClosedEarly;
    StartMeta();
    Seconds(30.1);
    ASSERT_NE(Gift(), nullptr);
    ASSERT_TRUE(Click(Gift()->gameObject(), "ButtonFlyingGift"));
    Frames(3);
    ASSERT_EQ(ads->shownRewards.size(), 1u);
    FinishVideo();
    // Leaves time for a payment that comes late, so the zeros below mean that none was made.
    Seconds(2);
    EXPECT_FALSE(Card());
    EXPECT_DOUBLE_EQ(PayPal(), 0);
    EXPECT_EQ(JournalCents("PayPal"), 0);
}

} // namespace
