/*
 * Builds the loading picture in code and moves its progress bar. BuildLoadingCanvas returns the
 * canvas object with a LoadingView whose bar is already set; its loader is left for the caller to
 * assign, and until then Update does not touch the bar. SetCanvasAlpha has the signature of
 * LoadingScene's opacity callback, which is how the picture can be faded.
 */
#include "app/LoadingView.h"

#include "app/LoadingScene.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quorvin {

using namespace engine::ui;

void LoadingView::Update() {
    if (bar && loader) bar->SetFillAmount(loader->progress());
}

engine::GameObject& BuildLoadingCanvas(engine::World& world) {
    // Above the game's own canvases, so the picture stays on top while the game scene appears.
    Canvas& canvas = CreateCanvas(world, "LoadingCanvas", 1000);
    engine::GameObject& root = canvas.gameObject();
    // The group sits on the root so that one alpha value covers everything built below it;
    // SetCanvasAlpha looks for it on this same object and does nothing if it is absent.
    root.AddComponent<CanvasGroup>();
    RectTransform& rootRect = canvas.rectTransform();

    // The backdrop behind it is the screens' shared one (RegisterGameScenes).
    CreateElement(world, "Logo", rootRect, {0, 250}, {600, 600})
        .gameObject()
        .AddComponent<Image>()
        .SetSprite("logo");

    RectTransform& title = CreateElement(world, "Title", rootRect, {0, -170}, {1000, 160});
    Text& titleText = title.gameObject().AddComponent<Text>();
    titleText.SetText("Lotus Gem");
    titleText.SetFontSize(110);

    RectTransform& track = CreateElement(world, "ProgressTrack", rootRect, {0, -560}, {720, 44});
    track.gameObject().AddComponent<Image>().SetColor({0.12f, 0.08f, 0.2f, 0.8f});
    RectTransform& fill = CreateElement(world, "ProgressBar", track);
    fill.Stretch(6);
    Image& bar = fill.gameObject().AddComponent<Image>();
    bar.SetColor({1.0f, 0.78f, 0.35f, 1});
    bar.SetFill(Image::Fill::Horizontal);
    // Starts empty, so the bar does not show full before the first Update with a loader.
    bar.SetFillAmount(0);

    RectTransform& caption = CreateElement(world, "Caption", rootRect, {0, -640}, {720, 80});
    Text& captionText = caption.gameObject().AddComponent<Text>();
    captionText.SetText("Loading...");
    captionText.SetFontSize(44);

    root.AddComponent<LoadingView>().bar = bar.Self<Image>();
    return root;
}

void SetCanvasAlpha(engine::GameObject& canvas, float alpha) {
    if (auto* group = canvas.GetComponent<CanvasGroup>()) group->SetAlpha(alpha);
}

} // namespace Quorvin
