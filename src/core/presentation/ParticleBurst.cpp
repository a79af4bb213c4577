/*
 * Throws sparks out and runs their lives. Emit makes one child object with a sprite renderer per
 * spark and appends a record to sparks_, so a second burst can start while the first still flies.
 * Update ages, moves and fades each spark, destroys the object of a finished one and then drops
 * its record; sparks_ being empty is what IsAlive reports as over.
 */
#include "core/presentation/ParticleBurst.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace Tessal::GameCore {

void ParticleBurst::Emit() {
    engine::Random& random = engine().random();
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = world().CreateObject("Spark", &transform());
        auto& renderer = object.AddComponent<engine::SpriteRenderer>(sprite);
        renderer.size = {size, size};
        renderer.color = startColor;
        renderer.sortingLayer = sortingLayer;
        renderer.sortingOrder = sortingOrder;
        const float angle = random.Range(0.0f, 360.0f) * engine::kDegToRad;
        // The upper bound is raised to the lower one when they are swapped: 4 and 3.5 give the
        // range 4 to 4.
        const float speed = random.Range(minSpeed, std::max(minSpeed, maxSpeed));
        Spark spark;
        spark.renderer = renderer.Self<engine::SpriteRenderer>();
        spark.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
        spark.spin = random.Range(-spin, spin);
        // The floor of a thousandth of a second keeps Update from dividing by zero.
        spark.lifetime = std::max(1e-3f, random.Range(minLifetime, std::max(minLifetime, maxLifetime)));
        spark.color = startColor;
        sparks_.push_back(spark);
    }
}

void ParticleBurst::Update() {
    const float dt = static_cast<float>(engine().time().deltaTime);
    for (Spark& spark : sparks_) {
        engine::SpriteRenderer* renderer = spark.renderer.get();
        // The object may already be gone; its record is dropped by the erase below.
        if (!renderer) continue;
        spark.age += dt;
        const float life = std::min(1.0f, spark.age / spark.lifetime);
        engine::Transform& t = renderer->transform();
        spark.velocity.y += gravity * dt;
        t.SetLocalPosition(t.localPosition() + spark.velocity * dt);
        t.SetLocalRotation(t.localRotation() + spark.spin * dt);
        // With endScale 0.2, a spark halfway through its life is drawn at 1 - 0.8 * 0.5 = 0.6 of
        // its birth size.
        const float scale = 1.0f + (endScale - 1.0f) * life;
        t.SetLocalScale({scale, scale, 1});
        renderer->color = spark.color;
        renderer->color.a = spark.color.a * (1.0f - life);
        if (spark.age >= spark.lifetime) world().Destroy(renderer->gameObject());
    }
    // Erasing waits until the loop is over, since it would invalidate the loop's iterators. The
    // age test matches the one that destroys the object.
    std::erase_if(sparks_, [](const Spark& s) { return !s.renderer || s.age >= s.lifetime; });
}

} // namespace Tessal::GameCore
