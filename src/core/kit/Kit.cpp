#include "core/kit/Kit.h"

#include "core/base/Project.h"
#include "core/boosters/BoosterAssistant.h"
#include "core/content/ContentKinds.h"
#include "core/content/IChip.h"
#include "core/content/ISlotContent.h"
#include "core/content/Slot.h"
#include "core/contents/BombKinds.h"
#include "core/contents/GoalKinds.h"
#include "core/contents/ObstacleKinds.h"
#include "core/contents/RocketChip.h"
#include "core/contents/ScoreEffect.h"
#include "core/contents/SimpleChip.h"
#include "core/field/AntiGravitation.h"
#include "core/field/DeepLevelEdges.h"
#include "core/field/SlotGenerator.h"
#include "core/field/SlotGeneratorExtended.h"
#include "core/field/SlotRenderer.h"
#include "core/level/LevelDesign.h"
#include "core/motion/ChipMotion.h"
#include "core/motion/KitChipPhysics.h"
#include "core/presentation/PresentationParts.h"
#include "core/rules/Feedback.h"
#include "core/rules/MatchChainRule.h"
#include "core/rules/MatchClickRule.h"
#include "core/rules/MatchThreeSwapRule.h"
#include "core/session/SessionHooks.h"
#include "core/session/SessionInfo.h"
#include "core/ui/UIAssistant.h"

namespace Tessal::GameCore {

namespace {

void RegisterKitContentKinds() {
    ContentKinds::Register<Slot>("Slot");
    ContentKinds::Register<SimpleChip>("SimpleChip");
    ContentKinds::Register<SlotGenerator>("SlotGenerator");
    ContentKinds::Register<SlotGeneratorExtended>("SlotGeneratorExtended");
    ContentKinds::Register<SlotRenderer>("SlotRenderer");
    ContentKinds::Register<DeepLevelEdges>("DeepLevelEdges");
    ContentKinds::Register<AntiGravitation>("AntiGravitation");
    ContentKinds::Register<MatchThreeSwapRule>("MatchThreeSwapRule");
    ContentKinds::Register<MatchClickRule>("MatchClickRule");
    ContentKinds::Register<MatchChainRule>("MatchChainRule");
    ContentKinds::Register<ScoreEffect>("ScoreEffect");
    RegisterKitChipPhysics();
    RegisterEffectKinds();
    RegisterBombKinds();
    RegisterObstacleKinds();
    RegisterBoosterKinds();
    RegisterGoalKinds();
}

// Every static that belongs to one running level, and nothing else: the registries of kinds, models
// and reactions are process-wide like the types they stand for; the live-content list and the
// count of running panel fades keep themselves (an entry leaves when its object dies);
// Project::randomSeed and Project::update belong to the whole game.
void ResetLevelState(KitReset when) {
    Slot::all.clear();
    Slot::allActive.clear();
    Slot::interactive.reset();
    ISlotContent::gravityLockers.clear();
    IChip::busyList.clear();
    MatchThreeSwapRule::lastSwaped.clear();
    RocketChip::stack.clear();
    if (when == KitReset::FieldRemoved) return;

    SessionInfo::current.reset();
    LevelDesign::selected.reset();
    Project::ClearDelegates();
    SlotGenerator::ResetContent();
    // Hooks heard by the objects of one scene.
    UIAssistant::onShowPage.Clear();
    Feedback::onPlay.Clear();
    ScoreEffect::onShow.Clear();
}

} // namespace

void AssembleKit() {
    static bool assembled = false;
    if (assembled) return;
    assembled = true;
    RegisterKitContentKinds();
    InstallChipMotion();
    InstallSessionHooks();
    InstallKitReset(ResetLevelState);
}

} // namespace Tessal::GameCore
