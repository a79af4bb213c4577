/*
 * Opens fonts on demand and answers size questions about them. Measure, LineHeight and Ascent
 * round the size to whole pixels and go through Get, which tries open_ first, then the face's
 * bytes in files_, read from disk on first use. Returned pointers belong to open_ and last until
 * the destructor.
 */
#include "engine/text/Fonts.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/sdl/SdlHandles.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr int kLargestSize = 1024;
} // namespace

void Fonts::Close::operator()(NativeFont* f) const {
    TTF_CloseFont(Sdl(f));
}

Fonts::Fonts() {
    ttf_ = TTF_Init() == 0;
    if (!ttf_) Log::Error("text: SDL_ttf does not start: {}", TTF_GetError());
}

Fonts::~Fonts() {
    // Fonts must close while SDL_ttf still runs; left to member destruction, they would close
    // after TTF_Quit.
    open_.clear();
    if (ttf_) TTF_Quit();
}

std::filesystem::path Fonts::PathOf(FontFace face) {
    return std::filesystem::path(kFontDir) /
           (face == FontFace::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

NativeFont* Fonts::Get(FontFace face, int pixelSize) {
    if (!ttf_) return nullptr;
    // Clamped before the key is made, so sizes 1500 and 1024 share one entry.
    pixelSize = std::clamp(pixelSize, 1, kLargestSize);
    auto key = std::make_pair(face, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second.get();
    auto file = files_.find(face);
    if (file == files_.end()) {
        FileRead read = ReadRegularFile(PathOf(face), Links::Follow);
        if (!read.Ok()) {
            // One flag covers both faces and both kinds of failure; a failure is not cached, so
            // later calls try again.
            if (!reported_) Log::Error("text: cannot read {}: {}", PathOf(face).string(), read.reason);
            reported_ = true;
            return nullptr;
        }
        file = files_.emplace(face, std::move(read.bytes)).first;
    }
    // The bytes are read in place, so files_ must keep them while the font is open; the 1 lets
    // SDL_ttf free the reader.
    TTF_Font* font =
        TTF_OpenFontRW(SDL_RWFromConstMem(file->second.data(), int(file->second.size())), 1, pixelSize);
    if (!font) {
        if (!reported_) Log::Error("text: cannot open {}: {}", PathOf(face).string(), TTF_GetError());
        reported_ = true;
        return nullptr;
    }
    open_.emplace(key, std::unique_ptr<NativeFont, Close>(Handle(font)));
    return Handle(font);
}

Vec2 Fonts::Measure(FontFace face, float size, std::string_view utf8) {
    TTF_Font* font = Sdl(Get(face, int(std::lround(size))));
    if (!font) return {0, 0};
    int w = 0, h = 0;
    // Empty text has width 0 but still the font's height.
    if (!utf8.empty() && TTF_SizeUTF8(font, std::string(utf8).c_str(), &w, &h) != 0) return {0, 0};
    return {float(w), float(TTF_FontHeight(font))};
}

float Fonts::LineHeight(FontFace face, float size) {
    TTF_Font* font = Sdl(Get(face, int(std::lround(size))));
    return font ? float(TTF_FontLineSkip(font)) : size;
}

float Fonts::Ascent(FontFace face, float size) {
    TTF_Font* font = Sdl(Get(face, int(std::lround(size))));
    return font ? float(TTF_FontAscent(font)) : size;
}

} // namespace engine
