// Each state of an item row as the player meets it: the stored facts and the clock going in, the
// view, texts, bar and height coming out, and which of the row's buttons act.

#include "CashOutListKit.h"

#include "support/ParamName.h"

using namespace Quorvin;
using namespace std::chrono_literals;

namespace {

using cash_testing::CashOutListWorld;

// What clicking all three row buttons may lead to; a case names one outcome and the test checks
// that the others did not happen.
enum class Acts { Nothing, NotEnoughMoney, AccountPopup, Video, RequestPopup };

// One row of the table. The defaults at the end let a case stop early: without the last fields it
// expects no bar check, the normal height and no acting button.
struct RowCase {
    const char* name;
    std::function<void(CashOutListWorld&)> given;
    RdmItemStatus shown;
    const char* view; // the one view shown; none for a hidden row
    // Pairs of element name and expected text. Only the elements listed are compared, so a case
    // names just those its state decides.
    std::vector<std::pair<const char*, std::string>> texts;
    float fill = -1; // of `fillBar`, when given
    const char* fillBar = nullptr;
    float height = ILvCashOut::kHeight;
    Acts acts = Acts::Nothing;
};

// The fixture is itself the world, so a case's `given` receives the very object the test then
// opens the list on.
class RowStates : public CashOutListWorld, public ::testing::WithParamInterface<RowCase> {};

// Must hold the name of each view a case can expect, since the test walks this list both to find
// the expected view and to prove the others are off.
const char* const kViews[] = {"StatusRedeem", "StatusDelivery", "StatusPreOrder", "StatusLogin",
                              "StatusCongrats"};

TEST_P(RowStates, ShowTheirViewAndOnlyItsButtonActs) {
    const RowCase& c = GetParam();
    // The facts have to be stored before the list opens, because opening it is what turns them
    // into a state: several cases store one status and expect another.
    c.given(*this);
    PopupCashOut& list = OpenList(Currency::PayPal);
    // The two PayPal items of `kListConfig`. Row 0 is the $5 item with no conditions of its own,
    // hence the default of 100 videos; all cases write to index 0.
    ASSERT_EQ(list.rows.size(), 2u);
    ILvCashOut& row = *list.rows[0];
    EXPECT_EQ(row.shown(), c.shown);
    EXPECT_EQ(row.gameObject().activeSelf(), c.view != nullptr);
    // For a hidden row `c.view` is null, which makes the expected value false for all five views.
    for (const char* view : kViews)
        EXPECT_EQ(FindIn(row.gameObject(), view)->activeSelf(), c.view && std::string_view(view) == c.view)
            << view;
    for (const auto& [element, text] : c.texts)
        EXPECT_EQ(TextIn(row.gameObject(), element), text) << element;
    if (c.fillBar) {
        EXPECT_NEAR(FillIn(row.gameObject(), c.fillBar), c.fill, 1e-4);
    }
    EXPECT_EQ(engine::ui::RectTransformOf(row.gameObject()).sizeDelta().y, c.height);

    // All three are clicked whatever the state, so a button of a hidden view that still acted
    // would show up as a second outcome below.
    for (const char* button : {"ButtonRedeem", "ButtonWatch", "ButtonRequest"})
        Click(row.gameObject(), button);
    Frames(2);
    EXPECT_EQ(ToastText() == ILvCashOut::kNotEnoughMoney, c.acts == Acts::NotEnoughMoney);
    EXPECT_EQ(Shown<PopupInputEmail>() != nullptr, c.acts == Acts::AccountPopup);
    EXPECT_EQ(Shown<PopupOrderRequest>() != nullptr, c.acts == Acts::RequestPopup);
    // The count also catches a row asking for the video twice.
    EXPECT_EQ(placements.size(), c.acts == Acts::Video ? 1u : 0u);
    if (c.acts == Acts::Video) {
        EXPECT_EQ(placements[0], "delivery_watch_ad");
    }
}

// Writes the status alone. States that depend on a date or a video count need those stored
// separately by the case.
void Status(CashOutListWorld& w, RdmItemStatus status) {
    CashOutHelper::setRdmItemStatus(w.Secure(), Currency::PayPal, 0, status);
}

void LoginWith(CashOutListWorld& w, int days, int videosToday) {
    CashOutHelper::setDayCountLoggedInStatusLogin(w.Secure(), Currency::PayPal, 0, days);
    // The counter is stored before the videos are watched, so the row's count for the day is the
    // difference: with `videosToday` 4 it shows 4/10.
    CashOutHelper::setWatchedAdsOnStartStatusLogin(w.Secure(), Currency::PayPal, 0, w.Counter());
    // Stamped with the current clock, so today already counts as logged in and opening the list
    // leaves `days` as given.
    CashOutHelper::setLastDateLoggedInStatusLogin(w.Secure(), Currency::PayPal, 0);
    w.WatchVideos(videosToday);
    Status(w, RdmItemStatus::Login);
}

// Compared letter for letter with the row's text, markup and spelling included. The 100 is the
// default for an item without a `show_ad_number` condition.
const char* const kAskDelivery =
    "You Mush Watch <color=#E06354><size=60>100</size></color> videos to activate order";

INSTANTIATE_TEST_SUITE_P(
    Cases, RowStates,
    ::testing::Values(
        RowCase{"RedeemOneCentShort",
                [](CashOutListWorld& w) { w.Pay("PayPal", 4.99); },
                RdmItemStatus::Redeem,
                "StatusRedeem",
                {{"RedeemAmount", "$5"}, {"RedeemFill", "$4.99 / $5.00"}},
                0.998f,
                "RedeemBarFill",
                ILvCashOut::kHeight,
                Acts::NotEnoughMoney},
        RowCase{"RedeemCovered",
                [](CashOutListWorld& w) { w.Pay("PayPal", 7.5); },
                RdmItemStatus::Redeem,
                "StatusRedeem",
                {{"RedeemFill", "$7.50 / $5.00"}},
                1.0f,
                "RedeemBarFill",
                ILvCashOut::kHeight,
                Acts::AccountPopup},
        RowCase{"DeliveryAnHourIn",
                [](CashOutListWorld& w) {
                    // An hour of the 24 is used, leaving 23:00:00. The 40 is the counter value the
                    // delivery starts from.
                    w.At(w.now - 1h,
                         [&] { CashOutHelper::setDataOnRedeemAnItem(w.Secure(), Currency::PayPal, 0, 40); });
                    // The counter reaches 70, and 70 - 40 = 30 videos count for this delivery:
                    // 30/100, a fill of 0.3.
                    w.WatchVideos(70);
                },
                RdmItemStatus::Delivery,
                "StatusDelivery",
                {{"DeliveryAmount", "$5"},
                 {"DeliveryAsk", kAskDelivery},
                 {"DeliveryVideos", "30/100"},
                 {"DeliveryTimeLeft", "23:00:00"}},
                0.3f,
                "DeliveryBarFill",
                ILvCashOut::kHeight,
                Acts::Video},
        RowCase{"DeliveryADayAndASecondOldIsRedeemAgain",
                [](CashOutListWorld& w) {
                    // One second past the 24 hours with no video watched, so the delivery lapses.
                    // Nothing was paid in, hence $0.00 and the toast.
                    w.At(w.now - 24h - 1s,
                         [&] { CashOutHelper::setDataOnRedeemAnItem(w.Secure(), Currency::PayPal, 0, 0); });
                },
                RdmItemStatus::Redeem,
                "StatusRedeem",
                {{"RedeemFill", "$0.00 / $5.00"}},
                0.0f,
                "RedeemBarFill",
                ILvCashOut::kHeight,
                Acts::NotEnoughMoney},
        RowCase{"DeliveryWithItsHundredVideosIsPreOrder",
                [](CashOutListWorld& w) {
                    // Still inside the 24 hours, so the videos decide the outcome and not the
                    // lapse.
                    w.At(w.now - 1h,
                         [&] { CashOutHelper::setDataOnRedeemAnItem(w.Secure(), Currency::PayPal, 0, 0); });
                    // Exactly the target, which is enough. The order's time starts when the list
                    // finds this, so it shows the full 72:00:00 and not 71 hours counted from the
                    // delivery's start.
                    w.WatchVideos(100);
                },
                RdmItemStatus::PreOrder,
                "StatusPreOrder",
                {{"PreOrderAmount", "$5"}, {"PreOrderTimeLeft", "72:00:00"}},
                -1,
                nullptr,
                ILvCashOut::kHeight,
                Acts::RequestPopup},
        RowCase{"PreOrderTwoHoursIn",
                [](CashOutListWorld& w) {
                    // Two of the 72 hours are gone, so 70:00:00 are left.
                    w.At(w.now - 2h,
                         [&] { CashOutHelper::setDateStartOrder(w.Secure(), Currency::PayPal, 0); });
                    CashOutHelper::setWatchedAdsOnStartOrder(w.Secure(), Currency::PayPal, 0, 0);
                    Status(w, RdmItemStatus::PreOrder);
                },
                RdmItemStatus::PreOrder,
                "StatusPreOrder",
                {{"PreOrderTimeLeft", "70:00:00"}},
                -1,
                nullptr,
                ILvCashOut::kHeight,
                Acts::RequestPopup},
        RowCase{"LoginSecondDayFourVideos",
                [](CashOutListWorld& w) { LoginWith(w, 2, 4); },
                RdmItemStatus::Login,
                "StatusLogin",
                {{"LoginAmount", "$5"},
                 {"LoginAsk", "Login in 5 days: <color=#FF8362><size=44>2/5</size></color>"},
                 {"LoginVideos", "4/10"}},
                0.4f,
                "LoginSlider",
                ILvCashOut::kLoginHeight},
        RowCase{"LoginVideosClampedAtTen",
                [](CashOutListWorld& w) { LoginWith(w, 3, 12); },
                RdmItemStatus::Login,
                "StatusLogin",
                {{"LoginVideos", "10/10"}},
                1.0f,
                "LoginSlider",
                ILvCashOut::kLoginHeight},
        RowCase{"LoginFiveDaysAndTenVideosIsCongrats",
                [](CashOutListWorld& w) { LoginWith(w, 5, 10); },
                RdmItemStatus::Congrats,
                "StatusCongrats",
                {{"CongratsAmount", "$5"}}},
        RowCase{"CongratsExactlyFifteenDaysOld",
                [](CashOutListWorld& w) {
                    // The age limit is inclusive: at exactly 360 hours the row is still shown.
                    w.At(w.now - 24h * 15,
                         [&] { CashOutHelper::setDateRedeemed(w.Secure(), Currency::PayPal, 0); });
                    Status(w, RdmItemStatus::Congrats);
                },
                RdmItemStatus::Congrats,
                "StatusCongrats",
                {{"CongratsAmount", "$5"}}},
        RowCase{"CongratsFifteenAndAHalfDaysOldDisappears",
                [](CashOutListWorld& w) {
                    // Twelve hours more, 372 in all, and the row is gone. Together with the case
                    // before, this places the cutoff after 15 days and no later than 15 and a
                    // half.
                    w.At(w.now - 24h * 15 - 12h,
                         [&] { CashOutHelper::setDateRedeemed(w.Secure(), Currency::PayPal, 0); });
                    // The stored status is still Congrats; it is the opening of the list that
                    // turns it into Disappeared.
                    Status(w, RdmItemStatus::Congrats);
                },
                RdmItemStatus::Disappeared,
                nullptr,
                {}},
        RowCase{"DisappearedIsHidden",
                [](CashOutListWorld& w) { Status(w, RdmItemStatus::Disappeared); },
                RdmItemStatus::Disappeared,
                nullptr,
                {}}),
    testing_support::ByName());

} // namespace
