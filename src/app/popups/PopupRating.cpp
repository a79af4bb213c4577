/*
 * Asks for one to five stars and then offers either the store review or a feedback mail. bind
 * collects the stars, texts and sounds, Open puts everything back to unrated, and onClickStar
 * redraws the popup from the star pressed. ratedStars carries the choice to the rate button, with
 * 0 meaning that no star has been pressed yet. Both closing buttons store the rated flag before
 * they close the popup.
 */
#include "app/popups/PopupRating.h"

#include "app/ProductInfo.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/ItemNode.h"
#include "app/popups/LayoutBinding.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Text.h"
#include "meta/RatingHelper.h"
#include "platform/Links.h"
#include "platform/StoreReview.h"

#include <algorithm>
#include <fmt/format.h>
#include <sstream>

namespace Quorvin {

void PopupRating::bind(LayoutBinding& layout) {
    Popup::bind(layout);
    // Cleared first, so binding again does not append a second set of stars.
    stars.clear();
    for (int i = 0; i < kStars; ++i) {
        const std::string name = fmt::format("Star{}", i);
        stars.push_back(ItemNode::bind(layout, name.c_str()).Self<ItemNode>());
        // The index is captured by value, because the action runs long after the loop has ended.
        layout.action(fmt::format("star{}", i), [this, i] { onClickStar(i); });
    }
    nodeButtonRate_Feedback = ItemNode::bind(layout, "NodeButtonRateFeedback").Self<ItemNode>();
    textTapStar = layout.require<engine::ui::Text>("TextTapStar").Self<engine::ui::Text>();
    textDoRate = layout.require<engine::ui::Text>("TextDoRate").Self<engine::ui::Text>();
    textDoFeedback = layout.require<engine::ui::Text>("TextDoFeedback").Self<engine::ui::Text>();
    // One sound a star, named in the template: "press,press,pop,pop_high,cheer1".
    ratingSounds.clear();
    if (auto sounds = layout.property("sounds")) {
        std::stringstream list(*sounds);
        for (std::string name; std::getline(list, name, ',');)
            ratingSounds.push_back(engine().Service<engine::AudioMixer>().Clip(name));
    }
    layout.action("rate", [this] { onClickRate(); });
    layout.action("feedback", [this] { onClickFeedback(); });
}

void PopupRating::Open() {
    ShowFresh();
    Popup::Open();
    RatingHelper::setDayRequestRating(engine().prefs());
}

// Undoes an earlier choice, since the same popup can be opened again. The rate node starts
// positive even without a star; pressing it then brings the toast.
void PopupRating::ShowFresh() {
    ratedStars = 0;
    for (auto& star : stars)
        if (star) star->setPositive(false);
    if (nodeButtonRate_Feedback) nodeButtonRate_Feedback->setPositive(true);
    if (textTapStar) textTapStar->gameObject().SetActive(true);
    if (textDoRate) textDoRate->gameObject().SetActive(false);
    if (textDoFeedback) textDoFeedback->gameObject().SetActive(false);
}

void PopupRating::onClickStar(int k) {
    if (stars.empty()) return;
    // With five stars, 7 becomes 4 and -1 becomes 0. The upper bound would be -1 for an empty
    // list, hence the return above.
    k = std::clamp(k, 0, static_cast<int>(stars.size()) - 1);
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (stars[static_cast<size_t>(i)]) stars[static_cast<size_t>(i)]->setPositive(i <= k);
    // The template may name fewer sounds than there are stars; the stars past the end of the list
    // stay silent.
    if (k < static_cast<int>(ratingSounds.size()))
        if (SoundManager* sound = SoundManager::instance())
            sound->playClip(ratingSounds[static_cast<size_t>(k)]);
    // The index turns into a count here: k = 2 lights stars 0 to 2 and gives 3, which shows the
    // feedback text, while k = 3 gives 4 and shows the rating text.
    ratedStars = k + 1;
    if (textTapStar) textTapStar->gameObject().SetActive(false);
    if (textDoRate) textDoRate->gameObject().SetActive(ratedStars > 3);
    if (textDoFeedback) textDoFeedback->gameObject().SetActive(ratedStars < 4);
    if (nodeButtonRate_Feedback) nodeButtonRate_Feedback->setPositive(ratedStars > 3);
}

void PopupRating::onClickRate() {
    // A press during the closing animation must not ask for the review a second time.
    if (closing()) return;
    if (ratedStars == 0) {
        CanvasGlobal::showToast(kTapStarFirst, kToastSeconds);
        return;
    }
    StoreReview::requestReview(ProductInfo::of(engine()).storePage);
    RatingHelper::setRated(engine().prefs());
    Close();
}

std::string PopupRating::feedbackLink() const {
    const ProductInfo& product = ProductInfo::of(engine());
    return Links::mailLink(product.supportMail, kFeedbackSubject + product.name);
}

void PopupRating::onClickFeedback() {
    if (closing()) return;
    Links::open(feedbackLink());
    // The flag is set once the mail link has been handed over, whether or not a mail is then sent.
    RatingHelper::setRated(engine().prefs());
    Close();
}

} // namespace Quorvin
