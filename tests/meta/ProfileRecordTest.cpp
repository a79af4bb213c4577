/*
 * Tests of the profile as a stored XML text: reading, writing, defaults, and what happens to a
 * text that can't be read. Read puts a text under the save key and loads it through
 * UserUtils::ReadProfileFromDevice, the path that also sets unreadable texts aside, and ToXml or
 * Save takes the user back to text. Item counts come from the record first and from the start
 * inventory when the record has none. The last tests change counts and level results on a user in
 * memory.
 */
#include "meta/ClockTestKit.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace {

using namespace clock_test;

// A stored profile as the game writes it: every attribute and element, a name that needs escaping,
// the wheel's elements with their attributes, and two levels.
constexpr const char* kStored =
    "<user lastSave=\"639079632000000000\" id=\"u-7\" device=\"dev &quot;A&quot; &amp; &lt;B>\" name=\"Ann\">"
    "<life time=\"639079650000000000\" unlimited=\"639079700000000000\"/>"
    "<dailyspin time=\"639079000000000000\" zone=\"36000000000\"/><rewardedspin/>"
    "<inventory><item item=\"1\" count=\"3\"/><item item=\"2\" count=\"5\"/><item item=\"14\" count=\"2\"/>"
    "</inventory><sessions>"
    "<session level=\"1\" score=\"1200\" total=\"3\" successed=\"1\" failed=\"1\" escaped=\"1\"/>"
    "<session level=\"2\" score=\"0\" total=\"1\" successed=\"0\" failed=\"1\" escaped=\"0\"/>"
    "</sessions></user>";

class ProfileRecord : public ClockTest {
protected:
    std::unique_ptr<CurrentUser> Read(const std::string& text) {
        engine.prefs().SetString(UserUtils::userSaveKey, text);
        return UserUtils::ReadProfileFromDevice();
    }
    // The key of a text set aside begins with a fixed prefix and its ending is not fixed here, so
    // the keys are searched instead of looked up.
    std::vector<std::string> BrokenKeys() {
        std::vector<std::string> out;
        for (const std::string& key : engine.prefs().Keys())
            if (key.starts_with("currentUser.broken-")) out.push_back(key);
        return out;
    }
};

// The inventory is stored by item number: 1, 2 and 14 come back as life, lifeslot and spin. The
// session count is not stored but summed, 3 + 1 = 4. Level 2 has a best score of 0, so level 1 is
// the highest one scored and the player is on level 2.
TEST_F(ProfileRecord, ReadsEveryPartOfTheStoredRecord) {
    auto user = Read(kStored);
    EXPECT_EQ(user->lastSave->Ticks(), 639079632000000000);
    EXPECT_EQ(user->userID, "u-7");
    EXPECT_EQ(user->hardwareID, "dev \"A\" & <B>");
    EXPECT_EQ(user->name, "Ann");
    EXPECT_EQ(user->lifeSystem->nextLifeTime->Ticks(), 639079650000000000);
    EXPECT_EQ(user->lifeSystem->unlimitedLivesEnd->Ticks(), 639079700000000000);
    EXPECT_EQ(user->inventory,
              (std::map<ItemID, int32_t>{{ItemID::life, 3}, {ItemID::lifeslot, 5}, {ItemID::spin, 2}}));
    EXPECT_EQ(user->sessions.at(1), (User::LevelStatistic{1200, 3, 1, 1, 1}));
    EXPECT_EQ(user->sessionCount, 4) << "the sum of the levels' totals";
    EXPECT_EQ(user->level(), 2);
    EXPECT_EQ(user->GetScore(1), 1200);
    // A level without a record scores 0 instead of failing.
    EXPECT_EQ(user->GetScore(7), 0);
}

// This fixes the order of attributes, the empty rewardedspin element and the unescaped > inside
// the device name, none of which a comparison of values would notice.
TEST_F(ProfileRecord, WritesBackByteForByteWhatItRead) {
    EXPECT_EQ(UserUtils::ToXml(*Read(kStored)), kStored);
}

// A raw tab or line break in an XML attribute is read back as a space, so both have to be written
// as character references. The user id looks like markup and must come back as plain text, without
// closing the element early.
TEST_F(ProfileRecord, SavingStoresTheRecordAndReadingItGivesTheSameUser) {
    auto user = std::make_unique<CurrentUser>("device-9");
    user->name = "O'Brien & \"Sons\" <tab\there>\nsecond line";
    user->userID = "</user><user id='forged'>";
    user->inventory[ItemID::glove] = 7;
    user->UpdateLevelStatistic(3, [](User::LevelStatistic& s) { s.bestScore = 40; });
    user->Save();
    auto again = UserUtils::ReadProfileFromDevice();
    EXPECT_EQ(again->name, user->name);
    EXPECT_EQ(again->userID, user->userID);
    EXPECT_EQ(again->hardwareID, "device-9");
    EXPECT_EQ(again->inventory, user->inventory);
    EXPECT_EQ(again->sessions, user->sessions);
    // Writing the user that was read gives the same text again, so repeated saves do not alter the
    // record.
    EXPECT_EQ(UserUtils::ToXml(*again), engine.prefs().GetString(UserUtils::userSaveKey));
}

// With nothing stored, the device id is filled in and the inventory starts empty. Get is not a
// pure read: the first call copies the start count, 5 lives, into the inventory.
TEST_F(ProfileRecord, AFirstStartIsLevelOneAndTakesCountsFromTheStartInventory) {
    auto user = UserUtils::ReadProfileFromDevice();
    EXPECT_EQ(user->level(), 1);
    EXPECT_TRUE(user->sessions.empty());
    EXPECT_EQ(user->hardwareID, "device-1");
    EXPECT_TRUE(user->inventory.empty());
    EXPECT_EQ(user->Get(ItemID::life), 5);
    EXPECT_EQ(user->inventory.at(ItemID::life), 5) << "the start count is stored on first read";
    EXPECT_EQ(UserUtils::ToXml(*user).find("lastSave"), std::string::npos);
}

