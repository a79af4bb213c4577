#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Signal.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {
class GameObject;
}

namespace Quorvin {

class SpinWheelAssistant;
class SpinWhellItem;

// The lucky wheel: a press takes one spin, pays the prize at once, then turns the wheel up to full
// speed, holds it for two seconds and slows it to land on the prize. All motion runs on unscaled
// time. A spin cut short (the wheel hidden, the game quitting) lands at once: the prize was already
// paid, and the wheel is free for the next press.
class SpinWheel : public engine::Behaviour {
public:
    static constexpr float spinningMaxVelocity = 500; // degrees per second
    static constexpr float soundRate = 20;
    static constexpr double kFullSpeedSeconds = 2;
    static constexpr float kSlotDegrees = 30;
    static constexpr double kNotEnoughSeconds = 1.5;
    // Where the prizes' icons fly: the first object of that name.
    static constexpr const char* kFlyTargetName = "BottomDeep";

    engine::Ref<engine::GameObject> spinButton;
    engine::Ref<engine::GameObject> wheel;
    engine::Ref<engine::GameObject> rewardedSpinButton;
    // Shown when no spin is held: its animator plays "Play", or without one it shows for a moment.
    engine::Ref<engine::GameObject> notEnoughSpins;
    // The prize views by the prizes' places round the wheel.
    std::map<int32_t, engine::Ref<SpinWhellItem>> items;

    bool spinnig = false;
    float lastTime = -1;
    // The wheel's named sounds ("ButtonSuccess", "ButtonFailed", "Tick"), for whatever plays them.
    engine::Signal<std::string> sound;
    // The prize of the spin that is running or last ran, and whether it has landed.
    std::optional<int> prizeIndex;
    bool landed = false;

    // Makes a view for every prize under `wheel` with `makeView`, numbered by the prize's place.
    void SetUpItems(const std::function<SpinWhellItem*(engine::GameObject& wheel, int32_t index)>& makeView);
    // Starts a spin unless one is running.
    void Spin();
    // Shows the rewarded-spin button exactly while an advert spin can be had.
    void RefreshRewardedButton();
    // Turns the resting wheel to a random angle, as each time it is shown.
    void TurnToRandomAngle();
    // The wheel's turn in degrees, 0 to below 360.
    float Angle() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    engine::Routine SpinRoutine();
    engine::Routine PressButton(bool success);
    engine::Routine ReleaseButton(float rate);
    void Turn(float degrees);
    void Tick(float speed);
    void Land();
    void FlyOutPrize();
    engine::Routine ShowNotEnough();
    double Delta() const;

    engine::RoutineHandle spin_;
    engine::RoutineHandle notEnough_;
    engine::Ref<engine::GameObject> aimedFor_;
};

// Where the wheel comes to rest for prize `index`, `u` in [-0.5, 0.5]: 705 to 1425 degrees clockwise
// of the start, the prize within half a slot of the top.
float SpinTarget(int index, float u);

} // namespace Quorvin
