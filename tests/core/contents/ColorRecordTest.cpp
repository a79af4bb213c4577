// How a coloured content keeps its colour in a saved level record.
#include "core/contents/ColorRecord.h"
#include "core/level/SlotContent.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using namespace Tessal::GameCore;

// Reads the `c` element of `xml` as a content's saved form.
ItemColor Loaded(const char* xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml)) << xml;
    SlotContent info("SimpleChip", SlotContent::Type::Chip);
    ColorRecord::Load(doc.child("c"), info);
    return ColorRecord::Of(info);
}

TEST(ColorRecord, StoredValuesReadBackAsTheirColourOrAsOneToDrawAgain) {
    const struct {
        const char* xml;
        ItemColor read;
    } cases[] = {
        {R"(<c color="3"/>)", ItemColor::Yellow},
        {R"(<c color="0"/>)", ItemColor::Red},
        // The markers are colours of their own: a content with no colour stays so.
        {R"(<c color="101"/>)", ItemColor::Uncolored},
        {R"(<c color="102"/>)", ItemColor::Universal},
        // No colour stored, or a number that is none: the colour is drawn again.
        {R"(<c/>)", ItemColor::Unknown},
        {R"(<c color="7"/>)", ItemColor::Unknown},
        {R"(<c color="-1"/>)", ItemColor::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Loaded(c.xml), c.read) << c.xml;
}

TEST(ColorRecord, EverySavedColourReadsBack) {
    for (ItemColor color : ItemColorUtils::allColors) {
        pugi::xml_document doc;
        pugi::xml_node element = doc.append_child("c");
        ColorRecord::Save(element, color);
        SlotContent info;
        ColorRecord::Load(element, info);
        EXPECT_EQ(ColorRecord::Of(info), color) << ItemColorUtils::ToString(color);
    }
}

TEST(ColorRecord, ARecordWithoutAColourNamesNone) {
    SlotContent info("SimpleChip", SlotContent::Type::Chip);
    EXPECT_EQ(ColorRecord::Of(info), ItemColor::Unknown);
    EXPECT_FALSE(info.HasParameter("color")) << "reading adds no parameter";
    info.Item("color").ItemColor = ItemColor::Green;
    EXPECT_EQ(ColorRecord::Of(info), ItemColor::Green);
}

} // namespace
