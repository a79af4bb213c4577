// Live labels, item counters and the texts table: the words a label replaces and how, when it is
// drawn again, what a counter shows with and without a profile, and the layout attributes that
// make them.

#include "app/labels/DinaLabel.h"
#include "app/labels/ItemCounter.h"
#include "app/labels/Localization.h"
#include "app/popups/LayoutBinding.h"
#include "core/ui/UIAssistant.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Text.h"
#include "meta/CurrentUser.h"
#include "meta/ItemCounterRefresh.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <gmock/gmock.h>

using namespace Quorvin;
using testing::HasSubstr;

namespace {

// Checks text that is filled in from live data: labels swap listed words in braces for registered
// functions or inventory counts, and counters print the count of one item. The fixture loads a
// profile with 1250 coins and 4 lives and registers one word; the tests then change a source and
// see when the text follows. Profile, word list and texts table are static, so the destructor
// empties them for the next test. The last test runs an engine on the shipped resources instead
// and looks up the keys its layouts name.
class Labels : public testing_support::EngineTest {
protected:
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(engine.world(), "Canvas");

    Labels() {
        auto user = std::make_unique<CurrentUser>("device-1");
        user->inventory[ItemID::coin] = 1250;
        user->inventory[ItemID::life] = 4;
        // The profile is handed over here, and the destructor clears it by setting a null one.
        CurrentUser::SetMain(std::move(user));
        DinaLabel::words["Greeting"] = [] { return std::string("hello"); };
    }
    ~Labels() override {
        CurrentUser::SetMain(nullptr);
        DinaLabel::words.erase("Greeting");
        Localization::table().clear();
    }

    // A text element with a live label, made inactive so the label's settings are in before it draws.
    DinaLabel& Label(std::string text, std::vector<std::string> masks) {
        engine::ui::RectTransform& rect =
            engine::ui::CreateElement(engine.world(), "Label", canvas.rectTransform());
        rect.gameObject().SetActive(false);
        rect.gameObject().AddComponent<engine::ui::Text>();
        DinaLabel& label = rect.gameObject().AddComponent<DinaLabel>();
        label.text = std::move(text);
        label.masks = std::move(masks);
        rect.gameObject().SetActive(true);
        return label;
    }
    // Reads the drawn text element, as the label's own text field keeps the template with its
    // braces.
    static std::string Shown(const DinaLabel& label) { return label.label->text(); }
};

struct MaskCase {
    const char* word;
    const char* shown;
};

TEST_F(Labels, EachMaskWordIsReplacedByWhatItStandsFor) {
    const MaskCase cases[] = {
        {"item:coin", "1250"},   // an item's count
        {"item:life", "4"},      //
        {"item:coin99", "1250"}, // the pattern reads the word's start
        {"item:gold", "{N/A}"},  // no such item
        {"bag:coin", "{N/A}"},   // another key
        {"item:", "{N/A}"},      // no value
        {":coin", "{N/A}"},      // no key
        {"Greeting", "hello"},   // a registered word
        {"Nobody", "{Nobody}"},  // nothing stands for it: it shows itself
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.word);
        // The angle brackets lie outside the word and must survive, so item:coin turns
        // <{item:coin}> into <1250>. A word that nothing stands for keeps its braces.
        DinaLabel& label = Label(std::string("<{") + c.word + "}>", {c.word});
        EXPECT_EQ(Shown(label), std::string("<") + c.shown + ">");
    }
}

TEST_F(Labels, EveryPlaceOfAWordIsReplacedAndWordsNotListedStay) {
    // The second word could be resolved, but only words in the masks list are looked at, so it
    // stays as written.
    DinaLabel& label = Label("{Greeting} and {Greeting}, {item:coin}", {"Greeting"});
    EXPECT_EQ(Shown(label), "hello and hello, {item:coin}");
    CurrentUser::SetMain(nullptr);
    // A known item without a profile gives 0, unlike an unknown item, which gives {N/A}.
    EXPECT_EQ(Shown(Label("{item:coin}", {"item:coin"})), "0") << "no profile loaded counts nothing";
}

TEST_F(Labels, ALocalisedLabelShowsItsTextAndAMissingKeyShowsItself) {
    // The CDATA section keeps the XML reader from taking the colour tag for an element.
    Localization::table().read(
        R"(<Localization><Text key="hi"><![CDATA[Hi <color=#FF0000>{Greeting}</color>]]></Text></Localization>)",
        "test.xml");
    DinaLabel& label = Label("", {"Greeting"});
    label.localized = true;
    label.key = "hi";
    // The label was already drawn once, with an empty text, when it became active, so the new key
    // shows only after another draw.
    label.draw();
    EXPECT_EQ(Shown(label), "Hi <color=#FF0000>hello</color>");
    label.key = "settings/nothing-here";
    label.draw();
    EXPECT_EQ(Shown(label), "settings/nothing-here");
    EXPECT_TRUE(Localization::table().has("settings/nothing-here")) << "added with itself as its text";
}

