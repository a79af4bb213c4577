// The lucky wheel's screen in the running game, opened from its button on the level screen, with
// the review pictures build/screenshots/retention/wheel-{before,during,after}.png.

#include "RewardScreensGameKit.h"

#include "app/retention/PopupSpinWheel.h"
#include "app/retention/SpinWheel.h"
#include "app/retention/SpinWheelAssistant.h"
#include "app/retention/SpinWheelDot.h"
#include "app/retention/SpinWhellItem.h"
#include "app/sound/SoundManager.h"
#include "core/base/Advertising.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/CurrentUser.h"
#include "meta/TrueTime.h"
#include "support/ChronyServer.h"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <thread>

namespace {

using namespace Quorvin;

// Opens the wheel popup the way a player does, by tapping named buttons and letting counted frames
// pass, then compares the popup's texts and the wheel's public state with the spins and prizes
// held by CurrentUser. Every test goes through OpenFromTheLevelScreen, and those that depend on
// the number of spins held set the inventory before opening. Taps take effect over frames, so a
// check comes after enough frames for the step it looks at. WheelOnTheClock adds a known time and
// an advert provider to the same helpers.
class WheelScreen : public reward_screens::RewardScreensGame {
protected:
    // Returns null when the button row is missing or the popup is not in GOCache after 40 frames,
    // so a caller has to assert on the result before using it. The row is checked with EXPECT
    // because GoogleTest's ASSERT macros only work in functions that return void.
    PopupSpinWheel* OpenFromTheLevelScreen() {
        engine::GameObject* row = Named("RewardEntries");
        EXPECT_NE(row, nullptr);
        if (!row) return nullptr;
        TapOn(*row, "ButtonWheel");
        Frames(40);
        CanvasGlobal* global = CanvasGlobal::instance();
        auto it = global->GOCache.find("PopupSpinWheel");
        return it == global->GOCache.end() || !it->second ? nullptr
                                                          : it->second->GetComponent<PopupSpinWheel>();
    }
    int Spins() { return CurrentUser::main()->Get(ItemID::spin); }
    // Frames until the wheel stops, at most a minute of them.
    void SpinToTheEnd(SpinWheel& wheel) {
        // Running out of frames is not reported here; the loop just ends, and the caller checks
        // spinnig to tell a stopped wheel from one still turning.
        for (int i = 0; i < 3600 && wheel.spinnig; ++i)
            Frames(1);
    }
};

TEST_F(WheelScreen, ShowsItsPrizesSpinsOnceForADoubleTapAndLandsOnThePaidPrize) {
    // Two spins, so a second tap that was wrongly accepted would show as 0 left instead of being
    // refused for want of a spin.
    CurrentUser::main()->inventory[ItemID::spin] = 2;
    PopupSpinWheel* popup = OpenFromTheLevelScreen();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->wheel && popup->prizes);
    SpinWheel& wheel = *popup->wheel;
    const auto& prizes = popup->prizes->rewards;
    // Both sizes are asserted because the loop below uses the wheel's item keys as indexes into
    // the prize list.
    ASSERT_EQ(prizes.size(), 12u);
    ASSERT_EQ(wheel.items.size(), 12u);
    for (const auto& [index, view] : wheel.items) {
        ASSERT_TRUE(view);
        EXPECT_EQ(view->gameObject().name(), "Item#" + std::to_string(index));
        // Twelve items share the circle, 30 degrees each: item 4 sits at 120.
        EXPECT_FLOAT_EQ(view->transform().localRotation(), 30.0f * index);
        EXPECT_EQ(view->counter->text(), std::to_string(prizes[static_cast<size_t>(index)].count));
        EXPECT_EQ(view->background->color(),
                  view->BackgroundFor(prizes[static_cast<size_t>(index)].type, index));
    }
    ASSERT_TRUE(popup->lamps);
    EXPECT_EQ(popup->lamps->lamps.size(), 18u);
    EXPECT_FALSE(wheel.rewardedSpinButton->activeSelf()) << "no advert provider in this game";
    EXPECT_EQ(game_app_testing::TextOf(popup->gameObject(), "TextSpins"), "2");
    EXPECT_EQ(game_app_testing::TextOf(popup->gameObject(), "DailySpinTimer"), "Free spin in ...")
        << "the trusted clock is not known in this run";
    Shot("wheel-before.png");

    std::vector<std::string> sounds;
    // Listening starts before the first tap, since the check on sounds.front() needs the very
    // first sound of the spin.
    wheel.sound.AddListener(popup->LifeOf(), [&](const std::string& s) { sounds.push_back(s); });
    TapOn(popup->gameObject(), "ButtonSpin");
    TapOn(popup->gameObject(), "ButtonSpin");
    Frames(80);
    ASSERT_TRUE(wheel.spinnig);
    ASSERT_TRUE(wheel.prizeIndex);
    // The prize is already chosen while the wheel turns. The index is kept here to compare with
    // where the wheel stops.
    const int index = *wheel.prizeIndex;
    EXPECT_EQ(Spins(), 1) << "the second tap during the spin took nothing";
    Shot("wheel-during.png");

