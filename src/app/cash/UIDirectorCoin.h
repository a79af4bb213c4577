#pragma once

#include "app/cash/CFxIcon.h"
#include "app/cash/CollectingFxOption.h"
#include "app/popups/InstanceStack.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace engine::ui {
class Text;
}

namespace Quorvin {

// The coin balance with coins flying in: the shop's packs and the coin reward land here.
class UIDirectorCoin : public InstanceStack<UIDirectorCoin> {
public:
    // Thirty coins that bounce, with the coins' fly-out and burst sounds.
    static CollectingFxOption defaultCollectingFxOption();

    float fxRadius = 1;
    engine::Ref<engine::GameObject> iconCoin; // where the coins land
    FxIconTemplate flyingIcon{"coin", {72, 72}};
    engine::Ref<engine::ui::Text> textValueUI;
    int64_t shorteningThreshold = 1000000000;

    // The coins fly from `worldPos`; the number runs from (coins - amount) to the coins, read now,
    // once the first coin has landed (also when amount is 0).
    void showCollectingFx(engine::Vec3 worldPos, int64_t amount, std::function<void()> onComplete = {},
                          std::optional<CollectingFxOption> fxOption = std::nullopt);
    void refresh() override;
    void updateUIText(int64_t coins);
    // The counter's button: the coin shop.
    void onClick();

    void OnEnable() override;

private:
    engine::TweenHandle count_;
};

} // namespace Quorvin
