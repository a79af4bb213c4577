#pragma once

namespace Tessal::GameCore {

// Marker: the choice taken among alternatives when a level names none.
class IDefault {
public:
    virtual ~IDefault() = default;
};

} // namespace Tessal::GameCore
