#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A picture in memory as the drawing prepares it: 32-bit pixels 0xAARRGGBB, straight (not
// premultiplied) alpha, rows top to bottom. Art is rasterised into one of these once, and every
// size, tint and quarter turn it is drawn at is made from it here, so that the frame's copies are
// one to one.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb; // width * height

    Pixels() = default;
    Pixels(int w, int h) : width(w), height(h), argb(size_t(w) * size_t(h)) {}
    uint32_t& at(int x, int y) { return argb[size_t(y) * size_t(width) + size_t(x)]; }
    uint32_t at(int x, int y) const { return argb[size_t(y) * size_t(width) + size_t(x)]; }
    bool empty() const { return width <= 0 || height <= 0; }
};

// `source` at `width` x `height`, filtered with a tent as wide as the scale on each axis (an area
// average when shrinking, linear when growing), in premultiplied alpha so edges do not darken.
Pixels Resampled(const Pixels& source, int width, int height);

// Multiplies the colour channels by r, g, b (0..255) as a tint does when drawn; alpha is kept.
void Tint(Pixels& pixels, uint8_t r, uint8_t g, uint8_t b);

// Mirrored (left-right, top-bottom), then turned `quarterTurns` times a quarter counter-clockwise
// as seen: the order in which a drawing flips and turns a picture.
Pixels Turned(const Pixels& source, int quarterTurns, bool flipX, bool flipY);

// Whether every pixel is fully opaque.
bool IsOpaque(const Pixels& pixels);

} // namespace engine