// Absent elements are normal and set nothing aside. When an item is listed twice, the later count
// replaces the earlier one, so 2 and then 4 gives 4, not 6.
TEST_F(ProfileRecord, AbsentPartsKeepTheirDefaultsAndLaterItemsWin) {
    auto user = Read(
        "<user><inventory><item item=\"1\" count=\"2\"/><item item=\"1\" count=\"4\"/></inventory></user>");
    EXPECT_FALSE(user->lastSave);
    EXPECT_EQ(user->hardwareID, "device-1");
    EXPECT_FALSE(user->lifeSystem->nextLifeTime);
    EXPECT_EQ(user->Get(ItemID::life), 4);
    EXPECT_EQ(user->sessionCount, 0);
    EXPECT_TRUE(BrokenKeys().empty());
}

// A negative count is valid input that is read as 0; the record is not refused for it.
TEST_F(ProfileRecord, AStoredNegativeCountReadsAsZero) {
    EXPECT_EQ(Read("<user><inventory><item item=\"1\" count=\"-3\"/></inventory></user>")->Get(ItemID::life),
              0);
}

struct Unreadable {
    const char* name;
    const char* text;
    // Part of the logged error, which tells which check refused the text.
    const char* reason;
};

class UnreadableProfile : public ProfileRecord, public ::testing::WithParamInterface<Unreadable> {};

// One bad value refuses the whole record, so no half-read profile is used. The text moves
// unchanged to a single broken key and the save key is removed, which leaves room for the new
// profile without losing the old text.
TEST_P(UnreadableProfile, IsKeptAsideAndANewProfileStarts) {
    testing_support::LogCapture log;
    auto user = Read(GetParam().text);
    ASSERT_TRUE(user);
    EXPECT_TRUE(user->inventory.empty());
    EXPECT_TRUE(user->sessions.empty());
    const auto broken = BrokenKeys();
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(engine.prefs().GetString(broken[0]), GetParam().text) << "kept as it was";
    EXPECT_FALSE(engine.prefs().HasKey(UserUtils::userSaveKey));
    EXPECT_TRUE(log.Contains(GetParam().reason, engine::LogLevel::Error));
}

// An empty text is unreadable, unlike a missing key, which is a first start. 2147483648 is one
// more than a 32-bit signed integer can hold, and a session must have all of its attributes.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableProfile,
    ::testing::Values(
        Unreadable{"NotXml", "<user><inventory>", "not XML"}, Unreadable{"Empty", "", "not XML"},
        Unreadable{"OtherRoot", "<profile/>", "not <user>"},
        Unreadable{"CountNotANumber", "<user><inventory><item item=\"1\" count=\"lots\"/></inventory></user>",
                   "count=\"lots\""},
        Unreadable{"CountTooBig",
                   "<user><inventory><item item=\"1\" count=\"2147483648\"/></inventory></user>", "count="},
        Unreadable{"TicksOutOfRange", "<user lastSave=\"-5\"/>", "lastSave=\"-5\""},
        Unreadable{"LifeTimeNotTicks", "<user><life time=\"soon\"/></user>", "time=\"soon\""},
        Unreadable{"SessionMissesAnAttribute",
                   "<user><sessions><session level=\"1\" score=\"1\" total=\"1\" successed=\"1\" "
                   "failed=\"0\"/></sessions></user>",
                   "no escaped"}),
    testing_support::ByName{});

// A missing start count is not an error for the player: the item counts as 0 and a warning names
// it.
TEST_F(ProfileRecord, AnItemTheStartInventoryLacksCountsZeroAndIsLogged) {
    testing_support::LogCapture log;
    CurrentUser user;
    EXPECT_EQ(user.Get(ItemID::tornado), 0);
    EXPECT_TRUE(log.Contains("no start count for item tornado", engine::LogLevel::Warning));
}

// Assigning through the index operator compares the new count with the old one. Going from 5 to 2
// reports a balance of -3 and a total of 2, while writing 5 over the start count of 5 reports
// nothing. A negative count is stored as 0.
TEST_F(ProfileRecord, OnlyARealChangeOfACountSendsItemCountChanged) {
    testing_support::LogCapture log;
    CurrentUser user;
    user[ItemID::life] = 5; // the start count already
    EXPECT_FALSE(log.Contains("Item Count Changed"));
    user[ItemID::life] = 2;
    EXPECT_TRUE(log.Contains("analytics: Item Count Changed [ItemID:life, Balance:-3, Total:2]"));
    EXPECT_EQ(int32_t(user[ItemID::life]), 2);
    user[ItemID::life] = -4;
    EXPECT_EQ(user.Get(ItemID::life), 0) << "counts never go negative";
}

// A failed attempt creates an entry for level 4 but no best score, so the player stays on level 1.
// A score on level 2 then gives level 3, and the unscored entry for level 4 is passed over.
TEST_F(ProfileRecord, TheLevelIsOneMoreThanTheHighestWithABestScore) {
    CurrentUser user;
    EXPECT_EQ(user.level(), 1);
    user.UpdateLevelStatistic(4, [](User::LevelStatistic& s) { ++s.failedCount; });
    EXPECT_EQ(user.level(), 1) << "every best score is 0";
    EXPECT_EQ(user.sessions.at(4), (User::LevelStatistic{0, 0, 0, 1, 0}));
    user.UpdateLevelStatistic(2, [](User::LevelStatistic& s) { s.bestScore = 10; });
    EXPECT_EQ(user.level(), 3);
}

} // namespace
