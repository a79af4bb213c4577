#pragma once

#include "engine/Ref.h"

#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Quorvin {

class LayoutBinding;

// The elements of one state's view of a cash-out row; a view the row does not show is hidden.
struct StatusCashOutRedeem {
    engine::Ref<engine::GameObject> view;
    engine::Ref<engine::ui::Text> textAmount;
    engine::Ref<engine::ui::Image> barFill;
    engine::Ref<engine::ui::Text> textFill;
};

struct StatusCashOutDeliveryAd {
    engine::Ref<engine::GameObject> view;
    engine::Ref<engine::ui::Text> textAmount;
    engine::Ref<engine::ui::Text> textAskToWatch;
    engine::Ref<engine::ui::Text> textTimeLeft;
    engine::Ref<engine::ui::Text> textVideos;
    engine::Ref<engine::ui::Image> barFill;
};

struct StatusCashOutPreOrder {
    engine::Ref<engine::GameObject> view;
    engine::Ref<engine::ui::Text> textAmount;
    engine::Ref<engine::ui::Text> textTimeLeft;
};

struct StatusCashOutLogin {
    engine::Ref<engine::GameObject> view;
    engine::Ref<engine::ui::Image> sliderVideos;
    engine::Ref<engine::ui::Text> textAmount;
    engine::Ref<engine::ui::Text> textVideos;
    engine::Ref<engine::ui::Text> textAskLogin;
};

struct StatusCashOutCongrats {
    engine::Ref<engine::GameObject> view;
    engine::Ref<engine::ui::Text> textAmount;
};

// The login phase as the item rows and the 24-hour card both show it: the days out of five and
// the day's videos, clamped to 0..10, out of ten.
struct LoginProgress {
    static constexpr const char* kAskLoginFormat =
        "Login in 5 days: <color=#FF8362><size=44>{0}/5</size></color>";
    static constexpr const char* kVideosFormat = "{0}/10";

    std::string askLogin;
    std::string videos;
    float slider = 0;

    static LoginProgress of(int days, int videosToday);
};

// The formats of dollar amounts: rows and the 24-hour card, and popups.
inline constexpr const char* kRowAmountFormat = "${0:#,##0.##}";
inline constexpr const char* kPopupAmountFormat = "${0:#,##0.#0}";

// Sets a text or a bar when the template has it.
void SetTextOf(const engine::Ref<engine::ui::Text>& text, const std::string& value);
void SetFillOf(const engine::Ref<engine::ui::Image>& bar, double fill);

} // namespace Quorvin
