#pragma once

#include "engine/Math.h"
#include "engine/NativeHandles.h"
#include "engine/render/Rect.h"
#include "engine/render/ScreenMapping.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class Texture;
class SpriteCache;
class TextCache;
class Fonts;
struct TextLayout;

enum class Flip : uint8_t { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };
constexpr Flip operator|(Flip a, Flip b) {
    return Flip(uint8_t(a) | uint8_t(b));
}
constexpr bool HasFlag(Flip value, Flip flag) {
    return (uint8_t(value) & uint8_t(flag)) != 0;
}

struct DrawOptions {
    Color tint = Color::White(); // multiplies the picture's colour and alpha
    float rotation = 0;          // degrees, counter-clockwise as seen, about the pivot
    Vec2 pivot{0.5f, 0.5f};      // rotation centre as a fraction of the target, from its top-left
    Flip flip = Flip::None;
    Rect uv{0, 0, 1, 1}; // the part of the picture to show, as fractions of its size
    // The picture grows or shrinks from frame to frame: it is drawn at the nearest of a few pixel
    // sizes, centred on its place, so that an animation reuses a handful of textures rather than
    // making one a frame.
    bool resizing = false;
};

// Immediate drawing onto the frame. Every position is in design space: 1080 x 1920 units, origin
// top-left, y down, whatever the window's size; the renderer scales to the output and rasterises
// art and text at the pixel size they get there, so they stay sharp. Made by a back end, used by
// the world's sprites and by the UI from Graphics overlays.
class Renderer {
public:
    Renderer(NativeRenderer* device, std::filesystem::path artDir, Fonts& fonts);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Takes the output's current size and clears it (letterbox bars black, the design area
    // `background`), then draws the art `backdrop`, if named, as DrawBackdrop does; what an opaque
    // backdrop hides is not cleared. Graphics calls it at the start of the Render phase.
    void BeginFrame(Color background, std::string_view backdrop = {});
    // Drops text pictures that were not drawn for a while. Graphics calls it after each frame.
    void EndFrame();
    const ScreenMapping& mapping() const { return mapping_; }

    void DrawTexture(const Texture& texture, const Rect& dst, const DrawOptions& options = {});
    // The picture named `name` from the art folder (name.svg, or name.png), made once for each pixel
    // size, tint colour and quarter turn it takes on screen and then copied one to one; other turns
    // are turned by the copy. False (and one logged error per name) when there is no such art.
    bool DrawSprite(std::string_view name, const Rect& dst, const DrawOptions& options = {});
    // The picture named `name` over the whole output, letterbox included, at its own aspect: as
    // small as covers the output, centred on it, cut where it overflows. False when it is missing.
    bool DrawBackdrop(std::string_view name);
    // The art's own size in design units (an SVG's width and height); empty when it is missing.
    std::optional<Vec2> SpriteSize(std::string_view name);
    void FillRect(const Rect& dst, Color color, float rotation = 0);
    // Any four-cornered shape (rotated, skewed): corners in the order top-left, top-right,
    // bottom-right, bottom-left of the picture, i.e. where uv (0,0), (1,0), (1,1), (0,1) land.
    using Quad = std::array<Vec2, 4>;
    void FillQuad(const Quad& corners, Color color);
    bool DrawSpriteQuad(std::string_view name, const Quad& corners, const Rect& uv = {0, 0, 1, 1},
                        Color tint = Color::White());
    void DrawLine(Vec2 from, Vec2 to, float width, Color color);
    // A laid-out text with its top-left corner at `origin`; `tint` multiplies every run (fades).
    void DrawText(const TextLayout& layout, Vec2 origin, Color tint = Color::White());

    // Drawing outside the clip is dropped. Each push narrows the one below it; pops must match.
    void PushClip(const Rect& designRect);
    void PopClip();
    std::optional<Rect> clip() const;
    size_t clipDepth() const { return clips_.size(); }

    SpriteCache& sprites() { return *sprites_; }
    Fonts& fonts() { return fonts_; }
    // The back end's renderer this one draws with.
    NativeRenderer* device() const { return device_; }
    int64_t frame() const { return frame_; }

    // Takes the output's size again (a window was resized). BeginFrame does it too.
    void RefreshMapping();

    // Whole pixels of the output, for the clip as it is set.
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };

private:
    void ApplyClip();
    const Texture* BackdropLook(std::string_view name, PixelRect& box);
    bool Clipped() const;
    void Geometry(const Texture* texture, const Quad& corners, const Rect& uv, Color color);

    NativeRenderer* device_;
    Fonts& fonts_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> texts_;
    ScreenMapping mapping_;
    std::vector<Rect> clips_; // design space, already intersected
    PixelRect clipPixels_;    // the same in output pixels, within the design area
    int64_t frame_ = 0;
};

} // namespace engine
