// The autoplay bot on shipped levels, unattended, under each level's own rule (swaps, taps, paths):
// every committed move comes back to Wait in a bounded time or the level ends, nothing crashes and
// nothing leaks (the sanitizer build runs it).

#include "SwapRuleTestKit.h"

#include "core/content/ISlotContent.h"
#include "core/contents/LineExplosionEffect.h"
#include "core/contents/SharedSlotRenderer.h"
#include "core/contents/StrikeEffect.h"
#include "core/presentation/IEffect.h"
#include "core/rules/SwapAutoPlayer.h"
#include "core/session/SessionInfo.h"

#include "engine/Transform.h"
#include "engine/World.h"

#include <filesystem>
#include <map>
#include <ostream>
#include <string>

using namespace swap_rule_test;

namespace {

struct SoakLevel {
    const char* file;
    const char* colors;
    int moves;
};

size_t Subtree(const engine::Transform& t) {
    size_t n = 1;
    for (const engine::Transform* child : t.children())
        n += Subtree(*child);
    return n;
}

// What of the world is not a content some slot holds (chips, blocks and their parts come and go with
// the board): the effects, beams and sparks of a turn, and everything that lasts the whole level.
struct Loose {
    size_t objects = 0;
    std::map<std::string, int> contents; // by name

    static Loose Now(engine::World& world) {
        Loose loose;
        size_t held = 0;
        for (const auto& c : ILiveContent::all) {
            if (!c) continue;
            auto* content = dynamic_cast<ISlotContent*>(c.get());
            // The pictures obstacles share (ice, dirt) lose their tiles as the obstacles go.
            const bool obstaclePicture = c->gameObject().GetComponent<SharedSlotRenderer>() != nullptr;
            if ((content && content->slot) || obstaclePicture)
                held += Subtree(c->transform());
            else
                ++loose.contents[c->name()];
        }
        loose.objects = world.ObjectCount() - held;
        return loose;
    }
};

// A failing case names its level, not the bytes of its row.
void PrintTo(const SoakLevel& level, std::ostream* os) {
    *os << level.file;
}

class AutoplaySoak : public SwapRuleTest, public ::testing::WithParamInterface<SoakLevel> {};

TEST_P(AutoplaySoak, PlaysHundredsOfMovesAndAlwaysComesBackToWait) {
    const SoakLevel& level = GetParam();
    TestWorld::Options options;
    options.loop = TestWorld::Loop::Session;
    options.level = std::filesystem::path(TESSAL_RESOURCE_DIR) / "Levels" / level.file;
    options.colors = level.colors;
    // The obstacles the levels place are played too.
    options.documents = {"Field.xml", "Chips.xml", "Effects.xml", "Bombs.xml", "Rules.xml", "Obstacles.xml"};
    options.seed = 1234;
    // The game's own animations, sounds and sparks: what a player's turns leave behind.
    options.presentation = true;
    TestWorld& w = Make({}, options);
    ASSERT_TRUE(w.StepUntil([&] { return w.session().isPlaying && w.rule().GetMode() == PlayingMode::Wait; },
                            600, "the level to start"));
    // The board before the first move, measured as after the last one below.
    w.Frames(120);
    const Loose before = Loose::Now(w.engine().world());

    auto& bot = w.engine().world().CreateObject("AutoPlayer").AddComponent<SwapAutoPlayer>();
    bot.reportOnQuit = false;
    bot.moveLimit = level.moves;
    // A turn (swap, matches, falls, refills, cascades) takes a few seconds at most.
    constexpr int64_t kTurnCap = 60 * 60;
    const auto over = [&] { return !w.session().isPlaying || w.rule().GetMode() == PlayingMode::YouLose; };
    const bool done = w.StepUntil([&] { return bot.figures().moves >= level.moves || over(); },
                                  static_cast<int>(level.moves * 600), "the soak");
    ASSERT_TRUE(done);
    const SwapAutoPlayer::Figures f = bot.figures();
    SCOPED_TRACE(bot.Report());
    if (!over()) {
        EXPECT_EQ(f.moves, level.moves);
        // The last move's turn ends too.
        ASSERT_TRUE(
            w.StepUntil([&] { return w.rule().GetMode() == PlayingMode::Wait; }, kTurnCap, "the last turn"));
    }
    // Every effect plays, shows and goes: a moment after the field is still (the last beams and
    // sparks fade), none of them is left.
    w.Frames(120);
    const int effects = ILiveContent::Count<ILiveContent>([](ILiveContent& c) {
        return dynamic_cast<IEffect*>(&c) || dynamic_cast<LineExplosionEffect*>(&c) ||
               dynamic_cast<StrikeEffect*>(&c) || dynamic_cast<IChipMix*>(&c);
    });
    EXPECT_EQ(effects, 0) << "of " << ILiveContent::all.size() << " live contents";
    // Nothing else of the turns stays either: the objects and contents no slot holds are what they
    // were before the first move.
    Loose after = Loose::Now(w.engine().world());
    --after.objects; // the bot's own
    EXPECT_EQ(after.objects, before.objects) << "world objects outside the board's contents";
    EXPECT_EQ(after.contents, before.contents) << "live contents no slot holds";
    EXPECT_LT(f.longestTurnFrames, kTurnCap);
    // Every move clears something: a match, a group or a path, or a mix.
    EXPECT_GE(f.matches + f.mixes, f.moves);
    EXPECT_EQ(f.failedSwaps, 0) << "the bot plays only moves that match";
    EXPECT_GT(w.session().score, 0);
    std::cout << level.file << ": " << bot.Report() << "\n";
}

// A move takes about 25 times as long under the sanitizers; a few hundred there still play every
// level's obstacles, bombs and mixes many times over.
#ifdef __SANITIZE_ADDRESS__
constexpr int kSoakMoves = 300;
#else
constexpr int kSoakMoves = 500;
#endif

INSTANTIATE_TEST_SUITE_P(Levels, AutoplaySoak,
                         ::testing::Values(SoakLevel{"Level01.xml", "RGBY", kSoakMoves},
                                           SoakLevel{"Level02.xml", "RGBY", kSoakMoves},
                                           SoakLevel{"Level03.xml", "RGBYP", kSoakMoves},
                                           SoakLevel{"Level04.xml", "RGBYP", kSoakMoves},
                                           SoakLevel{"Level05.xml", "RGBYP", kSoakMoves},
                                           SoakLevel{"Level06.xml", "RGBY", kSoakMoves},
                                           SoakLevel{"Level07.xml", "RGBYP", kSoakMoves},
                                           SoakLevel{"Level08.xml", "RGBYP", kSoakMoves},
                                           SoakLevel{"Level09.xml", "RGBYPO", kSoakMoves},
                                           SoakLevel{"Level10.xml", "RGBYP", kSoakMoves}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

} // namespace

// The summary's pace never rounds a slow run down to "0 moves per CPU second".
TEST(AutoplayPace, ReadsRightAtAnySize) {
    struct Row {
        int64_t moves;
        double cpu;
        const char* pace;
    };
    for (const Row& r :
         {Row{500, 2.0, "250 moves per CPU second"}, Row{15, 2.0, "7.5 moves per CPU second"},
          Row{3, 10.0, "0.3 moves per CPU second"}, Row{1, 2400.0, "0.00042 moves per CPU second"},
          Row{0, 1.0, "0 moves per CPU second"}, Row{4, 0.0, "too little CPU time to measure a pace"}})
        EXPECT_EQ(SwapAutoPlayer::FormatPace(r.moves, r.cpu), r.pace)
            << r.moves << " moves in " << r.cpu << " s";
}
