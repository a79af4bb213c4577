#pragma once

#include "engine/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Tessal::GameCore {

class Slot;

// A chip-motion model: where the chip of a slot falls. One instance per model, known by its model
// name (the kind name without "ChipPhysic", words split at capitals: "Straight", "Realistic").
class IChipPhysic {
public:
    virtual ~IChipPhysic() = default;
    // The slot the chip of `currentSlot` should fall into, or none.
    virtual engine::Ref<Slot> GetFallingSlot(Slot& currentSlot) = 0;
    virtual void Initialize() {}

    // The slot exists and holds neither chip nor block.
    static bool IsAvailableForFalling(const Slot* slot);

    // Registers the single instance of a model kind under the name made from `kindName` (a name already
    // taken keeps its model); the first
    // model registered as default (or, without one, the first model) is `defaultPhysic`.
    static void Register(std::string_view kindName, std::unique_ptr<IChipPhysic> model, bool isDefault);
    // The model of that name; null when none is registered under it.
    static IChipPhysic* Find(std::string_view name);
    static IChipPhysic* defaultPhysic();
    // The name a model is known by; empty for a model that is not registered.
    static std::string GetName(const IChipPhysic& model);
    // "RealisticChipPhysic" -> "Realistic"; "SuperFastChipPhysic" -> "Super Fast".
    static std::string ModelName(std::string_view kindName);

private:
    struct Registry {
        std::map<std::string, std::unique_ptr<IChipPhysic>, std::less<>> physics;
        IChipPhysic* defaultModel = nullptr;
        IChipPhysic* firstModel = nullptr;
    };
    static Registry& registry();
};

} // namespace Tessal::GameCore
