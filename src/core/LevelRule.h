#pragma once

#include "core/ILiveContent.h"
#include "core/ItemColor.h"
#include "core/Side.h"

#include <map>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Tessal::GameCore {

// The live rule of a level: emitted from the level's rule prototype when a session is baked, it then
// drives the session. Here the part the bake and the saved session rely on; the session loop adds
// its modes.
class LevelRule : public ILiveContent {
public:
    // What the bake asks of the rule's colour choice.
    enum class GenerationType : int32_t { AllUnkonwn = 0, EvenSlots = 1, OddSlots = 2, EvenFinal = 3 };

    // Match counter: a content born at or after it cannot be hit.
    int matchDate = 0;
    int startMatchingDate = 0;
    // Music track of the level; an editor value of the rule prototype.
    std::string soundTrack = "None";

    // Candidate colours for a slot of random colour, given the matchable colours around it; nothing
    // when the rule has no answer for that type.
    virtual std::optional<std::vector<ItemColor>> ColorGeneration(const std::vector<ItemColor>& colors,
                                                                  const std::map<Side, ItemColor>& nears,
                                                                  GenerationType type) = 0;

    // The rule's own attributes in a saved session; the base has none.
    virtual void Serialize(pugi::xml_node /*element*/) const {}
    virtual void Deserialize(pugi::xml_node /*element*/) {}

    // Reads `soundTrack` from the prototype's values.
    void Configure(const PrototypeData& data) override;
};

} // namespace Tessal::GameCore
