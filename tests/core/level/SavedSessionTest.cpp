/*
 * Checks that a level in play can be written as XML and read back as the same session: score,
 * booster flag, colour mask, rule state, goals and board. The fixture lets the catalogue start
 * level 2, then builds live slots from the baked record, because a save reflects the live content
 * and not the record. Tests change that live state, write it with ToXml() or Save(), and compare
 * what FromXml() or Load() gives back. The last test needs no engine and hands faulty documents
 * straight to SavedSession::Parse().
 */
#include "LevelTestKit.h"

#include "core/level/LevelFormatError.h"
#include "core/level/SavedSession.h"

#include "support/LogCapture.h"

using namespace level_test;

namespace {

class SavedSessionTest : public LevelFixture {
protected:
    // Null until StartLevelTwo() has run; the component belongs to the engine's world, so this
    // pointer does not own it.
    LevelAssistant* catalogue = nullptr;

    // A catalogue of two levels, level 2 started, and its field stood up by hand: a slot per slot of
    // the record with the record's chip in its baked colour and the generators.
    void StartLevelTwo() {
        WriteLevel("L1.xml", LevelText({"ooo"}, 1, 4));
        // Rows are given top first, so the ice lands at (1, 2) and the gap at (0, 0).
        WriteLevel("L2.xml", LevelText({"oIo", "ooo", ".oo"}, 2, 5));
        StartRegistry();
        // The prefs belong to the engine that StartRegistry() creates, so the level choice can
        // only be stored after that call; it is in place before the catalogue's first frame.
        engine->prefs().SetInt("TestLevel", 2);
        catalogue = &StartCatalogue();
        Frames(3);
        ASSERT_TRUE(SessionInfo::current);
        for (const SlotSettings& settings : SessionInfo::current->design->slots) {
            engine::Ref<Slot> slot = Content::Emit<Slot>("Slot");
            slot->position = settings.position;
            for (const SlotContent& c : settings.content) {
                engine::Ref<ISlotContent> content = Content::Emit<ISlotContent>(c.name);
                // The cast gives null for the ice and the generator, so only chips look up a
                // "color" parameter, which the other contents need not have.
                if (auto chip = engine::RefCast<LvlChip>(content))
                    chip->colorValue = c.Find("color")->ItemColor;
                content->Setup(*slot);
            }
        }
    }
    // Follows SessionInfo::current at the moment of the call, so it may only be used once
    // StartLevelTwo() has started a session.
    SessionInfo& session() { return *SessionInfo::current; }
};

TEST_F(SavedSessionTest, WritesTheDocumentInItsOrder) {
    StartLevelTwo();
    session().score = 42;
    session().boosterSelected = true;
    engine::RefCast<LvlSwapRule>(session().rule)->trick = 3;
    const std::string xml = session().ToXml();
    // The mask is taken from the session instead of being written out, so the expected header
    // holds whichever colours the bake picked.
    const std::string mask = SavedSession::FormatMask(session().colorMask);
    EXPECT_EQ(xml.substr(0, xml.find('\n')),
              fmt::format(R"(<session level_number="2" score="42" moves_count="30" color_mask="{}" )"
                          R"(boosterSelected="True" deepIndex="0">)",
                          mask));
    // Level 2 plays with five colours, so the mask has five pairs and four commas between them.
    EXPECT_EQ(std::count(mask.begin(), mask.end(), ','), 4);
    const std::vector<std::string> order{"<rule trick=\"3\"", "<slots>",    "<bigObjects", "<goals",
                                         "<reactions",        "<extensions"};
    // Each search starts where the last part was found, so a part that appears only before its
    // predecessor counts as missing.
    size_t at = 0;
    for (const std::string& part : order) {
        const size_t found = xml.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << "\n" << xml;
        at = found;
    }
    // The iced slot: block first, then the chip, then the generator.
    EXPECT_NE(xml.find("<slot position=\"(1, 2)\">\n      <Ice />\n      <SimpleChip color="),
              std::string::npos)
        << xml;
}

TEST_F(SavedSessionTest, ReadingBackRestoresTheSessionOnItsLevel) {
    StartLevelTwo();
    session().score = 42;
    session().boosterSelected = true;
    engine::RefCast<LvlSwapRule>(session().rule)->trick = 3;
    // A chip was destroyed and another repainted since the level started.
    const ItemColor repainted = session().colorMask.at(ItemColor::Red);
    for (const engine::Ref<Slot>& slot : ILiveContent::GetAll<Slot>()) {
        if (slot->position == int2(1, 0)) slot->chip()->Hide();
        if (slot->position == int2(2, 0)) engine::RefCast<LvlChip>(slot->chip())->colorValue = repainted;
    }
    Frames(1);
    const std::string xml = session().ToXml();
    // Holding the pointer keeps the original session available for the comparisons below.
    const std::shared_ptr<SessionInfo> original = SessionInfo::current;
    std::vector<std::string> expected = Board(*original->design);
    // Board() puts the top row first: in a board three high, y = 0 is row 3 - 1 - 0 = 2. The slot
    // outlives its chip, hence '-' and not '.'.
    expected[2][1] = '-';
    expected[2][2] = static_cast<char>('0' + static_cast<int>(repainted));

    std::shared_ptr<SessionInfo> restored = SessionInfo::FromXml(xml);
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->IsBaked());
    EXPECT_EQ(restored->level(), 2);
    EXPECT_EQ(restored->score, 42);
    EXPECT_TRUE(restored->boosterSelected);
    EXPECT_EQ(restored->colorMask, original->colorMask);
    EXPECT_EQ(restored->design->movesCount, 30);
    EXPECT_EQ(engine::RefCast<LvlSwapRule>(restored->rule)->trick, 3);
    // The saved colours come back as they were: no new colours, no second mask.
    EXPECT_EQ(Board(*restored->design), expected);
    const SlotSettings* iced = nullptr;
    for (const SlotSettings& slot : restored->design->slots)
        if (slot.position == int2(1, 2)) iced = &slot;
    ASSERT_NE(iced, nullptr);
    ASSERT_EQ(iced->content.size(), 3u);
    EXPECT_EQ(iced->content[0].name, "Ice");
    // The save holds just <Ice /> with no type, so the type has to be worked out again when
    // reading.
    EXPECT_EQ(iced->content[0].type, SlotContent::Type::Block);
    EXPECT_EQ(iced->content[2].name, "SlotGenerator");
    EXPECT_EQ(iced->content[2].type, SlotContent::Type::Modifier);
    // The catalogue's record is untouched by the restore.
    for (const std::string& row : Board(*catalogue->GetDesign(2)))
        EXPECT_EQ(row.find_first_of("012345"), std::string::npos) << row;
}

