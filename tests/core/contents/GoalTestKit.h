#pragma once

// Level goals over a literal board with the obstacles: a goal enters the level record as it does
// from a saved session (a goal info of a prototype of Goals.xml and its parameters), counts what the
// test destroys, and the session can be saved and restored onto a new field.

#include "core/content/Content.h"
#include "core/level/LevelAssistant.h"
#include "core/level/LevelGoalInfo.h"
#include "core/level/TargetCounter.h"
#include "core/session/SessionInfo.h"

#include "ObstacleTestKit.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace goals_test {

using namespace Tessal::GameCore;
using testing_support::TestWorld;

// A goal prototype and its parameters, as a saved session gives them.
struct GoalSetup {
    std::string prototype;
    std::vector<std::pair<std::string, int>> parameters;
};

inline LevelGoalInfo InfoOf(const GoalSetup& setup) {
    LevelGoalInfo info(Content::GetPrefab<ILevelGoal>(setup.prototype));
    for (const auto& [name, value] : setup.parameters)
        info.Item(name).Int(value);
    return info;
}

class GoalTest : public obstacles_test::ObstacleTest {
protected:
    TestWorld& Play(std::vector<std::string> rows, std::vector<GoalSetup> goals,
                    obstacles_test::Layers under = {}, TestWorld::Options o = {}) {
        std::function<void(LevelDesign&)> more = o.design;
        o.design = [goals, more](LevelDesign& d) {
            if (more) more(d);
            d.goals = std::make_shared<std::vector<LevelGoalInfo>>();
            for (const GoalSetup& g : goals)
                d.goals->push_back(InfoOf(g));
        };
        TestWorld::Options withDocuments = obstacles_test::ObstacleOptions(std::move(under), std::move(o));
        withDocuments.documents.push_back("Goals.xml");
        TestWorld& w = Make(std::move(rows), std::move(withDocuments));
        shownPoints = 0;
        return w;
    }

    template <class T = ILevelGoal> T* Goal(size_t index = 0) {
        const std::vector<engine::Ref<ILevelGoal>>& goals = SessionInfo::current->GetGoals();
        return index < goals.size() ? dynamic_cast<T*>(goals[index].get()) : nullptr;
    }

    // The counters the target panel would show for the goal, subscribed and refreshed.
    std::vector<engine::Ref<TargetCounter>> Counters(ILevelGoal& goal) {
        std::vector<engine::Ref<TargetCounter>> counters = goal.GetCurrentCounters(*SessionInfo::current);
        for (const engine::Ref<TargetCounter>& c : counters)
            goal.SubsribeToUpdate(c);
        goal.ForceUpdateCounters();
        return counters;
    }
    static std::string Shown(const engine::Ref<TargetCounter>& counter) {
        return counter && counter->counter ? counter->counter->text() : "<no counter>";
    }

    // The saved document read back on a catalogue that holds the running level, after the running
    // field is removed (that kills every live content, the goals included); the restored session
    // then plays on a field of its own. None when it cannot be read or built.
    std::shared_ptr<SessionInfo> RestoreOnNewField(const std::string& saved) {
        const LevelDesign level = *SessionInfo::current->design;
        if (!catalogue_) {
            engine::GameObject& holder = world->engine().world().CreateObject("Levels");
            holder.SetActive(false);
            catalogue_ = holder.AddComponent<LevelAssistant>().Self<LevelAssistant>();
        }
        catalogue_->designs.clear();
        for (int n = 1; n <= level.number; ++n) {
            catalogue_->designs.push_back(std::make_shared<LevelDesign>(level));
            catalogue_->designs.back()->number = n;
            // A catalogue level has no goals: they come from the save alone.
            catalogue_->designs.back()->goals = std::make_shared<std::vector<LevelGoalInfo>>();
        }
        world->field().RemoveField();
        world->Frames(1);
        std::shared_ptr<SessionInfo> restored = SessionInfo::FromXml(saved);
        if (!restored) return nullptr;
        SessionInfo::current = restored;
        engine::RoutineHandle building =
            world->field().StartRoutine(world->field().CreateField(), "CreateField");
        if (!world->StepUntil([&] { return !building.IsRunning(); }, 600, "building the restored field"))
            return nullptr;
        restored->isPlaying = true;
        return restored;
    }

private:
    engine::Ref<LevelAssistant> catalogue_;
};

} // namespace goals_test
