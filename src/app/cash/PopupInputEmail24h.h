#pragma once

#include "app/cash/CashOutPopup.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::ui {
class Button;
class InputField;
} // namespace engine::ui

namespace Quorvin {

// The account the 24-hour cash-out of a currency is paid to, typed twice.
class PopupInputEmail24h : public CashOutPopup {
public:
    static constexpr float kToastSeconds = 1.5f;

    engine::Ref<engine::ui::InputField> inputEmail;
    engine::Ref<engine::ui::InputField> inputConfirmEmail;
    engine::Ref<engine::ui::Button> buttonConfirm;
    bool isRedeemed = false;

    void bind(LayoutBinding& layout) override;
    void setData(Currency currency);
    void onClickButtonConfirm();

    // The toast that refuses an account and its confirmation, or nothing when they are taken.
    static std::optional<std::string> refusal(std::string_view account, std::string_view confirmation);
};

} // namespace Quorvin
