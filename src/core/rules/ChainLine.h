#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace Tessal::GameCore {

// The path the player draws under the path rule: a joint on each cell and a link between each two
// in a row, drawn over the chips in the path's colour. Cells of a path touch on a side, so every
// link is level or upright.
class ChainLine : public engine::Behaviour {
public:
    float width = 0.1f;
    float jointSize = 0.17f;
    int sortingOrder = 6;
    float alpha = 0.9f;
    // How far the path's colour is lightened, so that the line stands out on chips of its colour.
    float lighten = 0.45f;

    void SetPoints(const std::vector<engine::Vec3>& points);
    void SetColor(engine::Color color);
    const std::vector<engine::Vec3>& points() const { return points_; }
    engine::Color color() const { return color_; }

private:
    engine::SpriteRenderer& Piece(std::vector<engine::Ref<engine::SpriteRenderer>>& pool, size_t index,
                                  const char* art);
    void Redraw();
    void Trim(std::vector<engine::Ref<engine::SpriteRenderer>>& pool, size_t keep);

    std::vector<engine::Vec3> points_;
    engine::Color color_ = engine::Color::White();
    std::vector<engine::Ref<engine::SpriteRenderer>> joints_;
    std::vector<engine::Ref<engine::SpriteRenderer>> links_;
};

} // namespace Tessal::GameCore
