// fuzz-links: tessal_core
// Arbitrary bytes into the prototype reader (the documents of Content/), and every prototype that
// reads built into its kind as the registry would build it, so that each kind's reading of its
// editor values is fuzzed too. Neither may crash, hang or leak; a refusal names the file.

#include "core/content/ContentError.h"
#include "core/content/ContentKinds.h"
#include "core/content/PrototypeData.h"
#include "core/kit/Kit.h"
#include "core/presentation/PresentationParts.h"
#include "core/presentation/SpritePart.h"

#include "engine/Engine.h"
#include "engine/World.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

using namespace Tessal::GameCore;

namespace {

constexpr const char* kFile = "Content/Fuzz.xml";

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "prototype reader property broken: %s\n", what);
    std::abort();
}

void NamesTheFile(const ContentError& e) {
    if (std::string_view(e.what()).find(kFile) == std::string_view::npos)
        Broken("an error that does not name the file");
}

engine::Engine& Game() {
    static std::unique_ptr<engine::Engine> game = [] {
        AssembleKit();
        RegisterSpritePart();
        RegisterPresentationParts();
        const std::filesystem::path root = std::filesystem::temp_directory_path() / "tessal-prototype-fuzz";
        return std::make_unique<engine::Engine>(engine::EngineConfig{1, root, root / "data"});
    }();
    return *game;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PrototypeDocument document;
    try {
        document = ParsePrototypeDocument(text, kFile);
    } catch (const ContentError& e) {
        NamesTheFile(e);
        return 0;
    }
    engine::World& world = Game().world();
    for (const auto& prototype : document.prototypes) {
        if (prototype->file != kFile) Broken("a prototype that does not know its file");
        if (!ContentKinds::IsRegistered(prototype->kind)) continue;
        try {
            engine::Ref<ILiveContent> made = ContentKinds::Build(world, prototype, nullptr);
            if (made) world.DestroyImmediate(made->gameObject());
        } catch (const ContentError& e) {
            NamesTheFile(e);
        }
    }
    return 0;
}
