#pragma once

#include "core/base/ItemColor.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/SpriteRenderer.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

class ILiveContent;
class ISlotContent;
struct PrototypeNode;

// Steps the obstacles share.
namespace ObstacleTools {

// Plays the clip on the content's animator and sound, then waits while the animation plays (at
// least one frame, so that the clip has started). Ends at once when the content dies.
engine::Routine PlayAndWait(ISlotContent& content, std::string_view clip);

// Waits one frame at a time while the content's animator plays anything it has.
engine::Routine WhileAnimating(ISlotContent& content);

// The art names of the editor value `list`: its children's "sprite" attributes, in order.
std::vector<std::string> Pictures(const PrototypeNode& values, std::string_view list);

// The sprite of the object's child named `name`; none when it has no such child or sprite.
engine::Ref<engine::SpriteRenderer> ChildSprite(engine::GameObject& object, std::string_view name);

// Makes the effect `prototype` at `at` and plays it, tinted with `tint` when that is a real colour.
// None when the name is empty or no prototype; a failing effect is logged, never thrown.
engine::Ref<ILiveContent> PlayEffect(const std::string& prototype, engine::Vec3 at,
                                     ItemColor tint = ItemColor::Uncolored);

} // namespace ObstacleTools

} // namespace Tessal::GameCore
