/*
 * Keeps one white picture per face, pixel size and text, so that drawing the same run again costs
 * only a lookup. Each hit renews the picture's age, so Get and DropUnused must be given the same
 * growing frame count.
 */
#include "engine/render/TextCache.h"

#include "engine/Log.h"
#include "engine/text/Fonts.h"

#include "engine/sdl/SdlHandles.h"

namespace engine {

const Texture* TextCache::Get(FontFace face, int pixelSize, std::string_view utf8, int64_t frame) {
    Key key{face, pixelSize, std::string(utf8)};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        TTF_Font* font = Sdl(fonts_.Get(face, pixelSize));
        if (!font) return nullptr;
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(font, std::get<2>(key).c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) {
            Log::Error("text: cannot draw \"{}\": {}", utf8, TTF_GetError());
            return nullptr;
        }
        auto texture = TextureFromSurface(Sdl(renderer_), surface);
        SDL_FreeSurface(surface);
        // A null texture is stored too, so a failed conversion is not tried again while the run
        // keeps being drawn.
        it = entries_.emplace(std::move(key), Entry{std::move(texture), frame}).first;
    }
    it->second.lastUsed = frame;
    return it->second.texture.get();
}

void TextCache::DropUnused(int64_t frame) {
    std::erase_if(entries_, [&](auto& e) { return frame - e.second.lastUsed > kKeepFrames; });
}

} // namespace engine
