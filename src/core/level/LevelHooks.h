#pragma once

#include "engine/Ref.h"

#include <string>
#include <string_view>

namespace engine {
class PrefStore;
}

namespace Tessal::GameCore {

class LevelDesign;
class LevelRule;

// What the level documents and the catalogue need from the session, which is built on them. The
// session installs the hooks when the kit is assembled (AssembleKit); until then no level can start.
struct LevelHooks {
    // Starts a session on the level. Throws when the level cannot be baked.
    void (*startSession)(const LevelDesign& design) = nullptr;
    // Forgets the saved session of the store.
    void (*removeSavedSession)(engine::PrefStore& prefs) = nullptr;
    // The level-rule prototype of that name in the registry; none when there is none.
    engine::Ref<LevelRule> (*rulePrefab)(std::string_view name) = nullptr;
    // The prototype name of a rule; empty for none.
    std::string (*ruleName)(const engine::Ref<LevelRule>& rule) = nullptr;

    static LevelHooks installed;
};
inline LevelHooks LevelHooks::installed{};

// Starts a session on the level: the session assistant's StartSession, or, in a scene without one, a
// baked session made current. Throws when the level cannot be baked; logs when no session code is
// assembled.
void StartSession(const LevelDesign& design);

} // namespace Tessal::GameCore
