/*
 * Checks the XML form of a level: what is read, what is refused and with which words, and what is
 * written back. Most tests start from the one sample kLevel, alter a piece of its text with
 * Replace and parse the result; ErrorOf turns a refusal into text for comparison. The patterns
 * match the sample to the letter, so changing a blank or an attribute in it can break tests far
 * below. No registry is started here, so names in the sample stay plain names without a prototype.
 */
#include "core/level/LevelDesign.h"
#include "core/level/LevelFormatError.h"
#include "core/level/LevelXml.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <locale>
#include <string>

using namespace Tessal::GameCore;

namespace {

// A small level using every element of the format: a parameter, an extension with a slot part and a
// level part, slots with several contents, a big object.
constexpr const char* kLevel =
    R"x(<Level type="" bonus="" number="7" deep="1" deepHeight="20" color="5" size="(4, 6)" star1="10" star2="20" star3="30" moves="25" path="Levels/Seven" physic="Realistic">
  <parameters>
    <param name="actions" value="0" coord="(0, 0)" color="100">say hello</param>
  </parameters>
  <extensions>
    <exten type="Wall">
      <slot coord="(1, 2)">
        <param name="Top" value="1" coord="(0, 0)" color="100" />
      </slot>
      <level name="speed" value="0.5" coord="(0, 0)" color="100" />
    </exten>
  </extensions>
  <slots>
    <slot position="(0, 0)">
      <c name="SimpleChip" type="0">
        <p name="color" value="0" coord="(0, 0)" color="3" />
      </c>
    </slot>
    <slot position="(1, 0)">
      <c name="Ice" type="1">
        <p name="layer" value="2" coord="(0, 0)" color="100" />
      </c>
      <c name="SimpleChip" type="0" />
      <c name="SlotGenerator" type="2">
        <p name="probability_Dynamite" value="0.25" coord="(0, 0)" color="100" />
      </c>
    </slot>
    <slot position="(3, 5)">
      <c name="Teleport" type="2">
        <p name="target" value="0" coord="(3, -1)" color="101" />
      </c>
    </slot>
  </slots>
  <bigObjects>
    <bigObject position="(0, 1)">
      <c name="BigStone" type="1" />
    </bigObject>
  </bigObjects>
</Level>)x";

// Gives the message of a refused document, or "no error" when it parses, which some tests expect
// as the result. Only LevelFormatError is caught: an exception of another type escapes and fails
// the test.
std::string ErrorOf(const std::string& text, const std::string& file = "Levels/Test.xml") {
    try {
        LevelDesign::Parse(text, file);
    } catch (const LevelFormatError& e) {
        return e.what();
    }
    return "no error";
}

