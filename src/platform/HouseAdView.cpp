/*
 * Builds the elements that draw house ads and keeps them in step with the ad back end. Create
 * makes the advert and the banner once; from then on Sync, run at the end of Create and again from
 * LateUpdate, reads the back end's state and switches elements on or off. The view keeps no copy
 * of what is showing. A press on the close button only tells the back end, and the result appears
 * at the next Sync.
 */
#include "platform/HouseAdView.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/HouseAdSdk.h"

#include <cmath>
#include <fmt/format.h>

using namespace engine::ui;
using engine::FontFace;

namespace {

constexpr engine::Color kPanel{0.07f, 0.06f, 0.17f, 1};
constexpr engine::Color kGold{1.0f, 0.8f, 0.4f, 1};
constexpr engine::Color kPale{0.85f, 0.83f, 0.95f, 1};

Text& Label(engine::World& world, const char* name, RectTransform& parent, engine::Vec2 centre,
            engine::Vec2 size, std::string text, float fontSize, engine::Color color,
            FontFace face = FontFace::Regular) {
    Text& t = CreateElement(world, name, parent, centre, size).gameObject().AddComponent<Text>();
    t.SetText(std::move(text));
    t.SetFontSize(fontSize);
    t.style().face = face;
    t.SetColor(color);
    t.SetRaycastTarget(false);
    return t;
}

void Picture(engine::World& world, const char* name, RectTransform& parent, engine::Vec2 centre,
             engine::Vec2 size, const char* sprite) {
    Image& image = CreateElement(world, name, parent, centre, size).gameObject().AddComponent<Image>();
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
}

// Whole seconds left, rounded up: "Close in 3" shows until three seconds are quite gone.
int SecondsLeft(double remaining) {
    // Taking off 1e-9 before rounding up absorbs the residue of repeated subtraction: 3.0000000001
    // reads 3, not 4, while 2.1 still reads 3. Negative time counts as 0.
    return static_cast<int>(std::ceil(std::max(0.0, remaining) - 1e-9));
}

} // namespace

HouseAdView& HouseAdView::Create(engine::World& world, std::shared_ptr<HouseAdSdk> sdk) {
    Canvas& canvas = CreateCanvas(world, "HouseAdCanvas", kSortOrder);
    world.DontDestroyOnLoad(canvas.gameObject());
    RectTransform& root = canvas.rectTransform();

    // The full-screen advert: a house ad for the game itself.
    RectTransform& advert = CreateElement(world, "Advert", root);
    advert.Stretch();
    advert.gameObject().AddComponent<Image>().SetColor(kPanel);
    Label(world, "AdTag", advert, {-400, 880}, {220, 70}, "Advert", 38, kPale);
    Picture(world, "AdLogo", advert, {0, 330}, {620, 620}, "logo");
    Label(world, "AdTitle", advert, {0, -60}, {1000, 150}, "Lotus Gem", 110, engine::Color::White(),
          FontFace::Bold);
    Label(world, "AdLine", advert, {0, -200}, {1000, 80}, "Swap, match and let the lotus bloom", 48, kPale);
    // Starts empty; Sync writes the text while an ad is showing.
    Text& countdown = Label(world, "AdCountdown", advert, {0, -720}, {900, 80}, "", 50, kGold);
    RectTransform& closeRect = CreateElement(world, "AdClose", advert, {430, 850}, {130, 130});
    closeRect.gameObject().AddComponent<Image>().SetColor({1, 1, 1, 0.92f});
    Button& close = closeRect.gameObject().AddComponent<Button>();
    RectTransform& cross = CreateElement(world, "Cross", closeRect);
    cross.Stretch();
    Text& crossText = cross.gameObject().AddComponent<Text>();
    crossText.SetText("X");
    crossText.SetFontSize(72);
    crossText.style().face = FontFace::Bold;
    crossText.SetColor({0.1f, 0.08f, 0.2f, 1});
    // The cross covers the whole button, so it must not take the press meant for the button
    // beneath.
    crossText.SetRaycastTarget(false);

    // The banner along the bottom of the screen.
    RectTransform& banner = CreateElement(world, "Banner", root, {0, -960 + 85}, {1080, 170});
    banner.gameObject().AddComponent<Image>().SetColor(kPanel);
    Picture(world, "BannerLogo", banner, {-440, 0}, {140, 140}, "logo");
    Label(world, "BannerTitle", banner, {30, 25}, {760, 70}, "Lotus Gem", 54, engine::Color::White(),
          FontFace::Bold);
    Label(world, "BannerLine", banner, {30, -38}, {760, 56}, "Swap, match and let the lotus bloom", 36,
          kPale);
    Label(world, "BannerTag", banner, {480, 55}, {100, 50}, "Ad", 30, kGold);

    auto& view = canvas.gameObject().AddComponent<HouseAdView>();
    view.sdk_ = std::move(sdk);
    view.advert_ = advert.gameObject().Self();
    view.banner_ = banner.gameObject().Self();
    view.countdown_ = countdown.Self<Text>();
    view.close_ = close.Self<Button>();
    // The listener holds the back end weakly, so the button does not keep it alive, and a press
    // after it is gone does nothing. It must copy from view.sdk_, because the sdk parameter has
    // already been moved from.
    close.onClick.AddListener(view.LifeOf(), [sdk = std::weak_ptr<HouseAdSdk>(view.sdk_)] {
        if (auto s = sdk.lock()) s->CloseShownAd();
    });
    // Sets the starting state now rather than at the first LateUpdate, so a newly built advert is
    // switched off when no ad is showing.
    view.Sync();
    return view;
}

void HouseAdView::LateUpdate() {
    Sync();
}

std::string HouseAdView::countdownText() const {
    // The optional must be checked before it is dereferenced below; with no ad the line is empty.
    // A rewarded video with 4.2 seconds left gives "Reward in 5".
    if (!sdk_ || !sdk_->showing()) return {};
    const AdShowing& ad = *sdk_->showing();
    if (ad.format == AdFormat::Rewarded)
        return ad.closable() ? "Reward earned" : fmt::format("Reward in {}", SecondsLeft(ad.remaining));
    return ad.closable() ? "" : fmt::format("Close in {}", SecondsLeft(ad.remaining));
}

bool HouseAdView::advertShown() const {
    return advert_ && advert_->activeSelf();
}
bool HouseAdView::closeShown() const {
    // Asks about the hierarchy, not the button's own flag: Sync leaves that flag alone while no ad
    // shows, so it can still be on from the last ad under a hidden advert.
    return close_ && close_->gameObject().activeInHierarchy();
}
bool HouseAdView::bannerShown() const {
    return banner_ && banner_->activeSelf();
}

void HouseAdView::Sync() {
    const bool showing = sdk_ && sdk_->showing();
    if (advert_ && advert_->activeSelf() != showing) advert_->SetActive(showing);
    // Without a back end the banner stays as it is, whereas the advert is hidden.
    if (banner_ && sdk_ && banner_->activeSelf() != sdk_->bannerVisible())
        banner_->SetActive(sdk_->bannerVisible());
    if (!showing) return;
    const AdShowing& ad = *sdk_->showing();
    // A rewarded video may be left early (without its reward); an interstitial once it has run.
    const bool closable = ad.format == AdFormat::Rewarded || ad.closable();
    // Runs in the same call that switches the advert on, so a button left on by the last ad is off
    // again before a new interstitial's countdown is seen.
    if (close_ && close_->gameObject().activeSelf() != closable) close_->gameObject().SetActive(closable);
    if (countdown_) countdown_->SetText(countdownText());
}
