#pragma once

#include "app/popups/Popup.h"
#include "app/popups/PressGuard.h"
#include "engine/Ref.h"
#include "meta/Currency.h"
#include "rdm/RdmConfig.h"

#include <string>

namespace engine::ui {
class InputField;
class Text;
} // namespace engine::ui

namespace Quorvin {

class ItemNode;

// The account an item's order is paid to, typed twice. Go acts once per popup: the order is sent
// and the popup closes half a second later, before the server answers; the answer is applied all
// the same when it comes (the row and the list hear of it, the balances redraw, a refusal shows
// its toast), and only this popup's own widgets are left alone once it has gone.
class PopupInputEmail : public Popup {
public:
    static constexpr double kCloseDelay = 0.5;
    static constexpr float kToastSeconds = 1.5f;
    static constexpr const char* kAskFormat = "This gift card is ready, please input your {0} account";
    static constexpr const char* kRedeemFailed = "Redeem failed: ";

    engine::Ref<ItemNode> nodeIconPPAM; // positive: PayPal
    engine::Ref<engine::ui::Text> textAmount;
    engine::Ref<engine::ui::InputField> inputEmail;
    engine::Ref<engine::ui::InputField> inputConfirmEmail;
    engine::Ref<engine::ui::Text> textAsk;

    RdmNS::RdmItem rdmItem;
    Currency currency = Currency::PayPal;
    int index = 0;
    bool isRedeemed = false;

    void bind(LayoutBinding& layout) override;
    void setData(const RdmNS::RdmItem& item, Currency currency, int index);
    void onClickButtonGo();
    void onClickTextTerms();

protected:
    // Made anew at each opening: nothing typed or used is kept for the next order.
    void disablePopup() override;

private:
    engine::Routine CloseLater();
    PressGuard termsPresses_;
};

// An input field on the template's element `name`, showing its text in the child "<name>Text"
// and its hint in "<name>Placeholder".
engine::ui::InputField& BindInputField(LayoutBinding& layout, const std::string& name);

} // namespace Quorvin
