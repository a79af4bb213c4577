#pragma once

#include "app/cash/CFxIcon.h"
#include "app/retention/SpinWheelAssistant.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <optional>

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace Quorvin {

// One prize of the lucky wheel: its slice in the prize's colour, the picture and the count, turned
// to the prize's place round the wheel. When the wheel lands on it, its icons fly out to where the
// player's items are shown.
class SpinWhellItem : public engine::Behaviour {
public:
    static constexpr float kFlyOutDelay = 0.3f;
    static constexpr float kIconInterval = 0.1f;
    static constexpr float kFlightSeconds = 0.8f;

    int32_t index = 0;
    engine::Ref<engine::ui::Text> counter;
    engine::Ref<engine::ui::Text> counterOutline; // drawn behind the counter, a little offset
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Image> background;
    engine::Color oddColor{0.36f, 0.24f, 0.72f};
    engine::Color evenColor{0.93f, 0.55f, 0.26f};
    engine::Color rareColor{0.17f, 0.62f, 0.82f};
    engine::Color uniqueColor{0.86f, 0.2f, 0.42f};
    std::optional<SpinWheelAssistant::Reward> reward;
    // The flying icon; none flies without it.
    std::optional<FxIconTemplate> collectionEffect;

    void SetInfo(const SpinWheelAssistant::Reward& prize);
    // Flies the prize's icons to `target`; a fly-out still running stops first.
    void Rewarded(engine::Ref<engine::GameObject> target);

    // The slice's colour for a prize of `type` at `index`.
    engine::Color BackgroundFor(SpinWheelAssistant::Reward::Type type, int32_t index) const;
    // How many icons fly for a prize of `count` items: all up to 5, 5 up to 100, 10 beyond.
    static int FlyCount(int32_t count);
    // Icons launched by the running or last fly-out.
    int launched() const { return launched_; }
    bool flying() const { return flyOut_.IsRunning(); }

private:
    engine::Routine FlyOut(engine::Ref<engine::GameObject> target);
    void PlayAnimation();

    engine::RoutineHandle flyOut_;
    int launched_ = 0;
};

// A colour moved in hue, saturation and brightness, each kept in 0..1 (hue wraps round).
engine::Color ShiftHsv(engine::Color c, float hue, float saturation, float value);

} // namespace Quorvin
