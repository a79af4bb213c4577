#pragma once

#include "engine/Math.h"
#include "engine/NativeHandles.h"
#include "engine/text/TextStyle.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Engine;

// The game's fonts (DejaVu Sans and Sans Bold from the system's fonts-dejavu-core), opened once per
// face and pixel size. One per engine: engine.Service<Fonts>(). Without the font files texts
// measure as empty and draw nothing; that is logged once.
class Fonts {
public:
    Fonts();
    explicit Fonts(Engine&) : Fonts() {}
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    static std::filesystem::path PathOf(FontFace face);
    bool available() const { return ttf_; }

    // Null when the face cannot be opened.
    NativeFont* Get(FontFace face, int pixelSize);
    // Width and height of one line of `utf8` at `size` design units.
    Vec2 Measure(FontFace face, float size, std::string_view utf8);
    float LineHeight(FontFace face, float size);
    float Ascent(FontFace face, float size);

private:
    struct Close {
        void operator()(NativeFont* f) const;
    };
    bool ttf_ = false;
    // Each face's file, read once and kept: an open font reads from it for as long as it lives.
    std::map<FontFace, std::string> files_;
    std::map<std::pair<FontFace, int>, std::unique_ptr<NativeFont, Close>> open_;
    bool reported_ = false;
};

} // namespace engine
