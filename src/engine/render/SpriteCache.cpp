/*
 * Turns named art into textures ready to copy, through three stages that are each kept: the file's
 * contents, a raster at a stepped size, and a texture for one exact look. A request goes back only
 * as far as it must: a known look returns at once, a new one is resampled from a raster, and an
 * SVG is rasterised when the step is not held. Art that fails is marked missing and stays so.
 * Looks and rasters age by the frame count, which only EndFrame advances.
 */
#include "engine/render/SpriteCache.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/render/SvgSize.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlSurface.h"

#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// The surface's pixels as ARGB; empty when SDL cannot convert them.
Pixels ToPixels(SDL_Surface* surface) {
    SurfacePtr argb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return {};
    Pixels out(argb->w, argb->h);
    // Row by row, since a surface's pitch may exceed its width times 4 bytes.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&out.at(0, y),
                    static_cast<const uint8_t*>(argb->pixels) + size_t(y) * size_t(argb->pitch),
                    size_t(argb->w) * 4);
    return out;
}

} // namespace

SpriteCache::SpriteCache(NativeRenderer* renderer, std::filesystem::path artDir)
    : renderer_(renderer), artDir_(std::move(artDir)) {}

SpriteCache::~SpriteCache() = default;

// A power of two grows by half, any other step by a third: 64 + 32 = 96, then 96 / 3 * 4 = 128. A
// side of 100 thus gives 128, while exactly 96 stays 96. Anything up to 8 gives 8, and beyond 4096
// the answer stays 4096.
int SpriteCache::Step(float longerSide) {
    // 8, 12, 16, 24, 32, 48 ...: each step 1.5 or 1.33 times the last.
    int step = 8;
    while (step < longerSide && step < kLargestStep)
        step = (step & (step - 1)) == 0 ? step + step / 2 : (step / 3) * 4;
    return std::min(step, kLargestStep);
}

size_t SpriteCache::rasterCount() const {
    size_t n = 0;
    for (auto& [name, art] : arts_)
        n += art.rasters.size();
    return n;
}

size_t SpriteCache::textureCount() const {
    size_t n = 0;
    for (auto& [name, art] : arts_)
        n += art.looks.size();
    return n;
}

SpriteCache::Art& SpriteCache::Find(std::string_view name) {
    if (auto it = arts_.find(name); it != arts_.end()) return it->second;
    // Entered before anything can fail, so that a bad name is remembered and reported once.
    Art& art = arts_.emplace(std::string(name), Art{}).first->second;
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
    // Any result but Missing settles on the SVG: one that exists but cannot be read is an error,
    // not a reason to fall back to the PNG.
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
        SurfacePtr surface(IMG_Load_RW(in, 1));
        Pixels pixels = surface ? ToPixels(surface.get()) : Pixels{};
        if (!pixels.empty()) {
            art.natural = {float(pixels.width), float(pixels.height)};
            art.rasters[0] = {std::move(pixels), frame_};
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

// Expects art that is not marked missing: a PNG then has the one raster that begin() relies on.
const Pixels* SpriteCache::RasterFor(std::string_view name, Art& art, int width, int height) {
    if (!art.svg) {
        Raster& png = art.rasters.begin()->second;
        png.lastUsed = frame_;
        return &png.pixels;
    }
    // The longer side the raster needs so that it covers the look in the art's own proportions.
    float scale = std::max(float(width) / art.natural.x, float(height) / art.natural.y);
    // Art of 200 x 100 shown at 50 x 50 needs a scale of max(0.25, 0.5) = 0.5, so a longer side of
    // 100, which Step makes 128.
    int step = Step(scale * std::max(art.natural.x, art.natural.y));
    if (auto it = art.rasters.find(step); it != art.rasters.end()) {
        it->second.lastUsed = frame_;
        return &it->second.pixels;
    }
    return Rasterise(name, art, step);
}

const Pixels* SpriteCache::Rasterise(std::string_view name, Art& art, int step) {
    // SDL_image keeps the proportions when only one side is given.
    bool wide = art.natural.x >= art.natural.y;
    SDL_RWops* in = SDL_RWFromConstMem(art.document.data(), int(art.document.size()));
    SurfacePtr surface(IMG_LoadSizedSVG_RW(in, wide ? step : 0, wide ? 0 : step));
    // Unlike IMG_Load_RW above, this loader leaves the stream open.
    SDL_RWclose(in);
    Pixels pixels = surface ? ToPixels(surface.get()) : Pixels{};
    ++rasterisations_;
    if (pixels.empty()) {
        Log::Error("render: cannot rasterise \"{}\" at {} px: {}", name, step, IMG_GetError());
        // One failure rules the art out at every size, so the error is not repeated each frame.
        art.missing = true;
        return nullptr;
    }
    Raster& raster = art.rasters[step] = {std::move(pixels), frame_};
    return &raster.pixels;
}

const Texture* SpriteCache::Get(std::string_view name, const SpriteLook& look) {
    if (look.width <= 0 || look.height <= 0) return nullptr;
    Art& art = Find(name);
    if (art.missing) return nullptr;
    if (auto it = art.looks.find(look); it != art.looks.end()) {
        // Refreshes the look alone: the SVG raster it came from ages on and may go first, to be
        // made again if a new look needs it.
        it->second.lastUsed = frame_;
        return it->second.texture.get();
    }
    // The size before the turn.
    const bool across = look.quarterTurns % 2 == 1;
    // A 30 x 80 look with one quarter turn is resampled to 80 x 30 and becomes 30 x 80 when
    // turned.
    const int width = across ? look.height : look.width, height = across ? look.width : look.height;
    const Pixels* raster = RasterFor(name, art, width, height);
    if (!raster) return nullptr;
    Pixels pixels = Turned(Resampled(*raster, width, height), look.quarterTurns, look.flipX, look.flipY);
    Tint(pixels, look.r, look.g, look.b);
    auto texture = Texture::FromPixels(renderer_, pixels);
    if (!texture) return nullptr;
    return (art.looks[look] = {std::move(texture), frame_}).texture.get();
}

void SpriteCache::EndFrame() {
    ++frame_;
    // A sweep now and then is enough to keep what is kept bounded by what was drawn lately.
    if (frame_ % 10 == 0) DropUnused();
}

void SpriteCache::DropUnused() {
    // A look last used at frame 5 is over the limit from frame 66 and goes at the sweep of frame
    // 70.
    auto stale = [&](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; };
    for (auto& [name, art] : arts_) {
        std::erase_if(art.looks, stale);
        // A PNG's one raster is its art: it stays.
        if (art.svg) std::erase_if(art.rasters, stale);
    }
}

} // namespace engine
