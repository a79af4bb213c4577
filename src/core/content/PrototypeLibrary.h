#pragma once

#include "core/content/ILiveContent.h"
#include "core/content/PrototypeData.h"

#include "engine/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace Tessal::GameCore {

// The prototypes of one engine, read once from the resource documents and kept for the engine's
// whole life: each is an inactive template object (never woken) under a "Prototypes" root that
// survives scene loads, so handles to prototypes held by static records stay valid across reloads.
class PrototypeLibrary {
public:
    struct Entry {
        std::shared_ptr<const PrototypeData> data;
        engine::Ref<ILiveContent> prototype;
    };
    struct Set {
        std::vector<Entry> entries; // document order, documents by file name
        std::vector<std::string> categories;
    };

    explicit PrototypeLibrary(engine::Engine& engine) : engine_(engine) {}

    // Every "*.xml" document of the resource folder. Throws ContentError naming the file at fault;
    // a failure is remembered and thrown again rather than read anew.
    const Set& Load(std::string_view folder);

private:
    struct Loaded {
        Set set;
        std::string error;
    };
    Set Build(std::string_view folder);
    bool Intact(const Set& set) const;
    engine::GameObject& Root();

    engine::Engine& engine_;
    engine::Ref<engine::GameObject> root_;
    std::map<std::string, Loaded, std::less<>> folders_;
};

} // namespace Tessal::GameCore
