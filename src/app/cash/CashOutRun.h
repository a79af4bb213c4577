#pragma once

#include "cashout/RdmOrderStatus.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace Quorvin {

class ILvCashOut;
class ItemCashOut24h;

// The developer's scripted cash-out run, through the screens a player uses: with the cash-out open
// it orders the first PayPal item from the PayPal list and follows it from Redeem to Congrats,
// then cashes out the PayPal balance in 24 hours and follows that to its end on the list's card,
// watching the rewarded videos each step asks for and moving the developer clock a day at a time.
// Every change of state is printed as it happens.
class CashOutRun : public engine::Behaviour {
public:
    static constexpr const char* kAccount = "developer@lotusgem.test";
    static constexpr double kTwentyFourHourCash = 12.34; // the balance the 24-hour cash-out sends
    static constexpr double kVideoTimeout = 30;          // seconds a video may take to answer
    static constexpr int kMaxVideos = 400;               // a run that needs more is stuck

    static CashOutRun& Create(engine::World& world);

    // Where the lines go; stdout when unset.
    static inline std::function<void(const std::string&)> print;
    bool quitWhenDone = false;

    bool finished() const { return finished_; }
    bool failed() const { return failed_; }

    void Start() override;
    void Update() override;

private:
    engine::Routine Play();
    engine::Routine ItemOrder();
    engine::Routine TwentyFourHours();
    // One rewarded video started by `start` (false: nothing to start it with); `watched_` says
    // whether the video counter moved.
    engine::Routine Video(std::function<bool()> start, std::string what);
    // One rewarded video through the gateway.
    engine::Routine WatchVideo(const char* placement);
    // Presses a button of the card and waits for its video to count.
    engine::Routine PressCardWatch(const char* button);
    // Presses a watch button of a row or the card and waits for its video to count.
    engine::Routine PressAndWaitForVideo(engine::Behaviour* screen, const char* button);
    engine::Routine OpenPayPalList();
    engine::Routine ClosePayPalList();
    ILvCashOut* FirstRow();
    ItemCashOut24h* ListCard();
    engine::Routine WaitForPopupOrTime(double seconds, bool (*done)());
    void Say(const std::string& line);
    void Fail(const std::string& why);
    void Track();

    bool finished_ = false;
    bool failed_ = false;
    bool watched_ = false;
    int videos_ = 0;
    std::optional<RdmItemStatus> item_;
    std::optional<Rdm24hStatus> payPal24h_;
    std::optional<Rdm24hStatus> amazon24h_;
    int loginDays_ = -1;
    engine::Ref<ItemCashOut24h> card_;
};

} // namespace Quorvin
