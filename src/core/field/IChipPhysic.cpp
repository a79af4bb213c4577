/*
 * Keeps the process-wide registry of motion models and finds them by name. Register fills it and
 * takes ownership; the lookups hand out borrowed pointers. Entries are not removed, so those
 * pointers stay valid for as long as the registry exists.
 */
#include "core/field/IChipPhysic.h"

#include "core/content/Slot.h"

#include <cctype>

namespace Tessal::GameCore {

bool IChipPhysic::IsAvailableForFalling(const Slot* slot) {
    return slot && !slot->chip() && !slot->block;
}

IChipPhysic::Registry& IChipPhysic::registry() {
    // The models are process-wide and outlive every level, like the kinds they stand for.
    static Registry instance;
    return instance;
}

std::string IChipPhysic::ModelName(std::string_view kindName) {
    constexpr std::string_view suffix = "ChipPhysic";
    // The name must be longer than the suffix, so a kind called just "ChipPhysic" becomes "Chip
    // Physic" rather than an empty name.
    if (kindName.size() > suffix.size() && kindName.substr(kindName.size() - suffix.size()) == suffix)
        kindName.remove_suffix(suffix.size());
    std::string name;
    for (size_t i = 0; i < kindName.size(); ++i) {
        const auto ch = static_cast<unsigned char>(kindName[i]);
        if (i > 0 && std::isupper(ch)) name += ' ';
        name += kindName[i];
    }
    return name;
}

void IChipPhysic::Register(std::string_view kindName, std::unique_ptr<IChipPhysic> model, bool isDefault) {
    Registry& r = registry();
    // Taken before the move empties `model`. The model itself stays at the same address, so
    // firstModel and defaultModel can keep this pointer.
    IChipPhysic* raw = model.get();
    // One instance per model: a second registration of a name keeps the first.
    if (!raw || !r.physics.try_emplace(ModelName(kindName), std::move(model)).second) return;
    if (!r.firstModel) r.firstModel = raw;
    if (isDefault && !r.defaultModel) r.defaultModel = raw;
}

IChipPhysic* IChipPhysic::Find(std::string_view name) {
    Registry& r = registry();
    auto it = r.physics.find(name);
    return it == r.physics.end() ? nullptr : it->second.get();
}

IChipPhysic* IChipPhysic::defaultPhysic() {
    Registry& r = registry();
    return r.defaultModel ? r.defaultModel : r.firstModel;
}

std::string IChipPhysic::GetName(const IChipPhysic& model) {
    for (const auto& [name, instance] : registry().physics)
        if (instance.get() == &model) return name;
    return {};
}

} // namespace Tessal::GameCore
