/*
 * Draws the world and the overlays and takes screenshots, driven by hooks on three engine phases.
 * The Input phase pumps the back end's events and passes the fresh screen mapping to Input. The
 * Render phase filters and sorts the enrolled sprites, draws them under their clip groups and then
 * runs the overlays. The Present phase reads the due screenshots back before the back end shows
 * the frame. Sprites, cameras and clip groups are held as plain pointers, so they must leave
 * before they are destroyed.
 */
#include "engine/render/Graphics.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipGroup.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The hooks capture this, so they must not run once this object is gone.
Graphics::Graphics(Engine& engine) : engine_(engine) {
    engine.AddPhaseHook(FramePhase::Input, [this](Engine&) { PumpInput(); });
    engine.AddPhaseHook(FramePhase::Render, [this](Engine&) { Render(); });
    engine.AddPhaseHook(FramePhase::Present, [this](Engine&) { Present(); });
}

// Reads the frame count from the engine, whose clock must therefore still exist here.
Graphics::~Graphics() {
    for (const Shot& shot : screenshots_)
        Log::Warning("render: screenshot {} was not taken: the run ended at frame {}, before frame {}",
                     shot.file.string(), engine_.time().frameCount, shot.frame);
}

Renderer* Graphics::renderer() const {
    Backend* b = backend_.get();
    return b ? &b->renderer() : nullptr;
}

// Ids are counted up from 1, so 0 is free to mean "no overlay". The stable sort keeps equal orders
// in the order they were added.
Graphics::OverlayId Graphics::AddOverlay(int order, OverlayFn draw) {
    overlays_.push_back({++nextOverlay_, order, {}, false, std::move(draw)});
    std::stable_sort(overlays_.begin(), overlays_.end(), [](auto& a, auto& b) { return a.order < b.order; });
    return nextOverlay_;
}

Graphics::OverlayId Graphics::AddOverlay(int order, const Life& owner, OverlayFn draw) {
    OverlayId id = AddOverlay(order, std::move(draw));
    // Adding has already sorted the list, so the new overlay need not be last and is looked up by
    // its id.
    for (Overlay& o : overlays_)
        if (o.id == id) {
            o.owner = owner;
            // An owner that was never set and one that has died both lock to null; this flag tells
            // them apart.
            o.bound = true;
        }
    return id;
}

void Graphics::RemoveOverlay(OverlayId id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

CameraView Graphics::view() const {
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled()) return c->view();
    return {};
}

// Enrolling twice keeps one entry, so a sprite is not drawn twice, and leaving without being
// enrolled does nothing.
void Graphics::Enrol(SpriteRenderer& sprite) {
    if (std::find(sprites_.begin(), sprites_.end(), &sprite) == sprites_.end()) sprites_.push_back(&sprite);
}
void Graphics::Leave(SpriteRenderer& sprite) {
    std::erase(sprites_, &sprite);
}
void Graphics::Enrol(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}
void Graphics::Leave(Camera& camera) {
    std::erase(cameras_, &camera);
}
void Graphics::Enrol(ClipGroup& group) {
    if (std::find(clipGroups_.begin(), clipGroups_.end(), &group) == clipGroups_.end())
        clipGroups_.push_back(&group);
}
void Graphics::Leave(ClipGroup& group) {
    std::erase(clipGroups_, &group);
}

SpriteSortKey Graphics::SortKeyOf(const SpriteRenderer& sprite) const {
    return {layers_.IndexOf(sprite.sortingLayer), sprite.sortingOrder, sprite.transform().position().z};
}

// Events come first because they can change the window size, which the mapping must reflect before
// Input starts its frame. Input starts its frame even without a back end.
void Graphics::PumpInput() {
    Input& input = engine_.Service<Input>();
    if (Backend* b = backend()) {
        b->PumpEvents(engine_, input);
        b->renderer().RefreshMapping();
        input.SetMapping(b->renderer().mapping());
    }
    input.BeginFrame();
}

