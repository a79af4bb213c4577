#pragma once

#include "engine/Behaviour.h"
#include "engine/tween/TweenHandle.h"

#include <string_view>
#include <vector>

namespace engine {
class Transform;
class World;
} // namespace engine

namespace Quorvin {

// A gift that crosses the level screen for at most 20 seconds; a press takes it away and plays a
// rewarded video, and a video watched to its end pays a PayPal cash event.
class FlyingGift : public engine::Behaviour {
public:
    static constexpr float START_POS_X = 1300;
    static constexpr double kLifeSeconds = 20;
    static constexpr const char* kPlacement = "flying_gift";
    static constexpr const char* kEventName = "FlyPP";

    // Its motion, from the template's settings; restarted whenever a gift is made.
    std::vector<engine::TweenHandle> listTweenAnim;

    // A gift from the template `layout` under `parent`; null (logged) when the template is
    // missing or broken.
    static FlyingGift* Create(engine::World& world, engine::Transform& parent, std::string_view layout);

    void Start() override;
    void onClickButtonGift();
    bool pressed() const { return pressed_; }

private:
    engine::Routine DestroyLater();

    bool pressed_ = false;
};

} // namespace Quorvin
