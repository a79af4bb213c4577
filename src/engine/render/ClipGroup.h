#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/render/Rect.h"

#include <limits>

namespace engine {

struct CameraView;

// The sprites of its object and of everything below it are drawn only inside a rectangle given
// in the object's own units, so the rectangle moves and scales with the object (the window of a
// tall level, with the rows above and below it cut away). Sides left at infinity do not clip.
class ClipGroup : public Behaviour {
public:
    static constexpr float kOpen = std::numeric_limits<float>::infinity();

    float left = -kOpen, right = kOpen;
    float bottom = -kOpen, top = kOpen;

    // The rectangle in design space as `view` shows it; open sides reach far past the design area.
    Rect DesignRect(const CameraView& view) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
