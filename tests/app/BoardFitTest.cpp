// Every shipped board fits the camera's view at every window shape the game supports: its active
// slots and its frame lie inside the view, below the level screen's top bar, god bar and reward
// buttons and above its panels' shelf, with room to spare.

#include "GameAppTestKit.h"
#include "app/GameApp.h"
#include "app/level/LevelScreenFrame.h"
#include "core/base/FieldTuning.h"
#include "core/base/KitState.h"
#include "core/content/Slot.h"
#include "core/contents/SharedSlotRenderer.h"
#include "core/field/FieldAssistant.h"
#include "core/field/SlotRenderer.h"
#include "core/session/SessionInfo.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "support/TempDir.h"
#include "support/WindowShapes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <tuple>

using namespace Quorvin;
using testing_support::Shape;
namespace GameCore = Tessal::GameCore;

namespace {

// Design pixels (y down) a board keeps clear of the view's sides and of the bars at least.
constexpr float kMinMargin = 15;

struct DesignBox {
    float left, right, top, bottom;
};

// The sprite's box in design pixels as the camera shows it (sprites turn by quarter turns only).
DesignBox BoxOf(const engine::SpriteRenderer& s, const engine::CameraView& view) {
    const engine::Transform& t = s.transform();
    const engine::Vec3 scale = t.lossyScale();
    float w = s.size.x * std::abs(scale.x), h = s.size.y * std::abs(scale.y);
    if (static_cast<int>(std::lround(t.rotation())) % 180 != 0) std::swap(w, h);
    const engine::Vec3 at = t.position();
    const engine::Vec2 lo = view.WorldToDesign({at.x - w / 2, at.y - h / 2, 0});
    const engine::Vec2 hi = view.WorldToDesign({at.x + w / 2, at.y + h / 2, 0});
    return {lo.x, hi.x, hi.y, lo.y};
}

class BoardFit : public ::testing::TestWithParam<std::tuple<Shape, int>> {
protected:
    testing_support::TempDir dir{"board-fit"};
    // The game is gone by now; what it left in the kit goes too.
    void TearDown() override { GameCore::ResetKitState(GameCore::KitReset::SceneLoad); }
};

TEST_P(BoardFit, TheBoardAndItsFrameLieInsideTheViewBetweenTheBars) {
    const auto [shape, level] = GetParam();
    CommandLine line = game_app_testing::HeadlessLine(dir.Path(), 4);
    line.noDraw = true;
    line.level = level;
    line.size = std::pair(shape.width, shape.height);
    GameApp app(line);
    for (int i = 0; i < 600 && !(GameCore::SessionInfo::current && GameCore::SessionInfo::current->isPlaying);
         ++i)
        app.engine().StepFixed();
    ASSERT_TRUE(GameCore::SessionInfo::current && GameCore::SessionInfo::current->isPlaying);
    ASSERT_EQ(GameCore::SessionInfo::current->level(), level);
    // One drawn frame lays the canvases out for the window.
    auto& graphics = app.engine().Service<engine::Graphics>();
    graphics.drawEveryFrame = true;
    app.engine().StepFixed();

    // The free band: the whole design width, from the top bar's lower edge to the shelf's upper one.
    auto frames = app.engine().world().FindObjectsOfType<LevelScreenFrame>();
    ASSERT_EQ(frames.size(), 1u);
    const engine::ui::Rect bar = engine::ui::RectTransformOf(*frames.front()->topBar).UiBounds();
    const engine::ui::Rect shelf = engine::ui::RectTransformOf(*frames.front()->bottomBar).UiBounds();
    // The reward buttons' row hangs under the god bar, the lowest of what sits above the board.
    engine::GameObject* entries = app.engine().world().Find("RewardEntries");
    ASSERT_NE(entries, nullptr);
    const engine::ui::Rect row = engine::ui::RectTransformOf(*entries).UiBounds();
    EXPECT_LT(row.y, bar.y);
    const float half = engine::ScreenMapping::kDesignHeight / 2;
    const DesignBox room{kMinMargin, engine::ScreenMapping::kDesignWidth - kMinMargin,
                         half - row.y + kMinMargin, half - shelf.max().y - kMinMargin};
    const engine::CameraView view = graphics.view();
    const auto inside = [&](const DesignBox& b, const std::string& what) {
        EXPECT_GE(b.left, room.left) << what;
        EXPECT_LE(b.right, room.right) << what;
        EXPECT_GE(b.top, room.top) << what << " runs under the bars or the reward buttons above it";
        EXPECT_LE(b.bottom, room.bottom) << what << " runs over the panels' shelf";
    };

    ASSERT_FALSE(GameCore::Slot::allActive.empty());
    const float side = GameCore::FieldTuning::Current().slot_offset;
    for (const auto& [at, slot] : GameCore::Slot::allActive) {
        const float s = std::abs(slot->transform().lossyScale().x) * side / 2;
        const engine::Vec3 c = slot->transform().position();
        const engine::Vec2 lo = view.WorldToDesign({c.x - s, c.y - s, 0});
        const engine::Vec2 hi = view.WorldToDesign({c.x + s, c.y + s, 0});
        inside({lo.x, hi.x, hi.y, lo.y}, "slot " + at.ToString());
    }
    // The board under the slots; obstacles (dirt) have slot renderers of their own over it.
    auto boards = app.engine().world().FindObjectsOfType<GameCore::SlotRenderer>();
    std::erase_if(boards, [](GameCore::SlotRenderer* r) {
        return r->gameObject().GetComponent<GameCore::SharedSlotRenderer>() != nullptr;
    });
    ASSERT_EQ(boards.size(), 1u);
    std::vector<engine::SpriteRenderer*> pieces;
    boards.front()->gameObject().GetComponentsInChildren(pieces);
    ASSERT_GT(pieces.size(), GameCore::Slot::allActive.size()) << "a tile for every slot and the frame";
    for (const engine::SpriteRenderer* piece : pieces)
        inside(BoxOf(*piece, view), "frame piece " + piece->sprite);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, BoardFit,
                         ::testing::Combine(::testing::ValuesIn(testing_support::kWindowShapes),
                                            ::testing::Range(1, 11)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_Level" +
                                    std::to_string(std::get<1>(info.param));
                         });

} // namespace
