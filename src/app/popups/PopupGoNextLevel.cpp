/*
 * Shows the finished god and leads on to the next level. Open readies the confirm for one use and
 * setData puts the god in its place. The confirm then closes the popup, stores the next level's
 * number and starts the scene transition.
 */
#include "app/popups/PopupGoNextLevel.h"

#include "app/SceneHelper.h"
#include "app/god/GodPieceDirector.h"
#include "app/god/GodPieceInfo.h"
#include "app/popups/LayoutBinding.h"
#include "app/sound/SoundManager.h"
#include "core/level/LevelAssistant.h"
#include "core/level/LevelDesign.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/RectTransform.h"

namespace Quorvin {

namespace GameCore = Tessal::GameCore;

namespace {

// The level being played: the catalogue's, else the selected record's, else the first.
int CurrentLevel() {
    // A number of zero or less counts as unset and falls through to the next source, so the result
    // is at least 1.
    if (GameCore::LevelAssistant* levels = GameCore::LevelAssistant::main();
        levels && levels->currentLevel > 0)
        return levels->currentLevel;
    if (GameCore::LevelDesign::selected && GameCore::LevelDesign::selected->number > 0)
        return GameCore::LevelDesign::selected->number;
    return 1;
}

} // namespace

// With ten levels, 7 gives 8, while 10 would give 11, which is past the total, and so wraps to 1.
int PopupGoNextLevel::nextLevel(int current) {
    return current + 1 > GameCore::LevelAssistant::TOTAL_LEVEL ? 1 : current + 1;
}

void PopupGoNextLevel::bind(LayoutBinding& layout) {
    Popup::bind(layout);
    godPlace = layout.require("GodPlace").Self();
    buttonConfirm =
        layout.require<engine::ui::RectTransform>("ButtonConfirm").Self<engine::ui::RectTransform>();
    layout.action("confirm", [this] { onClickConfirm(); });
}

void PopupGoNextLevel::Open() {
    // A popup shown again needs its confirm back; without this reset the second showing would
    // ignore the tap.
    confirmed_ = false;
    Popup::Open();
}

void PopupGoNextLevel::setData(int index) {
    godIndex = index;
    if (!godPlace) return;
    for (engine::Transform* child : godPlace->transform().children())
        world().DestroyImmediate(child->gameObject());
    GodPieceDirector* director =
        GodPieceDirector::Create(engine(), GodPieceHelper::at(godIndex).id, godPlace->transform());
    // When no director is made, god is emptied so that it doesn't keep pointing to the previous
    // one.
    god = director ? director->Self<GodPieceDirector>() : engine::Ref<GodPieceDirector>{};
    if (director) director->showFinished();
}

void PopupGoNextLevel::onClickConfirm() {
    if (confirmed_) return;
    confirmed_ = true;
    Close();
    godIndex = (godIndex + 1) % GodPieceHelper::godCount();
    const int next = nextLevel(CurrentLevel());
    // Stored and saved before the transition is requested, so the scene change can't get ahead of
    // the new number.
    engine().prefs().SetInt(GameCore::LevelAssistant::kTestLevelKey, next);
    engine().prefs().Save();
    engine::Log::Info("level done: level {} comes next", next);
    SceneHelper::performSceneTransition(SceneHelper::SN_GAME, kFadeInSeconds, kStaySeconds, kFadeOutSeconds,
                                        {});
    // The music fades over the same half second as the transition's fade-in.
    if (SoundManager* sound = SoundManager::instance()) sound->fadeOutMusic(kMusicFadeSeconds);
}

} // namespace Quorvin
