#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "meta/BoosterHelper.h"

#include <optional>
#include <string>

namespace engine::ui {
class Text;
}
namespace Tessal::GameCore {
class IBooster;
}

namespace Quorvin {

class BoosterPanelMeta;

// One priced booster of the level screen. Pressed with enough coins, it makes its booster the
// session's chosen one (the booster then takes the player's next touch on the field) and tells the
// panel; without, the toast says "Not enough points". Nothing is paid here.
class BoosterButtonMeta : public engine::Behaviour {
public:
    static constexpr const char* kNotEnough = "Not enough points";
    static constexpr float kToastSeconds = 2.0f;

    BoosterType boosterType = BoosterType::Glove;
    // The booster content it chooses, the registry's prototype of that name (found on first use).
    engine::Ref<Tessal::GameCore::IBooster> booster;
    std::string boosterName;
    engine::Ref<engine::ui::Text> textPrice;
    engine::Ref<BoosterPanelMeta> panel;
    std::optional<BoosterInfo> info;

    // Looks up the booster's price and shows it ("#,##0").
    void setType(BoosterType type);
    void onClick();
};

} // namespace Quorvin
