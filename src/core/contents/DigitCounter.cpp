/*
 * Draws a number from 0 to 99 with two digit sprites. Attach must come first, since Show passes
 * over sprites it does not have.
 */
#include "core/contents/DigitCounter.h"

#include "core/contents/ObstacleTools.h"

#include "engine/Transform.h"

#include <algorithm>
#include <string>

namespace Tessal::GameCore {

void DigitCounter::Attach(engine::GameObject& owner) {
    tens_ = ObstacleTools::ChildSprite(owner, "Tens");
    ones_ = ObstacleTools::ChildSprite(owner, "Ones");
}

void DigitCounter::Show(int value) {
    // The clamped value is the one kept: 120 becomes 99 and -3 becomes 0.
    shown_ = std::clamp(value, 0, 99);
    const bool two = shown_ >= 10;
    if (ones_) {
        ones_->sprite = "digit_" + std::to_string(shown_ % 10);
        engine::Vec3 at = ones_->transform().localPosition();
        // For 42 the 2 sits at 0.1 and the 4 at -0.1; a lone 7 sits at 0.
        at.x = two ? kDigitGap : 0;
        ones_->transform().SetLocalPosition(at);
        ones_->gameObject().SetActive(visible_);
    }
    if (tens_) {
        tens_->sprite = "digit_" + std::to_string(shown_ / 10);
        engine::Vec3 at = tens_->transform().localPosition();
        at.x = -kDigitGap;
        tens_->transform().SetLocalPosition(at);
        tens_->gameObject().SetActive(visible_ && two);
    }
}

void DigitCounter::SetVisible(bool visible) {
    visible_ = visible;
    // Show applies the flag to the sprites, so the kept number is drawn again.
    Show(shown_);
}

} // namespace Tessal::GameCore
