#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class SpriteRenderer;
}

namespace Tessal::GameCore {

// A small picture over a content that a rule can show and hide: the tap rule marks the chips of a
// group with the special chip that tapping it would leave. Hidden while it has no picture.
class SpriteHelper : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> renderer;

    // An empty name hides the picture.
    void SetPicture(const std::string& art);
    const std::string& picture() const { return picture_; }

private:
    std::string picture_;
};

} // namespace Tessal::GameCore