void Graphics::Render() {
    Renderer* r = renderer();
    if (!r) return;
    // This is the same test TakeDueScreenshots uses, so a skipped frame is one that no screenshot
    // was waiting for.
    if (!drawEveryFrame &&
        std::none_of(screenshots_.begin(), screenshots_.end(), [this](const Shot& s) { return IsDue(s); }))
        return;
    ++framesDrawn_;
    r->BeginFrame(background, backdrop);
    DrawSprites(*r);
    DrawOverlays(*r);
}

void Graphics::DrawSprites(Renderer& r) {
    struct Item {
        SpriteRenderer* sprite;
        SpriteSortKey key;
    };
    std::vector<Item> items;
    items.reserve(sprites_.size());
    for (SpriteRenderer* s : sprites_)
        if (s->isActiveAndEnabled() && !s->sprite.empty() && s->color.a > 0)
            items.push_back({s, SortKeyOf(*s)});
    // Sprites with equal keys keep their enrolment order, so their overlap does not change from
    // frame to frame.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return DrawnBefore(a.key, b.key); });

    const CameraView v = view();
    const float k = v.pixelsPerUnit();
    const Rect screen{0, 0, ScreenMapping::kDesignWidth, ScreenMapping::kDesignHeight};
    // Each clip group's rectangle, worked out once a frame.
    std::vector<std::pair<const Transform*, Rect>> clips;
    for (const ClipGroup* g : clipGroups_)
        clips.emplace_back(&g->transform(), g->DesignRect(v));
    // Walks up from the sprite's own transform, so the nearest group wins and nested groups are
    // not intersected. The result points into clips, which must not grow while the sprites are
    // drawn.
    const auto clipOf = [&](const Transform& t) -> const Rect* {
        for (const Transform* at = &t; at; at = at->parent())
            for (const auto& [owner, rect] : clips)
                if (owner == at) return &rect;
        return nullptr;
    };
    const Rect* clipped = nullptr;
    for (const Item& item : items) {
        SpriteRenderer& s = *item.sprite;
        const Rect* clip = clips.empty() ? nullptr : clipOf(s.transform());
        // Comparing addresses is enough because each group has one entry in clips. A run of
        // sprites under the same group shares one push, and at most one clip from this loop is
        // open at a time.
        if (clip != clipped) {
            if (clipped) r.PopClip();
            if (clip) r.PushClip(*clip);
            clipped = clip;
        }
        Vec2 size = s.size;
        // If either side is not positive, both come from the picture's own size, converted from
        // pixels to world units.
        if (size.x <= 0 || size.y <= 0) {
            auto natural = r.SpriteSize(s.sprite);
            if (!natural) continue;
            size = *natural / SpriteRenderer::kPixelsPerUnit;
        }
        const Transform& t = s.transform();
        Vec3 scale = t.lossyScale();
        // Sizes in design units. A width of 2 with scale -1.5 and k = 100 gives 300; the lost sign
        // comes back as a flip below.
        float w = size.x * std::abs(scale.x) * k, h = size.y * std::abs(scale.y) * k;
        if (w <= 0 || h <= 0) continue;
        Vec2 at = v.WorldToDesign(t.position());
        // The pivot is measured from the bottom-left in the world, from the top-left on screen.
        Vec2 pivot{s.pivot.x, 1 - s.pivot.y};
        // A bottom-centre pivot {0.5, 0} becomes {0.5, 1}. At (100, 200) with w = 40 and h = 60
        // the corner is (80, 140), so the bottom edge sits at y = 200.
        Rect dst{at.x - pivot.x * w, at.y - pivot.y * h, w, h};
        // For a pivot inside the picture no corner is farther away than the diagonal, whatever the
        // rotation: 30 by 40 reaches 50. The test may keep a sprite that is just out of view but
        // does not drop a visible one.
        float reach = std::sqrt(w * w + h * h);
        const Rect seen = clip ? screen.Intersect(*clip) : screen;
        if (at.x + reach < seen.x || at.x - reach > seen.right() || at.y + reach < seen.y ||
            at.y - reach > seen.bottom())
            continue;
        Flip flip = Flip::None;
        // A negative scale mirrors the picture too, so together with flipX the two cancel out.
        if (s.flipX != (scale.x < 0)) flip = flip | Flip::Horizontal;
        if (s.flipY != (scale.y < 0)) flip = flip | Flip::Vertical;
        // A picture scaled on its own (a spark shrinking away) or moved by a playing animation (a
        // chip popping, squashing or shrinking away, a flash growing) changes size from frame to
        // frame. Asked of the objects rather than of the sizes drawn before, so that a frame looks
        // the same whatever frames were drawn before it.
        const Vec3 own = t.localScale();
        bool resizing = own.x != 1 || own.y != 1;
        if (!resizing) {
            const Animator* animator = s.gameObject().GetComponentInParent<Animator>();
            resizing = animator && animator->IsPlaying();
        }
        r.DrawSprite(
            s.sprite, dst,
            {.tint = s.color, .rotation = t.rotation(), .pivot = pivot, .flip = flip, .resizing = resizing});
    }
    // The last group's clip would otherwise still cut the overlays.
    if (clipped) r.PopClip();
}

