/*
 * Stacks the active children down from the element's top edge, with y growing more negative, and
 * can then fit the element's height to them.
 */
#include "engine/ui/VerticalLayout.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void VerticalLayout::Arrange(RectTransform& element) {
    float y = -paddingTop;
    int placed = 0;
    for (Transform* t : element.transform().children()) {
        GameObject& child = t->gameObject();
        RectTransform* r = child.GetComponent<RectTransform>();
        if (!r || !child.activeSelf()) continue;
        if (placed++ > 0) y -= spacing;
        const Vec2 pivot = r->pivot();
        if (controlChildWidth) {
            r->SetAnchors({0, 1}, {1, 1});
            r->SetSizeDelta({-(paddingLeft + paddingRight), r->sizeDelta().y});
        } else {
            r->SetAnchors({0.5f, 1}, {0.5f, 1});
        }
        const Vec2 size = r->size();
        // Padding 10 and 30 with pivot 0.5 gives -10: in a 200 wide element the child spans 10 to
        // 170, centred at 90.
        const float x = controlChildWidth ? paddingLeft - pivot.x * (paddingLeft + paddingRight)
                                          : (paddingLeft - paddingRight) / 2 - (0.5f - pivot.x) * size.x;
        r->SetAnchoredPosition({x, y - (1 - pivot.y) * size.y});
        y -= size.y;
    }
    if (fitHeight) {
        const float total = -y + paddingBottom;
        // Stretched anchors already supply this height, so sizeDelta holds the rest: total 500
        // over a span of 300 gives 200.
        const float span = (element.anchorMax().y - element.anchorMin().y) * element.parentRect().height;
        element.SetSizeDelta({element.sizeDelta().x, total - span});
    }
}

} // namespace engine::ui
