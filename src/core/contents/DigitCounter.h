#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Tessal::GameCore {

// A number over a content drawn with the digit pictures ("digit_0" to "digit_9"): the content's
// children "Tens" and "Ones". Up to 99; one digit sits at the centre.
class DigitCounter {
public:
    static constexpr float kDigitGap = 0.1f;

    // Finds the two digit pictures under `owner`; a content without them shows no number.
    void Attach(engine::GameObject& owner);
    void Show(int value);
    void SetVisible(bool visible);

    int shown() const { return shown_; }
    bool visible() const { return visible_; }

private:
    engine::Ref<engine::SpriteRenderer> tens_;
    engine::Ref<engine::SpriteRenderer> ones_;
    int shown_ = 0;
    bool visible_ = true;
};

} // namespace Tessal::GameCore