void Graphics::DrawOverlays(Renderer& r) {
    std::erase_if(overlays_, [](const Overlay& o) {
        if (!o.bound) return false;
        // Both checks are needed: the token can outlive its owner while something else still holds
        // it, and then only the alive flag shows the death.
        auto owner = o.owner.lock();
        return !owner || !owner->alive;
    });
    // An overlay may add or remove overlays while drawing; walk a copy.
    auto overlays = overlays_;
    // An overlay removed during this walk is still drawn this frame, and one added waits for the
    // next.
    for (const Overlay& o : overlays) {
        size_t depth = r.clipDepth();
        Guarded("overlay drawing", [&] { o.draw(r); });
        // A drawing that threw or forgot its pops must not clip the ones after it.
        while (r.clipDepth() > depth)
            r.PopClip();
    }
}

std::optional<Image> Graphics::Capture() const {
    Backend* b = backend();
    if (!b) return std::nullopt;
    return b->ReadPixels();
}

bool Graphics::SaveScreenshot(const std::filesystem::path& file) const {
    auto image = Capture();
    if (!image) {
        Log::Error("render: no frame to save as {}", file.string());
        return false;
    }
    std::string error;
    if (!SavePng(*image, file, &error)) {
        Log::Error("render: cannot write {}: {}", file.string(), error);
        return false;
    }
    Log::Info("render: screenshot {} ({}x{})", file.string(), image->width, image->height);
    return true;
}

void Graphics::ScheduleScreenshot(std::filesystem::path file, int64_t frame) {
    screenshots_.push_back({std::move(file), frame});
}

// A frame already past counts as due: a shot for frame 10 scheduled during frame 12 is still
// taken.
bool Graphics::IsDue(const Shot& shot) const {
    return shot.frame <= engine_.time().frameCount;
}

// Due shots leave the schedule before they are written, so a failed one is counted and not tried
// again.
void Graphics::TakeDueScreenshots() {
    std::vector<Shot> due;
    std::erase_if(screenshots_, [&](Shot& s) {
        if (!IsDue(s)) return false;
        due.push_back(std::move(s));
        return true;
    });
    for (const Shot& s : due)
        if (!SaveScreenshot(s.file)) ++failedScreenshots_;
}

// Screenshots come first because SDL does not promise the drawn pixels survive presenting. Without
// a back end the due ones still leave the schedule and count as failed.
void Graphics::Present() {
    TakeDueScreenshots();
    if (Backend* b = backend()) {
        b->Present();
        b->renderer().EndFrame();
    }
}

} // namespace engine
