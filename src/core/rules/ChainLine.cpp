/*
 * Draws a path as two pools of sprites, a dot for each point and a link for each two points in a
 * row. SetPoints and SetColor store their value and rebuild through Redraw, which gets sprites
 * from Piece, places and tints them, then lets Trim destroy the surplus. A pool index is also the
 * point or link index, so sprites are reused between redraws.
 */
#include "core/rules/ChainLine.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace Tessal::GameCore {

void ChainLine::SetPoints(const std::vector<engine::Vec3>& points) {
    points_ = points;
    Redraw();
}

void ChainLine::SetColor(engine::Color color) {
    color_ = color;
    Redraw();
}

engine::SpriteRenderer& ChainLine::Piece(std::vector<engine::Ref<engine::SpriteRenderer>>& pool, size_t index,
                                         const char* art) {
    // Loops until the wanted entry holds a live sprite. A short pool grows by one each turn, while
    // a dead reference is replaced in place so that the other indices stay valid.
    while (pool.size() <= index || !pool[index]) {
        engine::GameObject& object = gameObject().world().CreateObject("LinePiece", &transform());
        auto& sprite = object.AddComponent<engine::SpriteRenderer>(art);
        sprite.sortingOrder = sortingOrder;
        if (pool.size() <= index)
            pool.push_back(sprite.Self<engine::SpriteRenderer>());
        else
            pool[index] = sprite.Self<engine::SpriteRenderer>();
    }
    return *pool[index];
}

void ChainLine::Redraw() {
    engine::Color tint{color_.r + (1 - color_.r) * lighten, color_.g + (1 - color_.g) * lighten,
                       color_.b + (1 - color_.b) * lighten, alpha};
    // Without the empty case, size() - 1 would wrap round to a huge unsigned number.
    const size_t links = points_.empty() ? 0 : points_.size() - 1;
    for (size_t i = 0; i < links; ++i) {
        const engine::Vec3 a = points_[i], b = points_[i + 1];
        engine::SpriteRenderer& link = Piece(links_, i, "chain_link");
        // Drawn under the joints, which cover its rounded ends.
        link.sortingOrder = sortingOrder;
        link.color = tint;
        const float dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
        // With the default width, points one unit apart in x give a link of 1 by 0.1.
        link.size = {std::max(dx, width), std::max(dy, width)};
        link.transform().SetPosition((a + b) * 0.5f);
        link.gameObject().SetActive(true);
    }
    for (size_t i = 0; i < points_.size(); ++i) {
        engine::SpriteRenderer& joint = Piece(joints_, i, "chain_dot");
        joint.sortingOrder = sortingOrder + 1;
        joint.color = tint;
        joint.size = {jointSize, jointSize};
        joint.transform().SetPosition(points_[i]);
        joint.gameObject().SetActive(true);
    }
    // Pieces the path no longer needs go: a line between paths leaves nothing behind.
    Trim(links_, links);
    Trim(joints_, points_.size());
}

void ChainLine::Trim(std::vector<engine::Ref<engine::SpriteRenderer>>& pool, size_t keep) {
    while (pool.size() > keep) {
        if (engine::SpriteRenderer* piece = pool.back().get())
            gameObject().world().Destroy(piece->gameObject());
        pool.pop_back();
    }
}

} // namespace Tessal::GameCore
