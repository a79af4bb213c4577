/*
 * Converts between an in-memory RGBA picture and a file on disk. Saving checks the buffer, lends
 * it to an SDL surface, has SDL_image encode that into a string and then writes the string out.
 * Loading goes the other way: the file is read into memory, decoded, converted to RGBA and copied
 * into a buffer without row padding. Failures come back as false with a reason when saving, and as
 * an empty optional when loading.
 */
#include "engine/render/Image.h"

#include "engine/Files.h"
#include "engine/sdl/SdlSurface.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <system_error>

namespace engine {
namespace {

// SDL_image encodes the PNG into memory through this, and the file is written by us: its own
// writer says "saved" on a full disk, where only the close of the file would have told.
size_t AppendToString(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}
Sint64 NoSize(SDL_RWops*) {
    return -1;
}
Sint64 NoSeek(SDL_RWops*, Sint64, int) {
    return -1;
}
size_t NoRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
int NoClose(SDL_RWops*) {
    return 0;
}

bool EncodePng(SDL_Surface* surface, std::string& png, std::string& error) {
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink) {
        error = SDL_GetError();
        return false;
    }
    sink->size = NoSize;
    sink->seek = NoSeek;
    sink->read = NoRead;
    sink->write = AppendToString;
    sink->close = NoClose;
    sink->hidden.unknown.data1 = &png;
    // The 0 tells SDL_image not to close the stream, which is freed by hand on the next line
    // whether or not encoding worked.
    const bool encoded = IMG_SavePNG_RW(surface, sink, 0) == 0;
    SDL_FreeRW(sink);
    if (!encoded) error = IMG_GetError();
    return encoded;
}

bool WriteWholeFile(const std::filesystem::path& file, const std::string& bytes, std::string& error) {
    UniqueFd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644));
    // The chain stops at the first step that fails, so no later step runs before errno is read.
    if (!fd.Valid() || !WriteAll(fd.Get(), bytes.data(), bytes.size()) || !fd.Close()) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace

Image::Pixel Image::At(int x, int y) const {
    // Coordinates outside the picture give the default pixel, 0, 0, 0, 0, instead of reading past
    // the buffer.
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool SavePng(const Image& image, const std::filesystem::path& file, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // Widening to size_t first keeps the product out of int arithmetic. A 1920 x 1080 picture must
    // hold 8294400 bytes.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * image.height * 4)
        return fail("the image is empty");
    if (file.has_parent_path()) {
        std::error_code ec;
        // The result is not checked here: if the directory is still missing, opening the file
        // fails and supplies the reason.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // SDL only reads the pixels; the surface does not own them.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()),
                                                          image.width, image.height, 32, image.width * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    if (!surface) return fail(SDL_GetError());
    std::string png, why;
    if (!EncodePng(surface.get(), png, why) || !WriteWholeFile(file, png, why)) return fail(why);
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
    // Rows are copied one at a time because the surface's pitch may be larger than width * 4.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.rgba[size_t(y) * image.width * 4],
                    static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(image.width) * 4);
    return image;
}

} // namespace engine
