#pragma once

#include "core/base/int2.h"
#include "core/content/ILiveContent.h"
#include "core/content/ISlotContent.h"
#include "core/content/Slot.h"
#include "core/contents/SharedSlotRenderer.h"

#include <functional>
#include <string>
#include <vector>

namespace Tessal::GameCore {

// Where the pictures shared by a kind of obstacle are drawn.
namespace ObstacleCells {

// The cells of the running level's record whose slot holds a content of that prototype name.
std::vector<int2> InLevel(const std::string& prototype);

// The cells of the live contents of kind T in a slot, not being destroyed, that meet `condition`.
template <class T> std::vector<int2> Live(const std::function<bool(const T&)>& condition = {}) {
    std::vector<int2> out;
    for (const engine::Ref<T>& c : ILiveContent::GetAll<T>())
        if (c && c->slot && !c->destroying() && (!condition || condition(*c)))
            out.push_back(c->slot->position);
    return out;
}

// The shared picture of a kind drawn over its cells in the level record, unless it is there already.
void EmitOnce(engine::Ref<SharedSlotRenderer>& renderer, const std::string& rendererPrototype,
              const std::string& contentPrototype, SharedSlotRenderer::Cells later);

} // namespace ObstacleCells

} // namespace Tessal::GameCore
