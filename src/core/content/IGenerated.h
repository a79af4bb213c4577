#pragma once

namespace Tessal::GameCore {

// Marker: a generator may create this content.
class IGenerated {
public:
    virtual ~IGenerated() = default;
};

} // namespace Tessal::GameCore
