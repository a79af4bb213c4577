#pragma once

#include "core/content/ILiveContent.h"
#include "core/content/PrototypeData.h"

#include "engine/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class World;
class Transform;
} // namespace engine

namespace Tessal::GameCore {

// The C++ classes prototypes name as their `kind`, and the builders of their presentation parts
// (the `Visuals` elements: sprites, animator, sound). A process-wide table, like the type
// information it stands for: kinds are registered by code before any registry reads its data.
class ContentKinds {
public:
    using Make = std::function<ILiveContent&(engine::GameObject&)>;
    using PartBuilder = std::function<void(engine::GameObject&, const PrototypeNode&)>;

    template <class T> static void Register(std::string_view kind) {
        static_assert(std::is_base_of_v<ILiveContent, T>, "a content kind is a live content");
        RegisterMaker(kind, [](engine::GameObject& o) -> ILiveContent& { return o.AddComponent<T>(); });
    }
    static void RegisterMaker(std::string_view kind, Make make);
    static bool IsRegistered(std::string_view kind);

    // Visual elements without a builder stay in the data only (the presentation may not be there).
    static void RegisterPart(std::string_view element, PartBuilder builder);

    // A new object holding the kind of `data`, configured and with its parts, left inactive so that
    // nothing in it has woken yet. Throws ContentError naming the prototype and its file.
    static engine::Ref<ILiveContent>
    Build(engine::World& world, const std::shared_ptr<const PrototypeData>& data, engine::Transform* parent);
};

} // namespace Tessal::GameCore
