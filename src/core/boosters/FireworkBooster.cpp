/*
 * Clears the cells that share the touched cell's colour, in three awaited stages: the base class's
 * ChooseTarget, a rocket to a random point near the camera, then one strike per cell from that
 * point. Launch leaves the point in burst_, which Logic passes on to Strike, so the order is
 * fixed. Effects report back through callbacks that change shared flags and counters, and the
 * routines wait on those.
 */
#include "core/boosters/FireworkBooster.h"

#include "core/boosters/BoosterTargets.h"
#include "core/content/Content.h"
#include "core/content/HitContext.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/contents/BombTools.h"
#include "core/contents/StrikeEffect.h"
#include "core/session/ControlAssistant.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"

#include <memory>

namespace Tessal::GameCore {

namespace {

// Falls back to the origin when there is no control assistant or it has no camera.
engine::Vec3 CameraPosition() {
    if (ControlAssistant* control = ControlAssistant::main())
        if (control->controlCamera) return control->controlCamera->transform().position();
    return {0, 0, 0};
}

} // namespace

void FireworkBooster::Configure(const PrototypeData& data) {
    IMultipleUseBooster::Configure(data);
    rocketEffectName_ = data.values.String("rocketEffect");
    strikeEffectName_ = data.values.String("strikeEffect");
}

void FireworkBooster::Initialize() {
    IMultipleUseBooster::Initialize();
    if (!rocketEffect) rocketEffect = BoosterTargets::PrototypeNamed(name(), rocketEffectName_);
    if (!strikeEffect) strikeEffect = BoosterTargets::PrototypeNamed(name(), strikeEffectName_);
}

engine::Routine FireworkBooster::Logic() {
    // The booster can be killed during any of the waits below, so `self` is tested after each one
    // before a member is touched.
    engine::Ref<FireworkBooster> self = Self<FireworkBooster>();
    std::vector<engine::Ref<Slot>> targets = BoosterTargets::ColoredSlots();
    co_await ChooseTarget(targets);
    if (!self || !chosen) co_return;
    // Reported only after a target is chosen; a cancelled booster has already left above.
    BoosterTargets::ReportUsed();
    const ItemColor color = chosen->color();
    // The list still holds the cells gathered before the wait, so those gone since then, or of
    // another colour now, are dropped. The touched cell stays in and is struck with the rest.
    std::erase_if(targets, [color](const engine::Ref<Slot>& s) { return !s || s->color() != color; });
    chosen.Reset();

    co_await Launch();
    if (!self) co_return;
    co_await Strike(std::move(targets), burst_, color);
    if (!self) co_return;
    BoosterTargets::RaiseMatchDate();
}

engine::Routine FireworkBooster::Launch() {
    engine::Random& random = engine().random();
    const engine::Vec3 camera = CameraPosition();
    const float dx = random.Range(-kBurstSpread, kBurstSpread);
    const float dy = random.Range(-kBurstSpread, kBurstSpread);
    // The camera's depth is dropped so that the burst lies at z 0. With the camera at (1, 2), dx
    // 0.5 and dy -1, the burst is at (1.5, 1, 0) and the rocket starts at (-2.5, -11, 0).
    burst_ = {camera.x + dx, camera.y + dy, 0};
    engine::Ref<StrikeEffect> rocket =
        StrikeEffect::Make(rocketEffect, world(), burst_ + engine::Vec3{-4, -12, 0});
    // The rocket holds nothing up: the strikes it lets loose do.
    rocket->gravityLocker = false;
    rocket->targetPosition = burst_;
    auto exploded = std::make_shared<bool>(false);
    rocket->onReach = [exploded] { *exploded = true; };
    // Killed on the way, it still counts as burst where it was headed.
    rocket->onComplete = [exploded] { *exploded = true; };
    rocket->Launch();
    engine::WaitUntil landed([exploded] { return *exploded; });
    co_await landed;
}

engine::Routine FireworkBooster::Strike(std::vector<engine::Ref<Slot>> targets, engine::Vec3 from,
                                        ItemColor color) {
    // Strikes not yet over: three live targets raise it to 3, and each onComplete takes one off.
    // With no live target it stays 0 and the wait at the end passes at once.
    auto flying = std::make_shared<int>(0);
    for (const engine::Ref<Slot>& t : targets) {
        if (!t) continue;
        engine::Ref<StrikeEffect> strike = StrikeEffect::Make(strikeEffect, world(), from);
        strike->Tint(color);
        strike->SetTarget(*t);
        engine::Ref<Slot> slot = t;
        // The hit hangs on arrival alone, while the count hangs on completion. The cell may vanish
        // during the flight, hence the check.
        strike->onReach = [slot] {
            if (slot) BombTools::HitAndShow(*slot, HitContext());
        };
        ++*flying;
        strike->onComplete = [flying] { --*flying; };
        strike->Launch();
    }
    // Every strike reports its end, also one killed on the way, so this wait ends.
    engine::WaitUntil landed([flying] { return *flying <= 0; });
    co_await landed;
}

} // namespace Tessal::GameCore
