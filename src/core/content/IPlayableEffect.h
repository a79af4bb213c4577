#pragma once

namespace Tessal::GameCore {

// A short-lived effect that can be started once it is placed (the presentation's effects).
class IPlayableEffect {
public:
    virtual ~IPlayableEffect() = default;
    virtual void Play() = 0;
};

} // namespace Tessal::GameCore
