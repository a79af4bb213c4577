#include "app/GameScenes.h"

#include "ads/BannerAdRemover.h"
#include "app/FeedbackView.h"
#include "app/InitScript.h"
#include "app/LevelEndView.h"
#include "app/LevelErrorView.h"
#include "app/LevelPageSwitch.h"
#include "app/LoadingScene.h"
#include "app/LoadingView.h"
#include "app/SceneHelper.h"
#include "app/cash/ItemCashOut24h.h"
#include "app/cash/RdmEventMeta.h"
#include "app/cash/Redeem24hAMMeta.h"
#include "app/gifts/FlyingGiftMeta.h"
#include "app/gifts/IntervalGiftMeta.h"
#include "app/god/GizaProgressMeta.h"
#include "app/level/BackgroundMeta.h"
#include "app/level/LevelScreenFrame.h"
#include "app/level/MetaController.h"
#include "app/level/NpcMeta.h"
#include "app/level/RewardEntriesMeta.h"
#include "core/base/Project.h"
#include "core/boosters/BoosterAssistant.h"
#include "core/content/Content.h"
#include "core/field/FieldAssistant.h"
#include "core/kit/Kit.h"
#include "core/level/LevelAssistant.h"
#include "core/presentation/AudioAssistant.h"
#include "core/presentation/PresentationParts.h"
#include "core/presentation/SpritePart.h"
#include "core/session/ControlAssistant.h"
#include "core/session/SessionAssistant.h"
#include "core/ui/TargetPanel.h"
#include "core/ui/UIAssistant.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "meta/ProfileAssistant.h"
#include "meta/TrueTime.h"

namespace Quorvin {

namespace GameCore = Tessal::GameCore;

namespace {

engine::Ref<engine::GameObject> Inactive(engine::World& world, const char* name) {
    auto& object = world.CreateObject(name);
    object.SetActive(false);
    return object.Self();
}

} // namespace

void BuildLoadingScene(engine::Engine& engine) {
    engine::World& world = engine.world();
    // The trusted clock starts asking at once; the profile, read when it starts, hands it its tasks.
    // Both live for the whole run.
    world.CreateObject("TrueTime").AddComponent<TrueTime>();
    world.CreateObject("Profile").AddComponent<ProfileAssistant>();
    auto& canvas = BuildLoadingCanvas(world);
    // The loader wakes with its settings in place, as a scene's objects do: its Awake keeps the
    // canvas across the scene load.
    auto loaderObject = Inactive(world, "LoadingScene");
    auto& loader = loaderObject->AddComponent<LoadingScene>();
    loader.rootCanvas = canvas.Self();
    loader.setCanvasAlpha = SetCanvasAlpha;
    canvas.GetComponent<LoadingView>()->loader = loader.Self<LoadingScene>();
    auto root = Inactive(world, "InitScript");
    root->AddComponent<InitScript>();
    loader.objectsToLoad.push_back(root);
    loaderObject->SetActive(true);
}

void BuildGameScene(engine::Engine& engine) {
    // A reloaded scene starts from an empty kit: nothing of the last scene's level is left.
    GameCore::AssembleKit();
    GameCore::ResetKitState(GameCore::KitReset::SceneLoad);
    engine::World& world = engine.world();
    auto& camera = world.CreateObject("Main Camera").AddComponent<engine::Camera>();
    // The puzzle's assistants. The catalogue goes last: a frame after it wakes it starts the stored
    // level through the session assistant, onto the field assistant's field.
    // Prototypes' <Sprite> visuals become sprite renderers on every emitted content.
    GameCore::RegisterSpritePart();
    // Their <Animator>, <Sound>, <SetSpriteColor> and <Particles> visuals become their players.
    GameCore::RegisterPresentationParts();
    auto& game = world.CreateObject("Game");
    auto* folder = &game.transform();
    world.CreateObject("Project", folder).AddComponent<GameCore::Project>();
    world.CreateObject("Audio", folder).AddComponent<GameCore::AudioAssistant>();
    world.CreateObject("Content", folder).AddComponent<GameCore::Content>();
    auto& field = world.CreateObject("Field", folder).AddComponent<GameCore::FieldAssistant>();
    auto& control = world.CreateObject("Control", folder).AddComponent<GameCore::ControlAssistant>();
    control.controlCamera = camera.Self<engine::Camera>();
    world.CreateObject("Session", folder).AddComponent<GameCore::SessionAssistant>();
    world.CreateObject("Boosters", folder).AddComponent<GameCore::BoosterAssistant>();
    // The level screen has no room for a banner.
    world.CreateObject("BannerAdRemover", folder).AddComponent<BannerAdRemover>();
    // The error panel and any other panels exist before the page switcher wakes and collects them.
    LevelErrorView::Create(world);
    LevelEndView::Create(world);
    // The screen's decorations wake in the controller's order when the screen starts.
    auto& metas = world.CreateObject("Meta", folder).AddComponent<MetaController>();
    metas.add(BackgroundMeta::Create(world, game));
    // The top bar and the panels' shelf around the board, and the screen's music.
    if (LevelScreenFrame* frame = LevelScreenFrame::Create(world)) {
        // The companion keeps to the shelf's left end, clear of the boosters and the board.
        if (NpcMeta* npc = NpcMeta::Create(world, frame->bottomBar->transform())) metas.add(*npc);
        // The board is fitted between the bars, never under them.
        field.topInset = LevelScreenFrame::kTopBarHeight;
        field.bottomInset = LevelScreenFrame::kPanelsHeight;
        // The god bar hangs under the top bar, on the frame's canvas.
        if (auto* canvas = frame->transform().parent()->gameObject().GetComponent<engine::ui::Canvas>())
            if (GizaProgressMeta::Create(world, *canvas, LevelScreenFrame::kTopBarHeight)) {
                field.topInset += GizaProgressMeta::kPanelHeight;
                // The gift boxes take turns at the bar's right end.
                IntervalGiftMeta::Create(world, *canvas);
                // The reward features' buttons in their own row under the bar, above the board.
                if (RewardEntriesMeta::Create(world, *canvas, field.topInset))
                    field.topInset += RewardEntriesMeta::kRowHeight;
            }
    }
    // A level's targets, under the bars; hidden unless the level has goals.
    GameCore::TargetPanel::Create(world, field.topInset);
    world.CreateObject("FlyingGifts", folder).AddComponent<FlyingGiftMeta>();
    FeedbackView::Create(world);
    // The level's own cash events (first swaps, special chips, big moves).
    world.CreateObject("CashEvents", folder).AddComponent<RdmEventMeta>();
    world.CreateObject("Redeem24hAM", folder).AddComponent<Redeem24hAMMeta>();
    ItemCashOut24h::placeInLists();
    world.CreateObject("UI", folder).AddComponent<GameCore::UIAssistant>();
    world.CreateObject("Pages", folder).AddComponent<LevelPageSwitch>();
    world.CreateObject("Levels", folder).AddComponent<GameCore::LevelAssistant>();
}

void RegisterGameScenes(engine::Engine& engine) {
    // One backdrop behind every screen, drawn the same way on each, so nothing moves or stretches
    // at a switch; it fills the whole window whatever its shape.
    engine.Service<engine::Graphics>().backdrop = kBackdropArt;
    engine.scenes().Register(SceneHelper::SN_LOADING, BuildLoadingScene);
    engine.scenes().Register(SceneHelper::SN_GAME, BuildGameScene);
}

} // namespace Quorvin
