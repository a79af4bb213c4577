#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <string>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Quorvin {

class ItemNode;
class LayoutBinding;

// One step of the 24-hour cash-out's road (pending, processing, successful): the step under way
// blinks and shows its countdown, a step behind it shows its tick.
class Item24hProgress : public engine::Behaviour {
public:
    static constexpr float kBlinkHalfSeconds = 0.8f;

    engine::Ref<engine::GameObject> iconDone;
    engine::Ref<engine::ui::Image> nodeComplete;
    engine::Ref<engine::ui::Text> textOrderTime; // optional
    engine::Ref<ItemNode> nodeTextName_OutOrder; // optional; negative: the step under way

    void set(bool active, bool done);
    bool blinking() const;

    // The marker on element `name`; its parts are the children "<name>Done", "<name>Complete" and,
    // when present, "<name>Time" and the two-look "<name>Name".
    static Item24hProgress& bind(LayoutBinding& layout, const std::string& name);

    void OnDisable() override;

private:
    engine::TweenHandle blink_;
};

} // namespace Quorvin
