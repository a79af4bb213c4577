#include "core/session/Reaction.h"

#include <algorithm>
#include <map>

namespace Tessal::GameCore {

namespace {

using Maker = std::function<std::shared_ptr<Reaction>()>;

// Process-wide, like the type information it stands for; keyed by name so the order of the
// instances does not hang on the order of registration.
std::map<std::string, Maker, std::less<>>& Makers() {
    static std::map<std::string, Maker, std::less<>> makers;
    return makers;
}

} // namespace

void Reaction::RegisterMaker(std::string_view name, Maker make) {
    Makers().insert_or_assign(std::string(name), std::move(make));
}

void Reaction::UnregisterKind(std::string_view name) {
    auto& makers = Makers();
    if (auto it = makers.find(name); it != makers.end()) makers.erase(it);
}

std::vector<std::shared_ptr<Reaction>> Reaction::GetReactions() {
    std::vector<std::shared_ptr<Reaction>> out;
    for (const auto& [name, make] : Makers())
        if (std::shared_ptr<Reaction> reaction = make(); reaction && reaction->IsSuitable())
            out.push_back(std::move(reaction));
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a->GetPriority() < b->GetPriority(); });
    return out;
}

} // namespace Tessal::GameCore