TEST_F(Labels, ALabelThatUpdatesRedrawsEveryDelayOfUnscaledTime) {
    int calls = 0;
    // Each draw raises the number, so a changed text means a new draw. Both labels share the
    // count, which is why each is compared with its own earlier text and not with a fixed number.
    DinaLabel::words["Counter"] = [&] { return std::to_string(++calls); };
    DinaLabel& still = Label("{Counter}", {"Counter"});
    DinaLabel& live = Label("{Counter}", {"Counter"});
    live.update = true;
    live.delay = 0.5f;
    // Scaled time stands still from here on, so only unscaled time can bring about the redraw.
    engine.time().timeScale = 0; // a paused game still updates its labels
    const std::string first = Shown(live);
    // 0.4 s is short of the 0.5 s delay; the 0.2 s that follow bring the total to 0.6 s and past
    // it.
    engine.RunFor(0.4);
    EXPECT_EQ(Shown(live), first);
    engine.RunFor(0.2);
    EXPECT_NE(Shown(live), first);
    const std::string kept = Shown(still);
    engine.RunFor(1.0);
    EXPECT_EQ(Shown(still), kept) << "a label that does not update is drawn once";
    // The word refers to a local variable of this test, and the fixture's destructor removes only
    // its own word.
    DinaLabel::words.erase("Counter");
}

TEST_F(Labels, CountersShowTheProfileRedrawOnRefreshAndDeadOnesAreDropped) {
    auto counter = [&](ItemID item) -> ItemCounter& {
        engine::ui::RectTransform& rect =
            engine::ui::CreateElement(engine.world(), "Counter", canvas.rectTransform());
        rect.gameObject().AddComponent<engine::ui::Text>();
        ItemCounter& c = rect.gameObject().AddComponent<ItemCounter>();
        c.itemID = item;
        // The item is set after the component has been added to an active object, so the counter
        // has to be redrawn to show it.
        c.redraw();
        return c;
    };
    // Later counts are taken relative to this one, so subscribers already present do not matter.
    const size_t before = ItemCounter::refresh().Count();
    ItemCounter& coins = counter(ItemID::coin);
    ItemCounter& lives = counter(ItemID::life);
    EXPECT_EQ(coins.label->text(), "1250");
    EXPECT_EQ(lives.label->text(), "4");
    CurrentUser::main()->Set(ItemID::coin, 1300);
    // Changing the profile does not reach the counters by itself; they keep the old number until a
    // refresh.
    EXPECT_EQ(coins.label->text(), "1250");
    ItemCounter::RefreshAll();
    EXPECT_EQ(coins.label->text(), "1300");
    EXPECT_EQ(ItemCounter::refresh().Count(), before + 2);
    // Destroyed at once and not at the end of a frame, so the subscriber count can be read on the
    // next line.
    engine.world().DestroyImmediate(lives.gameObject());
    EXPECT_EQ(ItemCounter::refresh().Count(), before + 1) << "a dead counter hears nothing more";
    // Runs with one former subscriber destroyed, so the notice must no longer reach it.
    RefreshItemCounters();
    CurrentUser::SetMain(nullptr);
    ItemCounter::RefreshAll();
    EXPECT_EQ(coins.label->text(), "0");

    // The page switcher's notice drops its dead subscribers the same way.
    Tessal::GameCore::UIAssistant::onShowPage.Clear();
    engine::GameObject& listener = engine.world().CreateObject("PageListener");
    // The subscription is tied to the life of the listener object, which is what lets it drop out
    // without being removed by hand.
    Tessal::GameCore::UIAssistant::onShowPage.AddListener(listener.LifeOf(),
                                                          [](const Tessal::GameCore::UIPage&) {});
    EXPECT_EQ(Tessal::GameCore::UIAssistant::onShowPage.Count(), 1u);
    engine.world().DestroyImmediate(listener);
    EXPECT_EQ(Tessal::GameCore::UIAssistant::onShowPage.Count(), 0u);
}

// The problem is only a fragment of the expected message; the file and element name are checked
// separately for every row.
struct ExtraCase {
    const char* label;
    const char* xml;
    const char* problem;
};

