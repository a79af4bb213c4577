#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/anim/ITintable.h"
#include "engine/render/SpriteRenderer.h"

#include <string>
#include <vector>

namespace Tessal::GameCore {

// A small burst of sprites thrown out from its object: each flies off at a random angle and
// speed, falls, spins, shrinks and fades over its life. Its tint is the colour new sparks start in.
class ParticleBurst : public engine::Behaviour, public engine::ITintable {
public:
    std::string sprite = "spark";
    engine::Color startColor = engine::Color::White();
    int count = 10;
    float minSpeed = 1.5f, maxSpeed = 3.5f;        // world units per second
    float minLifetime = 0.35f, maxLifetime = 0.6f; // seconds
    float size = 0.16f;                            // world units at birth
    float endScale = 0.2f;                         // of the birth size, at the end of a life
    float gravity = -5.0f;                         // world units per second squared, along y
    float spin = 360.0f;                           // most degrees per second either way
    std::string sortingLayer = "Default";
    int sortingOrder = 30;

    // Throws out `count` new sparks.
    void Emit();
    bool IsAlive() const { return !sparks_.empty(); }
    size_t LiveCount() const { return sparks_.size(); }

    engine::Color tint() const override { return startColor; }
    void SetTint(engine::Color c) override { startColor = c; }

    void Update() override;

private:
    struct Spark {
        engine::Ref<engine::SpriteRenderer> renderer;
        engine::Vec3 velocity;
        float spin = 0;
        float age = 0;
        float lifetime = 0;
        engine::Color color;
    };
    std::vector<Spark> sparks_;
};

} // namespace Tessal::GameCore
