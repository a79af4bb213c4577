#pragma once

#include "engine/Routine.h"

#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string_view>
#include <type_traits>

namespace Tessal::GameCore {

// Adds a reaction for the rest of the session; saved with the session.
class IReactionProvider {
public:
    using Maker = std::function<std::shared_ptr<IReactionProvider>()>;

    virtual ~IReactionProvider() = default;
    // Each call of the returned function makes a new run of the reaction.
    virtual std::function<engine::Routine()> GetReactorLogic() = 0;
    virtual void Serialize(pugi::xml_node element) const = 0;
    // Throws on attributes it cannot take; the saved session then goes on without this provider.
    virtual void Deserizalie(pugi::xml_node element) = 0;

    // The provider kinds by the name a saved session writes for them (the class name without its
    // namespaces), registered by code before the first session, as reaction kinds are.
    template <class T> static void RegisterKind(std::string_view name) {
        static_assert(std::is_base_of_v<IReactionProvider, T>,
                      "a provider kind derives from IReactionProvider");
        RegisterMaker(name, [] { return std::make_shared<T>(); });
    }
    static void RegisterMaker(std::string_view name, Maker make);
    static void UnregisterKind(std::string_view name);
    // A new provider of that kind; none for a name no code registered.
    static std::shared_ptr<IReactionProvider> Make(std::string_view name);
};

} // namespace Tessal::GameCore