// Changes the first occurrence only, in a copy of the text. Attributes of the root come first in
// the sample, so a pattern such as color="5" meets the root before the contents.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    // EXPECT and not ASSERT, since ASSERT needs a function returning void. A pattern that is not
    // found marks the test as failed and leaves the text as it was.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(LevelDocument, ReadsEveryPartOfTheRecord) {
    const LevelDesign d = LevelDesign::Parse(kLevel, "Levels/Seven.xml");
    // An empty type or bonus is accepted and yields nothing, whereas leaving the type out is an
    // error, as the bad cases below show.
    EXPECT_FALSE(d.type);
    EXPECT_FALSE(d.bonus);
    EXPECT_EQ(d.number, 7);
    EXPECT_TRUE(d.deep);
    EXPECT_EQ(d.deepHeight, 20);
    EXPECT_EQ(d.colorCount, 5);
    EXPECT_EQ(d.fieldSize, int2(4, 6));
    EXPECT_EQ(d.firstStarScore, 10);
    EXPECT_EQ(d.secondStarScore, 20);
    EXPECT_EQ(d.thirdStarScore, 30);
    EXPECT_EQ(d.movesCount, 25);
    EXPECT_EQ(d.path, "Levels/Seven");
    EXPECT_EQ(d.chipPhysic, "Realistic");
    ASSERT_EQ(d.parameters->size(), 1u);
    EXPECT_EQ(d.parameters->front().Text, "say hello");
    // The sample has no goals, yet the list exists and is empty, so it can be dereferenced without
    // a null check.
    EXPECT_TRUE(d.goals->empty());

    // An extension naming no registered prototype is kept, without a prototype but with its name.
    ASSERT_EQ(d.extensions.size(), 1u);
    EXPECT_FALSE(d.extensions[0].prefab);
    EXPECT_EQ(d.extensions[0].prefabName, "Wall");
    ASSERT_NE(d.extensions[0].GetSlotExtension({1, 2}), nullptr);
    EXPECT_TRUE(d.extensions[0].GetSlotExtension({1, 2})->parameters.at(0).Bool());
    // The same numbers the other way round must find nothing: the lookup is by exact position and
    // answers null when the extension has no such slot.
    EXPECT_EQ(d.extensions[0].GetSlotExtension({2, 1}), nullptr);
    EXPECT_FLOAT_EQ(d.extensions[0].levelParameters.at(0).Float, 0.5f);

    ASSERT_EQ(d.slots.size(), 3u);
    // The slot with the richest content: Ice of type 1 is its block, SimpleChip of type 0 its chip
    // and SlotGenerator of type 2 a modifier.
    const SlotSettings& second = d.slots[1];
    EXPECT_EQ(second.position, int2(1, 0));
    ASSERT_EQ(second.content.size(), 3u);
    EXPECT_EQ(second.block()->name, "Ice");
    EXPECT_EQ(second.chip()->name, "SimpleChip");
    // With both a block and a chip in the slot, the block is the current content.
    EXPECT_EQ(second.current()->name, "Ice");
    EXPECT_TRUE(second.HasContent("SlotGenerator"));
    EXPECT_EQ(second.GetSlotContent("SlotGenerator")->type, SlotContent::Type::Modifier);
    EXPECT_FLOAT_EQ(second.GetSlotContent("SlotGenerator")->parameters.at(0).Float, 0.25f);
    EXPECT_EQ(second.block()->Find("layer")->Int(), 2);
    EXPECT_EQ(d.slots[0].chip()->Find("color")->ItemColor, ItemColor::Yellow);
    // The third slot holds just a Teleport of type 2. A modifier is neither chip nor block, so
    // there is no current content.
    EXPECT_EQ(d.slots[2].current(), nullptr);
    // The coordinate of a content parameter may point outside the field, here to row -1; the
    // bounds are checked for positions of slots, big objects and extension slots.
    EXPECT_EQ(d.slots[2].content[0].Find("target")->Coordinate, int2(3, -1));
    EXPECT_EQ(d.slots[2].content[0].Find("target")->ItemColor, ItemColor::Uncolored);

    ASSERT_EQ(d.bigObjects->size(), 1u);
    EXPECT_EQ(d.bigObjects->front().position, int2(0, 1));
    EXPECT_EQ(d.bigObjects->front().content.name, "BigStone");

    // A tall level has two areas of the same width: the whole field takes its height from
    // deepHeight, 4 by 20, the active one from size, 4 by 6.
    EXPECT_EQ(d.area(), area({0, 0}, {4, 20}));
    EXPECT_EQ(d.activeArea(), area({0, 0}, {4, 6}));
}

TEST(LevelDocument, PhysicAndBigObjectsMayBeLeftOut) {
    std::string text = Replace(kLevel, R"x( physic="Realistic")x", "");
    // Cuts everything from the big objects on, which takes the root's closing tag along, so that
    // tag is put back.
    text = text.substr(0, text.find("  <bigObjects>")) + "</Level>";
    const LevelDesign d = LevelDesign::Parse(text, "Levels/Seven.xml");
    // The absence of either part is no error: the physic reads as an empty string, the big objects
    // as an existing but empty list.
    EXPECT_EQ(d.chipPhysic, "");
    EXPECT_TRUE(d.bigObjects->empty());
    EXPECT_EQ(d.slots.size(), 3u);
}

// The attribute is compared as text and not parsed. So " 1" is false, although LevelXml::ParseInt
// accepts blanks around a number.
TEST(LevelDocument, DeepIsTrueOnlyForOne) {
    for (const auto& [text, expected] : std::vector<std::pair<std::string, bool>>{
             {"1", true}, {"true", false}, {"True", false}, {"0", false}, {" 1", false}, {"", false}}) {
        const LevelDesign d =
            LevelDesign::Parse(Replace(kLevel, R"x(deep="1")x", "deep=\"" + text + "\""), "x");
        EXPECT_EQ(d.deep, expected) << '"' << text << '"';
    }
}

