#pragma once

namespace Tessal::GameCore {

class IChip;

// What the content model needs from the folders above it (the session's match counter, the motion
// of chips). Those folders install the hooks when the kit is assembled (AssembleKit), so that the
// content model never includes them. Until then no session runs and a chip stays where it is put.
struct ContentHooks {
    // The running level rule's match counter (matchDate).
    int (*matchDate)() = nullptr;
    // Starts the motion routine a chip runs for its whole life.
    void (*startChipMotion)(IChip& chip) = nullptr;

    static ContentHooks installed;
};
inline ContentHooks ContentHooks::installed{};

// The running rule's match counter; 0 while no session runs.
inline int CurrentMatchDate() {
    return ContentHooks::installed.matchDate ? ContentHooks::installed.matchDate() : 0;
}

inline void StartChipMotion(IChip& chip) {
    if (ContentHooks::installed.startChipMotion) ContentHooks::installed.startChipMotion(chip);
}

} // namespace Tessal::GameCore
