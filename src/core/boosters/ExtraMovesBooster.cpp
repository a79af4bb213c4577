/*
 * Hands out extra moves one by one, each carried by a flying effect if the effect and both end
 * objects exist, and added directly otherwise. Logic counts launches with `n` and moves still owed
 * with the shared `left`. The callbacks lower `left`, and the routine ends once it is below 1.
 */
#include "core/boosters/ExtraMovesBooster.h"

#include "core/boosters/BoosterTargets.h"
#include "core/content/PrototypeData.h"
#include "core/contents/StrikeEffect.h"
#include "core/session/SessionInfo.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

#include <memory>

namespace Tessal::GameCore {

void ExtraMovesBooster::Configure(const PrototypeData& data) {
    ISingleUseBooster::Configure(data);
    movesCount = data.values.Int("movesCount", movesCount);
    effectName_ = data.values.String("effect");
}

void ExtraMovesBooster::Initialize() {
    ISingleUseBooster::Initialize();
    if (!effect) effect = BoosterTargets::PrototypeNamed(name(), effectName_);
}

// With movesCount 5 the moves start 0.1, 0.3, 0.5, 0.7 and 0.9 seconds in. At 0 or less the loop
// is skipped and the last wait is already met.
engine::Routine ExtraMovesBooster::Logic() {
    auto left = std::make_shared<int>(movesCount);
    int n = movesCount;
    engine::GameObject* from = world().Find(kFromName);
    engine::GameObject* to = world().Find(kToName);
    const bool fly = effect && from && to;
    // Both positions are copied before the first pause, so `from` and `to` are not used after it.
    const engine::Vec3 start = fly ? from->transform().position() : engine::Vec3{};
    const engine::Vec3 end = fly ? to->transform().position() : engine::Vec3{};
    co_await engine::WaitForSeconds(kStartPause);
    // The countdown runs even without a session; otherwise the final wait would not end.
    const auto addOne = [left] {
        if (const std::shared_ptr<SessionInfo>& session = SessionInfo::current) session->AddMove();
        --*left;
    };
    while (n >= 1) {
        --n;
        if (fly) {
            engine::Ref<StrikeEffect> flight = StrikeEffect::Make(effect, world(), start);
            flight->gravityLocker = false;
            flight->targetPosition = end;
            // Arrived or not (killed on the way), the move is added once.
            auto added = std::make_shared<bool>(false);
            const auto once = [added, addOne] {
                if (!*added) addOne();
                *added = true;
            };
            flight->onReach = once;
            flight->onComplete = once;
            flight->Launch();
        } else {
            addOne();
        }
        co_await engine::WaitForSeconds(kEffectPause);
    }
    engine::WaitUntil arrived([left] { return *left < 1; });
    co_await arrived;
}

} // namespace Tessal::GameCore
