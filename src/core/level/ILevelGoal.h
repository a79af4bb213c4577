#pragma once

#include "core/content/ILiveContent.h"

#include <pugixml.hpp>

namespace Tessal::GameCore {

class LevelGoalInfo;
class SessionInfo;

// A level goal: a live content that watches play and tells whether the level's target is reached or
// lost. Emitted at the bake from the goal infos of the level record. The goal kinds add their
// counters and assessments.
class ILevelGoal : public ILiveContent {
public:
    virtual bool IsComplete() = 0;
    virtual bool IsFailed() = 0;
    // Takes the goal's parameters; the base takes none.
    virtual void SetInfo(const LevelGoalInfo& /*info*/, SessionInfo& /*session*/) {}
    // The goal's progress in a saved session, and back into a goal info.
    virtual void Serialize(pugi::xml_node element) const = 0;
    virtual void Deserialize(pugi::xml_node element, LevelGoalInfo& info) = 0;
};

} // namespace Tessal::GameCore
