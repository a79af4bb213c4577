#pragma once

// A literal-board world with the special chips of Bombs.xml, a block that counts the hits it takes,
// and a record of every content that began its destruction (where and at which frame).

#include "core/content/IBlock.h"
#include "core/content/IBomb.h"
#include "core/contents/IChipMix.h"
#include "core/contents/ScoreEffect.h"
#include "core/field/GravityLock.h"

#include "support/TestWorldTest.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace bombs_test {

using namespace Tessal::GameCore;
using testing_support::TestWorld;

// 'X': a block that takes every hit, counts it and is never destroyed.
class HitCounter : public IBlock {
public:
    int hits = 0;
    bool CanItContainChip() const override { return false; }
    int Hit(const HitContext&) override {
        ++hits;
        return 0;
    }
    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, SlotContent&) override {}
};

inline constexpr const char* kBombTestPrototypes = R"(
  <Prototype name="Counter" kind="TestHitCounter"/>
  <Prototype name="WideBomb" kind="CrossBomb"><Values offset="1" left="true" right="true" top="true" bottom="true"/></Prototype>
  <Prototype name="BareColorBomb" kind="NodeBomb"><Values mixingPriority="10" rocketEffect=""/></Prototype>
  <Prototype name="WideRowBomb" kind="CrossBomb"><Values offset="1" left="true" right="true"/></Prototype>
)";

class BombTest : public testing_support::TestWorldTest {
protected:
    struct Destroyed {
        int2 at;
        int64_t frame;
        std::string name;
    };
    struct Shown {
        int points;
        float size;
    };
    std::vector<Destroyed> destroyed;
    std::vector<Shown> shown;

    static TestWorld::Options BombOptions(TestWorld::Options o = {}) {
        ContentKinds::Register<HitCounter>("TestHitCounter");
        o.documents = {"Field.xml", "Chips.xml", "Effects.xml", "Bombs.xml"};
        o.prototypes += kBombTestPrototypes;
        const std::map<char, TestWorld::Special> letters = {
            {'S', {"SimpleBomb", SlotContent::Type::Chip, ItemColor::Red}},
            {'H', {"HorizontalBomb", SlotContent::Type::Chip, ItemColor::Red}},
            {'V', {"VerticalBomb", SlotContent::Type::Chip, ItemColor::Red}},
            {'W', {"WideBomb", SlotContent::Type::Chip, ItemColor::Red}},
            {'w', {"WideRowBomb", SlotContent::Type::Chip, ItemColor::Red}},
            {'X', {"Counter", SlotContent::Type::Block, ItemColor::Unknown}},
            {'C', {"ColorBomb", SlotContent::Type::Chip, ItemColor::Unknown}},
            {'c', {"BareColorBomb", SlotContent::Type::Chip, ItemColor::Unknown}},
            {'K', {"HomingRocket", SlotContent::Type::Chip, ItemColor::Red}},
        };
        for (const auto& [letter, special] : letters)
            o.specials.emplace(letter, special);
        return o;
    }

    TestWorld& Build(std::vector<std::string> rows, TestWorld::Options o = {}) {
        std::vector<std::string> documents = o.documents;
        o = BombOptions(std::move(o));
        // Tests that play a shipped rule load its document too.
        for (const std::string& d : documents)
            if (std::find(o.documents.begin(), o.documents.end(), d) == o.documents.end())
                o.documents.push_back(d);
        TestWorld& w = Make(std::move(rows), std::move(o));
        destroyed.clear();
        shown.clear();
        Project::onSlotContentPrepareToDestroy.AddListener([this](const engine::Ref<ISlotContent>& c) {
            // Chips a mix hides are gone before their destruction could show.
            if (c && c->slot && !c->killed())
                destroyed.push_back({c->slot->position, world->frame(), c->gameObject().name()});
        });
        ScoreEffect::onShow.Clear();
        ScoreEffect::onShow.AddListener([this](engine::Vec3, int points, ItemColor, float size) {
            shown.push_back({points, size});
        });
        return w;
    }

    // Detonates the bomb at (x, y) and runs the field until it is still.
    void Detonate(int x, int y) {
        auto* bomb = dynamic_cast<IBomb*>(world->At(x, y).chip().get());
        ASSERT_NE(bomb, nullptr) << "no bomb at (" << x << ", " << y << ")";
        bomb->Explode();
        Finish();
    }
    bool Finish() { return world->SettleAfterGravityLocks("the blasts ending"); }

    // Does what the swap does with a listed pair: the mix made, prepared with the dragged chip
    // first, both slots hit, the mix started and both chips hidden. False when Prepare refused.
    bool Mix(const std::string& mix, int2 dragged, int2 other) {
        Slot& a = world->At(dragged.x, dragged.y);
        Slot& b = world->At(other.x, other.y);
        engine::Ref<IChip> chipA = a.chip();
        engine::Ref<IChip> chipB = b.chip();
        if (!chipA || !chipB) {
            ADD_FAILURE() << "a mix needs two chips";
            return false;
        }
        engine::Ref<IChipMix> made = Content::Emit<IChipMix>(mix);
        if (!made) {
            ADD_FAILURE() << mix << " is no mix";
            return false;
        }
        made->transform().SetPosition(chipB->transform().position());
        try {
            made->Prepare(*chipA, *chipB);
        } catch (const std::exception& e) {
            prepareError = e.what();
            made->Kill();
            return false;
        }
        const HitContext context(HitReason::Matching,
                                 std::vector<engine::Ref<Slot>>{a.Self<Slot>(), b.Self<Slot>()});
        a.Hit(context);
        b.Hit(context);
        made->Activate();
        chipA->Hide();
        chipB->Hide();
        return true;
    }
    std::string prepareError;

    // The cells whose contents were destroyed, as a board: 'x' destroyed, '.' not, top row first.
    std::vector<std::string> DestroyedMask() const {
        const std::vector<std::string> board = world->Board();
        std::vector<std::string> mask(board.size(), std::string(board.front().size(), '.'));
        const int h = static_cast<int>(board.size());
        for (const Destroyed& d : destroyed)
            mask[static_cast<size_t>(h - 1 - d.at.y)][static_cast<size_t>(d.at.x)] = 'x';
        return mask;
    }
    // Hits each counter block took: its count as a digit, '-' for cells without one.
    std::vector<std::string> HitCounts() const {
        std::vector<std::string> out = world->Board();
        const int h = static_cast<int>(out.size());
        for (int row = 0; row < h; ++row)
            for (size_t x = 0; x < out[static_cast<size_t>(row)].size(); ++x) {
                engine::Ref<Slot> s = Slot::HasSlot(static_cast<int>(x), h - 1 - row);
                auto* counter = s ? dynamic_cast<HitCounter*>(s->block.get()) : nullptr;
                out[static_cast<size_t>(row)][x] = counter ? static_cast<char>('0' + counter->hits) : '-';
            }
        return out;
    }
    // The frame at which the content at `at` began its destruction; -1 when it did not.
    int64_t FrameOf(int2 at) const {
        for (const Destroyed& d : destroyed)
            if (d.at == at) return d.frame;
        return -1;
    }
};

} // namespace bombs_test
