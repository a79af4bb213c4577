#pragma once

namespace Quorvin {

// The cash-out state as the rest of the game reads it.
class RdmHelper {
public:
    // Cash-out features are on: the redemption service is open and the root does not disable it.
    static inline bool isRdmEnabled = false;
};

} // namespace Quorvin
