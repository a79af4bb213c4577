#include "engine/render/Image.h"

#include "engine/Files.h"
#include "engine/sdl/SdlSurface.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <memory>
#include <system_error>

namespace engine {

Image::Pixel Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool SavePng(const Image& image, const std::filesystem::path& file, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * image.height * 4)
        return fail("the image is empty");
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // SDL only reads the pixels; the surface does not own them.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()),
                                                          image.width, image.height, 32, image.width * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    if (!surface) return fail(SDL_GetError());
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) return fail(IMG_GetError());
    return true;
}

std::optional<Image> LoadImage(const std::filesystem::path& file) {
    FileRead read = ReadRegularFile(file, Links::Follow);
    if (!read.Ok()) return std::nullopt;
    SurfacePtr loaded(IMG_Load_RW(SDL_RWFromConstMem(read.bytes.data(), int(read.bytes.size())), 1));
    if (!loaded) return std::nullopt;
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return std::nullopt;
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(size_t(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.rgba[size_t(y) * image.width * 4],
                    static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(image.width) * 4);
    return image;
}

} // namespace engine
