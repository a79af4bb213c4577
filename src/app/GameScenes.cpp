#include "app/GameScenes.h"

#include "app/InitScript.h"
#include "app/LoadingScene.h"
#include "app/SceneHelper.h"

namespace Quorvin {

namespace {

engine::Ref<engine::GameObject> Inactive(engine::World& world, const char* name) {
    auto& object = world.CreateObject(name);
    object.SetActive(false);
    return object.Self();
}

} // namespace

void BuildLoadingScene(engine::Engine& engine) {
    engine::World& world = engine.world();
    auto& canvas = world.CreateObject("LoadingCanvas");
    auto& loader = world.CreateObject("LoadingScene").AddComponent<LoadingScene>();
    loader.rootCanvas = canvas.Self();
    auto root = Inactive(world, "InitScript");
    root->AddComponent<InitScript>();
    loader.objectsToLoad.push_back(root);
}

void BuildGameScene(engine::Engine& engine) {
    // seam: the game scene's assistants (content registry, level catalogue, session, field, input).
    engine.world().CreateObject("Game");
}

void RegisterGameScenes(engine::Engine& engine) {
    engine.scenes().Register(SceneHelper::SN_LOADING, BuildLoadingScene);
    engine.scenes().Register(SceneHelper::SN_GAME, BuildGameScene);
}

} // namespace Quorvin
