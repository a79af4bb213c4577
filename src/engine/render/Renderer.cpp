#include "engine/render/Renderer.h"

#include "engine/Log.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextCache.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {

uint8_t UnitToByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {UnitToByte(c.r), UnitToByte(c.g), UnitToByte(c.b), UnitToByte(c.a)};
}

SDL_Rect ToSdlRect(const Renderer::PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

SDL_RendererFlip ToSdl(Flip f) {
    int out = SDL_FLIP_NONE;
    if (HasFlag(f, Flip::Horizontal)) out |= SDL_FLIP_HORIZONTAL;
    if (HasFlag(f, Flip::Vertical)) out |= SDL_FLIP_VERTICAL;
    return SDL_RendererFlip(out);
}

// Corners of `dst` turned `degrees` counter-clockwise (as seen) about its pivot.
Renderer::Quad Corners(const Rect& dst, float degrees, Vec2 pivot) {
    Vec2 centre{dst.x + dst.w * pivot.x, dst.y + dst.h * pivot.y};
    Renderer::Quad q{Vec2{dst.x, dst.y}, Vec2{dst.right(), dst.y}, Vec2{dst.right(), dst.bottom()},
                     Vec2{dst.x, dst.bottom()}};
    if (degrees == 0) return q;
    // y grows down on screen, so a turn that looks counter-clockwise is negative here.
    float a = -degrees * kDegToRad, c = std::cos(a), s = std::sin(a);
    // With 90 degrees, c is 0 and s is -1, so a corner at (1, 0) from the centre moves to (0, -1),
    // which is up on screen.
    for (Vec2& p : q) {
        Vec2 d = p - centre;
        p = centre + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
    }
    return q;
}

// How many quarter turns `degrees` is, when it is a whole number of them.
std::optional<uint8_t> QuarterTurns(float degrees) {
    const float turns = degrees / 90.0f;
    const float whole = std::round(turns);
    if (std::abs(turns - whole) > 1e-4f) return std::nullopt;
    return uint8_t(((long(whole) % 4) + 4) % 4);
}

// The whole pixels a rectangle covers: each edge at its nearest pixel boundary, so that pictures
// laid edge to edge still meet.
SDL_Rect Snap(const Rect& r) {
    const int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    return {x0, y0, int(std::lround(r.right())) - x0, int(std::lround(r.bottom())) - y0};
}

// A pixel size rounded to a coarser step the larger it is (each step under 5 % of the size), for
// pictures whose size animates.
int CoarseSize(float pixels) {
    const int n = std::max(1, int(std::lround(pixels)));
    int unit = 1;
    while (n >= 24 * unit)
        unit *= 2;
    return std::max(1, (n + unit / 2) / unit * unit);
}

// `r` at a coarse size about its centre.
SDL_Rect SnapCoarse(const Rect& r) {
    const int w = CoarseSize(r.w), h = CoarseSize(r.h);
    return {int(std::lround(r.x + (r.w - float(w)) / 2)), int(std::lround(r.y + (r.h - float(h)) / 2)), w, h};
}

Rect Bounds(const Renderer::Quad& q) {
    float x0 = q[0].x, y0 = q[0].y, x1 = q[0].x, y1 = q[0].y;
    for (const Vec2& p : q) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.w > 0 && a.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The part `uv` of a `width` x `height` picture, in whole pixels.
SDL_Rect Part(const Rect& uv, int width, int height) {
    const int x0 = std::clamp(int(std::lround(uv.x * float(width))), 0, width);
    const int y0 = std::clamp(int(std::lround(uv.y * float(height))), 0, height);
    const int x1 = std::clamp(int(std::lround(uv.right() * float(width))), 0, width);
    const int y1 = std::clamp(int(std::lround(uv.bottom() * float(height))), 0, height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// A look's texture carries its colour: the copy adds only the alpha, and a fully opaque picture
// drawn fully opaque is copied without blending.
void PrepareLook(const Texture& texture, uint8_t alpha) {
    SDL_Texture* t = Sdl(texture.native());
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, alpha);
    SDL_SetTextureBlendMode(t, texture.opaque() && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// Copies the whole of `texture` (or its part `src`) one to one to `out`, as prepared by PrepareLook.
// SDL copies an unblended picture whose rows are 16-byte aligned with streaming stores, which go
// around the cache: what is drawn over it next must then be read back from memory, and a screenful
// of backdrop costs several times a plain copy. Its first column copied apart, the rest is off that
// alignment and takes the plain copy; the pixels are the same.
void CopyOneToOne(SDL_Renderer* r, const Texture& texture, const SDL_Rect* src, const SDL_Rect& out) {
    SDL_Texture* t = Sdl(texture.native());
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t, &mode);
    const SDL_Rect from = src ? *src : SDL_Rect{0, 0, texture.width(), texture.height()};
    if (mode != SDL_BLENDMODE_NONE || out.w < 2 || from.w != out.w || from.h != out.h) {
        SDL_RenderCopy(r, t, src, &out);
        return;
    }
    const SDL_Rect firstFrom{from.x, from.y, 1, from.h}, firstOut{out.x, out.y, 1, out.h};
    const SDL_Rect restFrom{from.x + 1, from.y, from.w - 1, from.h},
        restOut{out.x + 1, out.y, out.w - 1, out.h};
    SDL_RenderCopy(r, t, &firstFrom, &firstOut);
    SDL_RenderCopy(r, t, &restFrom, &restOut);
}

} // namespace

Renderer::Renderer(NativeRenderer* device, std::filesystem::path artDir, Fonts& fonts)
    : device_(device), fonts_(fonts), sprites_(std::make_unique<SpriteCache>(device, std::move(artDir))),
      texts_(std::make_unique<TextCache>(device, fonts)) {
    RefreshMapping();
}

// Defined here because the header only forward-declares the two caches, and unique_ptr needs their
// complete types to delete them.
Renderer::~Renderer() = default;

void Renderer::RefreshMapping() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(Sdl(device_), &w, &h) == 0) mapping_ = ScreenMapping::Fit(w, h);
}

void Renderer::BeginFrame(Color background, std::string_view backdrop) {
    ++frame_;
    RefreshMapping();
    clips_.clear();
    SDL_Renderer* r = Sdl(device_);
    SDL_RenderSetClipRect(r, nullptr);
    PixelRect box;
    const Texture* cover = backdrop.empty() ? nullptr : BackdropLook(backdrop, box);
    const bool hidden = cover && cover->opaque() && box.x <= 0 && box.y <= 0 &&
                        box.x + box.w >= mapping_.outputWidth && box.y + box.h >= mapping_.outputHeight;
    // Each pass over the frame costs as much as a screenful of sprites: none is made for what an
    // opaque backdrop hides, and the bars are cleared only where there are bars.
    if (!hidden) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        const Rect area = mapping_.designArea();
        if (area.x > 0 || area.y > 0 || area.right() < float(mapping_.outputWidth) ||
            area.bottom() < float(mapping_.outputHeight)) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
        }
        SDL_Color bg = ToSdl(background);
        SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, bg.a);
        SDL_FRect fill{area.x, area.y, area.w, area.h};
        SDL_RenderFillRectF(r, &fill);
    }
    if (cover) {
        PrepareLook(*cover, 255);
        CopyOneToOne(r, *cover, nullptr, ToSdlRect(box));
    }
    ApplyClip();
}