TEST(LevelDocument, AColourIsAskedForOnceAndThenKept) {
    LevelDesign d = LevelDesign::Parse(kLevel, "x");
    // The chip of the second slot is the one written without parameters, so the colour is truly
    // missing at first. The design is not const here because Item may add to it.
    SlotContent& chip = *d.slots[1].chip();
    EXPECT_FALSE(chip.HasParameter("color"));
    // Item creates the missing parameter and returns a reference to it; HasParameter and Find look
    // without adding.
    EXPECT_EQ(chip.Item("color").ItemColor, ItemColor::Unknown);
    EXPECT_TRUE(chip.HasParameter("color"));
    // Writes through the returned reference, so the next call has to find this entry rather than
    // create a new one.
    chip.Item("color").ItemColor = ItemColor::Blue;
    EXPECT_EQ(chip.Item("color").ItemColor, ItemColor::Blue);
    // Three calls of Item have left a single parameter behind.
    EXPECT_EQ(chip.parameters.size(), 1u);
}

TEST(LevelDocument, WritingAndReadingBackGivesTheSameRecord) {
    const LevelDesign first = LevelDesign::Parse(kLevel, "x");
    // The argument is the name of the root element.
    const std::string written = first.ToText("Level");
    const LevelDesign second = LevelDesign::Parse(written, "x");
    EXPECT_EQ(second, first);
    // Writing must settle after one pass. The text is compared with the first written text, not
    // with kLevel, whose layout the writer need not copy.
    EXPECT_EQ(second.ToText("Level"), written);
    // The root's attributes in their order.
    EXPECT_EQ(
        written.substr(0, written.find('\n')),
        R"x(<Level type="" bonus="" number="7" deep="1" deepHeight="20" color="5" size="(4, 6)" star1="10" )x"
        R"x(star2="20" star3="30" moves="25" path="Levels/Seven" physic="Realistic">)x");
    // A parameter without text closes itself, with a blank before the slash.
    EXPECT_NE(written.find(R"x(<p name="probability_Dynamite" value="0.25" coord="(0, 0)" color="100" />)x"),
              std::string::npos);
    // A parameter with text keeps it between its tags, with no line break or indent that would
    // become part of it when read again.
    EXPECT_NE(
        written.find(R"x(<param name="actions" value="0" coord="(0, 0)" color="100">say hello</param>)x"),
        std::string::npos);
    EXPECT_NE(written.find("<bigObjects>"), std::string::npos);
    EXPECT_NE(written.find(R"x(<exten type="Wall">)x"), std::string::npos);
}