TEST_F(Labels, LayoutAttributesMakeLabelsAndCountersOrSayWhatIsWrong) {
    const char* good = R"(<Layout>
      <Text name="Title" key="t/title"/>
      <Text name="Live" masks="Greeting, item:life" update="0.5" text="{Greeting} {item:life}"/>
      <Text name="Coins" itemCounter="coin"/>
    </Layout>)";
    // Reading and building come first, then the binding gets both the document and the built
    // objects. Labels and counters are checked only after finish(), which is also the step that
    // throws on a wrong attribute.
    engine::ui::LayoutDocument doc = engine::ui::ReadLayout(good, "Screens/Test.xml", GameLayoutOptions());
    engine::ui::BuiltLayout built = engine::ui::BuildLayout(engine.world(), doc, &canvas.transform());
    LayoutBinding binding(doc, built);
    binding.finish();
    DinaLabel* title = built.Find("Title")->GetComponent<DinaLabel>();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->localized);
    // No text is loaded for this key, so the label shows the key itself.
    EXPECT_EQ(title->label->text(), "t/title");
    DinaLabel* live = built.Find("Live")->GetComponent<DinaLabel>();
    // The blank after the comma in the attribute is trimmed; kept, it would make a word that
    // matches nothing.
    EXPECT_THAT(live->masks, testing::ElementsAre("Greeting", "item:life"));
    EXPECT_TRUE(live->update);
    // One attribute sets both the update flag and the delay in seconds.
    EXPECT_EQ(live->delay, 0.5f);
    EXPECT_EQ(live->label->text(), "hello 4");
    EXPECT_EQ(built.Find("Coins")->GetComponent<engine::ui::Text>()->text(), "1250");

    // An update of 0 is refused just as a word is, since the value is the time between two
    // redraws.
    const ExtraCase broken[] = {
        {"unknown item", R"(<Layout><Text name="C" itemCounter="gold"/></Layout>)",
         "itemCounter=\"gold\" is no item"},
        {"key on an image", R"(<Layout><Image name="C" key="x"/></Layout>)", "only a <Text> takes key"},
        {"key and text", R"(<Layout><Text name="C" key="x" text="y"/></Layout>)",
         "either a key or written out"},
        {"bad update", R"(<Layout><Text name="C" masks="A" update="soon"/></Layout>)", "update=\"soon\""},
        {"no update", R"(<Layout><Text name="C" masks="A" update="0"/></Layout>)", "update=\"0\""},
    };
    for (const ExtraCase& c : broken) {
        SCOPED_TRACE(c.label);
        engine::ui::LayoutDocument d = engine::ui::ReadLayout(c.xml, "Screens/Bad.xml", GameLayoutOptions());
        engine::ui::BuiltLayout b = engine::ui::BuildLayout(engine.world(), d, &canvas.transform());
        LayoutBinding layout(d, b);
        try {
            layout.finish();
            // ADD_FAILURE records the failure and goes on, so the remaining rows are still tried;
            // FAIL would leave the test here.
            ADD_FAILURE() << "finished without complaint";
        } catch (const engine::ui::LayoutError& e) {
            EXPECT_THAT(e.what(), HasSubstr("Screens/Bad.xml: element \"C\""));
            EXPECT_THAT(e.what(), HasSubstr(c.problem));
        }
    }
}

// Every key a shipped layout names has its English text, so no screen shows a bare key.
TEST(ShippedTexts, EveryKeyOfTheShippedLayoutsHasItsText) {
    engine::Engine engine{engine::EngineConfig{1, TESSAL_RESOURCE_DIR, {}}};
    Localization::install(engine);
    const size_t known = Localization::table().size();
    // Guards against a table that was not loaded, which would otherwise show up as a long list of
    // missing keys.
    EXPECT_GT(known, 10u);
    int keys = 0;
    for (const char* folder : {"Popups", "UI", "Tutorials"}) {
        const std::filesystem::path dir = std::filesystem::path(TESSAL_RESOURCE_DIR) / folder;
        // A folder that does not exist is passed over, so the key count at the end has to show
        // that something was scanned.
        if (!std::filesystem::exists(dir)) continue;
        for (const auto& file : std::filesystem::directory_iterator(dir)) {
            if (file.path().extension() != ".xml" || file.path().filename() == "Pages.xml") continue;
            const std::string path = std::string(folder) + "/" + file.path().filename().string();
            SCOPED_TRACE(path);
            engine::ui::LayoutDocument doc = LoadLayout(engine, path);
            for (const engine::ui::LayoutNode* node : doc.Nodes())
                if (const std::string* key = node->Extra("key")) {
                    ++keys;
                    EXPECT_TRUE(Localization::table().has(*key)) << *key;
                }
        }
    }
    // Without this the test would pass when the loops found no layout or no key at all.
    EXPECT_GT(keys, 10);
    // The table is static, so it is taken down while the engine it was installed with still
    // exists.
    Localization::uninstall();
}

} // namespace
