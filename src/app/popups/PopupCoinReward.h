#pragma once

#include "app/popups/Popup.h"
#include "engine/Ref.h"

#include <cstdint>

namespace engine::ui {
class Text;
}

namespace Quorvin {

// Shows coins just given: the amount counts up from 0 for 1.5 seconds (a tap anywhere shows it all
// at once), the coins are collected, and the popup closes half a second later. The coins are
// credited, and flushed, the moment it opens, so closing or a crash never loses them. The back key
// does nothing here.
class PopupCoinReward : public Popup {
public:
    static constexpr double RAISE_UP_DURATION = 1.5;
    static constexpr double kCloseDelaySeconds = 0.5;

    engine::Ref<engine::ui::Text> textCoins;
    int64_t coins = 0;
    int phase = 1; // 0 counting, 1 done

    void bind(LayoutBinding& layout) override;
    void setCoins(int64_t amount);
    void onTapBackground();
    bool onBackPress() override { return false; }
    void Update() override;

private:
    void Show(int64_t shown);
    void FinishCount();
    engine::Routine CloseLater();

    double elapsed_ = 0;
};

} // namespace Quorvin
