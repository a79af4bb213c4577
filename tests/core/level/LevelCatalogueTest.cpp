/*
 * Follows a level catalogue from files on disk to a started session, and to a visible failure when
 * a file, the content data or the chosen number is bad. A test first writes its files, then starts
 * the registry and the catalogue in that order, and lets frames pass, because loading is spread
 * over frames. The outcome shows in the catalogue's load state, error text and designs, and in the
 * globals LevelDesign::selected and SessionInfo::current. The failing cases expect that no session
 * exists afterwards.
 */
#include "LevelTestKit.h"

#include "support/LogCapture.h"

using namespace level_test;

namespace {

class LevelCatalogue : public LevelFixture {
protected:
    // Ten levels whose files are in another order than their numbers, numbered 10, 20, ... 100.
    void WriteTenLevels() {
        // The two orders run against each other: i = 1 writes number 10 into L10.xml, i = 10
        // writes number 100 into L01.xml.
        for (int i = 1; i <= 10; ++i)
            WriteLevel(fmt::format("L{:02}.xml", 11 - i), LevelText({"ooo", "ooo"}, i * 10, 4));
    }
    // Level files must be on disk before this call. The stored level is set before the catalogue
    // starts; nullopt leaves the key absent, which is a case of its own and not the same as
    // storing 0.
    LevelAssistant& LoadWith(std::optional<int> testLevel) {
        StartRegistry();
        if (testLevel) engine->prefs().SetInt("TestLevel", *testLevel);
        LevelAssistant& catalogue = StartCatalogue();
        // Ten levels are ready after two frames, as ParsingGivesTheFirstFrameBackThenFinishes
        // shows, so three leave one to spare.
        Frames(3);
        return catalogue;
    }
};

TEST_F(LevelCatalogue, SortsByNumberAndNumbersFromOne) {
    WriteTenLevels();
    LevelAssistant& catalogue = LoadWith(std::nullopt);
    ASSERT_EQ(catalogue.loadState(), LevelAssistant::LoadState::Ready) << catalogue.loadError();
    ASSERT_EQ(catalogue.designs.size(), 10u);
    for (int n = 1; n <= 10; ++n) {
        ASSERT_TRUE(catalogue.GetDesign(n));
        // The number in the design is its place after sorting, not the one in the file: 30 becomes
        // 3.
        EXPECT_EQ(catalogue.GetDesign(n)->number, n);
        // The file written for number 10 * n is the n-th level.
        EXPECT_EQ(catalogue.GetDesign(n)->fieldSize, int2(3, 2));
    }
    // Numbers on either side of 1..10 give an empty design, not the nearest level.
    EXPECT_FALSE(catalogue.GetDesign(0));
    EXPECT_FALSE(catalogue.GetDesign(11));
    EXPECT_FALSE(catalogue.GetDesign(-3));
    EXPECT_TRUE(catalogue.loadError().empty());
}

// The widths 4, 3 and 2 tell the files apart. Number 2 sorts first, so c.xml becomes level 1; the
// two files numbered 5 share places 2 and 3, and which of them comes first is left open here.
TEST_F(LevelCatalogue, EqualNumbersAndGapsAreRenumbered) {
    WriteLevel("a.xml", LevelText({"oooo"}, 5, 4));
    WriteLevel("b.xml", LevelText({"ooo"}, 5, 4));
    WriteLevel("c.xml", LevelText({"oo"}, 2, 4));
    LevelAssistant& catalogue = LoadWith(1);
    ASSERT_EQ(catalogue.designs.size(), 3u);
    EXPECT_EQ(catalogue.GetDesign(1)->width(), 2);
    EXPECT_EQ(catalogue.GetDesign(3)->number, 3);
}

struct StoredLevel {
    std::optional<int> stored;
    int expected;
};

// The stored number is held within 1..10, whatever the catalogue contains: 15 starts level 10, -4
// starts level 1. A number inside that range but past the last level is an error instead, see
// AMissingLevelNumberIsAnError.
TEST_F(LevelCatalogue, TheStoredLevelIsStartedWithinOneToTen) {
    for (const StoredLevel& c :
         std::vector<StoredLevel>{{std::nullopt, 1}, {0, 1}, {15, 10}, {-4, 1}, {3, 3}, {10, 10}}) {
        WriteTenLevels();
        LevelAssistant& catalogue = LoadWith(c.stored);
        EXPECT_EQ(catalogue.currentLevel, c.expected);
        ASSERT_TRUE(LevelDesign::selected);
        EXPECT_EQ(LevelDesign::selected->number, c.expected);
        ASSERT_TRUE(SessionInfo::current);
        EXPECT_EQ(SessionInfo::current->level(), c.expected);
        EXPECT_TRUE(SessionInfo::current->IsBaked());
        // Rebuilds the fixture by hand so that no stored level, selection or session leaks into
        // the next case. The closing SetUp also leaves something for GoogleTest's own TearDown to
        // take apart after the last round.
        TearDown();
        SetUp();
    }
}

TEST_F(LevelCatalogue, ParsingGivesTheFirstFrameBackThenFinishes) {
    WriteTenLevels();
    StartRegistry();
    LevelAssistant& catalogue = StartCatalogue();
    Frames(1); // the routine's own first wait, then the first record and its pause
    EXPECT_EQ(catalogue.loadState(), LevelAssistant::LoadState::Loading);
    EXPECT_FALSE(SessionInfo::current);
    // The other nine records and the start of the session fit into one more frame; a pause after
    // each record would still show Loading here.
    Frames(1);
    EXPECT_EQ(catalogue.loadState(), LevelAssistant::LoadState::Ready);
    EXPECT_TRUE(SessionInfo::current);
}

TEST_F(LevelCatalogue, ABrokenFileStopsTheLoadingAndNamesItself) {
    WriteTenLevels();
    std::string broken = LevelText({"ooo"}, 35, 4);
    // Takes out just the comma. The 13 is the length of the text being replaced, quotes included.
    broken.replace(broken.find("size=\"(3, 1)\""), 13, "size=\"(3 1)\"");
    WriteLevel("L04b.xml", broken);
    // Has to exist before the load, since the messages it looks for are logged during it.
    testing_support::LogCapture log;
    LevelAssistant& catalogue = LoadWith(1);
    EXPECT_EQ(catalogue.loadState(), LevelAssistant::LoadState::Failed);
    // One bad file costs the whole catalogue: none of the ten readable levels is kept.
    EXPECT_TRUE(catalogue.designs.empty());
    EXPECT_FALSE(SessionInfo::current);
    EXPECT_FALSE(LevelDesign::selected);
    const std::string& error = catalogue.loadError();
    EXPECT_NE(error.find("Levels/L04b.xml"), std::string::npos) << error;
    EXPECT_NE(error.find("<Level>: attribute \"size\": Can't to parse \"(3 1)\""), std::string::npos)
        << error;
    EXPECT_TRUE(log.Contains("Levels/L04b.xml", engine::LogLevel::Error));
}

TEST_F(LevelCatalogue, BrokenContentDataStopsTheLoadingVisibly) {
    WriteTenLevels();
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // load begins.
    std::ofstream(root / "Content" / "Broken.xml")
        << R"x(<Prototypes><Prototype name="X" kind="NoSuchKind"/></Prototypes>)x";
    testing_support::LogCapture log;
    LevelAssistant& catalogue = LoadWith(1);
    EXPECT_EQ(catalogue.loadState(), LevelAssistant::LoadState::Failed);
    // The error chains both places: the level file that was being read, then the content file that
    // stopped it.
    EXPECT_NE(catalogue.loadError().find("Level file Levels/L01.xml cannot be read: Content/Broken.xml"),
              std::string::npos)
        << catalogue.loadError();
    EXPECT_FALSE(SessionInfo::current);
}

TEST_F(LevelCatalogue, AMissingLevelNumberIsAnError) {
    for (int i = 1; i <= 3; ++i)
        WriteLevel(fmt::format("L{}.xml", i), LevelText({"ooo"}, i, 4));
    testing_support::LogCapture log;
    LevelAssistant& catalogue = LoadWith(7);
    // Seven lies within 1..10 and is kept as the current level, although three files exist; it is
    // not lowered to 3.
    EXPECT_EQ(catalogue.currentLevel, 7);
    EXPECT_EQ(catalogue.loadState(), LevelAssistant::LoadState::Failed);
    EXPECT_EQ(catalogue.loadError(), "Level 7 does not exist: the catalogue holds 3 levels");
    EXPECT_FALSE(SessionInfo::current);
}

TEST_F(LevelCatalogue, ALevelThatReadsButCannotBakeStartsNothing) {
    WriteLevel("L1.xml", LevelText({"ooo"}, 1, 4));
    // A registry without any rule: the level reads, but no session can run it.
    StartRegistry(42, R"(<Prototypes><Prototype name="Slot" kind="Slot"/>
        <Prototype name="SimpleChip" kind="LvlChip"/></Prototypes>)");
    LevelAssistant& catalogue = StartCatalogue();
    Frames(3);
    EXPECT_EQ(catalogue.loadState(), LevelAssistant::LoadState::Failed);
    EXPECT_NE(catalogue.loadError().find("Level 1 cannot start: No level rule prototype is registered"),
              std::string::npos)
        << catalogue.loadError();
    EXPECT_FALSE(SessionInfo::current);
}

TEST_F(LevelCatalogue, OnlyLevelDocumentsAreReadAndTheRestIsNamed) {
    WriteTenLevels();
    WriteLevel("README", "These are the levels.");
    // Not even well-formed XML: had this file been opened as a level, the load would have failed
    // instead of reaching Ready.
    WriteLevel("L03.xml~", "<Level");
    std::filesystem::create_directories(root / "Levels" / "drafts");
    testing_support::LogCapture log;
    LevelAssistant& catalogue = LoadWith(1);
    ASSERT_EQ(catalogue.loadState(), LevelAssistant::LoadState::Ready) << catalogue.loadError();
    EXPECT_EQ(catalogue.designs.size(), 10u);
    for (const char* skipped : {"Levels/README", "Levels/L03.xml~", "Levels/drafts"})
        EXPECT_EQ(log.Occurrences(fmt::format("{} is not a level document (*.xml); skipped", skipped)), 1)
            << skipped;
}

// What a level names that the registry lacks, and colours it cannot show, are told once each,
// naming the file, the level and the slots; the level still plays as the format says.
TEST_F(LevelCatalogue, UnknownNamesAndColoursAreToldOnceNamingFileLevelAndSlots) {
    // The first string is the upper row, so the 0 stands at (0, 1) and the 5 at (2, 1). Colour 5
    // is too high for a level of 4 colours.
    std::string level = LevelText({"0o5o", "oooo"}, 1, 4, "NoSuchRule");
    // Changes the first match alone. The check comes before the replacement because
    // std::string::replace throws when given npos.
    const auto replace = [&](const std::string& from, const std::string& to) {
        const size_t at = level.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        level.replace(at, from.size(), to);
    };
    replace("bonus=\"\"", "bonus=\"NoSuchBonus\"");
    replace("<extensions/>", "<extensions><exten type=\"NoSuchExtension\"/></extensions>");
    // Two rockets of a name nobody declared, and a chip of a colour that is none.
    replace("<slot position=\"(1, 0)\">", "<slot position=\"(1, 0)\"><c name=\"RocketChip\" type=\"0\"/>");
    // The same unknown name in a second slot must join the first message as a further position,
    // not give a message of its own.
    replace("<slot position=\"(2, 0)\">", "<slot position=\"(2, 0)\"><c name=\"RocketChip\" type=\"0\"/>");
    replace("color=\"0\"/>", "color=\"99\"/>");
    WriteLevel("Odd.xml", level);
    testing_support::LogCapture log;
    LevelAssistant& catalogue = LoadWith(1);
    ASSERT_EQ(catalogue.loadState(), LevelAssistant::LoadState::Ready) << catalogue.loadError();
    const std::string file = "Levels/Odd.xml (level 1): ";
    for (const std::string& note :
         {file + "the rule \"NoSuchRule\" is no prototype; the first rule plays the level",
          file + "the bonus \"NoSuchBonus\" is no prototype; the level has none",
          file + "the extension \"NoSuchExtension\" is no prototype; it is left out",
          file + "no prototype is named \"RocketChip\"; it is left out at (1, 0), (2, 0)",
          file + "colour 99 is no colour; it shows as Red at (0, 1)",
          file + "colour 5 is beyond the level's 4 colours; it shows as Red at (2, 1)"})
        EXPECT_EQ(log.Occurrences(note), 1) << note;
    // The level plays all the same, with the first rule and the colour it can show.
    ASSERT_TRUE(SessionInfo::current);
    EXPECT_TRUE(SessionInfo::current->rule);
    // Looked up by position, so the check does not depend on the order in which the slots are
    // written.
    const SlotSettings* odd = nullptr;
    for (const SlotSettings& s : catalogue.GetDesign(1)->slots)
        if (s.position == int2(0, 1)) odd = &s;
    ASSERT_TRUE(odd && odd->chip());
    // The substitute colour stands in the design itself: the 99 of the file is gone from the
    // record.
    EXPECT_EQ(odd->chip()->Find("color")->ItemColor, ItemColor::Red);
}

TEST_F(LevelCatalogue, StartingALevelDeletesTheSavedSession) {
    WriteTenLevels();
    StartRegistry();
    // Stored between the two starts, which is why LoadWith is not used; no level is stored, so
    // level 1 starts and must take the old session with it.
    engine->prefs().SetString("lastSession", "<session/>");
    StartCatalogue();
    Frames(3);
    EXPECT_FALSE(engine->prefs().HasKey("lastSession"));
}

} // namespace
