/*
 * Recolours a connected-looking patch of cells, one after another. PickPatch fixes the cells and
 * their order up front, and Logic sends a tinted rocket to each, or paints at once when there is
 * no rocket prototype or start object. The shared `painted` list holds the cells still to be done:
 * painting removes a cell from it, and the routine ends when it is empty.
 */
#include "core/boosters/PaintBooster.h"

#include "core/base/Side.h"
#include "core/base/Utils.h"
#include "core/boosters/BoosterTargets.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/contents/BombTools.h"
#include "core/contents/StrikeEffect.h"
#include "core/presentation/AudioAssistant.h"
#include "core/session/LevelRule.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

#include <algorithm>
#include <memory>

namespace Tessal::GameCore {

void PaintBooster::Configure(const PrototypeData& data) {
    ISingleUseBooster::Configure(data);
    chipsCount = data.values.Int("chipsCount", chipsCount);
    paintEffect = data.values.String("paintEffect");
    rocketName_ = data.values.String("rocektEffect");
}

void PaintBooster::Initialize() {
    ISingleUseBooster::Initialize();
    if (!rocektEffect) rocektEffect = BoosterTargets::PrototypeNamed(name(), rocketName_);
}

bool PaintBooster::IsCompatibleWith(const LevelRule& rule) const {
    return BoosterTargets::IsChainOrClickRule(rule);
}

// Walks from cell to cell. With count 3 the first cell is random; the second is drawn from its
// neighbours still among the candidates, the third from the second's neighbours. At a dead end the
// walk jumps to any candidate left. It stops early when the candidates run out, and a count below
// 1 gives an empty patch.
std::vector<engine::Ref<Slot>> PaintBooster::PickPatch(int count, engine::Random& random) {
    std::vector<engine::Ref<Slot>> candidates = BoosterTargets::ColoredSlots();
    std::vector<engine::Ref<Slot>> painted;
    if (candidates.empty() || count < 1) return painted;
    // Taking a cell removes it from the candidates, so it cannot be picked twice.
    const auto take = [&](size_t index) {
        engine::Ref<Slot> s = candidates[index];
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
        return s;
    };
    engine::Ref<Slot> pick = take(static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size()))));
    while (true) {
        painted.push_back(pick);
        if (--count < 1 || candidates.empty()) break;
        // Holds positions in `candidates`, not cells. They are collected afresh on each round
        // because every removal shifts the positions behind it.
        std::vector<size_t> near;
        for (Side side : Utils::allSides)
            if (engine::Ref<Slot> n =
                    pick->nearSlot.count(side) ? pick->nearSlot.at(side) : engine::Ref<Slot>())
                if (auto it = std::find(candidates.begin(), candidates.end(), n); it != candidates.end())
                    near.push_back(static_cast<size_t>(it - candidates.begin()));
        const size_t index = near.empty()
                                 ? static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))
                                 : near[static_cast<size_t>(random.Range(0, static_cast<int>(near.size())))];
        pick = take(index);
    }
    return painted;
}

engine::Routine PaintBooster::Logic() {
    auto painted = std::make_shared<std::vector<engine::Ref<Slot>>>(PickPatch(chipsCount, engine().random()));
    // No coloured cell: nothing to paint, and nothing to wait for.
    if (painted->empty()) co_return;
    // Drawn once, so the whole patch gets the same colour.
    const ItemColor color = BombTools::RandomLevelColor(engine().random());
    co_await engine::WaitForSeconds(kPause);
    engine::GameObject* from = world().Find(kFromName);
    // The loop needs its own copy, since paint() erases from `painted` while the loop is still
    // running.
    const std::vector<engine::Ref<Slot>> order = *painted;
    for (const engine::Ref<Slot>& slot : order) {
        // Set as both onReach and onComplete, so it can run twice for one rocket. The second call
        // no longer finds the cell in the list and returns without repainting or playing the sound
        // again.
        const auto paint = [painted, slot, color] {
            auto it = std::find(painted->begin(), painted->end(), slot);
            if (it == painted->end()) return;
            if (slot) slot->Repaint(color);
            AudioAssistant::Shot(kSound);
            painted->erase(it);
        };
        if (rocektEffect && from && slot) {
            engine::Ref<StrikeEffect> rocket =
                StrikeEffect::Make(rocektEffect, world(), from->transform().position());
            rocket->Tint(color);
            rocket->SetTarget(*slot);
            rocket->onReach = paint;
            // Killed on the way, its cell is painted all the same.
            rocket->onComplete = paint;
            rocket->Launch();
        } else {
            paint();
        }
        co_await engine::WaitForSeconds(kPause);
    }
    // The last rockets may still be in flight after the loop; their callbacks empty the list.
    engine::WaitUntil done([painted] { return painted->empty(); });
    co_await done;
}

} // namespace Tessal::GameCore
