#include "app/cash/PopupInputEmail.h"

#include "app/ProductInfo.h"
#include "app/cash/CashOutViews.h"
#include "app/cash/UIDirectorCash.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/ItemNode.h"
#include "app/popups/LayoutBinding.h"
#include "cashout/CashOutEvents.h"
#include "cashout/CashOutHelper.h"
#include "cashout/CashOutOrders.h"
#include "cashout/PayoutAccount.h"
#include "core/events/EventManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/text/CompositeFormat.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/Links.h"

namespace Quorvin {

namespace {

// The server's answer to an item's order. It may come long after the account popup has gone, so
// it needs nothing of the popup: the row and the list redraw through the event, the balances
// through their counters.
void ApplyItemOrderAnswer(const RdmNS::RdmItem& item, Currency currency, int index,
                          const CashOutOrders::Answer& answer) {
    if (answer.outcome == CashOutOrders::Outcome::Accepted) {
        engine::Log::Info("send review success: {}, time = {}", answer.reviewId, answer.timestamp);
        Tessal::GameCore::EventManager::TriggerEvent(RedeemEmailSuccessEvent{item});
        UIDirectorCashPP::refreshAll();
        UIDirectorCashAM::refreshAll();
        return;
    }
    engine::Log::Info("send review fail: {}, error = {} ({} item {})", answer.code, answer.message,
                      CashOutHelper::currencyName(currency), index);
    CanvasGlobal::showToast(PopupInputEmail::kRedeemFailed + answer.message, PopupInputEmail::kToastSeconds);
}

} // namespace

engine::ui::InputField& BindInputField(LayoutBinding& layout, const std::string& name) {
    engine::GameObject& object = layout.require(name);
    auto* field = object.GetComponent<engine::ui::InputField>();
    if (!field) field = &object.AddComponent<engine::ui::InputField>();
    field->SetTextComponent(&layout.require<engine::ui::Text>(name + "Text"));
    if (auto* hint = layout.findComponent<engine::ui::Text>(name + "Placeholder"))
        field->SetPlaceholder(hint);
    // Nothing typed is changed: no filter beyond the field's own refusal of control characters,
    // and one character past the cap so that an over-long account is refused rather than cut.
    field->SetContentType(engine::ui::InputField::ContentType::Standard);
    field->SetCharacterLimit(static_cast<int>(PayoutAccount::kMaxCharacters) + 1);
    return *field;
}

void PopupInputEmail::bind(LayoutBinding& layout) {
    Popup::bind(layout);
    nodeIconPPAM = ItemNode::bind(layout, "NodeIconPPAM").Self<ItemNode>();
    textAmount = layout.require<engine::ui::Text>("TextAmount").Self<engine::ui::Text>();
    textAsk = layout.require<engine::ui::Text>("TextAsk").Self<engine::ui::Text>();
    inputEmail = BindInputField(layout, "InputEmail").Self<engine::ui::InputField>();
    inputConfirmEmail = BindInputField(layout, "InputConfirmEmail").Self<engine::ui::InputField>();
    layout.action("go", [this] { onClickButtonGo(); });
    layout.action("terms", [this] { onClickTextTerms(); });
}

void PopupInputEmail::setData(const RdmNS::RdmItem& item, Currency cur, int itemIndex) {
    rdmItem = item;
    currency = cur;
    index = itemIndex;
    isRedeemed = false;
    if (nodeIconPPAM) nodeIconPPAM->setPositive(currency == Currency::PayPal);
    SetTextOf(textAmount, engine::FormatComposite(kPopupAmountFormat, {item.value}));
    SetTextOf(textAsk, engine::FormatComposite(kAskFormat, {CashOutHelper::currencyName(currency)}));
}

void PopupInputEmail::onClickButtonGo() {
    if (isRedeemed || closing()) return;
    const std::string account = inputEmail ? inputEmail->text() : std::string();
    const std::string confirmation = inputConfirmEmail ? inputConfirmEmail->text() : std::string();
    const PayoutAccount::Check check = PayoutAccount::check(account, confirmation);
    if (check != PayoutAccount::Check::Accepted) {
        CanvasGlobal::showToast(std::string(PayoutAccount::toastFor(check)), kToastSeconds);
        return;
    }
    // Used before anything is sent: a second press, however fast, sends nothing more.
    isRedeemed = true;
    engine::Log::Info("cash-out: {} item {} ordered to {}", CashOutHelper::currencyName(currency), index,
                      PayoutAccount::masked(account));
    StartRoutine(CloseLater(), "close after the order");
    const RdmNS::RdmItem item = rdmItem;
    const Currency cur = currency;
    const int at = index;
    CashOutOrders::submitItem(engine().securePrefs(), currency, index, rdmItem, account, account,
                              [item, cur, at](const CashOutOrders::Answer& answer) {
                                  ApplyItemOrderAnswer(item, cur, at, answer);
                              });
}

engine::Routine PopupInputEmail::CloseLater() {
    co_await engine::WaitForSecondsRealtime(kCloseDelay);
    if (!closing()) Close();
}

void PopupInputEmail::onClickTextTerms() {
    if (!termsPresses_.take(engine().time().realtimeSinceStartup)) return;
    const std::string& page = ProductInfo::of(engine()).termsPage;
    if (!page.empty()) Links::open(page);
}

void PopupInputEmail::disablePopup() {
    world().Destroy(gameObject());
}

} // namespace Quorvin
