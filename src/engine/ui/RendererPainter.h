#pragma once

#include "engine/ui/UiPainter.h"

namespace engine {
class Renderer;
}

namespace engine::ui {

// Draws the UI with the engine's renderer: UI space (centre origin, y up) to design space
// (top-left origin, y down).
class RendererPainter : public UiPainter {
public:
    explicit RendererPainter(Renderer& renderer) : renderer_(renderer) {}

    void FillQuad(const std::array<Vec2, 4>& corners, Color color) override;
    void DrawSprite(std::string_view sprite, const std::array<Vec2, 4>& corners, Rect uv,
                    Color color) override;
    void DrawText(const TextDraw& text) override;
    void PushClip(Rect uiRect) override;
    void PopClip() override;
    std::optional<Vec2> SpriteSize(std::string_view sprite) override;

private:
    Renderer& renderer_;
};

} // namespace engine::ui
