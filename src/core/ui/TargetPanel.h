#pragma once

#include "core/base/Assistant.h"

#include "engine/Ref.h"

#include <vector>

namespace engine {
class World;
} // namespace engine
namespace engine::ui {
class RectTransform;
} // namespace engine::ui

namespace Tessal::GameCore {

class ILevelGoal;
class SessionInfo;
class TargetCounter;

// The level's targets: a strip under the top of the screen with one counter per goal part (a
// colour, a kind of obstacle, the time left), fed by the goals themselves. Shown only for a session
// that has goals; the board then moves down by the strip's height so that nothing lies under it.
class TargetPanel : public Assistant<TargetPanel> {
public:
    static constexpr int kSortOrder = 110; // over the level frame, under the popups
    // Design units.
    static constexpr float kHeight = 200;
    static constexpr float kSpacing = 24;

    engine::Ref<engine::ui::RectTransform> strip;
    std::vector<engine::Ref<TargetCounter>> counters;

    // A hidden panel on a canvas of its own, its strip `top` design units below the screen's top.
    static TargetPanel& Create(engine::World& world, float top);

    // Lays out the counters of every goal, side by side in goal order; hides the panel when there
    // are none. The goals keep the counters up to date from then on.
    void Show(const std::vector<engine::Ref<ILevelGoal>>& goals, SessionInfo& session);
    // Removes the counters and gives the board its room back.
    void Clear();
    bool shown() const;

    void Update() override;

private:
    void SetBoardRoom(float room);

    float boardRoom_ = 0;
};

} // namespace Tessal::GameCore
