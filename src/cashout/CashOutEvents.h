#pragma once

#include "rdm/RdmConfig.h"

namespace Quorvin {

// The reward server took the order of `rdmItem`: its row and the list's cash text redraw.
struct RedeemEmailSuccessEvent {
    RdmNS::RdmItem rdmItem;
};

} // namespace Quorvin
