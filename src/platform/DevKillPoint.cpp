/*
 * Checks kill point names and ends the process when the armed one is reached.
 */
#include "platform/DevKillPoint.h"

#include "engine/Log.h"

#include <array>
#include <csignal>
#include <unistd.h>

bool DevKillPoint::Known(std::string_view name) {
    // A new point must be added here too, or Known refuses it.
    constexpr std::array kPoints{kPurchasePaid, kPurchaseCredited, kRewardCredited, kCashJournaled,
                                 kCardCredited, kDebitJournaled,   kOrderMarked,    kOrderAccepted};
    for (std::string_view point : kPoints)
        if (point == name) return true;
    return false;
}

void DevKillPoint::Reach(std::string_view name) {
    if (armed_.empty() || armed_ != name) return;
    // Logged first, since nothing runs after SIGKILL.
    engine::Log::Warning("developer kill point {} reached: killing the game", name);
    ::kill(::getpid(), SIGKILL);
}
