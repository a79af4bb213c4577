#pragma once

#include "app/cash/CFxIcon.h"
#include "app/popups/InstanceStack.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "meta/Currency.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine::ui {
class Text;
}

namespace Quorvin {

// A cash balance on screen, one class per currency: it shows the balance, counts up when cash is
// credited (with icons flying in from `canvasTransform`, or without), and its button leads to the
// currency's cash-out.
template <class Self, Currency C> class UIDirectorCash : public InstanceStack<Self> {
public:
    static constexpr Currency currency = C;
    static constexpr double COLLECT_FX_DURATION = 0.9; // an icon's flight
    static constexpr double kIconStep = 0.03;          // between two icons
    static constexpr double kCountStepPerIcon = 0.05;
    static constexpr float kBounceSeconds = 0.45f;
    static constexpr float kLandedSeconds = 0.3f;
    static constexpr double kNonFxDelay = 0.2;
    static constexpr double kNonFxSeconds = 0.8;

    float fxRadius = 300;
    engine::Ref<engine::GameObject> icon; // where the icons land
    FxIconTemplate flyingIcon;
    engine::Ref<engine::ui::Text> textValueUI;
    // Where the icons appear and whose child they are; the counter itself when unset.
    engine::Ref<engine::GameObject> canvasTransform;
    std::string prefix = "<size=30>$</size>";
    int64_t shorteningThreshold = 1000000;
    bool playedSoundThisFrame = false;

    // The icons fly from `worldPos`; the number runs from (balance - amount) up to the balance,
    // read now, after the first icons land. Amount 0 or less flies without counting and runs
    // `onComplete` at once.
    void showCollectingFx(engine::Vec3 worldPos, double amount, int flyingCount,
                          std::function<void()> onComplete = {});
    void showCollectNonFx(double amount, std::function<void()> onComplete = {});
    void refresh() override;
    void updateUIText(double value);
    // The world position icons of a fly-in start from.
    engine::Vec3 spawnPosition();

    void OnEnable() override;

    // The currency's cash-out screens, for tests; unset, the way in of the cash-out (the 24-hour
    // popups while that cash-out is open to redeem, else the currency's list).
    static inline std::function<void(Currency)> openCashOut;

protected:
    void openCashOutScreens();

private:
    void CountUp(double from, double to, double delay, double seconds, std::function<void()> onComplete);
    void PlayFlyingSoundOnce();

    engine::TweenHandle count_;
    int64_t soundFrame_ = -1;
};

class UIDirectorCashPP final : public UIDirectorCash<UIDirectorCashPP, Currency::PayPal> {
public:
    void onClickButtonCashOutPP() { openCashOutScreens(); }
};

class UIDirectorCashAM final : public UIDirectorCash<UIDirectorCashAM, Currency::Amazon> {
public:
    void onClickButtonCashOutAM() { openCashOutScreens(); }
};

} // namespace Quorvin
