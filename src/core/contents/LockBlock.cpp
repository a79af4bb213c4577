/*
 * Runs a coloured lock that loses layers to the plain chips of a released path. While pressed it
 * listens to two Project signals: one updates the remaining count as the path changes, the other
 * stores the damage when the path is released, and Hit then spends that damage one hit at a time.
 * The release must be signalled before Hit and while the lock is pressed; with no damage stored,
 * Hit makes a single ordinary hit.
 */
#include "core/contents/LockBlock.h"

#include "core/base/Project.h"
#include "core/content/IContentSound.h"
#include "core/content/Slot.h"
#include "core/contents/ColorRecord.h"
#include "core/contents/LayerRecord.h"
#include "core/contents/ObstacleTools.h"
#include "core/contents/SimpleChip.h"
#include "core/field/FieldHooks.h"
#include "core/session/LevelRule.h"
#include "core/session/SessionInfo.h"

#include <algorithm>

namespace Tessal::GameCore {

namespace {

// Null slots and slots whose current content is not a SimpleChip add nothing.
int PlainChips(const std::vector<engine::Ref<Slot>>& slots) {
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const engine::Ref<Slot>& s) {
        return s && dynamic_cast<SimpleChip*>(s->GetCurrentContent().get()) != nullptr;
    }));
}

} // namespace

LockBlock::~LockBlock() {
    StopListening();
}

void LockBlock::Initialize() {
    IBlock::Initialize();
    counter.Attach(gameObject());
    counter.Show(layerValue);
}

void LockBlock::OnKill() {
    StopListening();
    IBlock::OnKill();
}

void LockBlock::StopListening() {
    // An id of 0 means not subscribed. Resetting both ids lets OnUnpress, OnKill and the
    // destructor call this in turn without removing a listener twice.
    if (stackChanged_ != 0) Project::onStackCountChanged.RemoveListener(stackChanged_);
    if (released_ != 0) Project::onReleaseStack.RemoveListener(released_);
    stackChanged_ = 0;
    released_ = 0;
}

void LockBlock::OnSetupByContentInfo(Slot& slot, const SlotContent& info) {
    // Throws ContentError for a layer outside 1 to 99, before the lock or the slot has been
    // changed.
    layerValue = LayerRecord::Checked(slot, info, GetLayerCount(), "lock");
    _color = ColorRecord::Of(info);
    counter.Show(layerValue);
    // The chip under the lock stays put until the lock is gone.
    slot.gravity = false;
    Repaint(*this, _color);
}

void LockBlock::OnPress() {
    IBlock::OnPress();
    pressed = true;
    // Drops earlier subscriptions first, so a second press without an unpress does not leave two
    // listeners.
    StopListening();
    // The listeners hold a handle and test it, so a signal that comes after the lock has gone does
    // nothing.
    engine::Ref<LockBlock> self = Self<LockBlock>();
    stackChanged_ = Project::onStackCountChanged.AddListener(LifeOf(), [self] {
        if (self) self->OnStackCountChanged();
    });
    released_ =
        Project::onReleaseStack.AddListener(LifeOf(), [self](const std::vector<engine::Ref<Slot>>& slots) {
            if (self) self->OnReleaseStack(slots);
        });
}

void LockBlock::OnUnpress() {
    IBlock::OnUnpress();
    pressed = false;
    StopListening();
    // OnStackCountChanged may have hidden the counter, so a path that is given up has to bring it
    // back.
    counter.SetVisible(true);
    counter.Show(layerValue);
}

void LockBlock::OnStackCountChanged() {
    const SessionInfo* session = SessionInfo::current.get();
    stack = session && session->rule ? PlainChips(session->rule->slot_stack) : 0;
    // With 5 layers and 3 plain chips the counter shows 2; with 7 chips the value stops at 0 and
    // the counter is hidden.
    const int left = std::max(0, layerValue - stack);
    counter.Show(left);
    counter.SetVisible(left > 0);
    if (sound) sound->Play("StackChanged");
}

void LockBlock::OnReleaseStack(const std::vector<engine::Ref<Slot>>& slots) {
    damage = pressed ? PlainChips(slots) : 0;
}

int LockBlock::Hit(const HitContext& hitContext) {
    if (damage < 0) return 0;
    if (damage == 0) return IBlock::Hit(hitContext);
    int points = 0;
    // Each pass is a complete base hit, and the points add up. Damage ends at 0, so a later Hit is
    // an ordinary one again.
    while (damage > 0) {
        points += IBlock::Hit(hitContext);
        --damage;
    }
    return points;
}

void LockBlock::OnChangeLayer(int layer) {
    AddSessionScore(1);
    if (pressed && slot && slot->isPressed) slot->OnUnpress();
    PlayClip("LayerDown");
    counter.Show(layer);
}

engine::Routine LockBlock::Destroying() {
    counter.SetVisible(false);
    // The chip under it is free at once: it may fall and match again while the lock crumbles.
    if (engine::Ref<Slot> at = slot) {
        // Cleared only if the slot still refers to this lock, so that another block there is kept.
        if (at->block.Raw() == this) at->block.Reset();
        // Undoes the stop set in OnSetupByContentInfo; without it the chip would stay fixed after
        // the lock is gone.
        at->gravity = true;
    }
    co_await ObstacleTools::PlayAndWait(*this, "Destroying");
}

std::vector<std::string> LockBlock::GetSoundNames() const {
    std::vector<std::string> names = IBlock::GetSoundNames();
    names.emplace_back("StackChanged");
    return names;
}

void LockBlock::Serialize(pugi::xml_node element) const {
    ColorRecord::Save(element, _color);
    LayerRecord::Save(element, layerValue);
}

void LockBlock::Deserialize(pugi::xml_node element, SlotContent& info) {
    ColorRecord::Load(element, info);
    LayerRecord::Load(element, info);
}

} // namespace Tessal::GameCore
