#pragma once

// A literal-board world with the obstacles of Obstacles.xml: letters for the blocks and chips ('D' a
// red dynamite, its count set with Counts(), 'L' lava, 'N' an ingredient, 'K' a red lock, 'Q' a pearl), and
// layered modifiers (glass, dirt) laid under the chips of chosen cells.

#include "core/content/HitContext.h"
#include "core/contents/ScoreEffect.h"
#include "core/field/GravityLock.h"
#include "core/session/Reaction.h"

#include "support/TestWorldTest.h"

#include "engine/render/Graphics.h"

#include <filesystem>
#include <functional>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace obstacles_test {

using namespace Tessal::GameCore;
using testing_support::TestWorld;

// A modifier under the chip of a cell: its prototype and its "layer".
struct Under {
    std::string prototype;
    int layer = 1;
};
using Layers = std::map<int2, Under, Int2Order>;

inline TestWorld::Options ObstacleOptions(Layers under = {}, TestWorld::Options o = {}) {
    o.documents = {"Field.xml", "Chips.xml", "Effects.xml", "Bombs.xml", "Obstacles.xml"};
    const std::map<char, TestWorld::Special> letters = {
        {'I', {"Ice", SlotContent::Type::Block}},
        {'W', {"Sandwich", SlotContent::Type::Block}},
        {'T', {"StoneChip", SlotContent::Type::Chip}},
        {'U', {"UndeadBlocker", SlotContent::Type::Block}},
        {'S', {"SimpleBomb", SlotContent::Type::Chip, ItemColor::Red}},
        {'D', {"Dynamite", SlotContent::Type::Chip, ItemColor::Red}},
        {'L', {"LavaChip", SlotContent::Type::Chip}},
        {'N', {"IngredientChip", SlotContent::Type::Chip}},
        {'K', {"LockBlock", SlotContent::Type::Block, ItemColor::Red}},
        {'Q', {"Pearl", SlotContent::Type::Chip}},
    };
    for (const auto& [letter, special] : letters)
        o.specials.emplace(letter, special);
    std::function<void(LevelDesign&)> more = o.design;
    o.design = [under, more](LevelDesign& d) {
        for (SlotSettings& s : d.slots) {
            // Ice and locks keep a chip under them, as in a level: a green one.
            if (s.GetSlotContent("Ice") || s.GetSlotContent("LockBlock")) {
                SlotContent chip("SimpleChip", SlotContent::Type::Chip);
                chip.Item("color").ItemColor = ItemColor::Green;
                s.content.push_back(std::move(chip));
            }
            if (auto found = under.find(s.position); found != under.end()) {
                SlotContent m(found->second.prototype, SlotContent::Type::Modifier);
                m.Item("layer").Int(found->second.layer);
                s.content.push_back(std::move(m));
            }
        }
        for (SlotSettings& s : d.slots)
            if (SlotContent* sandwich = s.GetSlotContent("Sandwich");
                sandwich && !sandwich->HasParameter("layer"))
                sandwich->Item("layer").Int(3);
        if (more) more(d);
    };
    return o;
}

// Adds a big object (a shell, a gummy bear) anchored at `at` to what `more` does to the level.
inline std::function<void(LevelDesign&)> WithBig(std::string prototype, SlotContent::Type type, int2 at,
                                                 std::function<void(LevelDesign&)> more = {}) {
    return [prototype, type, at, more](LevelDesign& d) {
        d.bigObjects->push_back({{prototype, type}, at});
        if (more) more(d);
    };
}

// Sets the count ("layer") of the dynamite at each listed cell.
inline std::function<void(LevelDesign&)> Counts(std::map<int2, int, Int2Order> counts) {
    return [counts](LevelDesign& d) {
        for (SlotSettings& s : d.slots)
            if (auto found = counts.find(s.position); found != counts.end())
                if (SlotContent* dynamite = s.GetSlotContent("Dynamite"))
                    dynamite->Item("layer").Int(found->second);
    };
}

