/*
 * Gives the player one randomly drawn item. GetReward sums the positive weights, draws a number up
 * to that sum, lets Pick turn it into an index, then adds the item and saves before touching the
 * screen. The label, icon and sound manager are optional: a missing one is skipped and the reward
 * still counts.
 */
#include "app/gifts/PigInAPokeRewarder.h"

#include "app/labels/Localization.h"
#include "app/sound/SoundManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/audio/AudioMixer.h"
#include "engine/text/CompositeFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/CurrentUser.h"

namespace Quorvin {

float PigInAPokeRewarder::TotalWeight(std::span<const Reward> rewards) {
    float total = 0;
    for (const Reward& reward : rewards)
        if (reward.weight > 0) total += reward.weight;
    return total;
}

// Subtracts each positive weight from r until nothing is left. With weights 3, 0, 1 and r = 3.5,
// index 0 leaves 0.5, index 1 is skipped, and index 2 brings it to -0.5 and wins. The result is
// empty when the weights run out first.
std::optional<size_t> PigInAPokeRewarder::Pick(std::span<const Reward> rewards, float r) {
    for (size_t i = 0; i < rewards.size(); ++i) {
        // Without this skip, a draw of exactly 0 would land on a leading reward of weight 0.
        if (rewards[i].weight <= 0) continue;
        r -= rewards[i].weight;
        if (r <= 0) return i;
    }
    return std::nullopt;
}

bool PigInAPokeRewarder::GetReward() {
    const float total = TotalWeight(rewards);
    if (total <= 0) {
        engine::Log::Error("surprise reward: no reward has a positive weight; nothing is given");
        return false;
    }
    CurrentUser* user = CurrentUser::main();
    if (!user) {
        engine::Log::Error("surprise reward: no profile to give it to");
        return false;
    }
    const std::optional<size_t> picked = Pick(rewards, engine().random().Range(0.0f, total));
    if (!picked) return false;
    const Reward& reward = rewards[*picked];
    user->Set(reward.item, user->Get(reward.item) + reward.count);
    // Saved now: a crash before the next periodic save would lose what the player was just shown.
    user->Save();
    if (description) {
        const std::string name = Localization::table().get(
            engine::FormatComposite(localizationItemFormat, {ToString(reward.item)}));
        description->SetText(engine::FormatComposite(kDescriptionFormat, {name, reward.count}));
    }
    if (icon && !reward.icon.empty()) icon->SetSprite(reward.icon);
    if (SoundManager* sound = SoundManager::instance())
        sound->playClip(engine().Service<engine::AudioMixer>().Clip(kSound));
    return true;
}

} // namespace Quorvin