TEST(LevelDocument, WritesNumbersTheSameWayEverywhere) {
    // A reader or writer that went through the C++ locale would write "0,5" here.
    struct Comma : std::numpunct<char> {
        // Together these make the global locale write 1234567.5 as 1.234.567,5, so that a
        // conversion which follows the locale cannot pass unnoticed.
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        // The character with the value 3, not the digit: groups of three digits.
        std::string do_grouping() const override { return "\3"; }
    };
    // The new locale owns the facet and deletes it, so there is no delete here. The global locale
    // belongs to the whole process and is restored at the end of the test.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    // The pairs straddle the points where the form changes: 1234567 is still written out and ten
    // million takes an exponent; 0.0001 is written out and 0.00001 takes one. An exponent has a
    // sign and at least two digits.
    const std::vector<std::pair<float, std::string>> cases{
        {3.0f, "3"},       {0.5f, "0.5"},       {0.25f, "0.25"},
        {-1.5f, "-1.5"},   {0.1f, "0.1"},       {1234567.0f, "1234567"},
        {1.0e7f, "1E+07"}, {0.0001f, "0.0001"}, {0.00001f, "1E-05"},
        {0.0f, "0"},
    };
    for (const auto& [value, text] : cases) {
        // Each pair is checked both ways, so the text must also read back as exactly the same
        // float.
        EXPECT_EQ(LevelXml::FormatFloat(value), text);
        EXPECT_EQ(LevelXml::ParseFloat(text), value) << text;
    }
    // Seven digits are all the form keeps.
    EXPECT_EQ(LevelXml::FormatFloat(12345678.0f), "1.234568E+07");
    // The eighth digit is lost on the way: 12345678 comes back as 12345680.
    EXPECT_EQ(LevelXml::ParseFloat("1.234568E+07"), 12345680.0f);
    // Text that is not a number in this form gives nullopt, not the part before the comma.
    EXPECT_EQ(LevelXml::ParseFloat("0,5"), std::nullopt);
    EXPECT_EQ(LevelXml::ParseFloat(" 2 "), 2.0f);
    // Under the locale set above this would be a thousand with a separator; here it must be no
    // integer.
    EXPECT_EQ(LevelXml::ParseInt("1.000"), std::nullopt);
    EXPECT_EQ(LevelXml::ParseInt(" -12 "), -12);
    EXPECT_EQ(LevelXml::ParseInt("+7"), 7);
    // Too large for an int: refused, neither wrapped nor cut to the largest value.
    EXPECT_EQ(LevelXml::ParseInt("99999999999"), std::nullopt);
    // Reached even when a check fails, because the checks above are EXPECT. An ASSERT among them
    // would return early and leave the comma locale to the tests that follow.
    std::locale::global(previous);
}

// A parameter stores one float, and Int and Bool are two views of it. Halves go to the even
// neighbour, so 1.5 and 2.5 both give 2, and a value past the range of int gives the largest int.
TEST(LevelDocument, IntRoundsHalvesToEvenAndBoolIsExactlyOne) {
    LevelParameter p("n");
    for (const auto& [value, rounded] : std::vector<std::pair<float, int>>{{0.5f, 0},
                                                                           {1.5f, 2},
                                                                           {2.5f, 2},
                                                                           {-0.5f, 0},
                                                                           {-1.5f, -2},
                                                                           {2.4f, 2},
                                                                           {2.6f, 3},
                                                                           {1e20f, 2147483647}}) {
        p.Float = value;
        EXPECT_EQ(p.Int(), rounded) << value;
    }
    // With an argument, Int and Bool are setters which write the shared float.
    p.Int(4);
    EXPECT_EQ(p.Float, 4.0f);
    // Bool does not round: this value reads as false, while rounding to the nearest integer would
    // make it 1.
    p.Float = 0.9999f;
    EXPECT_FALSE(p.Bool());
    p.Bool(true);
    EXPECT_EQ(p.Float, 1.0f);
    EXPECT_TRUE(p.Bool());
}

TEST(LevelDocument, CloneCopiesSlotsAndExtensionsAndSharesTheRest) {
    const LevelDesign original = LevelDesign::Parse(kLevel, "x");
    LevelDesign clone = original.Clone();
    // Compared before the changes below, which would make the two differ.
    EXPECT_EQ(clone, original);
    // Three changes at different depths: a parameter inside a chip, the list of contents of a
    // slot, and a parameter inside an extension. None of them may reach the original.
    clone.slots[0].chip()->Item("color").ItemColor = ItemColor::Red;
    clone.slots[1].content.pop_back();
    clone.extensions[0].GetSlotExtension({1, 2})->parameters[0].Bool(false);
    EXPECT_EQ(original.slots[0].chip()->Find("color")->ItemColor, ItemColor::Yellow);
    EXPECT_EQ(original.slots[1].content.size(), 3u);
    EXPECT_TRUE(original.extensions[0].GetSlotExtension({1, 2})->parameters[0].Bool());
    // These three are shared with the original, so changing one of the lists through a clone
    // changes it for both.
    EXPECT_EQ(clone.parameters, original.parameters);
    EXPECT_EQ(clone.goals, original.goals);
    EXPECT_EQ(clone.bigObjects, original.bigObjects);
}

TEST(LevelDocument, AnExtensionWithoutTypeGivesNoInfo) {
    // Leaving out the type drops the whole extension without an error, although other missing
    // attributes refuse the document.
    const LevelDesign d = LevelDesign::Parse(Replace(kLevel, R"x(<exten type="Wall">)x", "<exten>"), "x");
    EXPECT_TRUE(d.extensions.empty());
}

