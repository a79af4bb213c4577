/*
 * Records teardown order in a shared list to show that a service is made once on first use, that
 * objects end before services, and that services end newest first.
 */
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> gone; // what has been torn down, in order

struct Early {
    explicit Early(Engine&) {}
    ~Early() { gone.push_back("early"); }
};
struct Late {
    // Asking for Early here completes it before Late does, so reversed teardown keeps this
    // reference valid in Late's destructor.
    explicit Late(Engine& engine) : early(engine.Service<Early>()) {}
    ~Late() { gone.push_back("late"); }
    Early& early;
};
struct Watcher : Behaviour {
    void OnDestroy() override {
        gone.push_back(engine().FindService<Early>() ? "object, services alive" : "object");
    }
};

TEST(ServiceTest, OneOfEachMadeOnFirstUseAndEndedAfterTheObjectsNewestFirst) {
    gone.clear();
    {
        // The inner block ends the engine before the list is read.
        Engine engine{EngineConfig{1, TESSAL_RESOURCE_DIR, {}}};
        EXPECT_EQ(engine.FindService<Late>(), nullptr);
        Late& late = engine.Service<Late>();
        EXPECT_EQ(&engine.Service<Late>(), &late);
        EXPECT_EQ(engine.FindService<Early>(), &late.early); // made by Late, before it
        engine.world().CreateObject("watcher").AddComponent<Watcher>();
    }
    EXPECT_EQ(gone, (std::vector<std::string>{"object, services alive", "late", "early"}));
}

} // namespace
