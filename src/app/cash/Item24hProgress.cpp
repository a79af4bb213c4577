/*
 * Turns the two flags of one step into what its marker shows: the tick, the look of its name, the
 * countdown text and a picture that is hidden, solid or blinking.
 */
#include "app/cash/Item24hProgress.h"

#include "app/popups/ItemNode.h"
#include "app/popups/LayoutBinding.h"
#include "engine/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quorvin {

// Active without done is the step under way: countdown shown, name look negative, picture
// blinking. With (true, true) the tick shows and the picture stays solid; with (false, false)
// tick, countdown and picture are all hidden.
void Item24hProgress::set(bool active, bool done) {
    const bool underWay = active && !done;
    if (textOrderTime) textOrderTime->gameObject().SetActive(underWay);
    if (nodeTextName_OutOrder) nodeTextName_OutOrder->setPositive(!underWay);
    if (iconDone) iconDone->SetActive(done);
    // Killed before the alpha is put back to 1, since a fade still running would go on writing its
    // own.
    blink_.Kill();
    if (!nodeComplete) return;
    engine::ui::Image& image = *nodeComplete;
    engine::Color opaque = image.color();
    opaque.a = 1;
    image.SetColor(opaque);
    image.gameObject().SetActive(active);
    if (!underWay) return;
    // Each fade takes 0.8 s and Yoyo runs it back, so a full blink lasts 1.6 s; unscaled time
    // keeps it going when game time is slowed or stopped.
    blink_ = engine::Tweens::Of(*this)
                 .Fade(image, 0, kBlinkHalfSeconds)
                 .SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo)
                 .SetEase(engine::Ease::Linear)
                 .SetUpdate(engine::TimeMode::Unscaled)
                 .SetLink(*this);
}

bool Item24hProgress::blinking() const {
    return blink_.IsActive();
}

void Item24hProgress::OnDisable() {
    // The card shown again sets its markers afresh; a blink left behind would fight that.
    blink_.Kill();
}

Item24hProgress& Item24hProgress::bind(LayoutBinding& layout, const std::string& name) {
    engine::GameObject& object = layout.require(name);
    Item24hProgress& marker = object.AddComponent<Item24hProgress>();
    marker.iconDone = layout.require(name + "Done").Self();
    marker.nodeComplete = layout.require<engine::ui::Image>(name + "Complete").Self<engine::ui::Image>();
    if (auto* time = layout.findComponent<engine::ui::Text>(name + "Time"))
        marker.textOrderTime = time->Self<engine::ui::Text>();
    const std::string look = name + "Name";
    if (layout.find(look))
        marker.nodeTextName_OutOrder = ItemNode::bind(layout, look.c_str()).Self<ItemNode>();
    return marker;
}

} // namespace Quorvin
