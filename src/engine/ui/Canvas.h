#pragma once

#include "engine/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class UiSystem;

// The root of a UI tree drawn over the world. Its element fills the screen in UI units; canvases
// draw by ascending sort order (the later enabled first among equals) and the pointer reaches them
// in the opposite order. A canvas below another canvas is simply part of that one's tree.
class Canvas : public Behaviour {
public:
    int sortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }
    RectTransform& rectTransform();
    bool isRootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class UiSystem;
    int sortOrder_ = 0;
    uint64_t enabledSequence_ = 0;
    RectTransform* rect_ = nullptr;
    UiSystem* system_ = nullptr;
};

} // namespace engine::ui
