#pragma once

#include "core/base/ItemColor.h"

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <string>
#include <string_view>

namespace engine {
class Animator;
class World;
} // namespace engine
namespace engine::ui {
class Image;
class RectTransform;
class Text;
} // namespace engine::ui

namespace Tessal::GameCore {

class ILevelGoal;

// One counter of the target panel: the picture of what a goal collects and what is left of it.
// Goals make their counters and refresh them; the panel lays them out.
class TargetCounter : public engine::Behaviour {
public:
    static constexpr std::string_view kCompleteClip = "Complete";
    // Design size of one counter (UI units): the icon above, the number below.
    static constexpr float kWidth = 150;
    static constexpr float kHeight = 170;

    engine::Ref<engine::ui::Text> counter;
    engine::Ref<engine::ui::Image> icon;
    // Shown in place of the number once the goal's part is done.
    engine::Ref<engine::ui::Image> tick;
    // Where collection effects fly to.
    engine::Ref<engine::ui::RectTransform> nodeTarget;
    engine::Ref<engine::Animator> animator;
    engine::Ref<ILevelGoal> mode;
    bool complete = false;

    void ShowValue(std::string text);
    // Marks the counter done: the number gives way to the tick and the "Complete" clip plays.
    void Complete();

    // A new counter object (unparented) showing `iconSprite`, made for `goal`.
    template <class T = TargetCounter>
    static engine::Ref<T> Create(engine::World& world, ILevelGoal& goal, std::string_view iconSprite) {
        engine::GameObject& object = Build(world, goal, iconSprite);
        T& made = object.AddComponent<T>();
        made.Wire(goal);
        return made.template Self<T>();
    }

private:
    static engine::GameObject& Build(engine::World& world, ILevelGoal& goal, std::string_view iconSprite);
    void Wire(ILevelGoal& goal);
};

// A counter of one colour of a colour collection: setting its colour re-tints its pictures.
class TargetCounterColor : public TargetCounter {
public:
    ItemColor color() const { return color_; }
    void SetColor(ItemColor color);

private:
    ItemColor color_ = ItemColor::Unknown;
};

} // namespace Tessal::GameCore
