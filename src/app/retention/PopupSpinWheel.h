#pragma once

#include "app/popups/Popup.h"
#include "engine/Ref.h"

#include <map>
#include <string>

namespace engine {
class GameObject;
}

namespace Quorvin {

class SpinWheel;
class SpinWheelAssistant;
class SpinWheelDot;

// The lucky wheel's screen: the wheel with its twelve prizes and lamps, the spin button, the spins
// held, the free daily spin's countdown and the advert spin (its button shown only while an advert
// can be had, its countdown while it is used up). The wheel's sounds play on the sound manager.
class PopupSpinWheel : public Popup {
public:
    static constexpr const char* kItemLayout = "UI/SpinWhellItem.xml";

    engine::Ref<SpinWheel> wheel;
    engine::Ref<SpinWheelAssistant> prizes;
    engine::Ref<SpinWheelDot> lamps;
    engine::Ref<engine::GameObject> rewardedSpinTimer;

    // The wheel's screen through the popup shell; null (logged) when its template is missing.
    static PopupSpinWheel* show();

    void bind(LayoutBinding& layout) override;
    void OnEnable() override;

    // The rewarded button and its countdown, as the advert and the used-up spin stand now.
    void refreshRewarded();
    // The clip each of the wheel's sounds plays (by the sound's name), from the template.
    const std::map<std::string, std::string, std::less<>>& soundClips() const { return soundClips_; }

private:
    void PlaySound(const std::string& name);

    std::map<std::string, std::string, std::less<>> soundClips_;
};

} // namespace Quorvin
