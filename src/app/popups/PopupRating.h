#pragma once

#include "app/popups/Popup.h"
#include "app/sound/SoundManager.h"
#include "engine/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::ui {
class Text;
}

namespace Quorvin {

class ItemNode;

// "Do you like the game?": five stars; four or five lead to the store's review, fewer to a mail
// to us. Either way the player is not asked again.
class PopupRating : public Popup {
public:
    static constexpr int kStars = 5;
    static constexpr const char* kTapStarFirst = "Please tap a star to rate first";
    static constexpr float kToastSeconds = 1.5f;
    static constexpr const char* kFeedbackSubject = "Feedback for ";

    std::vector<engine::Ref<ItemNode>> stars; // positive: on
    engine::Ref<ItemNode> nodeButtonRate_Feedback;
    engine::Ref<engine::ui::Text> textTapStar;
    engine::Ref<engine::ui::Text> textDoRate;
    engine::Ref<engine::ui::Text> textDoFeedback;
    std::vector<SoundManager::Clip> ratingSounds;
    int32_t ratedStars = 0;

    void bind(LayoutBinding& layout) override;
    void Open() override;

    // Star k (0-based, clamped to the stars) pressed.
    void onClickStar(int k);
    void onClickRate();
    void onClickFeedback();
    std::string feedbackLink() const;

private:
    void ShowFresh();
};

} // namespace Quorvin
