/*
 * Follows layout XML from text to working interface: ReadLayout turns it into a LayoutDocument of
 * nodes, and BuildLayout turns that into game objects under a canvas. The reading tests check the
 * parsed values, the error messages and the limits on depth and element count. The building tests
 * check the resulting rectangles, widgets and button clicks. One sample popup serves both halves,
 * so a change to its numbers shifts the expected values in several tests.
 */
#include "engine/ui/LayoutDocument.h"
#include "UiFixture.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>

using namespace ui_testing;
using testing::HasSubstr;

namespace {

using Rect = engine::ui::Rect; // the renderer has a Rect of its own

constexpr const char* kSettings = R"(<?xml version="1.0"?>
<Layout kind="PopupSetting" background="#00000099" hideOnTouchOut="true">
  <Image name="Panel" size="900,1200" sprite="popup_panel" color="#FFEEDD">
    <Text name="Title" anchor="top" pos="0,-60" size="800,120" fontSize="80" face="bold" align="left"
          valign="top" wrap="false" color="#34418F" key="settings/title">Settings</Text>
    <Text name="Support" anchor="bottom-stretch" size="-40,100"><![CDATA[Code <color=#34418F>42</color>]]></Text>
    <Button name="Close" anchor="top-right" pos="-30,-30" size="120,120" sprite="button_close" action="close"
            sound="click"/>
    <Element name="Hidden" active="false" alpha="0.5" blocksRaycasts="false">
      <Image name="Inside" anchor="stretch" raycast="false"/>
    </Element>
  </Image>
</Layout>)";

// "key" is an attribute the reader has no meaning for; naming it here lets it through, to be
// fetched with Extra(). Others it does not know are errors, as the "colour" row below shows.
const LayoutReadOptions kGameOptions{{"key"}};

TEST(LayoutDocument, ReadsElementsGeometryWidgetsAndTheRootsSettings) {
    LayoutDocument doc = ReadLayout(kSettings, "Popups/PopupSetting.xml", kGameOptions);
    EXPECT_EQ(doc.kind, "PopupSetting");
    // Other attributes of the root are kept as plain text, neither parsed nor checked as a colour
    // or a flag.
    EXPECT_EQ(doc.properties.at("background"), "#00000099");
    EXPECT_EQ(doc.properties.at("hideOnTouchOut"), "true");
    EXPECT_EQ(doc.root.anchorMin, Vec2(0, 0)); // the root fills its parent
    EXPECT_EQ(doc.root.anchorMax, Vec2(1, 1));
    EXPECT_EQ(doc.root.size, Vec2(0, 0));

    const LayoutNode* title = doc.Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->kind, LayoutKind::Text);
    EXPECT_EQ(title->text, "Settings");
    EXPECT_EQ(title->anchorMin, Vec2(0.5f, 1));
    // The "top" preset sets the pivot along with the anchor, so pos 0,-60 puts the title's upper
    // edge 60 below that of its parent.
    EXPECT_EQ(title->pivot, Vec2(0.5f, 1));
    EXPECT_EQ(title->position, Vec2(0, -60));
    EXPECT_EQ(title->style.size, 80);
    EXPECT_EQ(title->style.face, FontFace::Bold);
    EXPECT_EQ(title->style.align, TextAlign::Left);
    EXPECT_EQ(title->style.wrap, TextWrap::NoWrap);
    ASSERT_NE(title->Extra("key"), nullptr);
    EXPECT_EQ(*title->Extra("key"), "settings/title");

    // CDATA keeps the colour tag as part of the text; without it the tag would be an element
    // inside a Text, which is refused.
    EXPECT_EQ(doc.Find("Support")->text, "Code <color=#34418F>42</color>");
    // Across a stretched axis the size is added to the parent's, so -40 means 40 narrower than the
    // parent.
    EXPECT_EQ(doc.Find("Support")->size, Vec2(-40, 100));
    EXPECT_EQ(doc.Find("Close")->action, "close");
    EXPECT_EQ(doc.Find("Hidden")->active, false);
    EXPECT_EQ(doc.Find("Hidden")->alpha, 0.5f);
    EXPECT_EQ(doc.Find("Inside")->size, Vec2(0, 0)); // stretched without a size: fills
    // Six digits give no alpha, which then is 1.
    EXPECT_EQ(doc.Find("Panel")->color, (Color{1, 0xEE / 255.0f, 0xDD / 255.0f, 1}));
    // The root, Panel, Title, Support, Close, Hidden and Inside: inactive elements and their
    // children count too.
    EXPECT_EQ(doc.Nodes().size(), 7u);
}

struct BrokenCase {
    const char* label;
    const char* xml;
    const char* where;   // the element the message must name
    const char* problem; // and what it must say
};

const BrokenCase kBroken[] = {
    {"not xml", "<Layout><Image name=\"A\"></Layout>", "line 1", "not a readable XML document"},
    {"empty file", "", "Popups/X.xml", "not a readable XML document"},
    {"other root", "<Screen/>", "Popups/X.xml", "not <Layout>"},
    {"unknown element", "<Layout>\n<Picture name=\"Logo\"/></Layout>", "\"Logo\" (line 2)", "<Picture>"},
    {"unknown attribute", "<Layout><Image name=\"A\" colour=\"red\"/></Layout>", "\"A\"",
     "no attribute \"colour\""},
    {"text attribute on an image", "<Layout><Image name=\"A\" fontSize=\"3\"/></Layout>", "\"A\"",
     "no attribute \"fontSize\""},
    {"bad pair", "<Layout><Image name=\"A\" size=\"10\"/></Layout>", "\"A\"", "size=\"10\" is not 2 numbers"},
    {"three numbers", "<Layout><Image name=\"A\" pos=\"1,2,3\"/></Layout>", "\"A\"", "pos=\"1,2,3\""},
    {"not a number", "<Layout><Image name=\"A\" pos=\"1,x\"/></Layout>", "\"A\"", "pos=\"1,x\""},
    {"infinite", "<Layout><Image name=\"A\" size=\"inf,1\"/></Layout>", "\"A\"", "size=\"inf,1\""},
    {"huge", "<Layout><Image name=\"A\" size=\"1e30,1\"/></Layout>", "\"A\"", "size=\"1e30,1\""},
    {"anchor preset", "<Layout><Image name=\"A\" anchor=\"middle\"/></Layout>", "\"A\"",
     "anchor=\"middle\" is none of"},
    {"anchor outside", "<Layout><Image name=\"A\" anchor=\"0,0,2,1\"/></Layout>", "\"A\"", "outside 0 to 1"},
    {"anchor inverted", "<Layout><Image name=\"A\" anchor=\"1,0,0,1\"/></Layout>", "\"A\"", "minimum above"},
    {"colour", "<Layout><Image name=\"A\" color=\"#12\"/></Layout>", "\"A\"",
     "color=\"#12\" is not a colour"},
    {"flag", "<Layout><Image name=\"A\" active=\"yes\"/></Layout>", "\"A\"", "neither true nor false"},
    {"alpha range", "<Layout><Element name=\"A\" alpha=\"2\"/></Layout>", "\"A\"", "from 0 to 1"},
    {"font size", "<Layout><Text name=\"A\" fontSize=\"0\"/></Layout>", "\"A\"", "fontSize=\"0\""},
    {"face", "<Layout><Text name=\"A\" face=\"italic\"/></Layout>", "\"A\"", "none of regular, bold"},
    {"text twice", "<Layout><Text name=\"A\" text=\"x\">y</Text></Layout>", "\"A\"", "given twice"},
    {"text outside a text", "<Layout><Image name=\"A\">Hello</Image></Layout>", "\"A\"", "holds text"},
    {"element inside a text", "<Layout><Text name=\"A\"><Image/></Text></Layout>", "\"A\"",
     "holds no elements"},
    {"empty action", "<Layout><Button name=\"A\" action=\"\"/></Layout>", "\"A\"", "names no action"},
    {"name twice", "<Layout><Image name=\"A\"/>\n<Text name=\"A\"/></Layout>", "\"A\" (line 2)",
     "used by an earlier"},
    {"unnamed element", "<Layout><Image size=\"x\"/></Layout>", "element <Image>", "size=\"x\""},
};

TEST(LayoutDocument, ABrokenDocumentNamesTheFileTheElementAndTheProblem) {
    for (const BrokenCase& c : kBroken) {
        SCOPED_TRACE(c.label);
        try {
            // Only the exception matters here; the result is dropped.
            ReadLayout(c.xml, "Popups/X.xml", kGameOptions);
            ADD_FAILURE() << "read without complaint";
        } catch (const LayoutError& e) {
            // File, element and problem are looked for one by one, which leaves the wording
            // between them free.
            EXPECT_THAT(e.what(), HasSubstr("Popups/X.xml"));
            EXPECT_THAT(e.what(), HasSubstr(c.where));
            EXPECT_THAT(e.what(), HasSubstr(c.problem));
        }
    }
}

TEST(LayoutDocument, NestingAndSizeHaveLimits) {
    // Every tag is closed, so the document is well-formed and only its depth can be the reason for
    // the error.
    std::string deep = "<Layout>";
    for (int i = 0; i < kLayoutMaxDepth + 2; ++i)
        deep += "<Element>";
    for (int i = 0; i < kLayoutMaxDepth + 2; ++i)
        deep += "</Element>";
    deep += "</Layout>";
    EXPECT_THROW(ReadLayout(deep, "deep.xml"), LayoutError);

    std::string wide = "<Layout>";
    // The <= makes one element more than the limit, even without counting the root. They are
    // siblings, so depth plays no part.
    for (size_t i = 0; i <= kLayoutMaxElements; ++i)
        wide += "<Element/>";
    wide += "</Layout>";
    EXPECT_THROW(ReadLayout(wide, "wide.xml"), LayoutError);
}

// A suite name of its own, because GoogleTest does not let TEST and TEST_F share one.
class LayoutBuild : public UiTest {};

TEST_F(LayoutBuild, BuildsObjectsWidgetsAndTheButtonsActions) {
    LayoutDocument doc = ReadLayout(kSettings, "Popups/PopupSetting.xml", kGameOptions);
    BuiltLayout built = BuildLayout(engine.world(), doc, &canvas.transform());
    ASSERT_TRUE(built.root);
    // The rectangles are read only after this layout pass.
    ui.Layout();

    // The root fills the 1080 x 1920 canvas; the panel is centred in it and the title hangs from its top.
    EXPECT_EQ(RectTransformOf(*built.root).UiBounds(), (Rect{-540, -960, 1080, 1920}));
    GameObject* title = built.Find("Title");
    ASSERT_NE(title, nullptr);
    // Bounds start at the lower left corner and count from the canvas centre with y up. The
    // panel's top is at 600; 60 below it is 540, and a height of 120 puts the title's lower edge
    // at 420.
    EXPECT_EQ(RectTransformOf(*title).UiBounds(), (Rect{-400, 420, 800, 120}));
    EXPECT_EQ(title->GetComponent<engine::ui::Text>()->text(), "Settings");
    EXPECT_EQ(title->GetComponent<engine::ui::Text>()->style().face, FontFace::Bold);
    // 900 - 40 = 860 wide, so it starts at -430, and it stands on the panel's bottom edge at -600.
    EXPECT_EQ(RectTransformOf(*built.Find("Support")).UiBounds(), (Rect{-430, -600, 860, 100}));

    // Close is the only element with an action; its entry ties the node from the document to the
    // button made for it.
    ASSERT_EQ(built.actions.size(), 1u);
    EXPECT_EQ(built.actions[0].node->action, "close");
    EXPECT_EQ(built.actions[0].button->clickSound(), "click");
    EXPECT_EQ(built.Find("Close")->GetComponent<Image>()->sprite(), "button_close");

    GameObject* hidden = built.Find("Hidden");
    // Inactive elements are built all the same, with their children, so Find reaches them and they
    // can be switched on later.
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(hidden->GetComponent<CanvasGroup>()->alpha(), 0.5f);
    EXPECT_FALSE(hidden->GetComponent<CanvasGroup>()->blocksRaycasts());
    EXPECT_FALSE(built.Find("Inside")->GetComponent<Image>()->raycastTarget());
    EXPECT_EQ(built.Find("Missing"), nullptr);
}

TEST_F(LayoutBuild, AClickOnABuiltButtonReachesWhoeverBoundItsAction) {
    LayoutDocument doc = ReadLayout(kSettings, "Popups/PopupSetting.xml", kGameOptions);
    BuiltLayout built = BuildLayout(engine.world(), doc, &canvas.transform());
    int clicks = 0;
    built.actions[0].button->onClick.AddListener([&] { ++clicks; });
    // This test makes no layout call of its own; a frame runs first because the tap aims at the
    // button's final place.
    Frames(1);
    // From the panel's corner at 450, 600 the button is moved in by 30 and is 120 square, so it
    // spans 300 to 420 by 450 to 570, and this is its centre.
    Tap({360, 510}); // inside the close button at the panel's top-right corner
    EXPECT_EQ(clicks, 1);
    Tap({0, 0}); // the panel itself
    EXPECT_EQ(clicks, 1);
}

} // namespace
