#pragma once

namespace Tessal::GameCore {

// Marker: a reshuffle may move this chip.
class IShuffled {
public:
    virtual ~IShuffled() = default;
};

} // namespace Tessal::GameCore
