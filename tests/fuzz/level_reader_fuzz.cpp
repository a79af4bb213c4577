// fuzz-links: tessal_core
// Arbitrary bytes into the level reader and the saved-session reader. Neither may crash, hang or
// leak; a record that reads must write back into a document that reads again to the same shape.

#include "core/level/LevelDesign.h"
#include "core/level/LevelFormatError.h"
#include "core/level/SavedSession.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace Tessal::GameCore;

namespace {

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "level reader property broken: %s\n", what);
    std::abort();
}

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
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Level(text);
    Session(text);
    return 0;
}
