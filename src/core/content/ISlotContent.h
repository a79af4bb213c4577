#pragma once

#include "core/base/ItemColor.h"
#include "core/content/HitContext.h"
#include "core/content/ILiveContent.h"

#include "engine/Ref.h"
#include "engine/Routine.h"

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Tessal::GameCore {

class Slot;
class SlotContent;
class IContentAnimator;
class IContentSound;
class IColored;
class IDestroyable;
class ILayered;

// A live content that sits in one slot: a chip, a block or a modifier. Carries the hit and
// destruction protocol shared by all of them.
class ISlotContent : public ILiveContent {
public:
    // Every content in the middle of its destruction; gravity waits while it is not empty.
    static inline std::vector<engine::Ref<ISlotContent>> gravityLockers;

    std::string shortName;
    // The match counter at which a match created this content; immune to hits of that match step.
    int birthDate = -1;
    engine::Ref<Slot> slot;
    engine::Ref<IContentAnimator> animator;
    engine::Ref<IContentSound> sound;
    engine::Ref<ILiveContent> destroyingEffect;
    HitContext context;

    void Initialize() override;
    void OnKill() override;
    void Configure(const PrototypeData& data) override;
    virtual void OnPress();
    virtual void OnUnpress();
    virtual void OnStartDestroying() {}
    virtual void OnEndDestroying() {}
    // Score points of the hit.
    virtual int Hit(const HitContext& hitContext);
    virtual bool destroying() const { return destroying_; }
    virtual std::vector<std::string> GetAnimationNames() const;
    virtual std::vector<std::string> GetSoundNames() const;
    virtual void OnCreateDestroyingEffect(ILiveContent& /*effect*/) {}
    // The kind's own attributes in its level-file element, and back.
    virtual void Serialize(pugi::xml_node element) const = 0;
    virtual void Deserialize(pugi::xml_node element, SlotContent& info) = 0;

    // Puts the content into `target`: child at its centre, scale 1, attached.
    void Setup(Slot& target);
    // Removes the content at once, without its destruction.
    void Hide();
    static void Repaint(ISlotContent& content, ItemColor color);

    bool isActiveContent() const;
    ILayered* layered();
    IDestroyable* destroyable();
    IColored* colored();
    const IColored* colored() const;

protected:
    void PlayClip(std::string_view name);

private:
    engine::Routine DestroyingRoutine();
    void ReleasePressedSlot();
    std::vector<std::string> ClipNames(bool withPressed) const;

    bool destroying_ = false;
    std::string destroyingEffectName_;
};

} // namespace Tessal::GameCore
