/*
 * Stands in for one randomly drawn single-use booster. Initialize resolves the configured names,
 * filters them through Candidates and emits the drawn one as `inner`. Logic then simply runs that
 * booster's routine, and OnKill takes it down together with the surprise. When nothing could be
 * drawn or made, `inner` stays empty and Logic ends at once.
 */
#include "core/boosters/SurpriseBooster.h"

#include "core/boosters/BoosterTargets.h"
#include "core/content/Content.h"
#include "core/content/PrototypeData.h"
#include "core/session/LevelRule.h"
#include "core/session/SessionInfo.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace Tessal::GameCore {

void SurpriseBooster::Configure(const PrototypeData& data) {
    ISingleUseBooster::Configure(data);
    names_ = BoosterTargets::NameList(data.values.String("boostersInside"));
}

void SurpriseBooster::Initialize() {
    ISingleUseBooster::Initialize();
    // Names are looked up only while the list is empty, so boosters already in it are kept and not
    // added again.
    if (boostersInside.empty())
        for (const std::string& n : names_) {
            if (engine::Ref<ISingleUseBooster> b = Content::GetPrefab<ISingleUseBooster>(n))
                boostersInside.push_back(b);
            else
                engine::Log::Warning("{}: \"{}\" is no single-use booster; left out", name(), n);
        }
    const std::vector<engine::Ref<ISingleUseBooster>> candidates = Candidates();
    if (candidates.empty()) {
        engine::Log::Warning("{}: no booster inside fits this level; it does nothing", name());
        return;
    }
    // Each entry has the same chance, so with three candidates it is one in three; a booster
    // listed twice counts twice.
    const engine::Ref<ISingleUseBooster>& drawn =
        candidates[static_cast<size_t>(engine().random().Range(0, static_cast<int>(candidates.size())))];
    // A failure to make the booster is logged and leaves `inner` empty instead of leaving
    // Initialize as an exception.
    try {
        inner = Content::Emit<IBooster>(engine::RefCast<ILiveContent>(drawn));
    } catch (const std::exception& e) {
        engine::Log::Error("{}: {} not made: {}", name(), drawn->name(), e.what());
    }
    if (!inner) return;
    // Attached and reset to a neutral local transform, the inner booster sits exactly where the
    // surprise does.
    inner->transform().SetParent(&transform(), false);
    inner->transform().SetLocalPosition({0, 0, 0});
    inner->transform().SetLocalRotation(0);
    inner->transform().SetLocalScale({1, 1, 1});
}

std::vector<engine::Ref<ISingleUseBooster>> SurpriseBooster::Candidates() const {
    std::vector<engine::Ref<ISingleUseBooster>> out;
    for (const engine::Ref<ISingleUseBooster>& b : boostersInside) {
        // A surprise inside a surprise could draw itself for ever.
        if (!b || dynamic_cast<const SurpriseBooster*>(b.get())) continue;
        // The session pointer passed here is null when no level is running.
        if (!BoosterTargets::FitsSession(*b, SessionInfo::current.get())) continue;
        out.push_back(b);
    }
    return out;
}

engine::Routine SurpriseBooster::Logic() {
    if (!inner) co_return;
    engine::Ref<IBooster> held = inner;
    co_await held->Logic();
}

void SurpriseBooster::OnKill() {
    if (inner) inner->Kill();
    ISingleUseBooster::OnKill();
}

} // namespace Tessal::GameCore
