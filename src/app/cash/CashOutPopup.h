#pragma once

#include "app/popups/Popup.h"
#include "engine/Ref.h"
#include "meta/Currency.h"

#include <vector>

namespace Quorvin {

class ItemNode;

// The base of the 24-hour cash-out popups: made anew at each opening and gone once closed, so
// nothing shown is kept from one opening to the next; the PayPal/Amazon icons; and the close that
// follows a submit press by half a second, before any answer has come.
class CashOutPopup : public Popup {
public:
    static constexpr double kCloseAfterSubmit = 0.5;

    std::vector<engine::Ref<ItemNode>> listNodePPAM; // positive: PayPal
    Currency currency = Currency::PayPal;

    void bind(LayoutBinding& layout) override;

protected:
    void showCurrency();
    // Closes the popup half a second from now (once; a close already under way stands).
    void closeAfterSubmit();
    void disablePopup() override;

private:
    engine::Routine CloseLater();
    engine::RoutineHandle closeLater_;
};

} // namespace Quorvin
