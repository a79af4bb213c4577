#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <functional>
#include <vector>

namespace engine::ui {
class Text;
}

namespace Quorvin {

// One entry of the withdrawal ticker: a made-up withdrawal that crosses the line from right to
// left at a steady speed.
class UIWhoWithdrew : public engine::Behaviour {
public:
    static constexpr float SPEED = 200;     // units a second
    static constexpr float LEFT_END = -324; // where an entry's right edge leaves the line

    // The text of the entry's own object unless set.
    engine::Ref<engine::ui::Text> textContent;

    void Awake() override;
    // Completes the movement at once, which runs its onComplete.
    void OnDisable() override;

    // The preferred width of the text as it is laid out now, on one line.
    float width() const;
    float localX() const;
    // Puts the entry at `x` with a fresh text and moves it until it has left the line.
    void showAtLocalPosX(float x, std::function<void()> onComplete);

private:
    engine::TweenHandle move_;
};

// The ticker's line: every entry starts 200 units behind the one started last, and each starts
// again behind the line when it has crossed it.
class UIWhoWithdrewTicker : public engine::Behaviour {
public:
    static constexpr float FIRST_X = 324;
    static constexpr float GAP = 200;

    std::vector<engine::Ref<UIWhoWithdrew>> entries;

    // Starts every entry in list order (when the popup is shown).
    void showTicker();

private:
    void startEntry(engine::Ref<UIWhoWithdrew> entry);

    engine::Ref<UIWhoWithdrew> last_;
};

} // namespace Quorvin
