#pragma once

#include "core/base/ItemColor.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <array>
#include <functional>
#include <vector>

namespace engine {
class World;
namespace ui {
class Image;
class RectTransform;
} // namespace ui
} // namespace engine

namespace Quorvin {

// A spark that flies from a destroyed chip to the god bar's chip icon, drawing a trail in the
// chip's colour. It lives in a pool: once it has arrived and its trail has faded it hides, ready
// for the next chip. Positions are in UI space (the canvas centre at 0, y up).
class CollectingProjectile : public engine::Behaviour {
public:
    static constexpr int kTrailDots = 6;
    // After arriving, the trail fades and the projectile hides.
    static constexpr double kLingerSeconds = 1.0;

    // The trail's colour for each chip colour Red..Orange; white for any other.
    static engine::Color TrailColor(Tessal::GameCore::ItemColor color);

    engine::Ref<engine::ui::Image> head;
    std::array<engine::Ref<engine::ui::Image>, kTrailDots> fxTrail;
    engine::Color coloredTrail = engine::Color::White();

    // Starts a flight from `from` to the centre of `target` taking `seconds`, with a decelerating
    // ease. `onArrive` runs once: on arrival, or at once when the target dies on the way (the chip
    // still counts) - never after the projectile itself has gone.
    void launch(engine::Vec2 from, engine::Ref<engine::ui::RectTransform> target, double seconds,
                Tessal::GameCore::ItemColor color, std::function<void()> onArrive);
    bool flying() const { return phase_ == Phase::Flying; }
    bool idle() const { return phase_ == Phase::Idle; }

    void Update() override;

private:
    enum class Phase { Idle, Flying, Lingering };
    void Place(engine::Vec2 ui);
    void Fade(float alpha);
    void Arrive();
    void Hide();

    Phase phase_ = Phase::Idle;
    engine::Vec2 from_, to_;
    engine::Ref<engine::ui::RectTransform> target_;
    double seconds_ = 0, elapsed_ = 0;
    std::function<void()> onArrive_;
    std::vector<engine::Vec2> path_;
};

// The projectiles of one screen: a free one is reused, and a new one made only when all fly.
class ProjectilePooler {
public:
    // The layer they fly over: a stretched element of the canvas.
    engine::Ref<engine::ui::RectTransform> layer;

    CollectingProjectile* Get(engine::World& world);
    size_t size() const { return pool_.size(); }
    size_t flying() const;

private:
    std::vector<engine::Ref<CollectingProjectile>> pool_;
};

} // namespace Quorvin
