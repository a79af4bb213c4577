#pragma once

#include "core/base/Assistant.h"
#include "core/content/ContentError.h"
#include "core/content/ContentType.h"
#include "core/content/ILiveContent.h"

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

// The content registry: every prototype by name, and the one way to make live contents from them.
// The prototypes are data (the documents of the resource folder `folder`), built once per engine.
// Static lookups return nothing when no registry exists.
class Content : public Assistant<Content> {
public:
    struct Item {
        engine::Ref<ILiveContent> item;
        std::string path;
    };

    static constexpr std::string_view kWrongReference =
        "This is a wrong reference. Use only original references from Content manager or instances which was "
        "created by original reference.";
    static constexpr std::string_view kWrongName =
        "This is a wrong name. Content manager dosn't contain anything like this.";
    static constexpr std::string_view kWrongRefType = "The ref type must be assignable from ILiveContent";

    std::vector<Item> cItems;
    std::vector<std::string> categories;
    std::map<std::string, engine::Ref<ILiveContent>, std::less<>> content;
    std::vector<std::string> SDSymbols;
    bool initialized = false;
    // Resource folder of the prototype documents (an editor value).
    std::string folder = "Content";

    void Awake() override;
    // Reads the prototypes and builds `content`. Throws ContentError (naming the file) on bad data.
    void Initialize();

    static engine::Ref<ILiveContent> GetPrefab(std::string_view key);
    static engine::Ref<ILiveContent> GetItem(std::string_view key);
    static engine::Ref<ILiveContent> GetItem(std::string_view key, engine::Vec3 position);
    static engine::Ref<ILiveContent> GetItem(std::string_view key, engine::Vec3 position, float rotation);

    template <class T> static engine::Ref<T> GetPrefab(std::string_view key) {
        return engine::RefCast<T>(GetPrefab(key));
    }
    template <class T>
    static std::vector<engine::Ref<T>> GetPrefabList(const std::function<bool(T&)>& condition = {}) {
        std::vector<engine::Ref<T>> out;
        if (Content* registry = Ready())
            for (const Item& i : registry->cItems)
                if (auto t = engine::RefCast<T>(i.item); t && (!condition || condition(*t))) out.push_back(t);
        return out;
    }
    template <class T> static engine::Ref<T> GetPrefab(const std::function<bool(T&)>& condition) {
        auto list = GetPrefabList<T>(condition);
        return list.empty() ? engine::Ref<T>() : list.front();
    }
    template <class T> static engine::Ref<T> GetItem(std::string_view key) {
        if (!GetPrefab<T>(key)) return {};
        return engine::RefCast<T>(GetItem(key));
    }
    template <class T> static engine::Ref<T> GetItem() {
        engine::Ref<T> prototype = GetPrefab<T>(std::function<bool(T&)>{});
        if (!prototype) return {};
        return engine::RefCast<T>(Copy(*engine::RefCast<ILiveContent>(prototype)));
    }

    // A new live content of kind L from a prototype or from an instance of one; an empty reference
    // takes the first prototype that has an L part.
    template <class L> static engine::Ref<L> Emit(const engine::Ref<ILiveContent>& reference) {
        Content* registry = Ready();
        if (!registry) return {};
        engine::Ref<ILiveContent> prototype;
        if (!reference.Raw()) {
            prototype = registry->FirstWith(ContentType::Of<L>());
            if (!prototype) return {};
        } else {
            prototype = registry->PrototypeOf(reference);
        }
        return engine::RefCast<L>(registry->EmitChecked(prototype, ContentType::Of<L>()));
    }
    template <class L> static engine::Ref<L> Emit(std::string_view name) {
        Content* registry = Ready();
        if (!registry) return {};
        return engine::RefCast<L>(registry->EmitChecked(registry->Named(name), ContentType::Of<L>()));
    }
    static engine::Ref<ILiveContent> Emit(std::string_view name) { return Emit<ILiveContent>(name); }
    // The first prototype named `name` (any name when empty) that has a `refType` part.
    static engine::Ref<ILiveContent> Emit(const ContentType& refType, std::string_view name = {});

private:
    static Content* Ready();
    void BuildMap();
    bool IsPrototype(const engine::Ref<ILiveContent>& candidate) const;
    engine::Ref<ILiveContent> FirstWith(const ContentType& type) const;
    // The prototype standing for `reference`; throws the wrong-reference error.
    engine::Ref<ILiveContent> PrototypeOf(const engine::Ref<ILiveContent>& reference) const;
    // The prototype of that name; throws the wrong-name error.
    engine::Ref<ILiveContent> Named(std::string_view name) const;
    engine::Ref<ILiveContent> EmitChecked(const engine::Ref<ILiveContent>& prototype,
                                          const ContentType& type);
    // A woken copy of the prototype, named like it; `live` also makes it an emitted live content.
    static engine::Ref<ILiveContent> Copy(ILiveContent& prototype, bool live = false);
};

} // namespace Tessal::GameCore
