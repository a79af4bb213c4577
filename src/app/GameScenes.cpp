#include "app/GameScenes.h"

#include "app/InitScript.h"
#include "app/LoadingScene.h"
#include "app/LoadingView.h"
#include "app/SceneHelper.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Quorvin {

namespace {

// A little more than the camera's 9:16 view, so no edge shows on wider windows.
constexpr float kBackdropWidth = 9.0f;
constexpr float kBackdropHeight = 14.0f;

engine::Ref<engine::GameObject> Inactive(engine::World& world, const char* name) {
    auto& object = world.CreateObject(name);
    object.SetActive(false);
    return object.Self();
}

} // namespace

void BuildLoadingScene(engine::Engine& engine) {
    engine::World& world = engine.world();
    auto& canvas = BuildLoadingCanvas(world);
    auto& loader = world.CreateObject("LoadingScene").AddComponent<LoadingScene>();
    loader.rootCanvas = canvas.Self();
    loader.setCanvasAlpha = SetCanvasAlpha;
    canvas.GetComponent<LoadingView>()->loader = loader.Self<LoadingScene>();
    auto root = Inactive(world, "InitScript");
    root->AddComponent<InitScript>();
    loader.objectsToLoad.push_back(root);
}

void BuildGameScene(engine::Engine& engine) {
    engine::World& world = engine.world();
    world.CreateObject("Main Camera").AddComponent<engine::Camera>();
    // The backdrop fills the camera's view behind the field.
    auto& backdrop = world.CreateObject("Backdrop").AddComponent<engine::SpriteRenderer>("background");
    backdrop.size = {kBackdropWidth, kBackdropHeight};
    backdrop.sortingOrder = -1000;
    // seam: the game scene's assistants (content registry, level catalogue, session, field, input).
    world.CreateObject("Game");
}

void RegisterGameScenes(engine::Engine& engine) {
    engine.scenes().Register(SceneHelper::SN_LOADING, BuildLoadingScene);
    engine.scenes().Register(SceneHelper::SN_GAME, BuildGameScene);
}

} // namespace Quorvin
