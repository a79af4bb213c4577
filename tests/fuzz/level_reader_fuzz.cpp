// fuzz-links: tessal_core
// Arbitrary bytes into the level reader and the saved-session reader. Neither may crash, hang or
// leak; a record that reads must write back into a document that reads again to the same shape,
// and is then baked and its field built on the shipped prototypes as the game would start it (the
// sizes and positions a level may hold are only dangerous once a field is made of them). A level
// that cannot be built is refused with an exception, never a crash.

#include "FuzzEngine.h"

#include "core/base/KitState.h"
#include "core/base/Project.h"
#include "core/content/Content.h"
#include "core/content/ILiveContent.h"
#include "core/field/FieldAssistant.h"
#include "core/level/LevelDesign.h"
#include "core/level/LevelFormatError.h"
#include "core/level/SavedSession.h"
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

// Feeds one input to two independent round-trip checks, one for levels and one for saved sessions.
// Input refused with LevelFormatError ends a check quietly, as refusal is a valid answer. Input
// that reads is written out, read again and compared, and a mismatch aborts the process so that
// the fuzzer records the input as a crash.
[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "level reader property broken: %s\n", what);
    std::abort();
}

// Sizes are compared first, which keeps the indexing into b within bounds. Big objects and
// parameters are compared by count only, so a change inside one of them passes.
bool SameShape(const LevelDesign& a, const LevelDesign& b) {
    if (a.slots.size() != b.slots.size() || a.extensions.size() != b.extensions.size() ||
        a.bigObjects->size() != b.bigObjects->size() || a.parameters->size() != b.parameters->size())
        return false;
    for (size_t i = 0; i < a.slots.size(); ++i) {
        if (!(a.slots[i].position == b.slots[i].position) ||
            a.slots[i].content.size() != b.slots[i].content.size())
            return false;
        for (size_t j = 0; j < a.slots[i].content.size(); ++j)
            if (a.slots[i].content[j].name != b.slots[i].content[j].name ||
                a.slots[i].content[j].type != b.slots[i].content[j].type)
                return false;
    }
    return a.number == b.number && a.fieldSize == b.fieldSize && a.deep == b.deep && a.path == b.path &&
           a.chipPhysic == b.chipPhysic;
}

engine::Routine BuildOrRefuse(FieldAssistant& field, bool& refused) {
    try {
        co_await field.CreateField();
    } catch (const std::exception&) {
        refused = true;
    }
}

// The level baked (its random colours chosen) and its field built as a game scene would, then the
// scene taken down again.
void Build(const LevelDesign& level) {
    engine::Engine& engine = fuzz_support::FuzzEngine();
    engine::World& world = engine.world();
    ResetKitState(KitReset::SceneLoad);
    engine::GameObject& scene = world.CreateObject("Game");
    world.CreateObject("Project", &scene.transform()).AddComponent<Project>();
    world.CreateObject("Content", &scene.transform()).AddComponent<Content>();
    auto& field = world.CreateObject("Field", &scene.transform()).AddComponent<FieldAssistant>();
    try {
        SessionInfo::current = std::make_shared<SessionInfo>(level);
    } catch (const std::exception&) {
        SessionInfo::current.reset(); // a level its rule cannot bake is refused before any field
    }
    if (SessionInfo::current) {
        bool refused = false;
        engine::RoutineHandle building = field.StartRoutine(BuildOrRefuse(field, refused), "CreateField");
        // A field is built within a few frames of work; far more is a hang.
        for (int frame = 0; building.IsRunning(); ++frame) {
            if (frame > 600) Broken("a field that is never built");
            engine.StepFixed();
        }
        field.RemoveField();
    }
    ResetKitState(KitReset::SceneLoad);
    ILiveContent::KillEverything();
    world.Destroy(scene);
    engine.StepFixed(); // what is destroyed goes at the end of a frame
}

void Level(std::string_view text) {
    LevelDesign first;
    try {
        first = LevelDesign::Parse(text, "fuzz.xml");
    } catch (const LevelFormatError&) {
        return;
    }
    const std::string written = first.ToText("Level");
    try {
        if (!SameShape(first, LevelDesign::Parse(written, "written.xml")))
            Broken("written level reads differently");
    } catch (const LevelFormatError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Broken("written level does not read");
    }
    Build(first);
}

void Session(std::string_view text) {
    try {
        const SavedSession saved = SavedSession::Parse(text);
        const std::string mask = SavedSession::FormatMask(saved.colorMask);
        if (SavedSession::ParseMask({}, mask) != saved.colorMask) Broken("colour mask does not read back");
    } catch (const LevelFormatError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The view carries its length because the bytes have no terminator and may contain zeros.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Level(text);
    Session(text);
    return 0;
}
