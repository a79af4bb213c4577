// The settings popup and the menu: their toggles reach the stored settings, the sound manager and
// the kit's volumes at once; their links leave the game only as web or mail addresses.

#include "PopupTestKit.h"

#include "app/GameSetting.h"
#include "app/popups/ItemNode.h"
#include "app/popups/PopupMenu.h"
#include "app/popups/PopupSetting.h"
#include "app/sound/SoundManager.h"
#include "app/sound/SoundVolumeDispatcher.h"
#include "core/events/GameEvents.h"
#include "core/presentation/AudioAssistant.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "meta/IAPHelper.h"
#include "platform/Links.h"

#include <gmock/gmock.h>

using namespace popup_testing;
using namespace Quorvin;
namespace GameCore = Tessal::GameCore;

namespace {

// Counts the settings' announcements of a new effect volume.
class VolumeEvents : public GameCore::EventListener<GameCore::UpdateSoundFxVolumeEvent> {
public:
    int heard = 0;
    // Subscribing happens on construction, so the count starts there. Both tests that use it open
    // their popup first, which keeps anything announced during opening out of the count.
    VolumeEvents() { GameCore::EventManager::AddListener<GameCore::UpdateSoundFxVolumeEvent>(this); }
    void OnEvent(GameCore::UpdateSoundFxVolumeEvent) override { ++heard; }
};

// Adds the audio side to the popup world: the game's own sound manager, the kit's audio assistant
// and the loaded settings. The base constructor has already made the engine and the canvas, which
// this constructor relies on.
class SettingsScreens : public PopupWorld {
protected:
    SoundManager* sound = nullptr;
    GameCore::AudioAssistant* kitAudio = nullptr;
    std::vector<std::string> opened;

