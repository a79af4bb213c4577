/*
 * Each ice listens for damage beside it from Initialize() until OnKill(), while one static
 * renderer draws them all. That picture is asked to redraw once an ice has appeared and again as
 * it starts to break.
 */
#include "core/contents/Ice.h"

#include "core/content/PrototypeData.h"
#include "core/contents/ObstacleCells.h"
#include "core/contents/ObstacleTools.h"

namespace Tessal::GameCore {

void Ice::Configure(const PrototypeData& data) {
    IBlock::Configure(data);
    slotRenderer = data.values.String("slotRenderer");
}

void Ice::Initialize() {
    IBlock::Initialize();
    damage_.Listen(*this, AdjacentDamage::Guard::SelfAndStones);
}

void Ice::OnKill() {
    damage_.Stop();
    IBlock::OnKill();
}

void Ice::EmitRenderer() {
    const std::string name = prototypeData ? prototypeData->name : gameObject().name();
    ObstacleCells::EmitOnce(renderer, slotRenderer, name, [] { return ObstacleCells::Live<Ice>(); });
}

void Ice::Rebuild() {
    EmitRenderer();
    if (renderer) renderer->Request();
}

void Ice::OnSetupByContentInfo(Slot& /*slot*/, const SlotContent& /*info*/) {
    EmitRenderer();
}

void Ice::OnSetup(Slot& /*slot*/) {
    StartRoutine(Creating(), "Creating");
}

engine::Routine Ice::Creating() {
    // The ice joins the shared picture only after its own animation ends.
    co_await ObstacleTools::WhileAnimating(*this);
    Rebuild();
}

engine::Routine Ice::Destroying() {
    // Set before the wait, so IceReaction sees the break while the animation still plays.
    crushed = true;
    Rebuild();
    co_await ObstacleTools::PlayAndWait(*this, "Destroying");
}

} // namespace Tessal::GameCore
