#pragma once

#include "core/boosters/IBooster.h"

#include "engine/Ref.h"
#include "engine/Routine.h"

#include <functional>
#include <vector>

namespace Tessal::GameCore {

class Slot;

// A booster that waits for the player to touch one of its targets and can be cancelled until then.
class IMultipleUseBooster : public IBooster {
public:
    // How often the touched slot is looked at.
    static constexpr double kCheckSeconds = 0.1;

    bool canceled = false;

    void Initialize() override;
    void Cancel() { canceled = true; }
    bool IsCanceled() const { return canceled; }
    void OnKill() override;

protected:
    // The common steps of choosing: highlights `targets`, takes over the input router's touches
    // and waits until a target is touched or the booster is cancelled, then gives the router back
    // and unlights them. `chosen` is the touched target, or empty when cancelled. With no target
    // or no input router there is nothing to choose: it ends as cancelled (logged) rather than
    // waiting for ever.
    engine::Routine ChooseTarget(std::vector<engine::Ref<Slot>> targets);
    engine::Ref<Slot> chosen;

private:
    void TakeRouter();
    void GiveRouterBack();

    engine::Ref<Slot> touched_;
    bool routing_ = false;
    std::function<void(const engine::Ref<Slot>&)> previousClick_;
};

} // namespace Tessal::GameCore
