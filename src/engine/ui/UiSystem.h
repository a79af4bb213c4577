#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Signal.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiPainter.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Component;
class Engine;
class GameObject;
} // namespace engine

namespace engine::ui {

class Button;
class Canvas;
class SdlKeyboard;
class Graphic;
class Selectable;

// The pointer and keyboard as the UI reads them once per frame, in design units.
struct UiInputFrame {
    bool held = false;        // the pointer is down at the end of the frame
    bool began = false;       // a press started during the frame
    bool released = false;    // a press ended during the frame (a tap shorter than a frame has both)
    Vec2 design;              // where the pointer is
    std::vector<Typed> typed; // text and editing keys of the frame, in the order they came
};

// A graphic the pointer can reach, with what its groups and masks make of it.
struct UiHit {
    Graphic* graphic = nullptr;
    explicit operator bool() const { return graphic != nullptr; }
};

// The UI of one engine: its canvases laid out on the 1080 x 1920 design area, the pointer's
// events, the focused text field and the drawing (an overlay of the engine's Graphics, after the
// world). UI space is in design units with its origin at the design area's centre and y up, so
// anchors and pivots read as on a designer's canvas; the renderer's design space (origin top-left,
// y down) is one flip away. One per engine (engine.Service<UiSystem>()).
class UiSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static constexpr Vec2 kCanvasSize{1080, 1920};
    Vec2 canvasSize() const { return kCanvasSize; }
    static constexpr Vec2 DesignToUi(Vec2 d) { return {d.x - kCanvasSize.x / 2, kCanvasSize.y / 2 - d.y}; }
    static constexpr Vec2 UiToDesign(Vec2 ui) { return {ui.x + kCanvasSize.x / 2, kCanvasSize.y / 2 - ui.y}; }

    // Sizes every canvas to the screen and keeps each element at its anchors.
    void Layout();

    // Where pointer and keys come from each frame: the engine's Input and SDL's keyboard events
    // unless replaced.
    void SetInputSource(std::function<UiInputFrame()> source) { source_ = std::move(source); }
    void ProcessInput(const UiInputFrame& frame);

    // The topmost graphic that catches the pointer at a UI point (canvas order, then drawing
    // order); none over empty space or where groups let the pointer through.
    UiHit Raycast(Vec2 ui);
    // Whether the pointer (at its last known place) is over a UI graphic that catches it.
    bool IsPointerOverUI();
    bool IsPointerOverUI(Vec2 design);
    bool pointerHeld() const { return held_; }
    Vec2 pointerUi() const { return pointerUi_; }

    // The selectable holding the keyboard (a text field being edited), if any.
    Selectable* selected() const { return selected_.get(); }
    void Select(Selectable* selectable);
    // Raised when a text field starts or stops wanting typed text (the back end opens the
    // platform's text input, the on-screen keyboard on a phone).
    Signal<bool> onTextInputWanted;
    // Raised for every button click before the button's own listeners (the game's click sound).
    Signal<Button&> onButtonClicked;

    // Draws every canvas, lowest sort order first.
    void Paint(UiPainter& painter);

    // Where the UI sits among the Graphics overlays.
    static constexpr int kOverlayOrder = 0;
    // How far a press must move before it becomes a drag, in UI units.
    static constexpr float kDragThreshold = 12;

    // Called by canvases.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    std::vector<Canvas*> CanvasesInDrawOrder() const;

private:
    struct PaintItem {
        Graphic* graphic;
        float alpha;
        bool blocksRaycasts;
        bool clipped;
        Rect clip;
    };
    void Collect(GameObject& object, std::vector<PaintItem>& out, bool clipped, Rect clip);
    std::vector<PaintItem> Items();
    void BeginPress(Vec2 ui);
    void MovePress(Vec2 ui);
    void EndPress(Vec2 ui);
    void SendKeys(const UiInputFrame& frame);
    PointerEvent Event(Vec2 ui);

    Engine& engine_;
    std::vector<Ref<Canvas>> canvases_;
    uint64_t sequence_ = 0;
    std::function<UiInputFrame()> source_;

    bool held_ = false;
    bool knownPointer_ = false;
    Vec2 pointerUi_;
    // The press in progress: the component that took it and the one that may drag.
    Ref<Component> pressTarget_;
    Ref<Component> dragTarget_;
    Vec2 pressPosition_;
    Vec2 lastPosition_;
    bool eligibleForClick_ = false;
    bool dragging_ = false;

    Ref<Selectable> selected_;
    std::unique_ptr<SdlKeyboard> keyboard_;
    Life life_ = std::make_shared<LifeToken>();
};

} // namespace engine::ui
