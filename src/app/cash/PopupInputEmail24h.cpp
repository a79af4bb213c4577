#include "app/cash/PopupInputEmail24h.h"

#include "app/cash/PopupInputEmail.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/LayoutBinding.h"
#include "cashout/CashOutHelper.h"
#include "cashout/PayoutAccount.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace Quorvin {

namespace {

// Characters, not bytes: "ñé" is two.
size_t AccountCharacters(std::string_view text) {
    size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

} // namespace

std::optional<std::string> PopupInputEmail24h::refusal(std::string_view account,
                                                       std::string_view confirmation) {
    if (AccountCharacters(account) < 3) return std::string("Please input a valid account");
    if (account != confirmation) return std::string("The confirmation account is not correct");
    return std::nullopt;
}

void PopupInputEmail24h::bind(LayoutBinding& layout) {
    CashOutPopup::bind(layout);
    inputEmail = BindInputField(layout, "InputEmail").Self<engine::ui::InputField>();
    inputConfirmEmail = BindInputField(layout, "InputConfirmEmail").Self<engine::ui::InputField>();
    buttonConfirm = layout.require<engine::ui::Button>("ButtonConfirm").Self<engine::ui::Button>();
    layout.action("confirm", [this] { onClickButtonConfirm(); });
}

void PopupInputEmail24h::setData(Currency cur) {
    currency = cur;
    showCurrency();
}

void PopupInputEmail24h::onClickButtonConfirm() {
    if (isRedeemed || closing()) return;
    const std::string account = inputEmail ? inputEmail->text() : std::string();
    const std::string confirmation = inputConfirmEmail ? inputConfirmEmail->text() : std::string();
    if (const std::optional<std::string> toast = refusal(account, confirmation)) {
        CanvasGlobal::showToast(*toast, kToastSeconds);
        return;
    }
    isRedeemed = true;
    if (buttonConfirm) buttonConfirm->SetInteractable(false);
    CashOutHelper::setAccountEmailFor24hRedeem(engine().securePrefs(), currency, account);
    closeAfterSubmit();
}

} // namespace Quorvin
