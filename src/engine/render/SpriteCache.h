#pragma once

#include "engine/Math.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The art by name, as textures. An SVG is rasterised when a size is first needed and kept for
// that size; sizes are rounded up to a few steps (each about 1.4 times the last) so that a
// growing or shrinking sprite does not rasterise every frame. A PNG is loaded once at its own size.
class SpriteCache {
public:
    SpriteCache(NativeRenderer* renderer, std::filesystem::path artDir);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // A texture of `name` at least `pixelWidth` x `pixelHeight` (up to the largest step) in its own
    // proportions; null when the art is missing or broken (logged once per name).
    const Texture* Get(std::string_view name, float pixelWidth, float pixelHeight);
    std::optional<Vec2> NaturalSize(std::string_view name);

    // The step a needed longer side is rounded up to.
    static int Step(float longerSide);
    static constexpr int kLargestStep = 4096;

    int rasterisations() const { return rasterisations_; }
    size_t textureCount() const;

private:
    struct Art {
        bool missing = false;
        bool svg = false;
        std::string document;
        Vec2 natural{0, 0};
        std::map<int, std::unique_ptr<Texture>> sizes; // by longer side; PNGs keep one, at 0
    };
    Art& Find(std::string_view name);
    const Texture* Rasterise(std::string_view name, Art& art, int step);

    NativeRenderer* renderer_;
    std::filesystem::path artDir_;
    std::map<std::string, Art, std::less<>> arts_;
    int rasterisations_ = 0;
};

} // namespace engine
