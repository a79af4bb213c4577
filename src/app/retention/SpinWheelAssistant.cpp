#include "app/retention/SpinWheelAssistant.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "meta/CurrentUser.h"

#include <cmath>

namespace Quorvin {
namespace {

double UsableWeight(float weight) {
    return std::isfinite(weight) && weight > 0 ? static_cast<double>(weight) : 0.0;
}

} // namespace

void SpinWheelAssistant::Awake() {
    instance_ = Self<SpinWheelAssistant>();
}

void SpinWheelAssistant::OnDestroy() {
    if (instance_.get() == this) instance_.Reset();
}

void SpinWheelAssistant::SetRewards(std::vector<Reward> list) {
    rewards = std::move(list);
    for (size_t i = 0; i < rewards.size(); ++i) {
        rewards[i].index = static_cast<int32_t>(i);
        const float w = rewards[i].weight;
        if (!std::isfinite(w) || w < 0)
            engine::Log::Error("wheel: prize {} has weight {}; it counts 0 and never wins", i, w);
    }
    if (!CanEmit()) engine::Log::Error("wheel: no prize has a positive weight; spins are refused");
}

double SpinWheelAssistant::TotalWeight(std::span<const Reward> list) {
    double total = 0;
    for (const Reward& reward : list)
        total += UsableWeight(reward.weight);
    return total;
}

bool SpinWheelAssistant::CanEmit() const {
    return TotalWeight(rewards) > 0;
}

std::optional<size_t> SpinWheelAssistant::Pick(std::span<const Reward> list, double r) {
    std::optional<size_t> lastPositive;
    for (size_t i = 0; i < list.size(); ++i) {
        const double w = UsableWeight(list[i].weight);
        if (w > 0) lastPositive = i;
        // A prize that cannot win is stepped over, also when r is exactly 0.
        if (w <= 0) continue;
        r -= w;
        if (r <= 0) return i;
    }
    return lastPositive;
}

std::optional<SpinWheelAssistant::Reward> SpinWheelAssistant::EmitReward() {
    const double total = TotalWeight(rewards);
    CurrentUser* user = CurrentUser::main();
    if (total <= 0 || !user) return std::nullopt;
    const double r = static_cast<double>(engine().random().Value()) * total;
    const std::optional<size_t> picked = Pick(rewards, r);
    if (!picked) return std::nullopt;
    const Reward& prize = rewards[*picked];
    user->Set(prize.item, user->Get(prize.item) + prize.count);
    user->Save();
    return prize;
}

} // namespace Quorvin
