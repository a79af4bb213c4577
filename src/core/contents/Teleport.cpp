/*
 * Carries chips from the gate's slot to a target slot picked by the level data. Initialize finds
 * the two pictures, setup then resolves the target and moves the exit picture there, and Update
 * polls during the gravity phase and hands a settled chip to TeleportChip. Without a target,
 * Update does nothing.
 */
#include "core/contents/Teleport.h"

#include "core/base/FieldTuning.h"
#include "core/content/IBlock.h"
#include "core/content/IChip.h"
#include "core/content/IDestroyable.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/field/FieldHooks.h"
#include "core/level/SlotContent.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace Tessal::GameCore {

void Teleport::Configure(const PrototypeData& data) {
    ISlotModifier::Configure(data);
    delay = data.values.Float("delay", static_cast<float>(delay));
}

void Teleport::Initialize() {
    ISlotModifier::Initialize();
    if (engine::Transform* in = transform().Find("Enter")) enter = in->gameObject().Self();
    if (engine::Transform* out = transform().Find("Exit")) exit = out->gameObject().Self();
}

void Teleport::OnKill() {
    // The way out lives in another slot: it goes with the gate.
    if (exit && exit->transform().parent() != &transform()) world().Destroy(*exit);
    ISlotModifier::OnKill();
}

void Teleport::OnSetupByContentInfo(Slot& /*slot*/, const SlotContent& info) {
    const LevelParameter* p = info.Find("target");
    // A missing parameter and a coordinate without a slot both give an empty reference.
    engine::Ref<Slot> found = p ? Slot::HasSlot(p->Coordinate) : engine::Ref<Slot>();
    if (!found || found == slot) {
        // A gate that leads nowhere is left out of the level.
        Hide();
        return;
    }
    target_postion = p->Coordinate;
    target = found;
    if (exit) {
        exit->transform().SetParent(&target->transform(), false);
        exit->transform().SetLocalPosition({0, 0, 0});
    }
}

void Teleport::Update() {
    if (!SessionIsPlaying() || CurrentPlayingMode() != PlayingMode::Gravity) return;
    if (!slot || !target || slot->block || !slot->chip()) return;
    if (target->chip() || target->block) return;
    const double now = engine().time().time;
    // With a delay of 0.15, an attempt at 10.0 blocks the next until 10.15. The time is noted
    // before the distance test, so a chip still too far off uses up the interval too.
    if (lastTime + delay > now) return;
    lastTime = now;
    engine::Ref<IChip> chip = slot->chip();
    const engine::Vec3 off = chip->transform().localPosition();
    const float o = FieldTuning::Current().slot_offset;
    // The chip must be near its slot's centre. With slot_offset 1 the limit is 1/6, a radius of
    // about 0.41: an offset of (0.3, 0.2) gives 0.13 and passes, (0.4, 0.2) gives 0.2 and waits.
    if (off.x * off.x + off.y * off.y <= o * o / 6) TeleportChip(*chip, *target);
}

void Teleport::TeleportChip(IChip& chip, Slot& target) {
    if (!chip.slot) return;
    if (chip.destroyable() && chip.destroying()) return;
    if (target.chip()) return;
    // A block that can contain a chip is accepted here, while Update turns down a target with any
    // block.
    if (target.block && !target.block->CanItContainChip()) return;
    target.SetChip(chip.Self<IChip>());
    chip.transform().SetPosition(target.transform().position());
}

void Teleport::Serialize(pugi::xml_node element) const {
    element.append_attribute("target") = target_postion.ToString().c_str();
}

void Teleport::Deserialize(pugi::xml_node element, SlotContent& info) {
    // A stored target that is no coordinate is dropped: the gate then leaves the level.
    try {
        // The right side is evaluated first, so a Parse that throws does so before Item is called.
        info.Item("target").Coordinate = int2::Parse(element.attribute("target").as_string());
    } catch (const std::exception&) {
    }
}

} // namespace Tessal::GameCore
