#include "engine/render/SpriteCache.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/render/SvgSize.h"

#include "engine/sdl/SdlHandles.h"
#include <SDL_image.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
} // namespace

SpriteCache::SpriteCache(NativeRenderer* renderer, std::filesystem::path artDir)
    : renderer_(renderer), artDir_(std::move(artDir)) {}

SpriteCache::~SpriteCache() = default;

int SpriteCache::Step(float longerSide) {
    // 8, 12, 16, 24, 32, 48 ...: each step 1.5 or 1.33 times the last.
    int step = 8;
    while (step < longerSide && step < kLargestStep)
        step = (step & (step - 1)) == 0 ? step + step / 2 : (step / 3) * 4;
    return std::min(step, kLargestStep);
}

size_t SpriteCache::textureCount() const {
    size_t n = 0;
    for (auto& [name, art] : arts_)
        n += art.sizes.size();
    return n;
}

SpriteCache::Art& SpriteCache::Find(std::string_view name) {
    if (auto it = arts_.find(name); it != arts_.end()) return it->second;
    Art& art = arts_[std::string(name)];
    // Names come from data files: they may name sub-folders of the art, never leave it.
    std::filesystem::path relative(name);
    bool escapes = name.empty() || relative.is_absolute() ||
                   std::any_of(relative.begin(), relative.end(), [](auto& part) { return part == ".."; });
    if (escapes) {
        Log::Error("render: \"{}\" is no art name", name);
        art.missing = true;
        return art;
    }
    auto svg = artDir_ / (std::string(name) + ".svg");
    auto png = artDir_ / (std::string(name) + ".png");
    FileRead read = ReadRegularFile(svg, Links::Follow);
    art.svg = read.status != OpenedFile::Status::Missing;
    if (!art.svg) read = ReadRegularFile(png, Links::Follow);
    const auto& file = art.svg ? svg : png;
    if (read.status == OpenedFile::Status::Missing) {
        Log::Error("render: no art named \"{}\" in {}", name, artDir_.string());
        art.missing = true;
    } else if (!read.Ok()) {
        Log::Error("render: cannot read {}: {}", file.string(), read.reason);
        art.missing = true;
    } else if (art.svg) {
        art.document = std::move(read.bytes);
        if (auto size = SvgSize(art.document)) {
            art.natural = *size;
        } else {
            Log::Error("render: {} declares no size (width/height or viewBox)", svg.string());
            art.missing = true;
        }
    } else {
        SDL_RWops* in = SDL_RWFromConstMem(read.bytes.data(), int(read.bytes.size()));
        std::unique_ptr<SDL_Surface, FreeSurface> surface(IMG_Load_RW(in, 1));
        auto texture = surface ? TextureFromSurface(Sdl(renderer_), surface.get()) : nullptr;
        if (texture) {
            art.natural = {float(texture->width()), float(texture->height())};
            art.sizes[0] = std::move(texture);
            ++rasterisations_;
        } else {
            Log::Error("render: cannot load {}: {}", png.string(), IMG_GetError());
            art.missing = true;
        }
    }
    return art;
}

std::optional<Vec2> SpriteCache::NaturalSize(std::string_view name) {
    Art& art = Find(name);
    if (art.missing) return std::nullopt;
    return art.natural;
}

const Texture* SpriteCache::Get(std::string_view name, float pixelWidth, float pixelHeight) {
    Art& art = Find(name);
    if (art.missing) return nullptr;
    if (!art.svg) return art.sizes.begin()->second.get();
    // The longer side the picture needs so that it covers the target in its own proportions.
    float scale = std::max(pixelWidth / art.natural.x, pixelHeight / art.natural.y);
    int step = Step(scale * std::max(art.natural.x, art.natural.y));
    if (auto it = art.sizes.find(step); it != art.sizes.end()) return it->second.get();
    return Rasterise(name, art, step);
}

const Texture* SpriteCache::Rasterise(std::string_view name, Art& art, int step) {
    // SDL_image keeps the proportions when only one side is given.
    bool wide = art.natural.x >= art.natural.y;
    SDL_RWops* in = SDL_RWFromConstMem(art.document.data(), int(art.document.size()));
    std::unique_ptr<SDL_Surface, FreeSurface> surface(
        IMG_LoadSizedSVG_RW(in, wide ? step : 0, wide ? 0 : step));
    SDL_RWclose(in);
    auto texture = surface ? TextureFromSurface(Sdl(renderer_), surface.get()) : nullptr;
    ++rasterisations_;
    if (!texture) {
        Log::Error("render: cannot rasterise \"{}\" at {} px: {}", name, step, IMG_GetError());
        art.missing = true;
        return nullptr;
    }
    return (art.sizes[step] = std::move(texture)).get();
}

} // namespace engine
