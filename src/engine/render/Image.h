#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Pixels in memory, 8-bit RGBA, rows top to bottom: a captured frame or a loaded picture.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes

    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };
    Pixel At(int x, int y) const;
};

// Writes a PNG; on failure returns false with the reason in `error`.
bool SavePng(const Image& image, const std::filesystem::path& file, std::string* error = nullptr);
std::optional<Image> LoadImage(const std::filesystem::path& file);

} // namespace engine
