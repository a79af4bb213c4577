#pragma once

#include "core/base/Side.h"
#include "core/base/int2.h"
#include "core/presentation/IEffect.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace Tessal::GameCore {

// The beam of a line bomb: one beam along each direction of the blast. Each runs from the centre of
// the blast's cell out to the edge of the active window; the beams stay while the blast runs along
// them, then fade, and the effect is over (and killed) when they have faded.
class LineExplosionEffect : public IEffect {
public:
    // The beam object (the child named by the editor value `effector`, "Beam" by default).
    engine::Ref<engine::GameObject> effector;
    // Seconds the blast takes to cross one cell (its step), how long the beams stay after it has run
    // their length, and how long they fade.
    float stepSeconds = 0.06f;
    float holdSeconds = 0.1f;
    float fadeSeconds = 0.25f;

    void Configure(const PrototypeData& data) override;
    void Initialize() override;
    // Turns the beam to the first side and adds a turned copy for each further side; the beams
    // start at `cell` and widen with the blast's `offset`.
    void Point(const std::vector<Side>& sides, int2 cell, int offset);
    // The same for any effect object that holds a LineExplosionEffect; others are left alone.
    static void Aim(ILiveContent& effect, const std::vector<Side>& sides, int2 cell, int offset);

    bool IsComplete() override { return complete_; }
    void Launch() override;

    // The beams: their objects and how far each reaches when grown (world units of the field).
    struct Beam {
        engine::Ref<engine::GameObject> object;
        Side side = Side::Null;
        float reach = 0;
    };
    const std::vector<Beam>& beams() const { return beams_; }

private:
    engine::Routine Sweep();
    void Shape(float age);

    std::string effectorName_ = "Beam";
    std::vector<Side> sides_;
    int2 cell_;
    int offset_ = 0;
    bool aimed_ = false;
    bool complete_ = false;
    std::vector<Beam> beams_;
};

} // namespace Tessal::GameCore