TEST_F(SavedSessionTest, GoalsComeBackFromTheSave) {
    StartLevelTwo();
    // Level 2 names no goals, so the goal found after the restore can only come from the save.
    auto goal = Content::Emit<LvlGoal>("CountGoal");
    goal->count = 9;
    session().goals.push_back(goal);
    const std::string xml = session().ToXml();
    EXPECT_NE(xml.find("<goals>\n    <CountGoal count=\"9\" />"), std::string::npos) << xml;

    std::shared_ptr<SessionInfo> restored = SessionInfo::FromXml(xml);
    ASSERT_TRUE(restored);
    ASSERT_EQ(restored->design->goals->size(), 1u);
    EXPECT_EQ(restored->design->goals->front().prefab->name(), "CountGoal");
    ASSERT_EQ(restored->goals.size(), 1u);
    // The count returns in two steps: Deserialize() puts 9 into the goal info, and SetInfo()
    // copies it to the new goal.
    EXPECT_EQ(engine::RefCast<LvlGoal>(restored->goals[0])->count, 9);
    // The goal list is reached through a pointer that copies of a record could share, so the
    // catalogue's own list is checked as well.
    EXPECT_TRUE(catalogue->GetDesign(2)->goals->empty());
}

TEST_F(SavedSessionTest, SaveLoadAndRemove) {
    StartLevelTwo();
    engine::PrefStore& prefs = engine->prefs();
    EXPECT_FALSE(SessionInfo::Load(prefs));

    session().settings.allowsToSave = false;
    // The second argument overrides allowsToSave: with false the save is refused and no key is
    // written, with true it goes through.
    EXPECT_FALSE(session().Save(prefs, false));
    EXPECT_FALSE(prefs.HasKey("lastSession"));
    EXPECT_TRUE(session().Save(prefs, true));
    session().settings.allowsToSave = true;
    session().score = 7;
    EXPECT_TRUE(session().Save(prefs, false));
    EXPECT_EQ(prefs.GetString("lastSession"), session().ToXml());

    // Cleared first, so that a selected design found afterwards must have been set by Load().
    LevelDesign::selected.reset();
    std::shared_ptr<SessionInfo> loaded = SessionInfo::Load(prefs);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->score, 7);
    ASSERT_TRUE(LevelDesign::selected);
    EXPECT_EQ(LevelDesign::selected->number, 2);
    EXPECT_EQ(*LevelDesign::selected, *loaded->design);

    SessionInfo::RemoveSavedSession(prefs);
    EXPECT_FALSE(prefs.HasKey("lastSession"));
    EXPECT_FALSE(SessionInfo::Load(prefs));
}

