#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "meta/ItemID.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvin {

// The lucky wheel's twelve prizes and the weighted draw among them.
class SpinWheelAssistant : public engine::Behaviour {
public:
    static constexpr int itemCount = 12;
    static constexpr const char* localizationItemFormat = "id/{0}";

    struct Reward {
        enum class Type { Regular = 0, Rare = 1, Unique = 2 };
        int32_t index = 0;
        ItemID item = ItemID::coin;
        Type type = Type::Regular;
        int32_t count = 0;
        float weight = 0;
        std::string icon;
    };

    static SpinWheelAssistant* main() { return instance_.get(); }

    std::vector<Reward> rewards;

    // Takes the prizes and numbers them by their place in the list.
    void SetRewards(std::vector<Reward> list);
    // Whether a draw can give anything: some prize has a positive, finite weight.
    bool CanEmit() const;
    // Draws a prize, pays it into the current profile's inventory and saves it. None when no prize can
    // win (checked before a spin is taken, so a spin is never spent on nothing).
    std::optional<Reward> EmitReward();

    static constexpr const char* kPrizesFile = "SpinWheel.xml";
    // The prizes of a document like "SpinWheel.xml", one <Prize item= type= count= weight= icon=/>
    // each. A prize that does not read is left out and logged with what is wrong.
    static std::vector<Reward> ReadRewards(std::string_view xml, std::string_view source);

    // The prize that `r` (0..sum of weights) lands on: the first after whose weight r is used up; ties
    // at a boundary go to the earlier prize. Weights that are negative or not finite count as 0;
    // what rounding leaves over falls to the last prize with a positive weight. None when no weight is
    // positive.
    static std::optional<size_t> Pick(std::span<const Reward> rewards, double r);
    static double TotalWeight(std::span<const Reward> rewards);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<SpinWheelAssistant> instance_;
};

} // namespace Quorvin
