#pragma once

#include "core/base/ItemColor.h"
#include "core/content/IDefaultSlotContent.h"
#include "core/content/INeedToBeSetup.h"
#include "core/content/ISlotModifier.h"
#include "core/field/GeneratedChipController.h"

#include "engine/Ref.h"

#include <memory>
#include <utility>
#include <vector>

namespace Tessal::GameCore {

class IChip;
class Content;

// A modifier that fills its slot with a new chip whenever the slot is empty and gravity runs: the
// main chip, or a special kind its per-position chance or condition allows.
class SlotGenerator : public ISlotModifier, public IDefaultSlotContent, public INeedToBeSetup {
public:
    template <class C> using PrefabMap = std::vector<std::pair<engine::Ref<IChip>, std::shared_ptr<C>>>;

    // Colours queued for the next chips, first one first (restored from a saved session).
    std::vector<ItemColor> charge;
    // The saved queue's element and the slot-record parameter that carries it back: "0;3;3".
    static constexpr std::string_view kChargeParameter = "charge";
    static std::vector<ItemColor> ParseCharge(std::string_view text);

    // The generated kinds of the registry, built once and shared by every generator; the masks in
    // them are keyed by generator position.
    static inline bool initialized = false;
    static inline PrefabMap<GeneratedWithProbability> probabilityPrefabs;
    static inline PrefabMap<GeneratedWithCondition> conditionPrefabs;
    // The condition kinds first, then the probability kinds.
    static inline PrefabMap<GeneratedChipController> generatedChips;
    static inline engine::Ref<IChip> mainChip;

    static constexpr std::string_view kNoMainChip =
        "A main chip is not found! Use IDefault interface to declare a main chip.";

    // Builds the lists from the registry.
    static void InitializeContent();
    // Builds them unless they are built from the registry in use now.
    static void EnsureContent();
    // Forgets the lists; the next generator builds them again.
    static void ResetContent();

    void Initialize() override;
    void OnSetup(Slot&) override {}
    // Reads "probability_{0}" and "condition_{0}" per kind and starts generating.
    void OnSetupByContentInfo(Slot& slot, const SlotContent& info) override;
    // In the top row of the level (the editor puts generators there).
    bool CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& slot) const override;

    void Serialize(pugi::xml_node element) const override;
    void Deserialize(pugi::xml_node element, SlotContent& info) override;

private:
    // The registry the lists were built from; a new registry (a new game) builds them again.
    static inline engine::Ref<Content> builtFrom_;

    engine::Routine Generating();
    // Makes one chip in the empty slot.
    void Generate(Slot& into);
};

} // namespace Tessal::GameCore
