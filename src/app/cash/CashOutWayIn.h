#pragma once

#include "meta/Currency.h"

#include <functional>

namespace engine {
class Engine;
}

namespace Quorvin {

class Popup;

// Where the balance counters lead: while a currency's 24-hour cash-out is open to redeem, to its
// redeem window or, when it can be cashed out now, to its cash-out popup; otherwise to the
// currency's cash-out list.
class CashOutWayIn {
public:
    static void open(engine::Engine& engine, Currency currency);
    // The popup a currency in the 24-hour state Redeem opens (server clock when known); null when
    // it cannot open.
    static Popup* open24h(engine::Engine& engine, Currency currency);
    // The currency's cash-out list; unset, the list's own opener (tests set it).
    static inline std::function<Popup*(Currency)> openList;
    static Popup* showList(Currency currency);
};

} // namespace Quorvin
