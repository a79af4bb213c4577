/*
 * Keeps a sprite at the upper and lower border of the visible window while a level runs. The
 * level's start puts the edges under the field's folder and starts a routine, which places them at
 * once and then sleeps until the window changes. The level's end stops the routine and hides them.
 */
#include "core/field/DeepLevelEdges.h"

#include "core/base/FieldTuning.h"
#include "core/base/Project.h"
#include "core/field/FieldAssistant.h"
#include "core/field/FieldHooks.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>

namespace Tessal::GameCore {

namespace {

engine::Ref<engine::GameObject> Edge(engine::GameObject& owner, std::string_view name) {
    if (engine::Transform* found = owner.transform().Find(name)) return found->gameObject().Self();
    return owner.world().CreateObject(std::string(name), &owner.transform()).Self();
}

// Moves `edge` toward height `y`; true once it is there.
bool Toward(engine::GameObject* edge, float y, float step) {
    // A missing edge counts as arrived, so it cannot keep the glide in Following() going.
    if (!edge) return true;
    engine::Vec3 p = edge->transform().localPosition();
    // The last step lands exactly on `y`; otherwise the edge would swing around it.
    if (std::fabs(p.y - y) <= step) {
        p.y = y;
        edge->transform().SetLocalPosition(p);
        return true;
    }
    p.y += p.y < y ? step : -step;
    edge->transform().SetLocalPosition(p);
    return false;
}

} // namespace

void DeepLevelEdges::Initialize() {
    ILiveContent::Initialize();
    top = Edge(gameObject(), "Top");
    bottom = Edge(gameObject(), "Bottom");
    Project::onLevelStart.AddListener(LifeOf(), [this] { OnLevelStart(); });
    Project::onLevelEnd.AddListener(LifeOf(), [this] { OnLevelEnd(); });
}

void DeepLevelEdges::OnLevelStart() {
    // The edges stand in the field's units, whatever the field's place and scale.
    if (FieldAssistant* field = FieldAssistant::main(); field && field->sceneFolder)
        transform().SetParent(&field->sceneFolder->transform(), false);
    if (top) top->SetActive(true);
    if (bottom) bottom->SetActive(true);
    // Stopped first, so that two routines never move the same edges.
    routine_.Stop();
    routine_ = StartRoutine(Following(), "DeepLevelEdges");
}

void DeepLevelEdges::OnLevelEnd() {
    routine_.Stop();
    if (top) top->SetActive(false);
    if (bottom) bottom->SetActive(false);
}

engine::Routine DeepLevelEdges::Following() {
    const float offset = FieldTuning::Current().slot_offset;
    const auto window = [] { return SessionWindow().value_or(GameCore::area()); };
    GameCore::area shown = window();
    const float centre = shown.width() * 0.5f * offset;
    // The edges span the window.
    for (engine::GameObject* edge : {top.get(), bottom.get()})
        if (auto* sprite = edge ? edge->GetComponent<engine::SpriteRenderer>() : nullptr)
            sprite->size.x = shown.width() * offset;
    // Row r reaches from r to r + 1 offsets, so a window whose top row is 8 has its edge at 9.
    if (top) top->transform().SetLocalPosition({centre, (shown.up() + 1) * offset, 0});
    if (bottom) bottom->transform().SetLocalPosition({centre, shown.down() * offset, 0});
    const engine::Time& time = engine().time();
    for (;;) {
        co_await engine::WaitUntil([&] { return window() != shown; });
        // Taken once per glide: a window that moves again meanwhile is followed after the edges
        // arrive.
        shown = window();
        bool arrived = false;
        while (!arrived) {
            const float step = kSpeedInSlots * offset * static_cast<float>(time.unscaledDeltaTime);
            // Both calls stand before the && below, which would otherwise skip the bottom edge
            // while the top one still moves.
            const bool topThere = Toward(top.get(), (shown.up() + 1) * offset, step);
            const bool bottomThere = Toward(bottom.get(), shown.down() * offset, step);
            arrived = topThere && bottomThere;
            if (!arrived) co_await engine::NextFrame{};
        }
    }
}

} // namespace Tessal::GameCore
