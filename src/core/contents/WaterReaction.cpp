/*
 * Removes chips standing in active, unblocked water, then asks for gravity. React gathers the
 * waters, starts their sounds and waves, shrinks the chips together, hides them, waits for the
 * first wave and yields its result.
 */
#include "core/contents/WaterReaction.h"

#include "core/content/Content.h"
#include "core/content/ContentParts.h"
#include "core/content/IChip.h"
#include "core/content/IContentSound.h"
#include "core/content/IPlayableEffect.h"
#include "core/content/Slot.h"
#include "core/contents/ObstacleTools.h"
#include "core/contents/Water.h"
#include "core/field/FieldAssistant.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"

#include <vector>

namespace Tessal::GameCore {

engine::Producer<ReactionResult> WaterReaction::React() {
    const std::vector<engine::Ref<Water>> ocean = ILiveContent::GetAll<Water>(
        [](Water& w) { return w.slot && w.slot->isActiveSlot && !w.slot->block && w.slot->chip(); });
    FieldAssistant* field = FieldAssistant::main();
    // Ending without a yield reports no result, so no fall is asked for.
    if (ocean.empty() || !field) co_return;

    engine::Ref<ILiveContent> firstWave;
    std::vector<engine::Ref<IChip>> chips;
    for (const engine::Ref<Water>& water : ocean) {
        if (!water) continue;
        if (water->sound) water->sound->Play("Drop");
        engine::Ref<ILiveContent> wave =
            ObstacleTools::PlayEffect(water->waveEffect, water->transform().position());
        if (!firstWave) firstWave = wave;
        if (water->slot && water->slot->chip()) chips.push_back(water->slot->chip());
    }

    engine::Engine& engine = field->engine();
    // t runs from 1 to 0 in 0.6 s: a 0.06 s frame takes off 0.1, about ten frames in all. Chips
    // are tested each frame, since one may vanish during the wait.
    for (double t = 1; t > 0; t -= engine.time().deltaTime / kShrinkSeconds) {
        for (const engine::Ref<IChip>& chip : chips)
            if (chip)
                chip->transform().SetLocalScale(
                    {static_cast<float>(t), static_cast<float>(t), static_cast<float>(t)});
        co_await engine::NextFrame{};
    }
    for (const engine::Ref<IChip>& chip : chips)
        if (chip) chip->Hide();

    // Only the first wave is watched; the wait ends once it is gone, and is skipped if no effect
    // was made.
    for (double waited = 0; firstWave && waited < kWaveWaitSeconds; waited += engine.time().deltaTime)
        co_await engine::NextFrame{};
    co_yield ReactionResult::Gravity;
}

} // namespace Tessal::GameCore
