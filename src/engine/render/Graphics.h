#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/Backend.h"
#include "engine/render/Image.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Renderer;
class Camera;
class ClipGroup;
struct CameraView;

// The engine's drawing: every frame, in the Render phase, it clears the frame, draws the active
// sprite renderers through the main camera in sorting order, then the overlays (the UI canvases);
// in the Present phase it takes the screenshots that are due and presents. One per engine:
// engine.Service<Graphics>(). Without a back end nothing is drawn and nothing fails.
class Graphics {
public:
    explicit Graphics(Engine& engine);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void Attach(Backend& backend) { backend_ = backend.Self(); }
    Backend* backend() const { return backend_.get(); }
    Renderer* renderer() const;

    // Drawn after the world, lowest order first, equal orders in the order they were added. An
    // overlay bound to an owner goes when the owner dies.
    using OverlayFn = std::function<void(Renderer&)>;
    using OverlayId = uint64_t;
    OverlayId AddOverlay(int order, OverlayFn draw);
    OverlayId AddOverlay(int order, const Life& owner, OverlayFn draw);
    void RemoveOverlay(OverlayId id);

    SortingLayers& sortingLayers() { return layers_; }
    // The design area's colour where no sprite covers it.
    Color background{0, 0, 0, 1};
    // Art drawn first, over the whole output (the letterbox too) at its own aspect, so that a
    // window of any shape is filled; none when empty.
    std::string backdrop;
    // Off: only frames with a screenshot due are drawn (long headless runs that keep a few
    // pictures spend their time on the game, not on pixels nobody sees).
    bool drawEveryFrame = true;
    int64_t framesDrawn() const { return framesDrawn_; }

    // The view of the main camera (the first enabled Camera), or the default view when there is none.
    CameraView view() const;

    // The frame drawn so far (call it between Render and Present, or after a headless frame).
    std::optional<Image> Capture() const;
    // Writes the frame drawn so far to a PNG now; false (logged) when there is no frame or no file.
    bool SaveScreenshot(const std::filesystem::path& file) const;
    // Writes a PNG at the end of the frame whose frame count is `frame` (or the first frame after,
    // if it is already past). Screenshots never taken are logged when the engine ends.
    void ScheduleScreenshot(std::filesystem::path file, int64_t frame);
    size_t pendingScreenshots() const { return screenshots_.size(); }
    // Scheduled screenshots that could not be written (no frame, no file, a full disk).
    size_t failedScreenshots() const { return failedScreenshots_; }

    // Sprite renderers and cameras enrol themselves while enabled.
    void Enrol(SpriteRenderer& sprite);
    void Leave(SpriteRenderer& sprite);
    void Enrol(Camera& camera);
    void Leave(Camera& camera);
    void Enrol(ClipGroup& group);
    void Leave(ClipGroup& group);
    size_t spriteCount() const { return sprites_.size(); }
    SpriteSortKey SortKeyOf(const SpriteRenderer& sprite) const;

private:
    struct Overlay {
        OverlayId id;
        int order;
        std::weak_ptr<LifeToken> owner;
        bool bound;
        OverlayFn draw;
    };
    struct Shot {
        std::filesystem::path file;
        int64_t frame;
    };
    void PumpInput();
    void Render();
    void Present();
    void DrawSprites(Renderer& renderer);
    void DrawOverlays(Renderer& renderer);
    bool IsDue(const Shot& shot) const;
    void TakeDueScreenshots();

    Engine& engine_;
    Ref<Backend> backend_;
    SortingLayers layers_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<Camera*> cameras_;
    std::vector<ClipGroup*> clipGroups_;
    std::vector<Overlay> overlays_;
    std::vector<Shot> screenshots_;
    OverlayId nextOverlay_ = 0;
    int64_t framesDrawn_ = 0;
    size_t failedScreenshots_ = 0;
};

} // namespace engine
