#pragma once

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/World.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/LayoutDocument.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class Engine;
}

namespace Quorvin {

// The attributes the game's layouts may carry beyond the format's own: a localisation key, the
// words a live label replaces, its redraw period, and the item an item counter shows.
const engine::ui::LayoutReadOptions& GameLayoutOptions();

// Lays a built template out as a band across its canvas's width, `top` design pixels under the top
// edge and `height` tall (the level screen's strips under its top bar).
void PlaceAsBand(engine::GameObject& root, float top, float height);

// Reads a layout document of the resources; a missing or broken one is a LayoutError naming it.
engine::ui::LayoutDocument LoadLayout(engine::Engine& engine, std::string_view path);

// A built template as the class it belongs to sees it: elements it needs by name, the root's
// settings, and the actions its buttons name. Whatever the document asks that nobody took (an
// action no handler has, a setting no class reads) is a LayoutError naming the file and element.
class LayoutBinding {
public:
    LayoutBinding(const engine::ui::LayoutDocument& document, engine::ui::BuiltLayout& built)
        : document_(document), built_(built) {}

    const engine::ui::LayoutDocument& document() const { return document_; }
    engine::GameObject& root() const { return *built_.root; }

    engine::GameObject* find(std::string_view name) const { return built_.Find(name); }
    engine::GameObject& require(std::string_view name) const;
    template <class C> C& require(std::string_view name) const {
        engine::GameObject& object = require(name);
        C* component = object.GetComponent<C>();
        if (!component) Missing(name, "the widget it needs");
        return *component;
    }
    template <class C> C* findComponent(std::string_view name) const {
        engine::GameObject* object = find(name);
        return object ? object->GetComponent<C>() : nullptr;
    }

    // The root's settings, each read at most once; a value that does not read is an error.
    std::optional<std::string> property(std::string_view key);
    std::optional<engine::Color> colorProperty(std::string_view key);
    std::optional<bool> flagProperty(std::string_view key);

    // Runs `handler` when a button naming `action` is clicked.
    void action(std::string_view name, std::function<void()> handler);

    // Makes the live labels and item counters the texts ask for, and connects the buttons to their
    // handlers; throws for an action or a setting nobody took.
    void finish();

private:
    void AttachLabels() const;
    [[noreturn]] void Missing(std::string_view name, std::string_view what) const;
    [[noreturn]] void Bad(std::string_view key, std::string_view value, std::string_view expected) const;

    const engine::ui::LayoutDocument& document_;
    engine::ui::BuiltLayout& built_;
    std::map<std::string, std::function<void()>, std::less<>> handlers_;
    std::set<std::string, std::less<>> read_;
};

// Builds the layout document at `path` under `parent`, names its root `name` and lets `fill` bind
// it, returning the component that owns it. A missing or broken document, or one `fill` refuses, is
// logged as "<what>: <fault>; <without>" and leaves nothing behind: the screen goes on without it.
template <class Fill>
auto BuildOrGoWithout(engine::World& world, engine::Transform& parent, std::string_view path,
                      std::string_view name, std::string_view what, std::string_view without, Fill fill)
    -> decltype(fill(std::declval<LayoutBinding&>())) {
    engine::Ref<engine::GameObject> made;
    try {
        engine::ui::LayoutDocument doc = LoadLayout(world.engine(), path);
        engine::ui::BuiltLayout built = engine::ui::BuildLayout(world, doc, &parent);
        made = built.root;
        LayoutBinding layout(doc, built);
        built.root->SetName(std::string(name));
        return fill(layout);
    } catch (const engine::ui::LayoutError& e) {
        engine::Log::Error("{}: {}; {}", what, e.what(), without);
        if (made) world.DestroyImmediate(*made);
        return nullptr;
    }
}

} // namespace Quorvin
