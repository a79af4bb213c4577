#include "cashout/RdmOrderStatus.h"

namespace Quorvin {

const char* ToString(RdmItemStatus status) {
    switch (status) {
    case RdmItemStatus::Redeem:
        return "Redeem";
    case RdmItemStatus::Delivery:
        return "Delivery";
    case RdmItemStatus::PreOrder:
        return "PreOrder";
    case RdmItemStatus::Login:
        return "Login";
    case RdmItemStatus::Congrats:
        return "Congrats";
    case RdmItemStatus::Disappeared:
        return "Disappeared";
    }
    return "?";
}

const char* ToString(Rdm24hStatus status) {
    switch (status) {
    case Rdm24hStatus::NotStarted:
        return "NotStarted";
    case Rdm24hStatus::Redeem:
        return "Redeem";
    case Rdm24hStatus::Pending:
        return "Pending";
    case Rdm24hStatus::Processing:
        return "Processing";
    case Rdm24hStatus::Login:
        return "Login";
    case Rdm24hStatus::Successful:
        return "Successful";
    case Rdm24hStatus::Disappeared:
        return "Disappeared";
    }
    return "?";
}

} // namespace Quorvin