TEST_F(SavedSessionTest, AnUnreadableSaveLoadsAsNothing) {
    StartLevelTwo();
    testing_support::LogCapture log;
    engine->prefs().SetString("lastSession", "<session level_number=\"2\"");
    EXPECT_FALSE(SessionInfo::Load(engine->prefs()));
    EXPECT_TRUE(
        log.Contains("The saved session cannot be read: not an XML document", engine::LogLevel::Error));
    // A save of a level the catalogue does not hold.
    engine->prefs().SetString("lastSession", R"(<session level_number="9" score="0" moves_count="3" )"
                                             R"(color_mask="0:1" boosterSelected="False" deepIndex="0"/>)");
    // This document is well formed with valid attributes, so the unknown level number is what
    // makes it fail. As with the broken XML, the caller gets null and the reason goes to the log.
    EXPECT_FALSE(SessionInfo::Load(engine->prefs()));
    EXPECT_TRUE(log.Contains("plays level 9", engine::LogLevel::Error));
}

TEST(SavedSessionDocument, EveryKindOfBadSaveNamesTheProblem) {
    // The second literal needs the x delimiter because its text contains )" after the slot
    // position, which would end a plain raw string.
    const std::string good =
        R"(<session level_number="2" score="5" moves_count="31" color_mask="0:3,1:0" )"
        R"x(boosterSelected="False" deepIndex="0"><slots><slot position="(0, 0)"/></slots></session>)x";
    // Changes the first match in a copy of the good document. The searched text must occur in it,
    // or std::string::replace throws.
    const auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const SavedSession ok = SavedSession::Parse(good);
    // The pair 0:3 reads as Red to Yellow and 1:0 as Green to Red.
    EXPECT_EQ(ok.colorMask, (std::map<ItemColor, ItemColor>{{ItemColor::Red, ItemColor::Yellow},
                                                            {ItemColor::Green, ItemColor::Red}}));
    EXPECT_EQ(ok.movesCount, 31);
    EXPECT_TRUE(SavedSession::Parse(replace("False", "true")).boosterSelected);

    const std::vector<std::pair<std::string, std::string>> cases{
        {"<session", "not an XML document"},
        {R"(<level level_number="2"/>)", "<level>: a saved session's root element is <session>"},
        {replace(R"( score="5")", ""), "<session>: missing attribute \"score\""},
        {replace(R"(level_number="2")", R"(level_number="two")"),
         "attribute \"level_number\" is not an integer"},
        {replace("0:3,1:0", "0-3"), "attribute \"color_mask\": \"0-3\" is not a pair a:b"},
        {replace("0:3,1:0", "0:3,"), "attribute \"color_mask\": \"\" is not a pair a:b"},
        {replace("0:3,1:0", "0:9"), "attribute \"color_mask\" holds \"9\", which is no real colour"},
        {replace("0:3,1:0", "100:3"), "holds \"100\", which is no real colour"},
        {replace("False", "maybe"), "attribute \"boosterSelected\" is neither True nor False"},
        {replace("(0, 0)", "(0 0)"), "<session/slots/slot>: attribute \"position\": Can't to parse"},
    };
    // Reaching ADD_FAILURE means the bad text was accepted; an exception of another type is not
    // caught here and fails the test too.
    for (const auto& [text, expected] : cases) {
        try {
            SavedSession::Parse(text);
            ADD_FAILURE() << "read: " << text;
        } catch (const LevelFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

} // namespace