    SpinToTheEnd(wheel);
    ASSERT_FALSE(wheel.spinnig);
    // Item i sits at 30 * i on the wheel, so it is under the pointer when the wheel's angle plus
    // 30 * i is a whole turn, give or take half an item. For item 3 with the wheel at 260, 260 +
    // 90 + 360 = 710 leaves 350, which is 10 degrees off and passes. The added 360 lifts a small
    // negative sum above zero, because fmod keeps the sign of its first argument.
    const float offBy = std::fmod(wheel.Angle() + 30.0f * index + 360.0f, 360.0f);
    EXPECT_TRUE(offBy <= 15.0f || offBy >= 345.0f) << "prize " << index << " under the pointer";
    EXPECT_EQ(sounds.front(), "ButtonSuccess");
    // One success sound for two taps: the second was not merely free, it was not taken as a press.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ButtonSuccess"), 1);
    EXPECT_GT(std::count(sounds.begin(), sounds.end(), "Tick"), 25) << "ticks through the spin";

    SpinWhellItem& won = *wheel.items.at(index);
    Frames(36); // the prize's pop, then its icons set off one every 0.1 s
    EXPECT_GE(won.launched(), 1);
    Shot("wheel-after.png");
    Frames(90);
    // By now the icons have all set off, so the count must be exact, where the check before the
    // picture only asked that they had begun.
    EXPECT_EQ(won.launched(), SpinWhellItem::FlyCount(prizes[static_cast<size_t>(index)].count));
}

TEST_F(WheelScreen, ClosedMidSpinTheWheelIsFreeThePrizeStaysAndTheNextSpinRuns) {
    CurrentUser::main()->inventory[ItemID::spin] = 2;
    PopupSpinWheel* popup = OpenFromTheLevelScreen();
    ASSERT_NE(popup, nullptr);
    SpinWheel& wheel = *popup->wheel;
    // The prize is not known before the spin, so the held amount of every item on the wheel is
    // noted. Items that appear in several places just write the same amount again.
    std::map<ItemID, int> before;
    for (const SpinWheelAssistant::Reward& r : popup->prizes->rewards)
        before[r.item] = CurrentUser::main()->Get(r.item);
    TapOn(popup->gameObject(), "ButtonSpin");
    Frames(60);
    ASSERT_TRUE(wheel.spinnig);
    // Copied while the wheel turns, so the checks after the close do not depend on prizeIndex
    // still being set.
    const SpinWheelAssistant::Reward prize =
        popup->prizes->rewards.at(static_cast<size_t>(*wheel.prizeIndex));
    TapOn(popup->gameObject(), "ButtonClose");
    Frames(60);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_FALSE(wheel.spinnig) << "the wheel is not left locked";
    // The amounts were noted before the spin was spent, so a prize of spins has to allow for it: 2
    // held, 1 spent and 3 won make 4. Other items are not touched by the spending.
    const int spent = prize.item == ItemID::spin ? 1 : 0;
    EXPECT_EQ(CurrentUser::main()->Get(prize.item), before[prize.item] - spent + prize.count) << "paid once";

    // Closing hides the popup without destroying it, which is why the wheel reference taken
    // earlier can still be used below.
    ASSERT_EQ(OpenFromTheLevelScreen(), popup) << "the same popup again";
    EXPECT_EQ(Spins(), prize.item == ItemID::spin ? 1 + prize.count : 1);
    TapOn(popup->gameObject(), "ButtonSpin");
    Frames(30);
    EXPECT_TRUE(wheel.spinnig) << "it takes the next spin";
}

TEST_F(WheelScreen, WithNoSpinHeldThePressFailsAndSaysSo) {
    CurrentUser::main()->inventory[ItemID::spin] = 0;
    PopupSpinWheel* popup = OpenFromTheLevelScreen();
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> sounds;
    popup->wheel->sound.AddListener(popup->LifeOf(), [&](const std::string& s) { sounds.push_back(s); });
    TapOn(popup->gameObject(), "ButtonSpin");
    Frames(10);
    // The whole list is compared, so a success sound or a tick beside the failure would fail the
    // test too.
    EXPECT_EQ(sounds, std::vector<std::string>{"ButtonFailed"});
    EXPECT_TRUE(popup->wheel->notEnoughSpins->activeSelf());
    EXPECT_FALSE(popup->wheel->spinnig);
    Frames(120);
    EXPECT_FALSE(popup->wheel->notEnoughSpins->activeSelf()) << "the notice goes after a moment";
}

