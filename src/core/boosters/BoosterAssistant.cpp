/*
 * Runs one chosen booster at a time and ties the booster kinds into the session loop. The hooks
 * installed here pass the session's chosen prototype to Run, which emits a live copy, keeps it in
 * currentLogic while its Logic() runs and clears the state afterwards. Cancel acts on that running
 * copy, or on the session's choice when nothing runs yet.
 */
#include "core/boosters/BoosterAssistant.h"

#include "core/boosters/AirstrikeBonus.h"
#include "core/boosters/AutoPlayBonus.h"
#include "core/boosters/BombsBonus.h"
#include "core/boosters/ChipsProvider.h"
#include "core/boosters/ExtraMovesBooster.h"
#include "core/boosters/FireworkBooster.h"
#include "core/boosters/GloveBooster.h"
#include "core/boosters/IMultipleUseBooster.h"
#include "core/boosters/PaintBooster.h"
#include "core/boosters/PearlBooster.h"
#include "core/boosters/SurpriseBooster.h"
#include "core/boosters/TornadoBooster.h"
#include "core/content/Content.h"
#include "core/content/ContentKinds.h"
#include "core/field/FieldAssistant.h"
#include "core/session/LevelRule.h"
#include "core/session/SessionInfo.h"
#include "core/session/SessionSeams.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace Tessal::GameCore {

namespace {

bool RuleIsInBoosterMode() {
    const std::shared_ptr<SessionInfo>& session = SessionInfo::current;
    return session && session->rule && session->rule->mode == PlayingMode::Booster;
}

} // namespace

engine::Routine BoosterAssistant::Run(engine::Ref<IBooster> prototype) {
    if (!prototype) co_return;
    if (!RuleIsInBoosterMode()) {
        engine::Log::Error("booster {}: a booster starts only when the level waits for a move",
                           prototype->name());
        co_return;
    }
    // currentLogic doubles as the busy mark: it is set just before the booster's logic is awaited
    // and reset after it, so a second booster cannot start in between.
    if (currentLogic) {
        engine::Log::Error("booster {}: {} is still running", prototype->name(), currentLogic->name());
        co_return;
    }
    engine::Ref<IBooster> booster;
    try {
        booster = Content::Emit<IBooster>(engine::RefCast<ILiveContent>(prototype));
    } catch (const std::exception& e) {
        engine::Log::Error("booster {}: not made: {}", prototype->name(), e.what());
    }
    // Covers a throwing Emit as well as an empty result, since the catch above leaves the
    // reference empty.
    if (!booster) co_return;
    if (FieldAssistant* field = FieldAssistant::main())
        if (field->sceneFolder) booster->transform().SetParent(&field->sceneFolder->transform(), false);
    // Set after the parent, so that the values are relative to the field's folder.
    booster->transform().SetLocalPosition({0, 0, 0});
    booster->transform().SetLocalRotation(0);
    booster->transform().SetLocalScale({1, 1, 1});
    currentLogic = booster;
    // The assistant can be destroyed while the booster runs, so the code after the await goes
    // through this reference and not through this.
    engine::Ref<BoosterAssistant> self = mainRef();
    co_await booster->Logic();
    // The booster stays in the field's folder and goes with the field.
    if (self) {
        // A mode the booster put in place must not outlast it, or the rule would go on reporting
        // it.
        self->boosterMode.reset();
        self->currentLogic.Reset();
    }
}

// While a booster runs, the session's choice is left alone whether or not the booster can be
// cancelled. currentLogic is not reset here either: Run does that once Logic() has ended.
void BoosterAssistant::Cancel() {
    if (currentLogic) {
        if (auto* multiple = dynamic_cast<IMultipleUseBooster*>(currentLogic.get())) multiple->Cancel();
        return;
    }
    if (const std::shared_ptr<SessionInfo>& session = SessionInfo::current) {
        session->mBooster.Reset();
        session->boosterSelected = false;
    }
}

void RegisterBoosterKinds() {
    ContentKinds::Register<GloveBooster>("GloveBooster");
    ContentKinds::Register<FireworkBooster>("FireworkBooster");
    ContentKinds::Register<TornadoBooster>("TornadoBooster");
    ContentKinds::Register<ExtraMovesBooster>("ExtraMovesBooster");
    ContentKinds::Register<PaintBooster>("PaintBooster");
    ContentKinds::Register<PearlBooster>("PearlBooster");
    ContentKinds::Register<SurpriseBooster>("SurpriseBooster");
    // A saved session names its providers by kind, so one a booster left comes back with it.
    IReactionProvider::RegisterKind<ChipsProvider>("ChipsProvider");
    ContentKinds::Register<BombsBonus>("BombsBonus");
    ContentKinds::Register<AirstrikeBonus>("AirstrikeBonus");
    ContentKinds::Register<AutoPlayBonus>("AutoPlayBonus");
    // Both hooks look the assistant up on each call and hold no pointer to it, so they can be
    // installed before a scene has one and stay usable when it is replaced.
    InstallBoosterHooks({
        [] {
            BoosterAssistant* assistant = BoosterAssistant::main();
            return assistant ? assistant->boosterMode : std::nullopt;
        },
        [](SessionInfo& session) -> engine::Routine {
            BoosterAssistant* assistant = BoosterAssistant::main();
            if (!assistant) {
                engine::Log::Error("booster: no booster assistant in the scene");
                // An empty routine: there is nothing for the session loop to run.
                return {};
            }
            return assistant->Run(session.mBooster);
        },
    });
}

} // namespace Tessal::GameCore
