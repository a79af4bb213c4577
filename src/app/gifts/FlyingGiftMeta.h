#pragma once

#include "engine/Behaviour.h"
#include "engine/Routine.h"

#include <string>

namespace Quorvin {

// Sends a flying gift across the level screen every 30 seconds while cash-out is on and a
// rewarded video is ready to pay for it.
class FlyingGiftMeta : public engine::Behaviour {
public:
    static constexpr double kIntervalSeconds = 30;
    static constexpr const char* kDefaultTemplate = "UI/FlyingGift.xml";

    // Setting: the flying gift's template; empty for none, and then no gift ever flies.
    std::string flyingGiftTemplate = kDefaultTemplate;

    void Start() override;

private:
    engine::Routine Every30Seconds();
    void checkAndSend();

    engine::RoutineHandle timer_;
};

} // namespace Quorvin
