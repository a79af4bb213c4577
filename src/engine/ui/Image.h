#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine::ui {

// A picture or a plain coloured rectangle filling its element. A fill shows only part of it
// (progress bars): the left part for Horizontal, the bottom part for Vertical.
class Image : public Graphic {
public:
    enum class Fill { None, Horizontal, Vertical };

    const std::string& sprite() const { return sprite_; }
    // The name the drawing back end knows the picture by; empty for a plain rectangle.
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    Fill fill() const { return fill_; }
    void SetFill(Fill f) { fill_ = f; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }

    // Shows the whole picture at its own proportions, centred in the element.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }

    void Paint(UiPainter& painter, float groupAlpha) override;

private:
    std::string sprite_;
    Fill fill_ = Fill::None;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

} // namespace engine::ui
