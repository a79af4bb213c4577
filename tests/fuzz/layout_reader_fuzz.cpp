// fuzz-links: tessal_engine
// Arbitrary bytes into the UI layout reader. It may refuse a document, but only with a LayoutError;
// a document it reads must build into objects without a crash, a hang or a leak.

#include "engine/Engine.h"
#include "engine/World.h"
#include "engine/ui/Elements.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/LayoutDocument.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace engine::ui;

namespace {

engine::Engine& TheEngine() {
    static engine::Engine engine{engine::EngineConfig{1, {}, {}}};
    return engine;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LayoutDocument doc;
    try {
        doc = ReadLayout(text, "fuzz.xml", LayoutReadOptions{{"key", "masks"}});
    } catch (const LayoutError&) {
        return 0;
    }
    if (doc.Nodes().size() > kLayoutMaxElements) {
        std::fprintf(stderr, "layout reader property broken: more elements than the limit\n");
        std::abort();
    }
    engine::World& world = TheEngine().world();
    Canvas& canvas = CreateCanvas(world, "Canvas");
    BuiltLayout built = BuildLayout(world, doc, &canvas.transform());
    if (built.objects.size() != doc.Nodes().size()) {
        std::fprintf(stderr, "layout reader property broken: not every element was built\n");
        std::abort();
    }
    world.DestroyImmediate(canvas.gameObject());
    return 0;
}