TEST_F(WheelScreen, EveryWheelSoundHasAClipTheSoundManagerPlays) {
    PopupSpinWheel* popup = OpenFromTheLevelScreen();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(SoundManager::instance(), nullptr);
    auto& mixer = Engine().Service<engine::AudioMixer>();
    for (const char* name : {"ButtonSuccess", "ButtonFailed", "Tick"}) {
        auto it = popup->soundClips().find(name);
        ASSERT_NE(it, popup->soundClips().end()) << name;
        // The popup maps a sound's name to the clip's own name, and the mixer looks the clip up by
        // that.
        const auto clip = mixer.Clip(it->second);
        ASSERT_NE(clip, nullptr) << it->second;
        // Invoking the event directly plays each sound without a spin, through whatever listens on
        // the popup.
        popup->wheel->sound.Invoke(name);
        bool played = false;
        // An effect may land on any of the sources, so all are searched. The test asks which clip
        // a source holds, not whether it still plays, so a short clip that has already ended
        // counts.
        for (const auto& source : SoundManager::instance()->soundSources)
            played = played || (source && source->clip() == clip);
        EXPECT_TRUE(played) << name;
    }
}

// An advert provider that has a rewarded advert ready and finishes each show when the test says.
class ReadyAdvert : public Tessal::GameCore::IAdIntegration {
public:
    // The callbacks are kept, not called, so a test can end a show late or report its end more
    // than once.
    std::vector<std::function<void(bool)>> shows;
    std::string GetName() const override { return "test"; }
    bool IsReady(Tessal::GameCore::AdType type) const override {
        return type == Tessal::GameCore::AdType::Rewarded;
    }
    void Show(Tessal::GameCore::AdType, std::function<void(bool)> done) override {
        shows.push_back(std::move(done));
    }
};

// The wheel on the trusted clock (chrony on loopback) with an advert provider plugged in.
class WheelOnTheClock : public WheelScreen {
protected:
    testing_support::ChronyServer chrony;
    std::shared_ptr<ReadyAdvert> advert = std::make_shared<ReadyAdvert>();
    void SetUp() override {
        if (!chrony.running()) GTEST_SKIP() << chrony.problem();
        // The server is named before the base SetUp, so the game has it from its start.
        ntpServers = {chrony.address()};
        WheelScreen::SetUp();
        // The answer comes from a worker thread: frames go on until it is in.
        for (int i = 0; i < 500 && !TrueTime::IsKnown(); ++i) {
            // The frames let the game go on while the sleep gives the worker real time. The limit
            // is 500 rounds of 10 ms, at least five seconds, after which the assertion below
            // fails.
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(TrueTime::IsKnown());
        Tessal::GameCore::Advertising::AddIntegration(advert);
    }
    // The provider is registered outside the fixture, so it is taken out here, or the next test
    // would find an advert on offer.
    void TearDown() override {
        Tessal::GameCore::Advertising::RemoveIntegrations();
        WheelScreen::TearDown();
    }
};

TEST_F(WheelOnTheClock, TimersTickAndTheAdvertSpinPaysOnceThenWaitsItsFourHours) {
    PopupSpinWheel* popup = OpenFromTheLevelScreen();
    ASSERT_NE(popup, nullptr);
    const std::regex countdown(R"(Free spin in \d\d:\d\d:\d\d)");
    const std::string first = game_app_testing::TextOf(popup->gameObject(), "DailySpinTimer");
    EXPECT_TRUE(std::regex_match(first, countdown)) << first;
    // Real time has to pass, as the countdown follows the clock and not the frames. A little over
    // a second changes the seconds shown, and the frames after it let the label refresh.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    Frames(70);
    const std::string later = game_app_testing::TextOf(popup->gameObject(), "DailySpinTimer");
    EXPECT_TRUE(std::regex_match(later, countdown)) << later;
    EXPECT_NE(later, first) << "it counts down";

    ASSERT_TRUE(popup->wheel->rewardedSpinButton->activeSelf()) << "an advert can be had";
    EXPECT_FALSE(popup->rewardedSpinTimer->activeSelf());
    Shot("wheel-rewarded-ready.png");
    const int spins = Spins();
    TapOn(popup->gameObject(), "ButtonRewardedSpin");
    TapOn(popup->gameObject(), "ButtonRewardedSpin");
    // One show or two are both accepted for the double tap; what matters is that all their reports
    // together pay a single spin.
    ASSERT_FALSE(advert->shows.empty());
    for (auto& done : advert->shows) // the advert ends, and a late second report too
        done(true);
    Frames(70);
    EXPECT_EQ(Spins(), spins + 1) << "one advert spin for a double tap";
    EXPECT_FALSE(popup->wheel->rewardedSpinButton->activeSelf()) << "used up";
    ASSERT_TRUE(popup->rewardedSpinTimer->activeSelf());
    const std::string wait = game_app_testing::TextOf(popup->gameObject(), "RewardedSpinTimer");
    // A four hour wait reads 04:00:00 at first and 03:59:59 a second later, so both hours are
    // allowed.
    EXPECT_TRUE(std::regex_match(wait, std::regex(R"(Next video spin in 0[34]:\d\d:\d\d)"))) << wait;

    TapOn(popup->gameObject(), "ButtonSpin");
    Frames(60);
    EXPECT_TRUE(popup->wheel->spinnig) << "the advert's spin turns the wheel";
    Shot("wheel-rewarded-spin.png");
}

} // namespace
