/*
 * Turns the wall marks of the level data into cut links between neighbouring slots and draws a
 * segment for each wall. Setup indexes the designed slots, asks IsWall about the straight sides of
 * the live ones, then recalculates falling and calls RebuildBorders. GetCoord gives both sides of
 * a wall the same storage place.
 */
#include "core/contents/Wall.h"

#include "core/base/FieldTuning.h"
#include "core/base/Utils.h"
#include "core/content/PrototypeData.h"
#include "core/field/FieldHooks.h"
#include "core/level/LevelDesign.h"

#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"

namespace Tessal::GameCore {

void Wall::Configure(const PrototypeData& data) {
    ILevelExtension::Configure(data);
    sprite = data.values.String("sprite", sprite);
    thickness = data.values.Float("thickness", thickness);
}

std::optional<Wall::Coord> Wall::GetCoord(int2 coord, Side side, const SlotsByPosition& slots) {
    if (side != Side::Right && side != Side::Top && side != Side::Left && side != Side::Bottom)
        return std::nullopt;
    const int2 near = coord + side;
    if (!slots.count(near)) return std::nullopt;
    // The wall between (2,3) and (3,3) is kept at (3,3) as vertical, whether asked as Right of the
    // first or Left of the second.
    const bool upOrRight = side == Side::Right || side == Side::Top;
    return Coord{upOrRight ? near : coord, side == Side::Left || side == Side::Right};
}

bool Wall::IsWall(int2 coord, Side side, const SlotsByPosition& slots, const LevelExtensionInfo& info) {
    const std::optional<Coord> stored = GetCoord(coord, side, slots);
    if (!stored) return false;
    const SlotExtension* extension = info.GetSlotExtension(stored->at);
    if (!extension) return false;
    for (const LevelParameter& p : extension->parameters)
        if (p.name == (stored->vertical ? vertKey : horizKey)) return p.Bool();
    return false;
}

void Wall::Setup(const LevelExtensionInfo& settings) {
    ILevelExtension::Setup(settings);
    SlotsByPosition slots;
    const std::shared_ptr<const LevelDesign> design = SessionDesign();
    if (design)
        for (const SlotSettings& s : design->slots)
            slots.emplace(s.position, &s);
    vertical.clear();
    horizontal.clear();
    for (auto& [at, slot] : Slot::all) {
        if (!slot) continue;
        for (Side side : Utils::straightSides) {
            auto near = slot->nearSlot.find(side);
            if (near == slot->nearSlot.end() || !near->second || !IsWall(at, side, slots, info)) continue;
            // This cuts the link one way; the neighbour's link back is cut when the loop reaches
            // that slot.
            near->second.Reset();
            // Only Top and Left are recorded, or a wall would be listed from both its slots. A
            // wall above (2,3) becomes (2,4), the cell whose bottom edge it is.
            if (side == Side::Top) horizontal.push_back(at + int2{0, 1});
            if (side == Side::Left) vertical.push_back(at);
        }
    }
    // A separate pass, so that no slot works out its falling from a link that is still to be cut.
    for (auto& [at, slot] : Slot::all)
        if (slot) slot->CulculateFallingSlot();
    RebuildBorders();
}

void Wall::RebuildBorders() {
    // The old segments go first, or a repeated Setup would draw over them.
    for (engine::Ref<engine::GameObject>& segment : segments_)
        if (segment) world().Destroy(*segment);
    segments_.clear();
    const float o = FieldTuning::Current().slot_offset;
    const auto add = [&](float x, float y, bool upright) {
        engine::GameObject& object = world().CreateObject(sprite, &transform());
        object.transform().SetLocalPosition({x, y, 0});
        auto& part = object.AddComponent<engine::SpriteRenderer>(sprite);
        // One upright picture, turned a quarter for the walls along a bottom edge.
        if (!upright) object.transform().SetLocalRotation(90);
        part.size = engine::Vec2{thickness, o};
        part.sortingOrder = 8;
        segments_.push_back(object.Self());
    };
    // A cell's lower left corner lies at its coordinate times the offset. With offset 1, a
    // vertical wall at (3,3) is centred on (3, 3.5), a horizontal one at (2,4) on (2.5, 4).
    for (int2 c : vertical)
        add(c.x * o, (c.y + 0.5f) * o, true);
    for (int2 c : horizontal)
        add((c.x + 0.5f) * o, c.y * o, false);
}

} // namespace Tessal::GameCore