void Renderer::EndFrame() {
    texts_->DropUnused(frame_);
    sprites_->EndFrame();
}

std::optional<Rect> Renderer::clip() const {
    if (clips_.empty()) return std::nullopt;
    return clips_.back();
}

void Renderer::PushClip(const Rect& designRect) {
    // Each entry is stored already narrowed, so a pop only has to go back to the one below.
    // Pushing (0, 0, 100, 100) and then (50, 50, 100, 100) leaves (50, 50, 50, 50) on top.
    clips_.push_back(clips_.empty() ? designRect : clips_.back().Intersect(designRect));
    ApplyClip();
}

void Renderer::PopClip() {
    if (clips_.empty()) {
        Log::Error("render: PopClip without a PushClip");
        return;
    }
    clips_.pop_back();
    ApplyClip();
}

// The draw calls check this themselves, because ApplyClip rounds outwards: an empty clip at x =
// 10.5 would become 10 to 11 and let one column of pixels through.
bool Renderer::Clipped() const {
    return !clips_.empty() && clips_.back().empty();
}

void Renderer::ApplyClip() {
    // Nothing is drawn over the letterbox bars, clip or not.
    Rect screen = mapping_.designArea();
    if (!clips_.empty()) screen = screen.Intersect(mapping_.DesignToScreen(clips_.back()));
    int x0 = int(std::floor(screen.x)), y0 = int(std::floor(screen.y));
    int x1 = int(std::ceil(screen.right())), y1 = int(std::ceil(screen.bottom()));
    clipPixels_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_Rect r{clipPixels_.x, clipPixels_.y, clipPixels_.w, clipPixels_.h};
    SDL_RenderSetClipRect(Sdl(device_), &r);
}

