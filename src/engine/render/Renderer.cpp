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

namespace engine {

namespace {

uint8_t Byte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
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
    for (Vec2& p : q) {
        Vec2 d = p - centre;
        p = centre + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
    }
    return q;
}

} // namespace

Renderer::Renderer(NativeRenderer* device, std::filesystem::path artDir, Fonts& fonts)
    : device_(device), fonts_(fonts), sprites_(std::make_unique<SpriteCache>(device, std::move(artDir))),
      texts_(std::make_unique<TextCache>(device, fonts)) {
    RefreshMapping();
}

Renderer::~Renderer() = default;

void Renderer::RefreshMapping() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(Sdl(device_), &w, &h) == 0) mapping_ = ScreenMapping::Fit(w, h);
}

void Renderer::BeginFrame(Color background) {
    ++frame_;
    RefreshMapping();
    clips_.clear();
    SDL_RenderSetClipRect(Sdl(device_), nullptr);
    SDL_SetRenderDrawBlendMode(Sdl(device_), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(Sdl(device_), 0, 0, 0, 255);
    SDL_RenderClear(Sdl(device_));
    SDL_Color bg = ToSdl(background);
    SDL_SetRenderDrawColor(Sdl(device_), bg.r, bg.g, bg.b, bg.a);
    Rect area = mapping_.designArea();
    SDL_FRect fill{area.x, area.y, area.w, area.h};
    SDL_RenderFillRectF(Sdl(device_), &fill);
    ApplyClip();
}

void Renderer::EndFrame() {
    texts_->DropUnused(frame_);
}

std::optional<Rect> Renderer::clip() const {
    if (clips_.empty()) return std::nullopt;
    return clips_.back();
}

void Renderer::PushClip(const Rect& designRect) {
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

bool Renderer::Clipped() const {
    return !clips_.empty() && clips_.back().empty();
}

void Renderer::ApplyClip() {
    // Nothing is drawn over the letterbox bars, clip or not.
    Rect screen = mapping_.designArea();
    if (!clips_.empty()) screen = screen.Intersect(mapping_.DesignToScreen(clips_.back()));
    int x0 = int(std::floor(screen.x)), y0 = int(std::floor(screen.y));
    int x1 = int(std::ceil(screen.right())), y1 = int(std::ceil(screen.bottom()));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(Sdl(device_), &r);
}

void Renderer::DrawTexture(const Texture& texture, const Rect& dst, const DrawOptions& o) {
    if (!Sdl(texture.native()) || dst.empty() || o.tint.a <= 0 || Clipped()) return;
    SDL_Color tint = ToSdl(o.tint);
    SDL_SetTextureColorMod(Sdl(texture.native()), tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(Sdl(texture.native()), tint.a);
    float tw = float(texture.width()), th = float(texture.height());
    SDL_Rect src{int(std::lround(o.uv.x * tw)), int(std::lround(o.uv.y * th)), int(std::lround(o.uv.w * tw)),
                 int(std::lround(o.uv.h * th))};
    if (src.w <= 0 || src.h <= 0) return;
    Rect s = mapping_.DesignToScreen(dst);
    SDL_FRect out{s.x, s.y, s.w, s.h};
    SDL_FPoint centre{s.w * o.pivot.x, s.h * o.pivot.y};
    SDL_RenderCopyExF(Sdl(device_), Sdl(texture.native()), &src, &out, -double(o.rotation), &centre,
                      ToSdl(o.flip));
}

bool Renderer::DrawSprite(std::string_view name, const Rect& dst, const DrawOptions& o) {
    Rect s = mapping_.DesignToScreen(dst);
    // Only the shown part of the picture needs the pixels.
    const Texture* texture =
        sprites_->Get(name, std::abs(s.w) / std::max(o.uv.w, 1e-3f), std::abs(s.h) / std::max(o.uv.h, 1e-3f));
    if (!texture) return false;
    DrawTexture(*texture, dst, o);
    return true;
}

bool Renderer::DrawBackdrop(std::string_view name) {
    const std::optional<Vec2> natural = sprites_->NaturalSize(name);
    if (!natural || natural->x <= 0 || natural->y <= 0) return sprites_->Get(name, 1, 1) != nullptr;
    const float ow = float(mapping_.outputWidth), oh = float(mapping_.outputHeight);
    const float k = std::max(ow / natural->x, oh / natural->y);
    const float w = natural->x * k, h = natural->y * k;
    const Texture* texture = sprites_->Get(name, w, h);
    if (!texture || !Sdl(texture->native())) return false;
    SDL_SetTextureColorMod(Sdl(texture->native()), 255, 255, 255);
    SDL_SetTextureAlphaMod(Sdl(texture->native()), 255);
    const SDL_FRect out{(ow - w) / 2, (oh - h) / 2, w, h};
    SDL_RenderSetClipRect(Sdl(device_), nullptr); // the letterbox clip does not hold for the backdrop
    SDL_RenderCopyF(Sdl(device_), Sdl(texture->native()), nullptr, &out);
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
    if (texture) {
        SDL_SetTextureColorMod(Sdl(texture->native()), 255, 255, 255);
        SDL_SetTextureAlphaMod(Sdl(texture->native()), 255);
    }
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
    float w = std::max((corners[1] - corners[0]).Length(), (corners[2] - corners[3]).Length());
    float h = std::max((corners[3] - corners[0]).Length(), (corners[2] - corners[1]).Length());
    const Texture* texture = sprites_->Get(name, w * mapping_.scale / std::max(uv.w, 1e-3f),
                                           h * mapping_.scale / std::max(uv.h, 1e-3f));
    if (!texture) return false;
    Geometry(texture, corners, uv, tint);
    return true;
}

void Renderer::DrawLine(Vec2 from, Vec2 to, float width, Color color) {
    Vec2 d = to - from;
    float len = d.Length();
    if (len <= 0 || width <= 0) return;
    Vec2 n = Vec2{-d.y, d.x} * (width / 2 / len);
    FillQuad({from + n, to + n, to - n, from - n}, color);
}

void Renderer::DrawText(const TextLayout& layout, Vec2 origin, Color tint) {
    if (tint.a <= 0 || Clipped()) return;
    for (const PlacedRun& run : layout.runs) {
        Rect dst{origin.x + run.rect.x, origin.y + run.rect.y, run.rect.w, run.rect.h};
        if (run.kind == RichSpanKind::Sprite) {
            DrawSprite(run.text, dst, {.tint = tint});
            continue;
        }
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
