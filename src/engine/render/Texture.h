#pragma once

#include "engine/NativeHandles.h"
#include "engine/render/Pixels.h"

#include <memory>

namespace engine {

// A picture on the renderer's side, owned here and freed with it.
class Texture {
public:
    // Takes `native`, `width` x `height` pixels. `opaque`: every pixel is fully opaque, so it may
    // be copied without blending.
    Texture(NativeTexture* native, int width, int height, bool opaque = false)
        : native_(native), width_(width), height_(height), opaque_(opaque) {}
    // A texture of `pixels`, blended (copied straight when they are all opaque); null (logged)
    // when the renderer refuses it.
    static std::unique_ptr<Texture> FromPixels(NativeRenderer* renderer, const Pixels& pixels);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    NativeTexture* native() const { return native_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool opaque() const { return opaque_; }

private:
    NativeTexture* native_;
    int width_;
    int height_;
    bool opaque_;
};

} // namespace engine
