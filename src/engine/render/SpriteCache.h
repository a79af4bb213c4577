#pragma once

#include "engine/Math.h"
#include "engine/NativeHandles.h"
#include "engine/render/Pixels.h"
#include "engine/render/Texture.h"

#include <compare>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// What of a drawing is baked into a sprite's texture: its pixel size, the colour of its tint and
// its flips and quarter turns. A texture made for one look is copied one to one, the cheapest
// copy there is; only the tint's alpha is left to the copy.
struct SpriteLook {
    int width = 0; // pixels, after the turn
    int height = 0;
    uint8_t r = 255, g = 255, b = 255;
    uint8_t quarterTurns = 0; // counter-clockwise as seen, after the flips
    bool flipX = false;
    bool flipY = false;
    auto operator<=>(const SpriteLook&) const = default;
};

struct SpriteLookHash {
    size_t operator()(const SpriteLook& l) const {
        const uint64_t packed = uint64_t(uint32_t(l.width)) << 40 ^ uint64_t(uint32_t(l.height)) << 24 ^
                                uint64_t(l.r) << 16 ^ uint64_t(l.g) << 8 ^ uint64_t(l.b) ^
                                uint64_t(l.quarterTurns) << 60 ^ uint64_t(l.flipX) << 62 ^
                                uint64_t(l.flipY) << 63;
        return std::hash<uint64_t>{}(packed);
    }
};

// The art by name. An SVG is rasterised when a size is first needed and kept as a raster for that
// size, rounded up to a few steps (each about 1.4 times the last); a PNG is loaded once at its own
// size. Each look a sprite is drawn in is made from the raster of its step (resampled, tinted,
// turned) and kept while it is drawn: a look not drawn for `kKeepFrames` frames is dropped, and so
// is a raster no look needs. What a look shows depends only on the art and the look, never on
// what was drawn before.
class SpriteCache {
public:
    SpriteCache(NativeRenderer* renderer, std::filesystem::path artDir);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The texture of `name` in `look`; null when the art is missing or broken (logged once per name)
    // or the look has no pixels.
    const Texture* Get(std::string_view name, const SpriteLook& look);
    std::optional<Vec2> NaturalSize(std::string_view name);

    // Ends a frame: drops what has not been drawn for a while.
    void EndFrame();

    // The step a needed longer side is rounded up to.
    static int Step(float longerSide);
    static constexpr int kLargestStep = 4096;
    // Long enough for a sprite that pauses between two moves, or the next of a chain of bursts, to
    // find its looks again; short enough that the sizes of animations do not pile up (each texture
    // weighs on the video driver too; an animated size is drawn at one of a few coarse sizes).
    static constexpr int64_t kKeepFrames = 60;

    int rasterisations() const { return rasterisations_; }
    size_t rasterCount() const;
    size_t textureCount() const;

private:
    struct Raster {
        Pixels pixels;
        int64_t lastUsed = 0;
    };
    struct Look {
        std::unique_ptr<Texture> texture;
        int64_t lastUsed = 0;
    };
    struct Art {
        bool missing = false;
        bool svg = false;
        std::string document;
        Vec2 natural{0, 0};
        std::map<int, Raster> rasters; // by longer side; a PNG keeps one, at 0
        std::unordered_map<SpriteLook, Look, SpriteLookHash> looks;
    };
    // Art names are looked up by view on every drawn sprite: no string is made for it.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    Art& Find(std::string_view name);
    const Pixels* RasterFor(std::string_view name, Art& art, int width, int height);
    const Pixels* Rasterise(std::string_view name, Art& art, int step);
    void DropUnused();

    NativeRenderer* renderer_;
    std::filesystem::path artDir_;
    std::unordered_map<std::string, Art, NameHash, std::equal_to<>> arts_;
    int rasterisations_ = 0;
    int64_t frame_ = 0;
};

} // namespace engine
