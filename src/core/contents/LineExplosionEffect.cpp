/*
 * Draws one beam for each side of a line blast, holds it and fades it out. Initialize finds the
 * beam child, Point stores the sides, the cell and the width, and Launch builds the beams and
 * starts Sweep, which calls Shape each frame until complete_ is set. Point must come before
 * Launch, which otherwise ends the effect at once.
 */
#include "core/contents/LineExplosionEffect.h"

#include "core/base/Project.h"
#include "core/base/Utils.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/contents/BombTools.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace Tessal::GameCore {

namespace {

float SlotOffset() {
    return Project::main() ? Project::main()->slot_offset : 0.7f;
}

// Cells a blast from `cell` crosses towards `side` before it leaves the active window.
int CellsTowards(int2 cell, Side side) {
    const int2 step = Utils::ToInt2(side);
    int k = 0;
    // Tests the next cell, not the current one, so the result is 0 when the direct neighbour is
    // already outside.
    while (BombTools::InActiveArea(cell + step * (k + 1)))
        ++k;
    return k;
}

} // namespace

void LineExplosionEffect::Configure(const PrototypeData& data) {
    IEffect::Configure(data);
    effectorName_ = data.values.String("effector", "Beam");
    stepSeconds = data.values.Float("stepSeconds", stepSeconds);
    holdSeconds = data.values.Float("holdSeconds", holdSeconds);
    fadeSeconds = data.values.Float("fadeSeconds", fadeSeconds);
}

void LineExplosionEffect::Initialize() {
    IEffect::Initialize();
    // The first child with the name is taken. If none matches and no effector was set before,
    // Launch finds no sprite and completes at once.
    for (engine::Transform* child : transform().children())
        if (child->gameObject().name() == effectorName_) {
            effector = child->gameObject().Self();
            break;
        }
}

void LineExplosionEffect::Point(const std::vector<Side>& sides, int2 cell, int offset) {
    sides_ = sides;
    cell_ = cell;
    offset_ = std::max(0, offset);
    aimed_ = true;
}

void LineExplosionEffect::Aim(ILiveContent& effect, const std::vector<Side>& sides, int2 cell, int offset) {
    if (auto* line = dynamic_cast<LineExplosionEffect*>(&effect)) line->Point(sides, cell, offset);
}

void LineExplosionEffect::Launch() {
    PlayLaunchClip();
    engine::SpriteRenderer* look = effector ? effector->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!aimed_ || sides_.empty() || !look) {
        complete_ = true;
        return;
    }
    // The beams start at the centre of the blast's cell, in the field's own units, so that they
    // scale with the field.
    if (engine::Ref<Slot> at = Slot::HasSlot(cell_)) {
        // Under a common parent the local position can be copied, and a scale of 1 keeps the beam
        // lengths in the field's units. Otherwise only the world position is matched.
        if (at->transform().parent() == transform().parent()) {
            transform().SetLocalPosition(at->transform().localPosition());
            transform().SetLocalScale({1, 1, 1});
        } else {
            transform().SetPosition(at->transform().position());
        }
    }
    // Read before the loop, because its first pass overwrites the size of this same renderer. An
    // offset of 1 makes the beam three times as wide as the sprite.
    const float width = look->size.y * static_cast<float>(1 + 2 * offset_);
    for (size_t i = 0; i < sides_.size(); ++i) {
        engine::GameObject* object = effector.get();
        engine::SpriteRenderer* beam = look;
        // The first side uses the effector itself; further sides get new objects that copy its
        // look.
        if (i > 0) {
            object = &world().CreateObject(effectorName_, &transform());
            beam = &object->AddComponent<engine::SpriteRenderer>();
            beam->sprite = look->sprite;
            beam->color = look->color;
            beam->sortingLayer = look->sortingLayer;
            beam->sortingOrder = look->sortingOrder;
        }
        object->transform().SetLocalPosition({0, 0, 0});
        object->transform().SetLocalRotation(Utils::ToAngle(sides_[i]));
        // From the blast's centre outwards, to the outer edge of the last cell it reaches.
        beam->pivot = {0, 0.5f};
        beam->size = {0, width};
        const Side side = sides_[i];
        const float diagonal = Utils::IsStraight(side) ? 1.0f : std::sqrt(2.0f);
        // The extra half cell leads from the centre of the cell to its edge. With 3 cells ahead
        // and a spacing of 0.7, a straight beam reaches 3.5 * 0.7 = 2.45 and a diagonal one about
        // 3.46.
        const float reach = (static_cast<float>(CellsTowards(cell_, side)) + 0.5f) * SlotOffset() * diagonal;
        beams_.push_back({object->Self(), side, reach});
    }
    // Gives the beams their length now; until this call their size along the line is 0.
    Shape(0);
    StartRoutine(Sweep(), "Sweep");
}

void LineExplosionEffect::Shape(float age) {
    float longest = 0;
    for (const Beam& b : beams_)
        longest = std::max(longest, b.reach);
    // Full while the blast runs along the longest beam, a moment more, then fading.
    const float running = stepSeconds * longest / SlotOffset();
    // With a longest beam of 2.45, a spacing of 0.7 and the default times, the run takes 0.21 s;
    // the beams stay full until 0.31 s and are gone at 0.56 s.
    float alpha = 1;
    // A fade time of 0 would divide by zero, so the beams then vanish as soon as the hold is over.
    if (age > running + holdSeconds)
        alpha = fadeSeconds > 0 ? std::max(0.0f, 1 - (age - running - holdSeconds) / fadeSeconds) : 0;
    for (const Beam& b : beams_)
        if (b.object)
            if (auto* look = b.object->GetComponent<engine::SpriteRenderer>()) {
                look->size.x = b.reach;
                look->color.a = alpha;
            }
    if (alpha <= 0) complete_ = true;
}

engine::Routine LineExplosionEffect::Sweep() {
    float age = 0;
    while (!complete_) {
        co_await engine::NextFrame{};
        age += static_cast<float>(engine().time().deltaTime);
        Shape(age);
    }
}

} // namespace Tessal::GameCore
