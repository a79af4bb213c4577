/*
 * Creates Project components in a fixture world and checks two static members: a seed drawn on
 * creation, and an update callback that runs once a frame until the project is destroyed.
 */
#include "core/base/Project.h"
#include "support/EngineFixture.h"

using Tessal::GameCore::Project;

class ProjectHooks : public testing_support::EngineTest {};

TEST_F(ProjectHooks, SeedIsDrawnInItsRangeAndUpdateRunsEveryFrameUntilTheProjectDies) {
    for (int i = 0; i < 50; ++i) {
        auto& p = engine.world().CreateObject("Project").AddComponent<Project>();
        EXPECT_GE(Project::randomSeed, 9);
        EXPECT_LE(Project::randomSeed, 998);
        engine.world().Destroy(p.gameObject());
        Frames(1);
    }
    auto& p = engine.world().CreateObject("Project").AddComponent<Project>();
    int calls = 0;
    Project::update.AddListener([&] { ++calls; });
    Frames(3);
    EXPECT_EQ(calls, 3);
    engine.world().Destroy(p.gameObject());
    // One frame passes after Destroy before the listener count is read.
    Frames(1);
    EXPECT_EQ(Project::update.Count(), 1u); // back to the single empty callback
    Frames(2);
    EXPECT_EQ(calls, 3);
}
