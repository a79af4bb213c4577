#pragma once

#include "engine/Routine.h"

#include <functional>
#include <pugixml.hpp>

namespace Tessal::GameCore {

// Adds a reaction for the rest of the session; saved with the session.
class IReactionProvider {
public:
    virtual ~IReactionProvider() = default;
    // Each call of the returned function makes a new run of the reaction.
    virtual std::function<engine::Routine()> GetReactorLogic() = 0;
    virtual void Serialize(pugi::xml_node element) const = 0;
    virtual void Deserizalie(pugi::xml_node element) = 0;
};

} // namespace Tessal::GameCore