    SettingsScreens() {
        sound = &SoundManager::Create(engine->world());
        kitAudio = &engine->world().CreateObject("Audio").AddComponent<GameCore::AudioAssistant>();
        GameSetting::init(engine->prefs(), engine->random());
        // Takes the place of the real opener, so a pressed link is written down in order and
        // nothing is launched. It reports success and holds this fixture, so it must be removed
        // before the fixture goes.
        Links::install([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // Runs before the base destructor resets the engine, so the preferences can still be written.
    // The settings and the no-ads flag are static and outlive the test; putting them back to on
    // and unowned keeps one test from changing the next one's start.
    ~SettingsScreens() override {
        Links::install(nullptr);
        GameSetting::setSoundFxVolume(engine->prefs(), 1);
        GameSetting::setMusicVolume(engine->prefs(), 1);
        GameSetting::setVibration(engine->prefs(), true);
        IAPHelper::isPurchasedNoAds = false;
    }
    // True needs both halves to agree: the positive look active and the negative one inactive.
    // Both active or both inactive gives false.
    static bool Positive(const engine::Ref<ItemNode>& node) {
        return node->positive->activeSelf() && !node->negative->activeSelf();
    }
};

TEST_F(SettingsScreens, TheTogglesFlipTheStoredSettingsAndEveryVolumeAtOnce) {
    PopupSetting* popup = CanvasGlobal::showPopupSetting();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Positive(popup->nodeMusic));
    EXPECT_TRUE(Positive(popup->nodeSound));
    EXPECT_TRUE(Positive(popup->nodeVibration));
    sound->playMusic(sound->bgm, true);
    VolumeEvents events;
    // A source outside the sound manager, with a dispatcher beside it, shows that the new effect
    // volume also reaches objects that the settings code does not know.
    auto& jingle = engine->world().CreateObject("Jingle").AddComponent<engine::AudioSource>();
    jingle.gameObject().AddComponent<SoundVolumeDispatcher>();

    ASSERT_TRUE(Click(popup->gameObject(), "NodeMusic"));
    EXPECT_EQ(GameSetting::music(), 0);
    // The fallback passed here is 1, so a key that was not written would read as 1 and fail. A
    // result of 0 proves that the press stored the value.
    EXPECT_EQ(engine->prefs().GetFloat("music", 1), 0);
    EXPECT_FALSE(Positive(popup->nodeMusic));
    EXPECT_EQ(sound->musicSource->volume(), 0);
    EXPECT_EQ(kitAudio->musicVolume(), 0);

    ASSERT_TRUE(Click(popup->gameObject(), "NodeSound"));
    EXPECT_EQ(GameSetting::soundFx(), 0);
    EXPECT_EQ(engine->prefs().GetFloat("sound_fx", 1), 0);
    EXPECT_FALSE(Positive(popup->nodeSound));
    // The music toggle was pressed before this with the listener already in place, so a count of 1
    // shows that a music change does not announce an effect volume.
    EXPECT_EQ(events.heard, 1);
    EXPECT_EQ(jingle.volume(), 0) << "objects with a sound-volume dispatcher go silent";
    for (const auto& source : sound->soundSources)
        EXPECT_EQ(source->volume(), 0);
    EXPECT_EQ(kitAudio->sfxVolume(), 0);
    EXPECT_EQ(kitAudio->sfx->volume(), 0);

    ASSERT_TRUE(Click(popup->gameObject(), "NodeVibration"));
    EXPECT_FALSE(GameSetting::isVibrationEnabled());
    EXPECT_EQ(engine->prefs().GetInt("vibration", 1), 0);

    // The second press of each toggle must bring back full volume. Of these two presses the effect
    // one announces itself, which takes the count from 1 to 2.
    ASSERT_TRUE(Click(popup->gameObject(), "NodeMusic"));
    ASSERT_TRUE(Click(popup->gameObject(), "NodeSound"));
    EXPECT_EQ(GameSetting::music(), 1);
    EXPECT_EQ(sound->musicSource->volume(), 1);
    EXPECT_EQ(GameSetting::soundFx(), 1);
    EXPECT_EQ(jingle.volume(), 1);
    EXPECT_EQ(events.heard, 2);
}

TEST_F(SettingsScreens, TheSupportCodeShowsAndTheLinksOpenTheirAddresses) {
    PopupSetting* popup = CanvasGlobal::showPopupSetting();
    const std::string code = std::to_string(GameSetting::supportUUID());
    EXPECT_EQ(popup->textSupportLabel->text(),
              "Support Code\n<size=28><color=#34418F>" + code + "</color></size>");
    // Four buttons are pressed but three addresses are expected below: ButtonRestore has to exist
    // and accept a click, yet it opens no link. ElementsAre checks the order and the number as
    // well as the text.
    for (const char* button : {"ButtonPrivacy", "ButtonOtherGames", "ButtonHelp", "ButtonRestore"})
        ASSERT_TRUE(Click(popup->gameObject(), button)) << button;
    EXPECT_THAT(opened, testing::ElementsAre(
                            "https://lotusgem.example/privacy", "https://lotusgem.example/games",
                            "mailto:support@lotusgem.example?subject=Need%20support%20in%20Lotus%20Gem"));
}

TEST_F(SettingsScreens, ReopenedItShowsSettingsChangedElsewhere) {
    PopupSetting* popup = CanvasGlobal::showPopupSetting();
    popup->Close();
    Frames(40);
    GameSetting::setMusicVolume(engine->prefs(), 0);
    // The same object comes back, so the popup is reused after closing. Its nodes therefore have
    // to be refreshed on opening, or the music node would still show the look it had before the
    // volume was set to 0.
    ASSERT_EQ(CanvasGlobal::showPopupSetting(), popup);
    EXPECT_FALSE(Positive(popup->nodeMusic));
}

struct LinkCase {
    const char* url;
    bool allowed;
};

TEST(Links, OnlyWebAndMailAddressesLeaveTheGame) {
    const LinkCase cases[] = {
        {"https://lotusgem.example/privacy", true},
        {"HTTP://lotusgem.example", true},
        {"mailto:support@lotusgem.example", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://a.example/ b", false},
        {"https://a.example/\nb", false},
        {"", false},
        {"xdg-open https://a", false},
        {"--help", false},
    };
    std::vector<std::string> opened;
    // The opener refers to the local list, so it is taken out again before this function returns.
    Links::install([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Links::isAllowed(c.url), c.allowed);
        // The result of open must match isAllowed, and the final count of 3 equals the number of
        // allowed rows, so a refused address does not reach the opener. The upper-case HTTP row
        // shows that the scheme is matched without regard to case.
        EXPECT_EQ(Links::open(c.url), c.allowed);
    }
    Links::install(nullptr);
    EXPECT_EQ(opened.size(), 3u);
}

TEST(Links, TheMailSubjectIsEscapedSoItCannotAddHeaders) {
    EXPECT_EQ(Links::escape("Need support in Lotus Gem"), "Need%20support%20in%20Lotus%20Gem");
    // Characters that carry meaning in a link are percent-coded by their byte value: '+' is 0x2B
    // and becomes %2B, and the line break becomes %0D%0A.
    EXPECT_EQ(Links::escape("a+b&cc=x@y\r\nBcc: z?"), "a%2Bb%26cc%3Dx%40y%0D%0ABcc%3A%20z%3F");
    // Escaping applies to the subject alone. The address keeps its '@', and the '?' and '=' around
    // the subject stay as separators.
    EXPECT_EQ(Links::mailLink("help@x.example", "Hi & bye"), "mailto:help@x.example?subject=Hi%20%26%20bye");
}

class Menu : public SettingsScreens {
protected:
    // Hides the base fixture's template of the same name and leaves the template id to the default
    // of openPopupInternal.
    PopupMenu* Open() { return global->openPopupInternal<PopupMenu>(); }
};

TEST_F(Menu, FadesInThenPopsItsButtonsInOneAfterAnother) {
    PopupMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(PopupMenu::instance(), menu);
    EXPECT_EQ(menu->canvasGroup->alpha(), 0);
    const auto& items = menu->panelMenu->animatedObjects;
    ASSERT_EQ(items.size(), 4u);
    Frames(9); // 0.15 s into the 0.3 s fade
    EXPECT_GT(menu->canvasGroup->alpha(), 0.2f);
    EXPECT_LT(menu->canvasGroup->alpha(), 1.0f);
    EXPECT_EQ(items[0]->transform().localScale().x, 0);
    Frames(13); // the fade is done and the first button is popping
    // 9 + 13 = 22 frames are about 0.37 s, just past the 0.3 s fade. The buttons stay at scale 0
    // during the fade and start in turn after it.
    EXPECT_EQ(menu->canvasGroup->alpha(), 1.0f);
    EXPECT_GT(items[0]->transform().localScale().x, 0);
    EXPECT_EQ(items[3]->transform().localScale().x, 0) << "the last one waits its turn";
    Frames(45);
    for (const auto& item : items)
        EXPECT_FLOAT_EQ(item->transform().localScale().x, 1.0f);
}

TEST_F(Menu, ThePanelsSlideAndTheNoAdsOfferGoesOnceBought) {
    PopupMenu* menu = Open();
    Frames(60);
    EXPECT_TRUE(menu->panelMenu->nodePurchaseNoAds->activeSelf());
    ASSERT_TRUE(Click(menu->gameObject(), "ButtonHighscore"));
    Frames(30);
    EXPECT_TRUE(menu->panelHighscore->activeSelf());
    EXPECT_FLOAT_EQ(menu->panelHighscore->transform().localPosition().x, 0);
    // The menu panel leaves to the left by 1080 units while the high-score panel comes to rest at
    // 0. Going back reverses this, and the high-score panel is inactive once it is out.
    EXPECT_FLOAT_EQ(menu->panelMenu->transform().localPosition().x, -1080);
    ASSERT_TRUE(Click(menu->gameObject(), "ButtonBack"));
    Frames(30);
    EXPECT_FLOAT_EQ(menu->panelMenu->transform().localPosition().x, 0);
    EXPECT_FALSE(menu->panelHighscore->activeSelf());

    // A purchase of another product must leave the offer standing, so the panel has to compare the
    // product id and not react to every success. The matching id hides the offer at once, with no
    // frame in between.
    GameCore::EventManager::TriggerEvent(GameCore::PurchaseSuccessEvent{"lotusgem.coins_100"});
    EXPECT_TRUE(menu->panelMenu->nodePurchaseNoAds->activeSelf());
    GameCore::EventManager::TriggerEvent(GameCore::PurchaseSuccessEvent{IAPHelper::PID_NO_ADS});
    EXPECT_FALSE(menu->panelMenu->nodePurchaseNoAds->activeSelf());
    menu->Close();
    Frames(30);
    IAPHelper::isPurchasedNoAds = true;
    ASSERT_EQ(Open(), menu);
    EXPECT_FALSE(menu->panelMenu->nodePurchaseNoAds->activeSelf()) << "an owned product is not offered";
}

TEST_F(Menu, ItsTogglesLeaveTheKitsVolumesAloneAndItFadesOutWhenClosed) {
    PopupMenu* menu = Open();
    Frames(60);
    VolumeEvents events;
    ASSERT_TRUE(Click(menu->gameObject(), "NodeSound"));
    EXPECT_EQ(GameSetting::soundFx(), 0);
    EXPECT_EQ(sound->soundSources[0]->volume(), 0);
    // The same-named toggle in the settings popup announces the change and silences the kit. Here
    // the setting and the sound manager go to 0 with no announcement, so the kit's effect volume
    // stays at 1.
    EXPECT_EQ(events.heard, 0);
    EXPECT_EQ(kitAudio->sfxVolume(), 1);
    ASSERT_TRUE(Click(menu->gameObject(), "ButtonPrivacy"));
    EXPECT_THAT(opened, testing::ElementsAre("https://lotusgem.example/privacy"));

    menu->Close();
    Frames(9);
    EXPECT_GT(menu->canvasGroup->alpha(), 0.0f);
    EXPECT_LT(menu->canvasGroup->alpha(), 0.9f);
    EXPECT_TRUE(menu->gameObject().activeSelf());
    // 9 + 12 = 21 frames are 0.35 s. The object is still active half way through the fade and is
    // switched off after it.
    Frames(12);
    EXPECT_FALSE(menu->gameObject().activeSelf());
}

} // namespace
