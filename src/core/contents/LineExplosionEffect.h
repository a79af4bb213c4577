#pragma once

#include "core/base/Side.h"
#include "core/content/ILiveContent.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace Tessal::GameCore {

// The beam of a line bomb: one beam along each direction of the blast.
class LineExplosionEffect : public ILiveContent {
public:
    // The beam object (the child named by the editor value `effector`, "Beam" by default).
    engine::Ref<engine::GameObject> effector;

    void Configure(const PrototypeData& data) override;
    void Initialize() override;
    // Turns the beam to the first side and adds a turned copy for each further side.
    void Point(const std::vector<Side>& sides);
    // The same for any effect object that holds a LineExplosionEffect; others are left alone.
    static void Aim(ILiveContent& effect, const std::vector<Side>& sides);

private:
    std::string effectorName_ = "Beam";
};

} // namespace Tessal::GameCore
