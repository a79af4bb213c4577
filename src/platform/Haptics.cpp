/*
 * Sends pulses to the installed player, with a heavy impact when the continuous one is absent or
 * refuses.
 */
#include "platform/Haptics.h"

void Haptics::install(Player player) {
    player_ = std::move(player);
}

void Haptics::continuousOrHeavy(float intensity, float sharpness, float seconds) {
    if (player_.continuous && player_.continuous(intensity, sharpness, seconds)) return;
    if (player_.heavyImpact) player_.heavyImpact();
}