// One document that must be refused, with a short name for the case that is printed when the check
// fails.
struct BadCase {
    const char* what;
    std::string text;
    // The beginning of the expected message; what follows it is left open.
    std::string message;
};

TEST(LevelDocument, EveryKindOfBadInputNamesFileElementAndProblem) {
    const std::string k = kLevel;
    // The path in a message counts from 1 and gives an index only where siblings share the name:
    // slot[2]/c[3]/p is the third content of the second slot, whose one parameter has no index. An
    // empty text and a lone declaration count as no XML document.
    const std::vector<BadCase> cases{
        {"not XML", "<Level type=\"\"", "Levels/Test.xml: not an XML document: "},
        {"no text at all", "", "Levels/Test.xml: not an XML document: "},
        {"only a declaration", "<?xml version=\"1.0\"?>", "Levels/Test.xml: not an XML document: "},
        {"missing root attribute", Replace(k, R"x( moves="25")x", ""),
         "Levels/Test.xml: <Level>: missing attribute \"moves\""},
        {"missing type", Replace(k, R"x(type="" bonus)x", "bonus"),
         "Levels/Test.xml: <Level>: missing attribute \"type\""},
        {"missing slots", Replace(Replace(k, "<slots>", "<slotz>"), "</slots>", "</slotz>"),
         "Levels/Test.xml: <Level>: missing child element <slots>"},
        {"missing parameters",
         Replace(k,
                 "<parameters>\n    <param name=\"actions\" value=\"0\" coord=\"(0, 0)\" "
                 "color=\"100\">say hello</param>\n  </parameters>",
                 ""),
         "Levels/Test.xml: <Level>: missing child element <parameters>"},
        {"non-integer number", Replace(k, R"x(number="7")x", R"x(number="7.5")x"),
         "Levels/Test.xml: <Level>: attribute \"number\" is not an integer: \"7.5\""},
        {"non-integer colour count", Replace(k, R"x(color="5")x", R"x(color="five")x"),
         "Levels/Test.xml: <Level>: attribute \"color\" is not an integer: \"five\""},
        {"malformed size", Replace(k, R"x(size="(4, 6)")x", R"x(size="4x6")x"),
         "Levels/Test.xml: <Level>: attribute \"size\": Can't to parse \"4x6\" to int2 format. It must have "
         "next "
         "format: (int,int)"},
        {"malformed slot position", Replace(k, R"x(position="(1, 0)")x", R"x(position="(1; 0)")x"),
         "Levels/Test.xml: <Level/slots/slot[2]>: attribute \"position\": Can't to parse \"(1; 0)\" to int2"},
        {"parameter without coord", Replace(k, R"x(value="0.25" coord="(0, 0)" )x", R"x(value="0.25" )x"),
         "Levels/Test.xml: <Level/slots/slot[2]/c[3]/p>: missing attribute \"coord\""},
        {"parameter value not a number", Replace(k, R"x(value="0.25")x", R"x(value="a quarter")x"),
         "Levels/Test.xml: <Level/slots/slot[2]/c[3]/p>: attribute \"value\" is not a number: \"a quarter\""},
        {"parameter colour not an integer", Replace(k, R"x(color="3")x", R"x(color="Yellow")x"),
         "Levels/Test.xml: <Level/slots/slot[1]/c/p>: attribute \"color\" is not an integer: \"Yellow\""},
        {"content type not an integer",
         Replace(k, R"x(name="Ice" type="1")x", R"x(name="Ice" type="block")x"),
         "Levels/Test.xml: <Level/slots/slot[2]/c[1]>: attribute \"type\" is not an integer: \"block\""},
        {"content without name", Replace(k, R"x(<c name="SimpleChip" type="0" />)x", R"x(<c type="0" />)x"),
         "Levels/Test.xml: <Level/slots/slot[2]/c[2]>: missing attribute \"name\""},
        {"extension slot without coord", Replace(k, R"x(<slot coord="(1, 2)">)x", "<slot>"),
         "Levels/Test.xml: <Level/extensions/exten/slot>: missing attribute \"coord\""},
        {"big object without content", Replace(k, R"x(<c name="BigStone" type="1" />)x", ""),
         "Levels/Test.xml: <Level/bigObjects/bigObject>: missing child element <c>"},
        {"huge number", Replace(k, R"x(moves="25")x", R"x(moves="123456789012")x"),
         "Levels/Test.xml: <Level>: attribute \"moves\" is not an integer: \"123456789012\""},
    };
    for (const BadCase& c : cases) {
        const std::string message = ErrorOf(c.text);
        // Searching backwards from position 0 can match nowhere but at the start, so this reads as
        // "begins with". It lets the XML library's own words follow "not an XML document: ".
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.what << ": " << message;
    }
}

