#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "meta/Currency.h"

#include <string>

namespace engine {
class World;
namespace ui {
class Canvas;
}
} // namespace engine

namespace Quorvin {

class UIDirectorIntervalGift;

// The two gift boxes of the level screen, one per cash currency, taking turns: a box shows closed
// for 31 seconds, open for 21, then gives way to the other. A press pays that currency's cash
// event (or, with cash-out off, a few coins) and counts the mission's opened chest; the turn
// passes once the reward is over. One press per appearance: later taps on the same box do nothing.
class IntervalGiftMeta : public engine::Behaviour {
public:
    static constexpr const char* kLayout = "UI/IntervalGift.xml";
    static constexpr double kClosedSeconds = 31;
    static constexpr double kOpenSeconds = 21;
    static constexpr double kSwitchSeconds = 0.5;
    static constexpr const char* KEY_FORCE_DIRECT = "gift_pp_force_direct{0}";
    // With cash-out off a box pays a whole number of coins from this range, both ends included.
    static constexpr int kCoinsMin = 20;
    static constexpr int kCoinsMax = 199;

    enum class Phase { Hidden, Closed, Open, Rewarding, Switching };

    // Settings.
    engine::Ref<UIDirectorIntervalGift> giftPP;
    engine::Ref<UIDirectorIntervalGift> giftAM;
    // State.
    engine::Ref<UIDirectorIntervalGift> currentGift;

    // The boxes from their layout on `canvas`; null (logged) when a template is missing or broken,
    // and the level plays on without them.
    static IntervalGiftMeta* Create(engine::World& world, engine::ui::Canvas& canvas);

    void Start() override;

    void appear();
    void open();
    void switchGift();
    void onClickButtonGift(UIDirectorIntervalGift& gift);

    Phase phase() const { return phase_; }
    Currency currencyOf(const UIDirectorIntervalGift& gift) const;
    // "gift_pp_force_direct" with the currency's name.
    static std::string forceDirectKey(Currency currency);

private:
    engine::Routine SwitchLater();
    void payCash(Currency currency);
    void payCoins();

    engine::RoutineHandle switch_;
    Phase phase_ = Phase::Hidden;
    bool pressed_ = false; // the box on screen has been pressed since it appeared
};

} // namespace Quorvin
