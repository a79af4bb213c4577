/*
 * Answers a component's lookups through its owner, so they work only once GameObject::Attach has
 * set that pointer, not yet in the component's constructor.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/World.h"

#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace engine {

Component::~Component() {
    life_->alive = false;
}

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}
Engine& Component::engine() const {
    return owner_->world().engine();
}
const std::string& Component::name() const {
    return owner_->name();
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates with malloc, so the buffer must be released with free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string full = status == 0 && demangled ? demangled.get() : mangled;
    // Keeps what follows the last "::", so "Tessal::GameCore::UIPanel" becomes "UIPanel".
    auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

} // namespace engine