// Documents that are well formed but describe no playable level: each is refused when it is read,
// naming the file, the element and what is wrong.
TEST(LevelDocument, NumbersNoLevelCanHaveAreRefused) {
    const std::string k = kLevel;
    // Takes the whole attribute, not just the value.
    const auto size = [&](const char* text) { return Replace(k, R"x(size="(4, 6)")x", text); };
    // The bounds are inclusive, and many cases sit right beside them: 13 for a width of 1..12, 51
    // for a height of 6..50, 7 for 1..6 colours. Positions count from 0, so in the field of 4 x 20
    // slots the column 4 and the row 20 are already outside. The integers at the end of their
    // range must be refused like the rest, not overflow in the comparison.
    const std::vector<BadCase> cases{
        {"no width", size(R"x(size="(0, 6)")x"),
         "Levels/Test.xml: <Level>: attribute \"size\": 0 is outside 1..12 slots wide"},
        {"negative height", size(R"x(size="(4, -6)")x"),
         "Levels/Test.xml: <Level>: attribute \"size\": -6 is outside 1..12 slots high"},
        {"wider than a screen shows", size(R"x(size="(13, 6)")x"),
         "Levels/Test.xml: <Level>: attribute \"size\": 13 is outside 1..12 slots wide"},
        {"huge", size(R"x(size="(4, 2147483647)")x"),
         "Levels/Test.xml: <Level>: attribute \"size\": 2147483647 is outside 1..12 slots high"},
        {"tall level of negative height", Replace(k, R"x(deepHeight="20")x", R"x(deepHeight="-1")x"),
         "Levels/Test.xml: <Level>: attribute \"deepHeight\": -1 is outside 6..50 rows of a tall level"},
        {"tall level lower than its window", Replace(k, R"x(deepHeight="20")x", R"x(deepHeight="5")x"),
         "Levels/Test.xml: <Level>: attribute \"deepHeight\": 5 is outside 6..50 rows of a tall level"},
        {"tall level past the editor's height", Replace(k, R"x(deepHeight="20")x", R"x(deepHeight="51")x"),
         "Levels/Test.xml: <Level>: attribute \"deepHeight\": 51 is outside 6..50 rows of a tall level"},
        {"negative moves", Replace(k, R"x(moves="25")x", R"x(moves="-5")x"),
         "Levels/Test.xml: <Level>: attribute \"moves\": -5 is outside 0..9999 moves"},
        {"moves at the end of the integers", Replace(k, R"x(moves="25")x", R"x(moves="2147483647")x"),
         "Levels/Test.xml: <Level>: attribute \"moves\": 2147483647 is outside 0..9999 moves"},
        {"no colour", Replace(k, R"x(color="5")x", R"x(color="0")x"),
         "Levels/Test.xml: <Level>: attribute \"color\": 0 is outside 1..6 colours"},
        {"seven colours", Replace(k, R"x(color="5")x", R"x(color="7")x"),
         "Levels/Test.xml: <Level>: attribute \"color\": 7 is outside 1..6 colours"},
        {"no slot",
         Replace(k, k.substr(k.find("<slots>"), k.find("</slots>") + 8 - k.find("<slots>")), "<slots/>"),
         "Levels/Test.xml: <Level/slots>: the level has no slot"},
        {"slot far away", Replace(k, R"x(position="(3, 5)")x", R"x(position="(9999, 9999)")x"),
         "Levels/Test.xml: <Level/slots/slot[3]>: attribute \"position\": (9999, 9999) lies outside the "
         "field of 4 x 20 "
         "slots"},
        {"slot at the end of the integers",
         Replace(k, R"x(position="(3, 5)")x", R"x(position="(2147483647, 0)")x"),
         "Levels/Test.xml: <Level/slots/slot[3]>: attribute \"position\": (2147483647, 0) lies outside the "
         "field"},
        {"slot left of the field", Replace(k, R"x(position="(3, 5)")x", R"x(position="(-1, 5)")x"),
         "Levels/Test.xml: <Level/slots/slot[3]>: attribute \"position\": (-1, 5) lies outside the field"},
        {"slot above a tall level", Replace(k, R"x(position="(3, 5)")x", R"x(position="(3, 20)")x"),
         "Levels/Test.xml: <Level/slots/slot[3]>: attribute \"position\": (3, 20) lies outside the field"},
        {"big object outside",
         Replace(k, R"x(<bigObject position="(0, 1)">)x", R"x(<bigObject position="(4, 1)">)x"),
         "Levels/Test.xml: <Level/bigObjects/bigObject>: attribute \"position\": (4, 1) lies outside the "
         "field"},
        {"extension slot outside", Replace(k, R"x(<slot coord="(1, 2)">)x", R"x(<slot coord="(1, -99)">)x"),
         "Levels/Test.xml: <Level/extensions/exten/slot>: attribute \"coord\": (1, -99) lies outside the "
         "field"},
    };
    for (const BadCase& c : cases) {
        const std::string message = ErrorOf(c.text);
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.what << ": " << message;
    }
    // The height of a tall level is not read for a level that is not tall; no move at all is a level
    // that is lost at once, which the game shows.
    const std::string flat =
        Replace(Replace(k, R"x(deep="1")x", R"x(deep="0")x"), R"x(deepHeight="20")x", R"x(deepHeight="-1")x");
    // With deep="0" the field is just 4 x 6, and the sample still fits: its farthest slot, (3, 5),
    // is the corner.
    EXPECT_EQ(ErrorOf(flat), "no error");
    EXPECT_EQ(ErrorOf(Replace(k, R"x(moves="25")x", R"x(moves="0")x")), "no error");
}

