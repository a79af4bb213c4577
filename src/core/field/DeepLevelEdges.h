#pragma once

#include "core/base/area.h"
#include "core/content/ILiveContent.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Tessal::GameCore {

// The two edges drawn above and below the visible window of a tall level; they glide after the
// window when it moves.
class DeepLevelEdges : public ILiveContent {
public:
    // Units of slot_offset per second (unscaled) the edges move at.
    static constexpr float kSpeedInSlots = 9.0f;

    engine::Ref<engine::GameObject> top;
    engine::Ref<engine::GameObject> bottom;

    // Finds (or makes) the edge objects "Top" and "Bottom" and listens for the level's start and end.
    void Initialize() override;

private:
    engine::Routine Following();
    void OnLevelStart();
    void OnLevelEnd();

    engine::RoutineHandle routine_;
};

} // namespace Tessal::GameCore
