#pragma once

#include "cashout/RdmOrderStatus.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "meta/Currency.h"

#include <functional>
#include <string_view>

namespace engine {
class Transform;
class World;
} // namespace engine
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Quorvin {

class Item24hProgress;
class ItemNode;
class LayoutBinding;

// What one state of the 24-hour card shows.
struct Status24hView {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::ui::Image> videoSlider; // optional
    engine::Ref<engine::ui::Text> textVideos;   // optional
    engine::Ref<engine::ui::Text> textAsk;      // optional
};

// The 24-hour cash-out in the cash-out list, from the moment its balance was sent to its end: the
// three steps with the one under way, the videos it waits for and its countdown. Every time it is
// set up it runs the order's rule afresh from the stores.
class ItemCashOut24h : public engine::Behaviour {
public:
    static constexpr const char* kLayout = "UI/ItemCashOut24h.xml";
    static constexpr float kHeight = 780;
    static constexpr float kPendingSlider = 0.02f;
    static constexpr float kProcessingSlider = 0.5f;
    static constexpr const char* kPendingPlacement = "24h_pending";
    static constexpr const char* kProcessingPlacement = "24h_processing";
    static constexpr const char* kAmountFormat = "${0:#,##0.##}";
    static constexpr const char* kVideosFormat = "{0} / {1}";
    static constexpr const char* kPendingAsk =
        "You Mush Watch <color=#FF8362><size=44>{0}</size></color> videos to activate order";
    static constexpr const char* kProcessingAsk =
        "Watch <color=#E06354><size=48>{0}</size></color> videos to apply directly without waiting";
    static constexpr const char* kProcessingOutOrder =
        "All orders have been sent out today and your order will be reset in 24h or you can watch {0} "
        "videos to apply directly without waiting";
    static constexpr const char* kOrderTimePrefix = "Order Delivery Time: <size=40><color=#A63B4D>";
    static constexpr const char* kOrderTimeSuffix = "</color></size>";
    static constexpr const char* kLoginAsk = "Login in 5 days: <color=#FF8362><size=44>{0}/5</size></color>";
    static constexpr const char* kLoginVideos = "{0}/10";

    // How the card asks for a video; unset, the rewarded-video gateway. Tests answer by hand.
    using VideoRequest = std::function<void(std::string_view placement, std::function<void()> onSuccess,
                                            std::function<void()> onFailed)>;
    static inline VideoRequest showRewardedVideo;

    // Views.
    Status24hView status24hPending, status24hProcessing, status24hCongrats, status24hLogin;
    engine::Ref<engine::ui::Image> progressSlider;
    engine::Ref<Item24hProgress> itemProgressPending, itemProgressProcessing, itemProgressSuccessful;
    engine::Ref<ItemNode> nodeProgressNormal_Login; // positive: normal
    engine::Ref<ItemNode> nodeIconPPAM;             // positive: PayPal
    engine::Ref<engine::ui::Text> textAmount;
    engine::Ref<engine::ui::Text> textOutOrder; // the processing step's long line

    // State.
    Currency currency = Currency::PayPal;
    double myCash = 0;

    // The card from its layout under `parent` (the list's content); null, and logged, when the
    // layout is missing or broken.
    static ItemCashOut24h* Create(engine::World& world, engine::Transform& parent);
    // The cash-out lists put the card at their top from now on.
    static void placeInLists();

    // Runs the order's rule and shows the state it is in; false (and the card hidden) when the
    // order has no card in that state, for the list to drop it.
    bool setData(Currency currency);
    Rdm24hStatus shown() const { return shown_; }

    void onClickButtonWatchAdPending();
    void onClickButtonWatchAdProcessing();

    void OnDisable() override;
    void Update() override;

private:
    void bind(LayoutBinding& layout);
    void Show(Rdm24hStatus status);
    void ShowVideos(const Status24hView& view, int videos, int needed);
    void StartCountdown(Rdm24hStatus status);
    engine::Routine Countdown(Rdm24hStatus status);
    void WriteTimeLeft(Rdm24hStatus status);
    void Watch(const char* placement, bool processing);

    Rdm24hStatus shown_ = Rdm24hStatus::NotStarted;
    engine::RoutineHandle countdown_;
    bool videoPending_ = false;
    bool reevaluate_ = false;
};

} // namespace Quorvin
