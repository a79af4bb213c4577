#pragma once

namespace Quorvin {

// The state of an item order, stored as its number.
enum class RdmItemStatus { Redeem = 0, Delivery = 1, PreOrder = 2, Login = 3, Congrats = 4, Disappeared = 5 };

// The state of a currency's 24-hour cash-out, stored as its number.
enum class Rdm24hStatus {
    NotStarted = 0,
    Redeem = 1,
    Pending = 2,
    Processing = 3,
    Login = 4,
    Successful = 5,
    Disappeared = 6
};

const char* ToString(RdmItemStatus status);
const char* ToString(Rdm24hStatus status);

} // namespace Quorvin