// An integer without a colour is no error, unlike a colour that is not an integer. Negative and
// very large values are treated alike, so none of them gets into the record as a colour of its
// own.
TEST(LevelDocument, ANumberThatIsNoColourReadsAsRed) {
    // The changed attribute is that of the chip in the first slot, the one place in the sample
    // with color="3".
    for (const char* value : {"7", "99", "-7", "2147483647"}) {
        const LevelDesign d = LevelDesign::Parse(
            Replace(kLevel, R"x(color="3")x", fmt::format("color=\"{}\"", value)), "t.xml");
        EXPECT_EQ(d.slots[0].content[0].Find("color")->ItemColor, ItemColor::Red) << value;
    }
}

TEST(LevelDocument, AHugeCoordinateIsRefusedNotSearched) {
    // Well formed except for its length: two hundred thousand digits where one is usual. The
    // answer has to be the ordinary parse error, not a crash.
    const std::string huge = "(" + std::string(200000, '7') + ", 1)";
    const std::string message = ErrorOf(Replace(kLevel, R"x(size="(4, 6)")x", "size=\"" + huge + "\""));
    // Compares the first digits only, because a long value is cut short in the message.
    EXPECT_EQ(message.rfind("Levels/Test.xml: <Level>: attribute \"size\": Can't to parse \"(777", 0), 0u)
        << message;
}

TEST(LevelDocument, ALongBadValueIsQuotedShort) {
    const std::string message =
        ErrorOf(Replace(kLevel, R"x(number="7")x", "number=\"" + std::string(5000, 'x') + "\""));
    // The bad value alone has 5000 characters, so the limit can be kept only by shortening the
    // quotation.
    EXPECT_LT(message.size(), 200u) << message;
    // The cut is marked with three dots inside the closing quote, so a reader can tell it from a
    // value that really ends there.
    EXPECT_NE(message.find("xxx...\""), std::string::npos) << message;
}

} // namespace
