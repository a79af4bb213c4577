#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

#include <string_view>

namespace engine::ui {
class Text;
}

namespace Quorvin {

// Shows the rules' feedback cues ("Megamatch", "Multimatch", "Mix", the path rule's "LongLine" and
// its count) as words that pop in above the board and fade away. A new cue replaces the one on screen and
// gets its full time.
class FeedbackView : public engine::Behaviour {
public:
    static constexpr double kPopSeconds = 0.3;
    static constexpr double kFadeFrom = 0.8;
    static constexpr double kSeconds = 1.2;

    // The word, and its dark copy drawn just behind it so it reads over any backdrop; both sit
    // in one element that the pop scales.
    engine::Ref<engine::ui::Text> label;
    engine::Ref<engine::ui::Text> shadow;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Show(std::string_view cue);
    // Seconds the current cue has been shown; negative when none is.
    double age() const { return age_; }

    // A canvas over the board with the (hidden) cue label.
    static FeedbackView& Create(engine::World& world);

private:
    void Apply();
    engine::GameObject& Element() const;

    double age_ = -1;
};

} // namespace Quorvin
