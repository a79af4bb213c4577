#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Animator;
class GameObject;
class World;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace engine

namespace Quorvin {

class ItemNode;

// One gift box of the level screen: the box's own moves (appear, open, disappear), its rig's
// closed idle, opening and open loop, the countdown under it and the badge of what it pays.
// What a press does is the gift boxes' owner's business (`onPressed`).
class UIDirectorIntervalGift : public engine::Behaviour {
public:
    static constexpr const char* kLayout = "UI/GiftBox.xml";
    static constexpr const char* TRIGGER_APPEAR = "Appear";
    static constexpr const char* TRIGGER_OPEN = "Open";
    static constexpr const char* TRIGGER_DISAPPEAR = "Disappear";
    static constexpr const char* ANIM_CLOSE_IDLE = "idle";
    static constexpr const char* ANIM_OPEN = "active";
    static constexpr const char* ANIM_OPEN_IDLE = "loop";
    static constexpr const char* kTimeFormat = "{0:00}:{1:00}";

    engine::Ref<engine::Animator> animator;        // the box's moves, by trigger name
    engine::Ref<engine::Animator> skeletonGraphic; // the rig's animations
    engine::Ref<engine::ui::Text> textTime;
    engine::Ref<ItemNode> nodeIconRdm_NonRdm; // positive: the cash icon; negative: coins
    engine::Ref<engine::ui::Button> buttonGift;
    std::function<void()> onPressed;

    // A box from its template under `parent`, its cash icon `cashIcon`; null (logged) when the
    // template or the clips it needs are missing or broken.
    static UIDirectorIntervalGift* Create(engine::World& world, engine::GameObject& parent,
                                          std::string_view name, std::string_view cashIcon);

    void setTrigger(std::string_view trigger);
    // The rig's clips loop or play once as their data says.
    void playAnimation(std::string_view animation);
    // Next, once the playing clip ends.
    void queueAnimation(std::string_view animation);
    void showCashIcon(bool cash);

    // Counts `seconds` down to 0 on the game's clock, showing whole seconds; `onEnd` runs at 0
    // unless the count is cancelled first. A new count replaces the running one.
    void startCountdown(double seconds, std::function<void()> onEnd);
    void cancelCountdown();
    bool counting() const { return countdown_.IsActive(); }
    double remaining() const { return remaining_; }
    // "mm:ss" of the whole seconds; a negative value shows "00:00".
    static std::string formatTime(double seconds);

    void onClickButtonGift();

private:
    void showTime(double seconds);

    engine::TweenHandle countdown_;
    double remaining_ = 0;
    int shownSeconds_ = -1;
};

} // namespace Quorvin
