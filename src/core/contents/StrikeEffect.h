#pragma once

#include "core/base/ItemColor.h"
#include "core/content/ILiveContent.h"

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <functional>

namespace engine {
class World;
}

namespace Tessal::GameCore {

class Slot;
class ISlotContent;

// A projectile of rockets and colour bombs: flies from where it was placed to its target slot and
// delivers there. It always delivers: a target slot that died is replaced by the place it was at, a
// flight that takes too long ends at the target, and an effect killed on the way still reports.
class StrikeEffect : public ILiveContent {
public:
    // Longest flight; the strike lands after it whatever its speed.
    static constexpr double kMaxFlightSeconds = 3.0;

    bool isComplete = false;
    std::function<void()> onReach;
    // Run to its end after onReach, while the strike still holds gravity.
    std::function<engine::Routine()> onReachRoutine;
    // Called once when the strike is over (also when it dies before landing).
    std::function<void()> onComplete;
    bool gravityLocker = true;
    engine::Ref<Slot> target;
    engine::Vec3 targetPosition;
    engine::Vec3 startPosition;
    // World units per second.
    float speed = 12;

    void Configure(const PrototypeData& data) override;
    void OnDestroy() override;

    void SetTarget(Slot& slot);
    void Launch();
    // Tints its pictures.
    void Tint(ItemColor color);

    // A strike made from `prototype`; without one (missing or broken data), a plain invisible
    // strike, so that the hit it carries is delivered all the same.
    static engine::Ref<StrikeEffect> Make(const engine::Ref<ILiveContent>& prototype, engine::World& world,
                                          engine::Vec3 position);

protected:
    // The next point of the path towards targetPosition.
    virtual engine::Vec3 GetNewPosition(engine::Vec3 current, float deltaTime);
    virtual void OnLaunch() {}
    bool Arrived(engine::Vec3 position) const;

private:
    engine::Routine Flight();
    void ShowChild(const char* name);
    void Finish();

    bool reached_ = false;
    bool finished_ = false;
};

} // namespace Tessal::GameCore
