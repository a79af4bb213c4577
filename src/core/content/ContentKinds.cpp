/*
 * Keeps two name tables, one of makers for content kinds and one of builders for visual parts, and
 * uses them to turn prototype data into a configured object. Both must be filled before Build
 * needs them: an unknown kind throws, an unknown part is skipped.
 */
#include "core/content/ContentKinds.h"

#include "core/content/ContentError.h"

#include "engine/Transform.h"
#include "engine/World.h"

#include <fmt/format.h>
#include <map>

namespace Tessal::GameCore {

namespace {

struct Tables {
    std::map<std::string, ContentKinds::Make, std::less<>> kinds;
    std::map<std::string, ContentKinds::PartBuilder, std::less<>> parts;
};

// Created on first use, so code that registers during static initialisation finds the tables
// ready.
Tables& TheTables() {
    static Tables tables;
    return tables;
}

} // namespace

// Registering a name again replaces its earlier maker.
void ContentKinds::RegisterMaker(std::string_view kind, Make make) {
    TheTables().kinds.insert_or_assign(std::string(kind), std::move(make));
}

bool ContentKinds::IsRegistered(std::string_view kind) {
    auto& kinds = TheTables().kinds;
    return kinds.find(kind) != kinds.end();
}

void ContentKinds::RegisterPart(std::string_view element, PartBuilder builder) {
    TheTables().parts.insert_or_assign(std::string(element), std::move(builder));
}

engine::Ref<ILiveContent> ContentKinds::Build(engine::World& world,
                                              const std::shared_ptr<const PrototypeData>& data,
                                              engine::Transform* parent) {
    auto& tables = TheTables();
    // The kind is looked up before an object exists, so this failure leaves nothing to clean up.
    // The data must not be null.
    auto kind = tables.kinds.find(data->kind);
    if (kind == tables.kinds.end())
        throw ContentError(fmt::format("{}: prototype \"{}\" has the kind \"{}\", which no code registered",
                                       data->file, data->name, data->kind));
    engine::GameObject& object = world.CreateObject(data->name, parent);
    // Inactive while it is put together, so Awake sees a finished object.
    object.SetActive(false);
    try {
        ILiveContent& made = kind->second(object);
        made.prototypeData = data;
        made.Configure(*data);
        for (const PrototypeNode& part : data->visuals)
            if (auto builder = tables.parts.find(part.name); builder != tables.parts.end())
                builder->second(object, part);
        return made.Self<ILiveContent>();
    } catch (const std::exception& e) {
        // The half-built object is removed before the error goes on, so a failed build leaves
        // nothing in the world.
        world.DestroyImmediate(object);
        throw ContentError(fmt::format("{}: prototype \"{}\": {}", data->file, data->name, e.what()));
    }
}

} // namespace Tessal::GameCore
