/*
 * Plans and runs a blast that grows from a centre along several sides at once. Group lists the
 * slots in advance for the HitContext, and Run walks the same cells over time, striking them
 * through Hit. The two walks must stay alike, or the announced group no longer matches the cells
 * that are hit.
 */
#include "core/contents/LineBlast.h"

#include "core/base/Utils.h"
#include "core/content/IChip.h"
#include "core/content/Slot.h"
#include "core/contents/BombTools.h"

#include "engine/Transform.h"

#include <algorithm>

namespace Tessal::GameCore::LineBlast {

namespace {

int2 Step(int2 from, Side side, int k) {
    return from + Utils::ToInt2(side) * k;
}

// The sides of allSides order that the directions list.
std::vector<Side> Listed(const LineDirections& directions) {
    // Putting the sides in the order of Utils::allSides makes the walk independent of the order
    // Sides() returns.
    const std::vector<Side> enabled = directions.Sides();
    std::vector<Side> out;
    for (Side s : Utils::allSides)
        if (std::find(enabled.begin(), enabled.end(), s) != enabled.end()) out.push_back(s);
    return out;
}

} // namespace

std::vector<engine::Ref<Slot>> Group(int2 center, const LineDirections& directions) {
    std::vector<int2> cells;
    const auto add = [&](int2 c) {
        if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
    };
    std::vector<Side> sides = Listed(directions);
    // Goes outwards one step for all sides before the next. A side is erased once its line cell
    // leaves the active area, which is what ends the loop. Cells reached twice, such as the centre
    // at k = 0, are kept once.
    for (int k = 0; !sides.empty(); ++k) {
        for (auto s = sides.begin(); s != sides.end();) {
            const int2 c = Step(center, *s, k);
            if (!BombTools::InActiveArea(c)) {
                s = sides.erase(s);
                continue;
            }
            add(c);
            for (int i = 1; i <= directions.offset; ++i) {
                add(Step(c, Utils::RotateSide(*s, -2), i));
                add(Step(c, Utils::RotateSide(*s, 2), i));
            }
            ++s;
        }
    }
    std::vector<engine::Ref<Slot>> out;
    for (int2 c : cells)
        if (engine::Ref<Slot> s = Slot::HasSlot(c)) out.push_back(s);
    return out;
}

void Hit(int2 coord, int offset, Side offsetSide, std::vector<int2>& hitted, const HitContext& context) {
    const int2 target = offset == 0 ? coord : Step(coord, offsetSide, offset);
    if (std::find(hitted.begin(), hitted.end(), target) != hitted.end()) return;
    // The cell is recorded even if it holds no active slot. One list must serve the whole run, so
    // that overlapping lines strike a cell once.
    hitted.push_back(target);
    if (engine::Ref<Slot> s = BombTools::ActiveSlot(target)) BombTools::HitAndShow(*s, context);
}

engine::Routine Run(Wave wave, HitContext context) {
    std::vector<Side> sides = Listed(wave.directions);
    std::vector<int2> hitted;
    // Marked as hit beforehand, so Hit skips the bomb's own cell.
    if (wave.fromBomb) hitted.push_back(wave.center);
    for (int k = 0; !sides.empty(); ++k) {
        for (auto s = sides.begin(); s != sides.end();) {
            const int2 c = Step(wave.center, *s, k);
            if (!BombTools::InActiveArea(c)) {
                s = sides.erase(s);
                continue;
            }
            if (engine::Ref<Slot> at = BombTools::ActiveSlot(c); at && !(k == 0 && wave.fromBomb))
                IChip::Explode(at->transform().position(), wave.pushRadius, wave.pushForce);
            Hit(c, 0, Side::Null, hitted, context);
            for (int i = 1; i <= wave.directions.offset; ++i) {
                Hit(c, i, Utils::RotateSide(*s, -2), hitted, context);
                Hit(c, i, Utils::RotateSide(*s, 2), hitted, context);
            }
            ++s;
        }
        // For a bomb, step 0 and step 1 fall together. With three cells to the edge it waits after
        // steps 1, 2 and 3, and step 4 only erases the side.
        if (sides.empty() || (k == 0 && wave.fromBomb)) continue;
        co_await engine::WaitForSeconds(wave.stepSeconds);
    }
}

} // namespace Tessal::GameCore::LineBlast
