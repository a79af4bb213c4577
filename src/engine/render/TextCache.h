#pragma once

#include "engine/render/Texture.h"
#include "engine/text/TextStyle.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

namespace engine {

class Fonts;

// Pictures of text runs, white, made with SDL_ttf at the pixel size they are drawn at and tinted
// when drawn. A picture not drawn for `kKeepFrames` frames is dropped.
class TextCache {
public:
    TextCache(NativeRenderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}

    const Texture* Get(FontFace face, int pixelSize, std::string_view utf8, int64_t frame);
    void DropUnused(int64_t frame);
    size_t size() const { return entries_.size(); }

    static constexpr int64_t kKeepFrames = 120;

private:
    using Key = std::tuple<FontFace, int, std::string>;
    struct Entry {
        std::unique_ptr<Texture> texture;
        int64_t lastUsed = 0;
    };
    NativeRenderer* renderer_;
    Fonts& fonts_;
    std::map<Key, Entry, std::less<>> entries_;
};

} // namespace engine
