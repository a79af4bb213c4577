// The swap rule's resolution of the matches on the board: ranking, the choice of the ones that do
// not overlap, the special chips they leave, the hits, the score shown and the glide of the matched
// chips towards where the special chip appears.

#include "core/content/HitContext.h"
#include "core/content/IChip.h"
#include "core/content/IColored.h"
#include "core/content/ISlotContent.h"
#include "core/content/Slot.h"
#include "core/contents/ScoreEffect.h"
#include "core/field/FieldAssistant.h"
#include "core/field/SlotGenerator.h"
#include "core/rules/MatchThreeSwapRule.h"
#include "core/session/SessionInfo.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

#include <algorithm>
#include <unordered_set>

namespace Tessal::GameCore {

namespace {

// Cells of the level's area that are active and hold a coloured content: a solution is taken only
// when all its contents lie in free cells, and then takes them.
std::unordered_set<int2> FreeCells(const SessionInfo& session) {
    std::unordered_set<int2> free;
    if (!session.design) return free;
    for (const int2& p : session.design->area().GetPoints()) {
        auto it = Slot::allActive.find(p);
        if (it == Slot::allActive.end() || !it->second) continue;
        engine::Ref<ISlotContent> current = it->second->GetCurrentContent();
        if (current && current->colored()) free.insert(p);
    }
    return free;
}

std::vector<Solution> SelectFinal(std::vector<Solution> sorted, std::unordered_set<int2> free) {
    std::vector<Solution> final;
    for (Solution& s : sorted) {
        const bool fits =
            std::all_of(s.contents.begin(), s.contents.end(), [&](const engine::Ref<ISlotContent>& c) {
                return c && c->slot && free.count(c->slot->position);
            });
        if (!fits) continue;
        for (const auto& c : s.contents)
            free.erase(c->slot->position);
        final.push_back(std::move(s));
    }
    return final;
}

} // namespace

engine::Routine MatchThreeSwapRule::MatchSolutions(std::vector<Solution> solutions) {
    engine::Ref<MatchThreeSwapRule> self = Self<MatchThreeSwapRule>();
    const std::shared_ptr<SessionInfo> session = SessionInfo::current;
    if (!session || !session->isPlaying) co_return;

    std::stable_sort(solutions.begin(), solutions.end(),
                     [](const Solution& a, const Solution& b) { return a.potential > b.potential; });
    std::vector<Solution> final = SelectFinal(std::move(solutions), FreeCells(*session));

    const int date = ++matchDate;

    // Only a plain chip's slot can take a special chip.
    const engine::Ref<IChip> mainChip = SlotGenerator::mainChip;
    const Solution::Condition plain = [&](ISlotContent& c) {
        return mainChip && c.EqualContent(mainChip.get());
    };
    for (Solution& s : final) {
        s.bombSlot = s.GetCenteredSlot(plain);
        if (!s.bombSlot) {
            s.bombSlot = s.GetCenteredSlot();
            continue;
        }
        for (const Combination& row : combinations) {
            if (!row.Fits(s.count, s.horizontal, s.vertical, s.square, squares)) continue;
            std::erase(lastSwaped, s.bombSlot);
            s.bomb = row.bomb();
            break;
        }
    }

    for (Solution& s : final) {
        std::vector<engine::Ref<Slot>> group;
        group.reserve(s.contents.size());
        for (const auto& c : s.contents)
            if (c && c->slot) group.push_back(c->slot);
        const HitContext context(HitReason::Matching, group);
        int points = 0;
        for (const auto& c : s.contents) {
            if (!c) continue;
            // No content of a match is spared as newly born.
            c->birthDate = -1;
            if (engine::Ref<Slot> slot = c->slot) points += slot->Hit(context);
        }
        ++matchTrick;
        ++totals.solutions;
        if (s.bombSlot) ScoreEffect::ShowScore(s.bombSlot->transform().position(), points, s.color, 1);
    }

    if (final.empty()) co_return;

    FieldAssistant* field = FieldAssistant::main();
    for (Solution& s : final) {
        if (!s.bomb || !s.bombSlot || !field) continue;
        engine::Ref<ISlotContent> made =
            field->Add(engine::RefCast<ISlotContent>(s.bomb), s.bombSlot.get(), s.color);
        if (!made) continue;
        // Nothing of this step may hit it.
        made->birthDate = date;
        ++totals.specialChips;
    }

    // The matched plain chips glide towards the place of their special chip (about 1/7 second).
    const std::string mainName = mainChip ? mainChip->name() : std::string();
    for (float t = 0; t <= 1;) {
        if (!self) co_return;
        const float k = std::clamp(t, 0.0f, 1.0f);
        for (const Solution& s : final) {
            if (!s.bombSlot) continue;
            const engine::Vec3 target = s.bombSlot->transform().position();
            for (const auto& c : s.contents) {
                if (!c || !c->slot || c->name() != mainName) continue;
                const engine::Vec3 from = c->slot->transform().position();
                c->transform().SetPosition(engine::Vec3::Lerp(from, target, k));
            }
        }
        t += 7.0f * static_cast<float>(self->engine().time().deltaTime);
        co_await engine::NextFrame{};
    }
}

} // namespace Tessal::GameCore
