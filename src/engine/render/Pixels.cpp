/*
 * Prepares ARGB pictures for drawing: resizes, tints, mirrors and turns them, and tests them for
 * opacity. Resizing works out per axis which source pixels feed each output pixel, then filters
 * across and down in premultiplied floats, packing back to straight alpha at the end. Tinting
 * changes the picture in place, while resizing and turning return a new one.
 */
#include "engine/render/Pixels.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The source pixels one output pixel of an axis reads, with their weights (summing to one).
struct Taps {
    // weights[i] belongs to source pixel first + i.
    int first = 0;
    std::vector<float> weights;
};

// Tent filter: as wide as the scale when shrinking (each output pixel averages the area it
// covers), one pixel when growing (linear interpolation between neighbours).
std::vector<Taps> AxisTaps(int from, int to) {
    std::vector<Taps> taps(static_cast<size_t>(to));
    const float scale = float(from) / float(to);
    const float radius = std::max(1.0f, scale);
    for (int o = 0; o < to; ++o) {
        // Half a pixel is added because pixel centres lie at .5. Going from 4 pixels to 2, scale
        // and radius are 2 and output 0 has its centre at 1.0, so source pixels 0 to 3 get 0.75,
        // 0.75, 0.25 and 0 before normalising.
        const float centre = (float(o) + 0.5f) * scale; // in source coordinates
        int lo = std::max(0, int(std::floor(centre - radius)));
        int hi = std::min(from - 1, int(std::ceil(centre + radius)));
        Taps& t = taps[size_t(o)];
        t.first = lo;
        float sum = 0;
        for (int i = lo; i <= hi; ++i) {
            float w = std::max(0.0f, 1.0f - std::abs(float(i) + 0.5f - centre) / radius);
            t.weights.push_back(w);
            sum += w;
        }
        if (sum <= 0) { // only at the far edges of a growing picture: take the nearest pixel
            t.first = std::clamp(int(centre), 0, from - 1);
            t.weights.assign(1, 1.0f);
            continue;
        }
        // Where the tent is cut off by the picture's edge the sum falls short, and dividing by it
        // keeps the brightness there.
        for (float& w : t.weights)
            w /= sum;
    }
    return taps;
}

// Alpha runs 0..1; the colours run 0..255 already scaled by it, so a transparent pixel adds no
// colour to a sum.
struct Premultiplied {
    float a = 0, r = 0, g = 0, b = 0;
};

Premultiplied Unpack(uint32_t p) {
    const float a = float(p >> 24) / 255.0f;
    return {a, float((p >> 16) & 0xff) * a, float((p >> 8) & 0xff) * a, float(p & 0xff) * a};
}

uint32_t Byte(float v) {
    return v <= 0 ? 0 : v >= 254.5f ? 255 : uint32_t(v + 0.5f);
}

uint32_t Pack(const Premultiplied& p) {
    // Alpha that would round to zero gives a clear pixel, which also keeps the division below away
    // from zero.
    if (p.a <= 0.5f / 255.0f) return 0;
    const float unmultiply = 1.0f / p.a;
    return Byte(p.a * 255.0f) << 24 | Byte(p.r * unmultiply) << 16 | Byte(p.g * unmultiply) << 8 |
           Byte(p.b * unmultiply);
}

} // namespace

Pixels Resampled(const Pixels& source, int width, int height) {
    if (source.empty() || width <= 0 || height <= 0) return {};
    if (width == source.width && height == source.height) return source;
    // Rows first into premultiplied floats, then columns.
    const std::vector<Taps> across = AxisTaps(source.width, width);
    const std::vector<Taps> down = AxisTaps(source.height, height);
    // Holds the result of the first pass: already the new width, still the source height.
    std::vector<Premultiplied> rows(size_t(width) * size_t(source.height));
    std::vector<Premultiplied> line(size_t(source.width));
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x)
            line[size_t(x)] = Unpack(source.at(x, y));
        for (int x = 0; x < width; ++x) {
            const Taps& t = across[size_t(x)];
            Premultiplied sum;
            for (size_t i = 0; i < t.weights.size(); ++i) {
                const Premultiplied& p = line[size_t(t.first) + i];
                const float w = t.weights[i];
                sum.a += p.a * w, sum.r += p.r * w, sum.g += p.g * w, sum.b += p.b * w;
            }
            rows[size_t(y) * size_t(width) + size_t(x)] = sum;
        }
    }
    Pixels out(width, height);
    for (int y = 0; y < height; ++y) {
        const Taps& t = down[size_t(y)];
        for (int x = 0; x < width; ++x) {
            Premultiplied sum;
            for (size_t i = 0; i < t.weights.size(); ++i) {
                // Stepping by `width` moves down one row in the same column; t.first counts source
                // rows here.
                const Premultiplied& p = rows[(size_t(t.first) + i) * size_t(width) + size_t(x)];
                const float w = t.weights[i];
                sum.a += p.a * w, sum.r += p.r * w, sum.g += p.g * w, sum.b += p.b * w;
            }
            out.at(x, y) = Pack(sum);
        }
    }
    return out;
}

void Tint(Pixels& pixels, uint8_t r, uint8_t g, uint8_t b) {
    if (r == 255 && g == 255 && b == 255) return;
    for (uint32_t& p : pixels.argb) {
        // The division truncates: 200 tinted by 128 gives 25600 / 255 = 100. The result cannot
        // exceed 255, so no channel spills into its neighbour.
        const uint32_t pr = ((p >> 16) & 0xff) * r / 255, pg = ((p >> 8) & 0xff) * g / 255,
                       pb = (p & 0xff) * b / 255;
        p = (p & 0xff000000u) | pr << 16 | pg << 8 | pb;
    }
}

Pixels Turned(const Pixels& source, int quarterTurns, bool flipX, bool flipY) {
    // Brings negative and large counts into 0..3, as % keeps the sign: -1 becomes 3 and 5 becomes
    // 1.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    const int w = source.width, h = source.height;
    if (turns == 0 && !flipX && !flipY) return source;
    Pixels out = turns % 2 == 0 ? Pixels(w, h) : Pixels(h, w);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // Where (x, y) of the turned picture was in the mirrored one (y runs down the screen).
            int sx = x, sy = y;
            // Works backwards from output to source. For a 3 x 2 source turned once, the output is
            // 2 x 3 and its (0, 0) reads (2, 0), the source's top right corner.
            switch (turns) {
            case 1: // a quarter counter-clockwise: the right edge comes to the top
                sx = w - 1 - y, sy = x;
                break;
            case 2:
                sx = w - 1 - x, sy = h - 1 - y;
                break;
            case 3:
                sx = y, sy = h - 1 - x;
                break;
            default:
                break;
            }
            // The mirroring is undone after the turn because the lookup runs in reverse: going
            // forward, the flip comes first.
            if (flipX) sx = w - 1 - sx;
            if (flipY) sy = h - 1 - sy;
            out.at(x, y) = source.at(sx, sy);
        }
    return out;
}

bool IsOpaque(const Pixels& pixels) {
    // A picture without pixels counts as opaque, since all_of is true for an empty range.
    return std::all_of(pixels.argb.begin(), pixels.argb.end(), [](uint32_t p) { return (p >> 24) == 0xff; });
}

} // namespace engine
