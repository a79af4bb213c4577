#pragma once

#include "core/content/INeedToBeSetup.h"
#include "core/contents/AdjacentDamage.h"
#include "core/field/IBigBlock.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Signal.h"

#include <string>
#include <vector>

namespace Tessal::GameCore {

class IChip;

// A big shell that nothing breaks: every match beside it, and every hit on it, turns one plain chip
// of the board into a pearl.
class Shell : public IBigBlock, public INeedToBeSetup {
public:
    // The chip the shell makes (a pearl), and the flight that carries it from the emitter.
    engine::Ref<ILiveContent> reference;
    engine::Ref<ILiveContent> nodeEffect;
    engine::Ref<engine::GameObject> emitter;
    // The straight neighbours of the covered slots, not covered themselves.
    std::vector<engine::Ref<Slot>> hitterSlots;

    ~Shell() override;
    void Configure(const PrototypeData& data) override;
    void Initialize() override;
    void OnKill() override;

    bool CanItContainChip() const override { return false; }
    int Hit(const HitContext& hitContext) override;
    std::vector<std::string> GetAnimationNames() const override { return {"Hit"}; }
    std::vector<std::string> GetSoundNames() const override { return {"Hit"}; }

    void OnSetup(Slot&) override { FindHitters(); }
    void OnSetupByContentInfo(Slot&, const SlotContent&) override { FindHitters(); }

    // Turns one plain chip that stands on the board into a pearl; none left, nothing.
    void EditPearl();

    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, SlotContent&) override {}

private:
    void FindHitters();
    void OnContentDestroyed(const engine::Ref<ISlotContent>& destroyed);

    // Slots a pearl is flying to: no second pearl is sent there.
    std::vector<engine::Ref<Slot>> flying_;
    std::string referenceName_;
    std::string nodeEffectName_;
    engine::Signal<const engine::Ref<ISlotContent>&>::Id listening_ = 0;
};

} // namespace Tessal::GameCore
