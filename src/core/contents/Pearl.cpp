/*
 * Tints the pearl's body with the colour of the path that holds it. A press subscribes to changes
 * of the path's stack, each change runs UpdateColor, and an unpress unsubscribes and goes back to
 * the untinted look. Kill and destruction also unsubscribe.
 */
#include "core/contents/Pearl.h"

#include "core/base/Project.h"
#include "core/content/Slot.h"
#include "core/contents/ObstacleTools.h"
#include "core/presentation/RealColors.h"
#include "core/session/LevelRule.h"
#include "core/session/SessionInfo.h"

namespace Tessal::GameCore {

Pearl::~Pearl() {
    StopListening();
}

void Pearl::Initialize() {
    IChip::Initialize();
    body = ObstacleTools::ChildSprite(gameObject(), "Body");
}

// The pearl's own picture is not repainted with the chips' colours: it is tinted here only.
void Pearl::Show(ItemColor color) {
    shown_ = color;
    if (!body) return;
    // The colour assignment replaces alpha too, so the sprite's own is saved and put back.
    const float alpha = body->color.a;
    body->color = ItemColorUtils::IsPhysicalColor(color) ? RealColors::Get(color) : engine::Color::White();
    body->color.a = alpha;
}

void Pearl::OnKill() {
    StopListening();
    IChip::OnKill();
}

void Pearl::StopListening() {
    // An id of 0 means not listening, which makes repeated calls harmless.
    if (listening_ != 0) Project::onStackCountChanged.RemoveListener(listening_);
    listening_ = 0;
}

void Pearl::OnPress() {
    IChip::OnPress();
    // A second press without an unpress would otherwise leave the first listener registered with
    // its id lost.
    StopListening();
    engine::Ref<Pearl> self = Self<Pearl>();
    listening_ = Project::onStackCountChanged.AddListener(LifeOf(), [self] {
        if (self) self->UpdateColor();
    });
}

void Pearl::OnUnpress() {
    IChip::OnUnpress();
    StopListening();
    Show(ItemColor::Universal);
}

void Pearl::UpdateColor() {
    const SessionInfo* session = SessionInfo::current.get();
    // With no path, or a path without a matchable colour, the last tint stays.
    if (!session || !session->rule || session->rule->slot_stack.empty()) return;
    const ItemColor path = session->rule->stackColor;
    if (ItemColorUtils::IsMatchableColor(path)) Show(path);
}

engine::Routine Pearl::Destroying() {
    if (slot && slot->isPressed) slot->OnUnpress();
    co_await ObstacleTools::PlayAndWait(*this, "Destroying");
}

} // namespace Tessal::GameCore
