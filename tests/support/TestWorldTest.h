#pragma once

#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// A test over a TestWorld: anything the world cannot do (a board that never settles, a field that
// is not built) fails the test that asked for it.
class TestWorldTest : public ::testing::Test {
protected:
    std::unique_ptr<TestWorld> world;

    TestWorld& Make(std::vector<std::string> rows, TestWorld::Options options = {}) {
        options.onFailure = [](const std::string& message) { ADD_FAILURE() << message; };
        world.reset();
        world = std::make_unique<TestWorld>(std::move(rows), std::move(options));
        return *world;
    }
    void TearDown() override { world.reset(); }
};

} // namespace testing_support