void Renderer::DrawTexture(const Texture& texture, const Rect& dst, const DrawOptions& o) {
    if (!texture.native() || dst.empty() || o.tint.a <= 0 || Clipped()) return;
    SDL_Texture* t = Sdl(texture.native());
    SDL_Color tint = ToSdl(o.tint);
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_Rect src = Part(o.uv, texture.width(), texture.height());
    if (src.w <= 0 || src.h <= 0) return;
    Rect s = mapping_.DesignToScreen(dst);
    // A picture at its own size (a text run) lands on whole pixels and is copied one to one.
    if (o.rotation == 0 && o.flip == Flip::None && std::abs(s.w - float(src.w)) < 0.5f &&
        std::abs(s.h - float(src.h)) < 0.5f) {
        SDL_Rect out{int(std::lround(s.x)), int(std::lround(s.y)), src.w, src.h};
        if (Overlap(out, ToSdlRect(clipPixels_))) SDL_RenderCopy(Sdl(device_), t, &src, &out);
        return;
    }
    SDL_FRect out{s.x, s.y, s.w, s.h};
    SDL_FPoint centre{s.w * o.pivot.x, s.h * o.pivot.y};
    SDL_RenderCopyExF(Sdl(device_), t, &src, &out, -double(o.rotation), &centre, ToSdl(o.flip));
}

