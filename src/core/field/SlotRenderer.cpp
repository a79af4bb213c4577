/*
 * Draws the board as sprite objects placed under this object's own transform. Rebuild turns the
 * slot positions into a set, walks its cells for tiles, strips and outer corners, then walks the
 * empty neighbours for inner corners. Each piece passes through Add, which records the new object
 * in pieces_ so that Clear can destroy it before the next build. Settings taken in by Configure
 * reach the screen only at the next Rebuild.
 */
#include "core/field/SlotRenderer.h"

#include "core/base/FieldTuning.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"

#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"

#include <set>

namespace Tessal::GameCore {

namespace {

// The present value is handed over as the fallback, so a missing node or key keeps the default
// from the class.
void ReadPiece(const PrototypeNode& values, std::string_view name, SlotRenderer::Piece& piece) {
    if (const PrototypeNode* node = values.Child(name)) {
        piece.sprite = node->String("sprite", piece.sprite);
        piece.rotation = node->Float("rotation", piece.rotation);
    }
}

} // namespace

void SlotRenderer::Configure(const PrototypeData& data) {
    ILiveContent::Configure(data);
    const PrototypeNode& v = data.values;
    sortingLayer = v.String("sortingLayer", sortingLayer);
    sortingOrder = v.Int("sortingOrder", sortingOrder);
    offsetLeft = v.Float("offsetLeft", offsetLeft);
    offsetRight = v.Float("offsetRight", offsetRight);
    offsetTop = v.Float("offsetTop", offsetTop);
    offsetBottom = v.Float("offsetBottom", offsetBottom);
    sizeLeft = v.Float("sizeLeft", sizeLeft);
    sizeRight = v.Float("sizeRight", sizeRight);
    sizeTop = v.Float("sizeTop", sizeTop);
    sizeBottom = v.Float("sizeBottom", sizeBottom);
    const std::pair<std::string_view, Piece*> pieces[] = {
        {"tile", &tile}, {"altTile", &altTile}, {"oTL", &oTL}, {"oTR", &oTR}, {"oBL", &oBL},
        {"oBR", &oBR},   {"iTL", &iTL},         {"iTR", &iTR}, {"iBL", &iBL}, {"iBR", &iBR},
        {"BL", &BL},     {"BR", &BR},           {"BB", &BB},   {"BT", &BT}};
    for (auto& [name, piece] : pieces)
        ReadPiece(v, name, *piece);
}

void SlotRenderer::Clear() {
    // A reference whose object has already died is skipped, and the list is emptied either way.
    for (engine::Ref<engine::GameObject>& piece : pieces_)
        if (piece) world().Destroy(*piece);
    pieces_.clear();
}

void SlotRenderer::Add(const Piece& piece, float x, float y, float w, float h, int order) {
    // An empty sprite name switches a piece off: no object is made and pieceCount does not grow.
    if (piece.sprite.empty()) return;
    engine::GameObject& object = world().CreateObject(piece.sprite, &transform());
    object.transform().SetLocalPosition({x, y, 0});
    object.transform().SetLocalRotation(piece.rotation);
    auto& sprite = object.AddComponent<engine::SpriteRenderer>(piece.sprite);
    // The art is drawn upright and turned: a quarter turn swaps its width and height.
    const bool sideways = static_cast<int>(piece.rotation) % 180 != 0;
    // The size is in the sprite's own axes, before the turn. A left strip 0.12 wide and 1 high,
    // turned by 90, gets size 1 x 0.12 and stands upright once rotated; at 180 nothing is swapped.
    sprite.size = sideways ? engine::Vec2{h, w} : engine::Vec2{w, h};
    sprite.sortingLayer = sortingLayer;
    sprite.sortingOrder = order;
    pieces_.push_back(object.Self());
}

void SlotRenderer::Rebuild(const std::vector<int2>& positions) {
    Clear();
    const float o = FieldTuning::Current().slot_offset;
    // The set drops repeated positions, which would otherwise stack two tiles on one cell, and
    // answers the neighbour lookups below.
    const std::set<int2, Int2Order> cells(positions.begin(), positions.end());
    const auto has = [&](int2 c) { return cells.count(c) > 0; };
    // Strips lie over the tiles and corners over the strips, so a corner covers the ends of the
    // strips that meet there.
    const int strips = sortingOrder + 1;
    const int corners = sortingOrder + 2;

    for (int2 c : cells) {
        // A cell spans from its coordinate to the next one: with o = 1, cell (2, 0) runs from 2 to
        // 3 and its centre is at x = 2.5.
        const float left = c.x * o, right = (c.x + 1) * o, down = c.y * o, up = (c.y + 1) * o;
        const float cx = left + o / 2, cy = down + o / 2;
        // Comparing with 0 rather than 1 keeps the chequer right for negative cells, where -1 % 2
        // gives -1.
        const bool odd = (c.x + c.y) % 2 != 0;
        // A hair larger than a slot, so that rounding on screen leaves no seam between tiles.
        const float side = o * 1.02f;
        Add(odd && !altTile.sprite.empty() ? altTile : tile, cx, cy, side, side, sortingOrder);

        const bool l = has(c + int2::left), r = has(c + int2::right), t = has(c + int2::up),
                   b = has(c + int2::down);
        // These are centres, hence the half sizes: with left = 0, no offset and sizeLeft = 0.12,
        // the strip is centred at -0.06 and covers -0.12 to 0.
        const float xl = left - offsetLeft - sizeLeft / 2, xr = right + offsetRight + sizeRight / 2;
        const float yt = up + offsetTop + sizeTop / 2, yb = down - offsetBottom - sizeBottom / 2;
        if (!t) Add(BT, cx, yt, o, sizeTop, strips);
        if (!b) Add(BB, cx, yb, o, sizeBottom, strips);
        if (!l) Add(BL, xl, cy, sizeLeft, o, strips);
        if (!r) Add(BR, xr, cy, sizeRight, o, strips);
        // An outer corner needs both adjoining sides open; the diagonal neighbour is not
        // consulted.
        if (!t && !l) Add(oTL, xl, yt, sizeLeft, sizeTop, corners);
        if (!t && !r) Add(oTR, xr, yt, sizeRight, sizeTop, corners);
        if (!b && !l) Add(oBL, xl, yb, sizeLeft, sizeBottom, corners);
        if (!b && !r) Add(oBR, xr, yb, sizeRight, sizeBottom, corners);
    }

    // Inner corners sit in the empty cells, where two of their sides border the board.
    std::set<int2, Int2Order> holes;
    // A hole touching several cells is found once from each of them; the set keeps it from being
    // drawn more than once.
    for (int2 c : cells)
        for (int2 d : {int2::left, int2::right, int2::up, int2::down})
            if (!has(c + d)) holes.insert(c + d);
    for (int2 h : holes) {
        const float left = h.x * o, right = (h.x + 1) * o, down = h.y * o, up = (h.y + 1) * o;
        const bool l = has(h + int2::left), r = has(h + int2::right), t = has(h + int2::up),
                   b = has(h + int2::down);
        // The sides swap here: the hole's left edge carries the right border of the cell beside
        // it. With o = 1, no offsets and sizeRight = 0.12, hole x = 3 gives xl = 3.06, the same
        // centre as the right strip of cell x = 2.
        const float xl = left + offsetRight + sizeRight / 2, xr = right - offsetLeft - sizeLeft / 2;
        const float yt = up - offsetBottom - sizeBottom / 2, yb = down + offsetTop + sizeTop / 2;
        if (t && l) Add(iTL, xl, yt, sizeRight, sizeBottom, corners);
        if (t && r) Add(iTR, xr, yt, sizeLeft, sizeBottom, corners);
        if (b && l) Add(iBL, xl, yb, sizeRight, sizeTop, corners);
        if (b && r) Add(iBR, xr, yb, sizeLeft, sizeTop, corners);
    }
}

} // namespace Tessal::GameCore
