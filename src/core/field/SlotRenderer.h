#pragma once

#include "core/base/int2.h"
#include "core/content/ILiveContent.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace Tessal::GameCore {

// The board under the slots: a tile per slot and, around the outline of the set, border strips,
// outer corners (where the board turns outward) and inner corners (where it turns inward), each a
// sprite of our art, sized and offset by the settings.
class SlotRenderer : public ILiveContent {
public:
    // A piece's art and the turn (degrees) it is drawn with.
    struct Piece {
        std::string sprite;
        float rotation = 0;
    };

    std::string sortingLayer = "Default";
    int sortingOrder = -20;
    float offsetLeft = 0, offsetRight = 0, offsetTop = 0, offsetBottom = 0;
    float sizeLeft = 0.12f, sizeRight = 0.12f, sizeTop = 0.12f, sizeBottom = 0.12f;
    Piece tile{"board_tile", 0};
    // Every other tile, for a chequered board; the plain tile when empty.
    Piece altTile{"board_tile_alt", 0};
    Piece oTL{"board_corner_outer", 0}, oTR{"board_corner_outer", 270}, oBL{"board_corner_outer", 90},
        oBR{"board_corner_outer", 180};
    Piece iTL{"board_corner_inner", 0}, iTR{"board_corner_inner", 270}, iBL{"board_corner_inner", 90},
        iBR{"board_corner_inner", 180};
    Piece BL{"board_border", 90}, BR{"board_border", 270}, BB{"board_border", 180}, BT{"board_border", 0};

    void Configure(const PrototypeData& data) override;

    // Builds the board for these slot positions, in place of the one drawn so far.
    void Rebuild(const std::vector<int2>& positions);
    void Clear();

    size_t pieceCount() const { return pieces_.size(); }

    // How far the frame reaches past the slots on each side, in the board's units.
    float reachLeft() const { return offsetLeft + sizeLeft; }
    float reachRight() const { return offsetRight + sizeRight; }
    float reachTop() const { return offsetTop + sizeTop; }
    float reachBottom() const { return offsetBottom + sizeBottom; }

private:
    void Add(const Piece& piece, float x, float y, float w, float h, int order);

    std::vector<engine::Ref<engine::GameObject>> pieces_;
};

} // namespace Tessal::GameCore
