/*
 * Keeps a process-wide table from provider names to factory functions, through which a provider
 * can be created from its name alone.
 */
#include "core/session/IReactionProvider.h"

#include <map>
#include <string>

namespace Tessal::GameCore {

namespace {

// Built on first use, so registration also works during static initialisation. The transparent
// comparator allows lookup by string_view.
std::map<std::string, IReactionProvider::Maker, std::less<>>& ProviderMakers() {
    static std::map<std::string, IReactionProvider::Maker, std::less<>> makers;
    return makers;
}

} // namespace

void IReactionProvider::RegisterMaker(std::string_view name, Maker make) {
    // Registering a name again replaces its earlier maker.
    ProviderMakers().insert_or_assign(std::string(name), std::move(make));
}

void IReactionProvider::UnregisterKind(std::string_view name) {
    auto& makers = ProviderMakers();
    if (auto it = makers.find(name); it != makers.end()) makers.erase(it);
}

std::shared_ptr<IReactionProvider> IReactionProvider::Make(std::string_view name) {
    const auto& makers = ProviderMakers();
    const auto it = makers.find(name);
    return it == makers.end() ? nullptr : it->second();
}

} // namespace Tessal::GameCore