bool Renderer::DrawSprite(std::string_view name, const Rect& dst, const DrawOptions& o) {
    // What is not drawn only asks whether the art exists; what is drawn asks for its look.
    auto skipped = [&] { return sprites_->NaturalSize(name).has_value(); };
    const uint8_t alpha = UnitToByte(o.tint.a);
    if (dst.empty() || alpha == 0 || Clipped()) return skipped();
    const Rect s = mapping_.DesignToScreen(dst);
    const SDL_Rect clip = ToSdlRect(clipPixels_);
    SpriteLook look{.r = UnitToByte(o.tint.r),
                    .g = UnitToByte(o.tint.g),
                    .b = UnitToByte(o.tint.b),
                    .flipX = HasFlag(o.flip, Flip::Horizontal),
                    .flipY = HasFlag(o.flip, Flip::Vertical)};
    // The texture is mirrored already: the part to show is mirrored with it.
    Rect uv = o.uv;
    if (look.flipX) uv.x = 1 - uv.right();
    if (look.flipY) uv.y = 1 - uv.bottom();
    const bool whole = uv == Rect{0, 0, 1, 1};
    const std::optional<uint8_t> turns = QuarterTurns(o.rotation);
    SDL_Renderer* r = Sdl(device_);
    if (turns && (whole || *turns == 0)) {
        // Upright or a quarter turned: the texture is made turned and copied one to one.
        const Rect bounds = *turns == 0 ? s : Bounds(Corners(s, o.rotation, o.pivot));
        const SDL_Rect box = o.resizing && whole ? SnapCoarse(bounds) : Snap(bounds);
        if (!Overlap(box, clip)) return skipped();
        look.quarterTurns = *turns;
        look.width = whole ? box.w : int(std::lround(s.w / uv.w));
        look.height = whole ? box.h : int(std::lround(s.h / uv.h));
        const Texture* texture = sprites_->Get(name, look);
        if (!texture) return skipped();
        PrepareLook(*texture, alpha);
        if (whole) {
            CopyOneToOne(r, *texture, nullptr, box);
            return true;
        }
        const SDL_Rect src = Part(uv, texture->width(), texture->height());
        const SDL_Rect out{box.x, box.y, src.w, src.h};
        if (src.w > 0 && src.h > 0) CopyOneToOne(r, *texture, &src, out);
        return true;
    }
    // Any other turn: the texture at the drawn size, turned by the copy.
    const float reach = std::hypot(s.w, s.h);
    const Vec2 centre{s.x + s.w * o.pivot.x, s.y + s.h * o.pivot.y};
    if (!Overlap(Snap({centre.x - reach, centre.y - reach, 2 * reach, 2 * reach}), clip)) return skipped();
    const bool coarse = o.resizing && whole;
    look.width = coarse ? CoarseSize(s.w) : std::max(1, int(std::lround(s.w / std::max(uv.w, 1e-3f))));
    look.height = coarse ? CoarseSize(s.h) : std::max(1, int(std::lround(s.h / std::max(uv.h, 1e-3f))));
    const Texture* texture = sprites_->Get(name, look);
    if (!texture) return skipped();
    PrepareLook(*texture, alpha);
    const SDL_Rect src = Part(uv, texture->width(), texture->height());
    if (src.w <= 0 || src.h <= 0) return true;
    SDL_FRect out{s.x, s.y, float(src.w), float(src.h)};
    if (coarse) { // the pivot stays where it was
        out.x += (s.w - out.w) * o.pivot.x;
        out.y += (s.h - out.h) * o.pivot.y;
    }
    SDL_FPoint pivot{float(src.w) * o.pivot.x, float(src.h) * o.pivot.y};
    SDL_RenderCopyExF(r, Sdl(texture->native()), &src, &out, -double(o.rotation), &pivot, SDL_FLIP_NONE);
    return true;
}

const Texture* Renderer::BackdropLook(std::string_view name, PixelRect& box) {
    const std::optional<Vec2> natural = sprites_->NaturalSize(name);
    if (!natural || natural->x <= 0 || natural->y <= 0) return nullptr;
    const float ow = float(mapping_.outputWidth), oh = float(mapping_.outputHeight);
    const float k = std::max(ow / natural->x, oh / natural->y);
    const float w = natural->x * k, h = natural->y * k;
    const SDL_Rect out = Snap({(ow - w) / 2, (oh - h) / 2, w, h});
    box = {out.x, out.y, out.w, out.h};
    return sprites_->Get(name, {.width = out.w, .height = out.h});
}

bool Renderer::DrawBackdrop(std::string_view name) {
    PixelRect box;
    const Texture* texture = BackdropLook(name, box);
    if (!texture) return false;
    PrepareLook(*texture, 255);
    SDL_RenderSetClipRect(Sdl(device_), nullptr); // the letterbox clip does not hold for the backdrop
    CopyOneToOne(Sdl(device_), *texture, nullptr, ToSdlRect(box));
    ApplyClip();
    return true;
}

std::optional<Vec2> Renderer::SpriteSize(std::string_view name) {
    return sprites_->NaturalSize(name);
}

void Renderer::Geometry(const Texture* texture, const Quad& corners, const Rect& uv, Color color) {
    if (color.a <= 0 || Clipped()) return;
    SDL_Color c = ToSdl(color);
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.right(), uv.y}, {uv.right(), uv.bottom()}, {uv.x, uv.bottom()}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = mapping_.DesignToScreen(corners[i]);
        v[i] = SDL_Vertex{{p.x, p.y}, c, {uvs[i].x, uvs[i].y}};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    if (!texture) SDL_SetRenderDrawBlendMode(Sdl(device_), SDL_BLENDMODE_BLEND);
    if (texture) PrepareLook(*texture, 255); // the tint comes with the corners' colour
    SDL_RenderGeometry(Sdl(device_), texture ? Sdl(texture->native()) : nullptr, v, 4, indices, 6);
}

