#pragma once

#include "app/popups/Popup.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "meta/Currency.h"
#include "rdm/RdmConfig.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Quorvin {

class ItemNode;

// The request of a pre-ordered item: the videos watched towards the fifty that let the player
// apply at once, and the time left of the pre-order. Request acts once per popup, and reads the
// item's state afresh first: an order whose pre-order ended meanwhile is never requested.
class PopupOrderRequest : public Popup {
public:
    static constexpr int kVideos = 50;
    static constexpr double kCloseDelay = 0.5;
    static constexpr float kToastSeconds = 1.5f;
    static constexpr const char* kWatchAdFormat =
        "Watch <color=#ffffff><size=38>{0}</size></color> videos to apply directly without waiting";
    static constexpr const char* kFillFormat = "{0} / {1}";
    static constexpr const char* kIntroFormat =
        "The daily limit is 30 orders. All orders have been sent out today and will be reset in "
        "<color=#FF4A32><size=44>{0}</size></color>";
    static constexpr const char* kNotYet =
        "All orders have been sent out today\nWatch 50 videos to apply directly without waiting";

    engine::Ref<ItemNode> nodeIconPPAM;
    engine::Ref<engine::ui::Text> textAmount;
    engine::Ref<engine::ui::Text> textIntro;
    engine::Ref<engine::ui::Image> barFill;
    engine::Ref<engine::ui::Text> textFillAmount;
    engine::Ref<engine::ui::Text> textWatchAd;

    RdmNS::RdmItem rdmItem;
    Currency currency = Currency::PayPal;
    int index = 0;
    bool canRequest = false;
    bool isRequested = false;

    void bind(LayoutBinding& layout) override;
    void setData(const RdmNS::RdmItem& item, Currency currency, int index);
    void onClickButtonRequest();

    void OnEnable() override;

protected:
    void disablePopup() override;

private:
    void ShowTimeLeft();
    engine::Routine Countdown();
    engine::Routine CloseLater();

    engine::RoutineHandle countdown_;
};

} // namespace Quorvin
