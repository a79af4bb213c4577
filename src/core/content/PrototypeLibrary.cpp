/*
 * Builds the prototypes of a resource folder once and hands out the stored set on later calls.
 * Load looks in the cache; on a miss Build parses the documents, checks names across all of them
 * and creates the template objects under the shared inactive root. Both outcomes are cached: a set
 * for as long as its templates live, or the text of a ContentError.
 */
#include "core/content/PrototypeLibrary.h"

#include "core/content/ContentError.h"
#include "core/content/ContentKinds.h"

#include "engine/Engine.h"

#include <fmt/format.h>
#include <map>

namespace Tessal::GameCore {

engine::GameObject& PrototypeLibrary::Root() {
    if (!root_) {
        // The root is made inactive before any template is put under it, which keeps the templates
        // from waking. If it has been destroyed, the handle is empty and a new root is made.
        engine::GameObject& root = engine_.world().CreateObject("Prototypes");
        root.SetActive(false);
        engine_.world().DontDestroyOnLoad(root);
        root_ = root.Self();
    }
    return *root_;
}

bool PrototypeLibrary::Intact(const Set& set) const {
    for (const Entry& e : set.entries)
        if (!e.prototype) return false;
    return true;
}

const PrototypeLibrary::Set& PrototypeLibrary::Load(std::string_view folder) {
    auto found = folders_.find(folder);
    if (found != folders_.end()) {
        if (!found->second.error.empty()) throw ContentError(found->second.error);
        if (Intact(found->second.set)) return found->second.set;
        // The reference returned earlier for this folder dies with the entry, so callers must not
        // keep it past a rebuild. Loads of other folders leave it valid, as std::map does not move
        // its elements.
        folders_.erase(found); // someone destroyed a template: build them again
    }
    Loaded loaded;
    try {
        loaded.set = Build(folder);
    } catch (const ContentError& e) {
        // Only a ContentError is remembered; another exception passes through and stores nothing,
        // so the next Load tries again.
        loaded.error = e.what();
    }
    auto& stored = folders_.insert_or_assign(std::string(folder), std::move(loaded)).first->second;
    if (!stored.error.empty()) throw ContentError(stored.error);
    return stored.set;
}

PrototypeLibrary::Set PrototypeLibrary::Build(std::string_view folder) {
    std::vector<PrototypeDocument> documents;
    for (const engine::TextAsset& asset : engine_.resources().LoadAllText(folder, ".xml")) {
        std::string file = fmt::format("{}/{}.xml", folder, asset.name);
        documents.push_back(ParsePrototypeDocument(asset.text, file));
    }
    // Names are the registry's keys: check them all before building anything.
    std::map<std::string, std::string, std::less<>> fileOfName;
    for (const PrototypeDocument& doc : documents)
        for (const auto& data : doc.prototypes) {
            // emplace leaves an existing entry alone, so `at` gives the file that used the name
            // first, and the message can tell a repeat within one file from a clash between two.
            auto [at, fresh] = fileOfName.emplace(data->name, data->file);
            if (!fresh)
                throw ContentError(
                    at->second == data->file
                        ? fmt::format("{}: the prototype name \"{}\" is used twice", data->file, data->name)
                        : fmt::format("{}: the prototype name \"{}\" is already used in {}", data->file,
                                      data->name, at->second));
        }
    // An effect named by a prototype must be one of them, or every destruction would miss it.
    for (const PrototypeDocument& doc : documents)
        for (const auto& data : doc.prototypes)
            if (!data->destroyingEffect.empty() && !fileOfName.contains(data->destroyingEffect))
                throw ContentError(
                    fmt::format("{}: prototype \"{}\" names the destroying effect \"{}\", which is no "
                                "prototype",
                                data->file, data->name, data->destroyingEffect));
    Set set;
    std::vector<engine::Ref<engine::GameObject>> made;
    try {
        for (const PrototypeDocument& doc : documents) {
            set.categories.insert(set.categories.end(), doc.categories.begin(), doc.categories.end());
            for (const auto& data : doc.prototypes) {
                engine::Ref<ILiveContent> prototype =
                    ContentKinds::Build(engine_.world(), data, &Root().transform());
                // A template keeps its own flag on, as a stored prototype does; its root keeps it asleep.
                prototype->gameObject().SetActive(true);
                // Recorded before the entry is added, so the cleanup below covers this object even
                // if adding the entry throws.
                made.push_back(prototype->gameObject().Self());
                set.entries.push_back({data, prototype});
            }
        }
    } catch (...) {
        // Templates built before the failure would otherwise stay under the surviving root with no
        // set to hold them.
        for (auto& object : made)
            if (object) engine_.world().DestroyImmediate(*object);
        throw;
    }
    return set;
}

} // namespace Tessal::GameCore
