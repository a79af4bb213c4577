/*
 * Builds a strip of goal counters at the top of the screen and moves the board to make room for
 * it. Create leaves the strip hidden; Show collects the goals' counters, subscribes them, lays
 * them out and turns the strip on. Clear undoes all of that, and Update calls it once no living
 * counter has a mode left.
 */
#include "core/ui/TargetPanel.h"

#include "core/field/FieldAssistant.h"
#include "core/level/ILevelGoal.h"
#include "core/level/TargetCounter.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace Tessal::GameCore {

using engine::ui::RectTransform;

TargetPanel& TargetPanel::Create(engine::World& world, float top) {
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(world, "TargetCanvas", kSortOrder);
    // The UI system sizes a canvas when it draws; the layout below needs the size now.
    canvas.rectTransform().SetSizeDelta(engine::ui::UiSystem::kCanvasSize);
    RectTransform& strip = engine::ui::CreateElement(world, "TargetStrip", canvas.rectTransform());
    // Anchored to both ends of the top edge, so the width below is relative: -80 makes the strip
    // 80 units narrower than the canvas, 40 on each side. The pivot at the top makes `top` the gap
    // above it.
    strip.SetAnchors({0, 1}, {1, 1});
    strip.SetPivot({0.5f, 1});
    strip.SetSizeDelta({-80, kHeight});
    strip.SetAnchoredPosition({0, -top});
    engine::ui::Image& back = strip.gameObject().AddComponent<engine::ui::Image>();
    back.SetSprite("counter_slot");
    back.SetRaycastTarget(false);
    strip.gameObject().SetActive(false);
    TargetPanel& panel = canvas.gameObject().AddComponent<TargetPanel>();
    panel.strip = strip.Self<RectTransform>();
    return panel;
}

bool TargetPanel::shown() const {
    return strip && strip->gameObject().activeSelf();
}

void TargetPanel::Show(const std::vector<engine::Ref<ILevelGoal>>& goals, SessionInfo& session) {
    // Runs before anything else so that a second Show replaces the old counters instead of adding
    // to them.
    Clear();
    if (!strip) return;
    for (const engine::Ref<ILevelGoal>& goal : goals) {
        if (!goal) continue;
        for (const engine::Ref<TargetCounter>& counter : goal->GetCurrentCounters(session)) {
            if (!counter) continue;
            goal->SubsribeToUpdate(counter);
            counters.push_back(counter);
        }
    }
    if (counters.empty()) return;

    // Centred in the strip; as many as there are, each at its design size while they fit.
    const float width = strip->rect().width;
    const auto n = static_cast<float>(counters.size());
    const float natural = n * TargetCounter::kWidth + (n - 1) * kSpacing;
    // A natural width of 1200 in a strip of 1000 gives a scale of about 0.83. The step is scaled
    // too, so counters and gaps shrink together and the row just fills the strip.
    const float scale = natural > width ? width / natural : 1.0f;
    const float step = (TargetCounter::kWidth + kSpacing) * scale;
    // The centre of the first counter: three counters stand at -step, 0 and step, and a single one
    // at 0.
    float x = -(n - 1) * step / 2;
    for (const engine::Ref<TargetCounter>& counter : counters) {
        RectTransform* rect = counter->gameObject().GetComponent<RectTransform>();
        counter->transform().SetParent(&strip->transform(), false);
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition({x, 0});
        counter->transform().SetLocalScale({scale, scale, 1});
        x += step;
    }
    strip->gameObject().SetActive(true);
    SetBoardRoom(kHeight);
    // Comes after the subscriptions above, so that the new counters are there to be updated.
    for (const engine::Ref<ILevelGoal>& goal : goals)
        if (goal) goal->ForceUpdateCounters();
}

void TargetPanel::Clear() {
    // A counter may already be gone with its goal, so each reference is tested before its object
    // is destroyed.
    for (const engine::Ref<TargetCounter>& counter : counters)
        if (counter) world().Destroy(counter->gameObject());
    counters.clear();
    if (strip) strip->gameObject().SetActive(false);
    SetBoardRoom(0);
}

// One living counter with a mode is enough to keep the panel. The test for an empty list stops
// Clear from running every frame while nothing is shown.
void TargetPanel::Update() {
    // The goals die with the field: their counters go with them.
    if (!counters.empty() && std::none_of(counters.begin(), counters.end(),
                                          [](const engine::Ref<TargetCounter>& c) { return c && c->mode; }))
        Clear();
}

void TargetPanel::SetBoardRoom(float room) {
    if (room == boardRoom_) return;
    FieldAssistant* field = FieldAssistant::main();
    if (field) {
        // Adds only the difference, so any other share of the inset is kept: hiding the strip goes
        // from 200 to 0 and adds -200.
        field->topInset += room - boardRoom_;
        field->setSceneFolderPosition();
    }
    boardRoom_ = room;
}

} // namespace Tessal::GameCore
