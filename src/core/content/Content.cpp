/*
 * Loads the prototypes from the resource folder, indexes them by name and builds copies on
 * request. Static lookups go through Ready, which loads the registry if Awake failed or has not
 * run yet. The Get calls hand out a prototype or a plain copy and answer an unknown key with an
 * empty reference. The Emit calls make live contents linked to their prototype, and throw on a
 * wrong name or reference. Both kinds of copy come from Copy.
 */
#include "core/content/Content.h"

#include "core/content/ContentKinds.h"
#include "core/content/PrototypeLibrary.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <algorithm>
#include <fmt/format.h>

namespace Tessal::GameCore {

void Content::Awake() {
    try {
        Initialize();
    } catch (const ContentError& e) {
        // Left uninitialised: the next lookup tries again and its caller's step fails.
        engine::Log::Error("Content: {}", e.what());
    }
}

// The flag drops first and BuildMap raises it last, so a throw anywhere between leaves the
// registry marked as not loaded.
void Content::Initialize() {
    initialized = false;
    const PrototypeLibrary::Set& set = engine().Service<PrototypeLibrary>().Load(folder);
    cItems.clear();
    for (const PrototypeLibrary::Entry& e : set.entries)
        cItems.push_back({e.prototype, e.data->path});
    categories = set.categories;
    BuildMap();
}

// Empty items go first because the loop reads the object name of each one. Names must be unique:
// with two prototypes called "A", the second emplace fails and the throw leaves initialized false.
void Content::BuildMap() {
    std::erase_if(cItems, [](const Item& i) { return !i.item; });
    content.clear();
    for (const Item& i : cItems) {
        const std::string& key = i.item->gameObject().name();
        if (!content.emplace(key, i.item).second)
            throw ContentError(fmt::format("the prototype name \"{}\" is used twice", key));
    }
    initialized = true;
}

Content* Content::Ready() {
    Content* registry = main();
    if (registry && !registry->initialized) registry->Initialize();
    return registry;
}

// Name and identity must both match. Copy gives a copy its prototype's name, so the name alone
// would let copies pass as prototypes.
bool Content::IsPrototype(const engine::Ref<ILiveContent>& candidate) const {
    if (!candidate) return false;
    auto found = content.find(candidate->gameObject().name());
    return found != content.end() && found->second == candidate;
}

engine::Ref<ILiveContent> Content::FirstWith(const ContentType& type) const {
    for (const Item& i : cItems)
        if (i.item && type.isPartOf(*i.item)) return i.item;
    return {};
}

engine::Ref<ILiveContent> Content::PrototypeOf(const engine::Ref<ILiveContent>& reference) const {
    // A dead handle is no reference at all: refuse it rather than emit something else.
    if (!reference) throw ContentError(std::string(kWrongReference));
    // An emitted instance is traced back to its original; a reference without one must itself be a
    // registered prototype.
    engine::Ref<ILiveContent> prototype = reference->original.Raw() ? reference->original : reference;
    if (!IsPrototype(prototype)) throw ContentError(std::string(kWrongReference));
    return prototype;
}

engine::Ref<ILiveContent> Content::Named(std::string_view name) const {
    auto found = content.find(name);
    if (found == content.end() || !found->second) throw ContentError(std::string(kWrongName));
    return found->second;
}

engine::Ref<ILiveContent> Content::EmitChecked(const engine::Ref<ILiveContent>& prototype,
                                               const ContentType& type) {
    // Building a copy that has no part of the asked kind would leave an object nobody holds.
    if (!type.isPartOf(*prototype)) {
        engine::Log::Error("Content: prototype \"{}\" has no {} part", prototype->gameObject().name(),
                           type.name);
        return {};
    }
    return Copy(*prototype, true);
}

engine::Ref<ILiveContent> Content::Emit(const ContentType& refType, std::string_view name) {
    Content* registry = Ready();
    if (!registry) return {};
    // Called only for its throw: an unknown name is an error, while a known name without the asked
    // part falls through to the empty result.
    if (!name.empty()) registry->Named(name);
    if (!refType.liveContent) throw ContentError(std::string(kWrongRefType));
    for (const Item& i : registry->cItems)
        if (i.item && (name.empty() || i.item->gameObject().name() == name) && refType.isPartOf(*i.item))
            return Copy(*i.item, true);
    return {};
}

// The order matters: original is set before activation so that Awake can see it, and Add comes
// last so that a content that died while waking is not added. A copy that is not live gets
// neither.
engine::Ref<ILiveContent> Content::Copy(ILiveContent& prototype, bool live) {
    if (!prototype.prototypeData)
        throw ContentError(
            fmt::format("prototype \"{}\" has no data to build from", prototype.gameObject().name()));
    engine::Ref<ILiveContent> made = ContentKinds::Build(prototype.world(), prototype.prototypeData, nullptr);
    made->gameObject().SetName(prototype.gameObject().name());
    if (live) made->original = prototype.Self<ILiveContent>();
    made->gameObject().SetActive(true);
    // Its Awake may have destroyed it; then there is nothing to add.
    if (!made || !made->gameObject().Alive()) return {};
    if (live) ILiveContent::Add(*made);
    return made;
}

engine::Ref<ILiveContent> Content::GetPrefab(std::string_view key) {
    Content* registry = Ready();
    if (!registry) return {};
    auto found = registry->content.find(key);
    return found == registry->content.end() ? engine::Ref<ILiveContent>() : found->second;
}

engine::Ref<ILiveContent> Content::GetItem(std::string_view key) {
    engine::Ref<ILiveContent> prototype = GetPrefab(key);
    return prototype ? Copy(*prototype) : engine::Ref<ILiveContent>();
}

// Copy has already woken the content, so its Awake runs before this position is set.
engine::Ref<ILiveContent> Content::GetItem(std::string_view key, engine::Vec3 position) {
    engine::Ref<ILiveContent> made = GetItem(key);
    if (made) made->transform().SetPosition(position);
    return made;
}

engine::Ref<ILiveContent> Content::GetItem(std::string_view key, engine::Vec3 position, float rotation) {
    engine::Ref<ILiveContent> made = GetItem(key, position);
    if (made) made->transform().SetRotation(rotation);
    return made;
}

} // namespace Tessal::GameCore
