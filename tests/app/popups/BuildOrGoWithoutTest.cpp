// A screen part built from a layout document goes on without the part when the document is missing
// or broken: the fault is logged once, naming the part, and nothing half-built is left behind.

#include "app/popups/LayoutBinding.h"
#include "engine/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Elements.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace Quorvin;

namespace {

struct PartCase {
    std::string name;
    const char* path;
    const char* needs; // an element the part requires; empty when it needs none
    bool built;
    const char* logged;
};
void PrintTo(const PartCase& c, std::ostream* os) {
    *os << c.name;
}

// Stands for a screen part's component.
class PartOwner : public engine::Behaviour {};

class BuildOrGoWithoutTest : public testing_support::EngineTest,
                             public testing::WithParamInterface<PartCase> {
protected:
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(engine.world(), "Canvas");
    testing_support::LogCapture log;
};

TEST_P(BuildOrGoWithoutTest, BuildsThePartOrLogsWhyAndLeavesNothing) {
    const PartCase& c = GetParam();
    bool filled = false;
    PartOwner* owner = BuildOrGoWithout(engine.world(), canvas.transform(), c.path, "Part", "test part",
                                        "the screen goes on without it", [&](LayoutBinding& layout) {
                                            filled = true;
                                            if (*c.needs) layout.require(c.needs);
                                            return &layout.root().AddComponent<PartOwner>();
                                        });
    EXPECT_EQ(owner != nullptr, c.built);
    engine.StepFixed();
    EXPECT_EQ(engine.world().Find("Part") != nullptr, c.built) << "a refused part leaves nothing behind";
    if (c.built) {
        EXPECT_TRUE(filled);
        EXPECT_FALSE(log.Contains("test part"));
    } else {
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        EXPECT_TRUE(log.Contains("; the screen goes on without it"));
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, BuildOrGoWithoutTest,
                         testing::Values(PartCase{"Shipped", "UI/GiftBox.xml", "", true, ""},
                                         PartCase{"MissingDocument", "UI/NoSuchPart.xml", "", false,
                                                  "test part: "},
                                         PartCase{"ElementTheDocumentLacks", "UI/GiftBox.xml",
                                                  "NoSuchElement", false, "NoSuchElement"}),
                         testing_support::ByName());

} // namespace
