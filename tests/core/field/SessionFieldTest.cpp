#include "core/field/FieldTestKinds.h"
#include "support/TestWorldTest.h"

namespace {

using namespace Tessal::GameCore;
using testing_support::TestWorld;
using testing_support::TestWorldTest;

class SessionFieldTest : public TestWorldTest {
protected:
    void SetUp() override { field_test::RegisterFieldTestKinds(); }
};

// The same board under the real session loop: it builds the field itself, lets it fill, and comes
// back to wait for the player.
TEST_F(SessionFieldTest, TheSessionLoopBuildsFillsAndWaits) {
    TestWorld::Options o;
    o.loop = TestWorld::Loop::Session;
    o.rule = "MovesRule";
    o.prototypes = field_test::kFieldTestPrototypes;
    TestWorld& w = Make({"***", "R_G", "B._"}, o);
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(w.rule().GetMode(), PlayingMode::Wait);
    EXPECT_TRUE(w.session().isPlaying);
    const std::vector<std::string> board = w.Board();
    EXPECT_EQ(board[2][0], 'B');
    EXPECT_EQ(board[2][1], '.');
    EXPECT_EQ(board[1][0], 'R');
    for (const std::string& row : board)
        EXPECT_EQ(row.find_first_of("_*"), std::string::npos) << w.BoardText();
}

} // namespace
