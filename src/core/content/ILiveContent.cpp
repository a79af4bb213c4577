/*
 * Keeps the shared list of contents in play: Add initialises a content and lists it, Kill unlists
 * it, runs OnKill and has the world destroy the object. Kill is final, since the killed flag is
 * never cleared and Add refuses such a content. EqualContent compares objects by the prototype
 * they came from.
 */
#include "core/content/ILiveContent.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <algorithm>

namespace Tessal::GameCore {

void ILiveContent::Add(ILiveContent& content) {
    if (content.killed_) {
        engine::Log::Error("Content {} was added after it was killed", content.name());
        return;
    }
    // Initialize runs once whoever adds the content again.
    if (!content.initialized_) {
        // Set first, so an Add from inside Initialize does not start it again.
        content.initialized_ = true;
        content.Initialize();
    }
    std::erase_if(all, [](const engine::Ref<ILiveContent>& c) { return !c; });
    engine::Ref<ILiveContent> self = content.Self<ILiveContent>();
    if (std::find(all.begin(), all.end(), self) == all.end()) all.push_back(self);
}

void ILiveContent::Kill() {
    if (killed_ || !Alive()) return;
    killed_ = true;
    std::erase_if(all, [this](const engine::Ref<ILiveContent>& c) { return c.Raw() == this || !c; });
    OnKill();
    world().Destroy(gameObject());
}

void ILiveContent::KillEverything() {
    // Kill erases from `all`, so the loop walks the moved-out list, which those erasures cannot
    // disturb.
    auto everything = std::move(all);
    all.clear();
    for (auto& c : everything)
        if (c && c->gameObject().Alive()) c->Kill();
    all.clear();
}

const ILiveContent* ILiveContent::Family() const {
    if (const ILiveContent* o = original.get()) return o;
    return original.Raw() ? nullptr : this; // an instance whose prototype died belongs to no family
}

bool ILiveContent::EqualContent(const ILiveContent* other) const {
    if (!other) return false;
    if (other == this) return true;
    const ILiveContent* mine = Family();
    return mine && mine == other->Family();
}

} // namespace Tessal::GameCore
