/*
 * Lets the player pick a target by borrowing the control assistant's click handler. The borrowed
 * handler only records the touched slot; ChooseTarget polls that record and the cancel flag, then
 * restores the router and publishes the result in `chosen`. The routing_ flag marks the time the
 * handler is borrowed, so that both the normal end and OnKill can hand it back.
 */
#include "core/boosters/IMultipleUseBooster.h"

#include "core/content/Slot.h"
#include "core/session/ControlAssistant.h"

#include "engine/Log.h"

#include <algorithm>

namespace Tessal::GameCore {

void IMultipleUseBooster::Initialize() {
    IBooster::Initialize();
    canceled = false;
}

void IMultipleUseBooster::OnKill() {
    // Killed while choosing (the field went): the router must not keep calling into it.
    GiveRouterBack();
    IBooster::OnKill();
}

void IMultipleUseBooster::TakeRouter() {
    ControlAssistant* control = ControlAssistant::main();
    previousClick_ = control->onClick;
    engine::Ref<IMultipleUseBooster> self = Self<IMultipleUseBooster>();
    // The handler may be called after the booster is gone, so it goes through a reference it can
    // test.
    control->onClick = [self](const engine::Ref<Slot>& slot) {
        if (self) self->touched_ = slot;
    };
    control->ChangeMode(ControlMode::Click);
    routing_ = true;
}

void IMultipleUseBooster::GiveRouterBack() {
    // Makes a second call harmless: a booster killed after its choice must not overwrite the
    // router again.
    if (!routing_) return;
    routing_ = false;
    ControlAssistant* control = ControlAssistant::main();
    if (!control) return;
    control->ChangeMode(ControlMode::Regular);
    // An empty std::function throws when called, so a handler that does nothing stands in when
    // there was none before.
    control->onClick = previousClick_ ? previousClick_ : [](const engine::Ref<Slot>&) {};
    previousClick_ = nullptr;
}

engine::Routine IMultipleUseBooster::ChooseTarget(std::vector<engine::Ref<Slot>> targets) {
    chosen.Reset();
    touched_.Reset();
    std::erase_if(targets, [](const engine::Ref<Slot>& s) { return !s; });
    if (targets.empty()) {
        engine::Log::Info("{}: no cell to use it on", name());
        canceled = true;
        co_return;
    }
    if (!ControlAssistant::main()) {
        engine::Log::Error("{}: no input router to take the touch from", name());
        canceled = true;
        co_return;
    }
    for (const engine::Ref<Slot>& s : targets)
        s->Highlight();
    TakeRouter();
    engine::Ref<IMultipleUseBooster> self = Self<IMultipleUseBooster>();
    // Cancelling wins over a touch, as it is tested first. A touch is noticed up to kCheckSeconds
    // late, and of several in that time the last one counts.
    while (self && !canceled) {
        if (touched_ && std::find(targets.begin(), targets.end(), touched_) != targets.end()) break;
        // A touch elsewhere is ignored: the booster keeps waiting.
        touched_.Reset();
        co_await engine::WaitForSeconds(kCheckSeconds);
    }
    if (!self) co_return;
    GiveRouterBack();
    for (const engine::Ref<Slot>& s : targets)
        if (s) s->Unlight();
    if (!canceled) chosen = touched_;
    touched_.Reset();
}

} // namespace Tessal::GameCore
