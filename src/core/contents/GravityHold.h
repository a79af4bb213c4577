#pragma once

#include "core/content/ISlotContent.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Tessal::GameCore {

// Stands for a content that is no slot content (a strike in flight) in the list of contents that
// hold gravity. It lives on that content's object, so a content that dies lets gravity go too.
class GravityHold : public ISlotContent {
public:
    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, SlotContent&) override {}

    // Adds a hold on `object` to the lockers; the handle releases it.
    static engine::Ref<ISlotContent> Take(engine::GameObject& object);
    static void Release(const engine::Ref<ISlotContent>& hold);
};

} // namespace Tessal::GameCore
