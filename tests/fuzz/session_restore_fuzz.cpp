// fuzz-links: tessal_core
// Arbitrary bytes restored as a saved session on the shipped levels: the slots, the goals, the rule's
// saved values and the reaction providers, as the game reads a save at start. Nothing may crash,
// hang or leak; a bad save is refused by an exception or no session. A session that restores writes
// a save that restores again, to the same level, score, moves and providers.

#include "FuzzEngine.h"

#include "core/base/Project.h"
#include "core/content/Content.h"
#include "core/level/LevelAssistant.h"
#include "core/session/SessionInfo.h"

#include "engine/Engine.h"
#include "engine/World.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>

using namespace Tessal::GameCore;

namespace {

[[noreturn]] void RestoreBroken(const char* what) {
    std::fprintf(stderr, "session restore property broken: %s\n", what);
    std::abort();
}

// The game scene's content and its level catalogue, loaded once for the whole run.
void LoadCatalogue() {
    static bool loaded = [] {
        engine::Engine& engine = fuzz_support::FuzzEngine();
        engine::World& world = engine.world();
        engine::GameObject& scene = world.CreateObject("Game");
        world.CreateObject("Project", &scene.transform()).AddComponent<Project>();
        world.CreateObject("Content", &scene.transform()).AddComponent<Content>();
        LevelAssistant& catalogue =
            world.CreateObject("Levels", &scene.transform()).AddComponent<LevelAssistant>();
        for (int frame = 0; catalogue.loadState() == LevelAssistant::LoadState::Loading; ++frame) {
            if (frame > 2000) RestoreBroken("the shipped levels never finish loading");
            engine.StepFixed();
        }
        if (catalogue.loadState() != LevelAssistant::LoadState::Ready)
            RestoreBroken("the shipped levels do not load");
        return true;
    }();
    (void)loaded;
}

std::shared_ptr<SessionInfo> Restore(std::string_view text) {
    try {
        return SessionInfo::FromXml(text);
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadCatalogue();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::shared_ptr<SessionInfo> first = Restore(text);
    if (first) {
        const std::string written = first->ToXml();
        const std::shared_ptr<SessionInfo> again = Restore(written);
        if (!again) RestoreBroken("a restored session's save does not restore");
        if (again->level() != first->level() || again->score != first->score ||
            again->design->movesCount != first->design->movesCount ||
            again->reactions.size() != first->reactions.size())
            RestoreBroken("a restored session's save restores differently");
    }
    return 0;
}
