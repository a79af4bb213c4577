#pragma once

#include "core/content/IBlock.h"
#include "core/content/IColored.h"
#include "core/content/IDestroyable.h"
#include "core/content/ILayered.h"
#include "core/content/INeedToBeSetup.h"
#include "core/contents/DigitCounter.h"

#include "engine/Ref.h"
#include "engine/Signal.h"

#include <vector>

namespace Tessal::GameCore {

// The chain rule's lock: a coloured block over a chip that takes part in a path with its colour and
// needs as many plain chips in one path as its count; each plain chip of the released path takes one
// layer. Its count shows over it, and while a path holds it, what the path still lacks.
class LockBlock : public IBlock,
                  public ILayered,
                  public IColored,
                  public IDestroyable,
                  public INeedToBeSetup {
public:
    DigitCounter counter;
    // Plain chips in the path that holds the lock.
    int stack = 0;
    bool pressed = false;
    int layerValue = 1;
    ItemColor _color = ItemColor::Unknown;
    // Hits owed by the released path: each of its plain chips one.
    int damage = 0;

    ~LockBlock() override;
    void Initialize() override;
    void OnKill() override;

    bool CanItContainChip() const override { return true; }
    ItemColor color() const override { return _color; }
    void SetColor(ItemColor value) override { _color = value; }

    int GetLayerCount() const override { return 99; }
    int layer() const override { return layerValue; }
    void SetLayer(int value) override { layerValue = value; }
    void OnChangeLayer(int layer) override;
    int destroyLayerReward() const override { return 1; }
    int destroyReward() const override { return 1; }

    int Hit(const HitContext& hitContext) override;
    engine::Routine Destroying() override;
    std::vector<std::string> GetSoundNames() const override;

    void OnPress() override;
    void OnUnpress() override;
    void OnStackCountChanged();
    void OnReleaseStack(const std::vector<engine::Ref<Slot>>& slots);
    // The counter's text.
    void counter_value(int value) { counter.Show(value); }

    void OnSetup(Slot&) override {}
    void OnSetupByContentInfo(Slot& slot, const SlotContent& info) override;

    void Serialize(pugi::xml_node element) const override;
    void Deserialize(pugi::xml_node element, SlotContent& info) override;

private:
    void StopListening();

    engine::Signal<>::Id stackChanged_ = 0;
    engine::Signal<const std::vector<engine::Ref<Slot>>&>::Id released_ = 0;
};

} // namespace Tessal::GameCore