void Renderer::FillRect(const Rect& dst, Color color, float rotation) {
    if (dst.empty() || color.a <= 0 || Clipped()) return;
    if (rotation != 0) {
        FillQuad(Corners(dst, rotation, {0.5f, 0.5f}), color);
        return;
    }
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(Sdl(device_), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(Sdl(device_), c.r, c.g, c.b, c.a);
    Rect s = mapping_.DesignToScreen(dst);
    SDL_FRect out{s.x, s.y, s.w, s.h};
    SDL_RenderFillRectF(Sdl(device_), &out);
}

void Renderer::FillQuad(const Quad& corners, Color color) {
    Geometry(nullptr, corners, {0, 0, 1, 1}, color);
}

bool Renderer::DrawSpriteQuad(std::string_view name, const Quad& corners, const Rect& uv, Color tint) {
    // An upright rectangle, the usual UI picture, is a sprite copy (mirrored when its corners are).
    auto same = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    if (same(corners[0].y, corners[1].y) && same(corners[2].y, corners[3].y) &&
        same(corners[0].x, corners[3].x) && same(corners[1].x, corners[2].x)) {
        const Vec2 a = corners[0], b = corners[2];
        Flip flip = Flip::None;
        if (b.x < a.x) flip = flip | Flip::Horizontal;
        if (b.y < a.y) flip = flip | Flip::Vertical;
        const Rect upright{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        return DrawSprite(name, upright, {.tint = tint, .flip = flip, .uv = uv});
    }
    if (!sprites_->NaturalSize(name)) return false;
    float w = std::max((corners[1] - corners[0]).Length(), (corners[2] - corners[3]).Length());
    float h = std::max((corners[3] - corners[0]).Length(), (corners[2] - corners[1]).Length());
    const SpriteLook look{.width = std::max(1, int(std::lround(w * mapping_.scale / std::max(uv.w, 1e-3f)))),
                          .height =
                              std::max(1, int(std::lround(h * mapping_.scale / std::max(uv.h, 1e-3f))))};
    if (const Texture* texture = sprites_->Get(name, look)) Geometry(texture, corners, uv, tint);
    return true;
}

void Renderer::DrawLine(Vec2 from, Vec2 to, float width, Color color) {
    Vec2 d = to - from;
    float len = d.Length();
    if (len <= 0 || width <= 0) return;
    // This is the line's normal, scaled to half the width. From (0, 0) to (10, 0) with width 4 it
    // is (0, 2), so the quad spans y from -2 to 2. The length check above keeps this from dividing
    // by zero.
    Vec2 n = Vec2{-d.y, d.x} * (width / 2 / len);
    FillQuad({from + n, to + n, to - n, from - n}, color);
}

void Renderer::DrawText(const TextLayout& layout, Vec2 origin, Color tint) {
    if (tint.a <= 0 || Clipped()) return;
    for (const PlacedRun& run : layout.runs) {
        Rect dst{origin.x + run.rect.x, origin.y + run.rect.y, run.rect.w, run.rect.h};
        if (run.kind == RichSpanKind::Sprite) {
            // Inline sprites take only the overall tint, while text runs multiply it by their own
            // colour.
            DrawSprite(run.text, dst, {.tint = tint});
            continue;
        }
        // Glyphs are made at a whole pixel size: 36 units at scale 0.5625 is 20.25, so 20 pixels.
        // Runs that round to 0 are skipped.
        int pixels = int(std::lround(run.size * mapping_.scale));
        if (pixels < 1) continue;
        const Texture* texture = texts_->Get(run.face, pixels, run.text, frame_);
        if (!texture) continue;
        // The picture is drawn at its own pixel size so that glyphs are not resampled.
        Rect design{dst.x, dst.y, texture->width() / mapping_.scale, texture->height() / mapping_.scale};
        DrawTexture(*texture, design, {.tint = run.color * tint});
    }
}

} // namespace engine
