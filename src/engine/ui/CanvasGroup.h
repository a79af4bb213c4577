#pragma once

#include "engine/Behaviour.h"
#include "engine/anim/ITintable.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// Settings for a whole UI subtree: its alpha multiplies down through nested groups, `interactable`
// false makes every selectable below ignore the pointer (while still catching it), and
// `blocksRaycasts` false lets the pointer pass through to whatever lies beneath. Animations and
// fades reach its alpha through the tint's alpha.
class CanvasGroup : public Behaviour, public ITintable {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    // Starts afresh below this group: the groups above it do not count.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    Color tint() const override { return {1, 1, 1, alpha_}; }
    void SetTint(Color c) override { SetAlpha(c.a); }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// What the groups on an object and above it allow, combined.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(GameObject& object);

} // namespace engine::ui