// One layered content in the cell (0, 0) of a one-cell board: a sandwich or a dynamite is the
// cell's own content (its letter on the board), anything else a modifier under the cell's chip.
inline TestWorld::Options OneLayered(const Under& content, Layers& under) {
    TestWorld::Options o;
    if (content.prototype == "Sandwich" || content.prototype == "Dynamite" ||
        content.prototype == "LockBlock") {
        const Under own = content;
        o.design = [own](LevelDesign& d) {
            d.slots.front().GetSlotContent(own.prototype)->Item("layer").Int(own.layer);
        };
    } else {
        under[{0, 0}] = content;
    }
    return o;
}

class ObstacleTest : public testing_support::TestWorldTest {
protected:
    // Points shown on the board since the world was built.
    int shownPoints = 0;

    TestWorld& Build(std::vector<std::string> rows, Layers under = {}, TestWorld::Options o = {}) {
        TestWorld& w = Make(std::move(rows), ObstacleOptions(std::move(under), std::move(o)));
        shownPoints = 0;
        ScoreEffect::onShow.Clear();
        ScoreEffect::onShow.AddListener(
            [this](engine::Vec3, int points, ItemColor, float) { shownPoints += points; });
        return w;
    }

    // What a match of these cells does to them: each slot hit with one context of reason Matching
    // over all of them. Returns the points of the hits.
    int Match(const std::vector<int2>& cells) {
        std::vector<engine::Ref<Slot>> group;
        for (int2 c : cells)
            group.push_back(world->At(c.x, c.y).Self<Slot>());
        const HitContext context(HitReason::Matching, group);
        int points = 0;
        for (const engine::Ref<Slot>& s : group)
            points += s->Hit(context);
        return points;
    }
    bool Finish() { return world->SettleAfterGravityLocks("the destructions ending"); }

    // What one direct run of a reaction produced.
    struct Run {
        std::vector<ReactionResult> produced;
        bool ended = false;
        int64_t frames = 0;
    };
    static engine::Routine Drive(std::shared_ptr<Reaction> reaction, std::shared_ptr<Run> out) {
        engine::Producer<ReactionResult> running = reaction->React();
        while (auto value = co_await running.Next())
            out->produced.push_back(*value);
        out->ended = true;
    }
    // Runs the reaction directly, as the rule's Reaction mode does, then lets the field settle.
    Run React(std::shared_ptr<Reaction> reaction, int cap = 600) {
        auto out = std::make_shared<Run>();
        const int64_t start = world->frame();
        world->field().StartRoutine(Drive(reaction, out), "React");
        world->StepUntil([&] { return out->ended; }, cap, "the reaction ending");
        out->frames = world->frame() - start;
        Finish();
        return *out;
    }

    // Saves what the screen shows as build-dir/test-data/obstacles/<name>, for review.
    bool SaveShot(const std::string& name) {
        const std::filesystem::path folder =
            std::filesystem::path(TESSAL_BINARY_DIR) / "test-data" / "obstacles";
        std::filesystem::create_directories(folder);
        return world->engine().Service<engine::Graphics>().SaveScreenshot(folder / name);
    }

    template <class T> T* ModifierAt(int x, int y) {
        for (const engine::Ref<ISlotModifier>& m : world->At(x, y).modifiers)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }
    // The layers of the modifier of kind T in each cell, the top row first: a digit, '.' for none.
    template <class T> std::vector<std::string> LayerMap() {
        std::vector<std::string> out;
        const std::vector<std::string> board = world->Board();
        const int h = static_cast<int>(board.size());
        for (int row = 0; row < h; ++row) {
            std::string line;
            for (int x = 0; x < static_cast<int>(board[static_cast<size_t>(row)].size()); ++x) {
                const int y = h - 1 - row;
                T* m = Slot::HasSlot(x, y) ? ModifierAt<T>(x, y) : nullptr;
                line += m && !m->destroying() ? static_cast<char>('0' + m->layer()) : '.';
            }
            out.push_back(line);
        }
        return out;
    }
};

} // namespace obstacles_test
