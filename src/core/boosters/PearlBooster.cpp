/*
 * Places a first batch of pearls, then leaves a ChipsProvider with the session to bring more.
 * Logic sets the provider up completely, uses it for the first batch and registers it last, so
 * later deliveries depend on the same level still being played.
 */
#include "core/boosters/PearlBooster.h"

#include "core/boosters/BoosterTargets.h"
#include "core/boosters/ChipsProvider.h"
#include "core/content/Content.h"
#include "core/contents/Pearl.h"
#include "core/session/SessionInfo.h"

#include "engine/Log.h"

#include <functional>
#include <memory>

namespace Tessal::GameCore {

bool PearlBooster::IsCompatibleWith(const LevelRule& rule) const {
    return BoosterTargets::IsChainOrClickRule(rule);
}

engine::Routine PearlBooster::Logic() {
    const engine::Ref<Pearl> pearl = Content::GetPrefab<Pearl>(std::function<bool(Pearl&)>{});
    if (!pearl) {
        engine::Log::Error("{}: the registry holds no pearl; nothing happens", name());
        co_return;
    }
    // Held weakly, so that waiting for the pearls does not keep an ended level alive.
    const std::weak_ptr<SessionInfo> session = SessionInfo::current;
    if (session.expired()) {
        engine::Log::Error("{}: no level is running; nothing happens", name());
        co_return;
    }
    auto provider = std::make_shared<ChipsProvider>();
    provider->movesPeriod = {kTurnsBetween, kTurnsBetween};
    provider->chipsCount = {kMinPerDelivery, kMaxPerDelivery};
    provider->prefabs = {engine::RefCast<ISlotContent>(pearl)};
    // `moves` starts at 0, so the first countdown is drawn here, from a period of 5 to 5.
    provider->DrawMoves();
    co_await provider->AddChips(kFirstPearls);
    // The level may have ended while the pearls were placed: the provider then goes with it.
    if (const std::shared_ptr<SessionInfo> playing = session.lock();
        playing && playing == SessionInfo::current)
        playing->AddReaction(std::move(provider));
}

} // namespace Tessal::GameCore
