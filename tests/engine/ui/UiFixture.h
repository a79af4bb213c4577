#pragma once

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace ui_testing {

using namespace engine;
using namespace engine::ui;
using Rect = engine::ui::Rect;   // the renderer has its own Rect
using Image = engine::ui::Image; // and its own Image (pixels)

// Keeps what the UI draws, in order, so a test can read it back.
class RecordingPainter : public UiPainter {
public:
    struct Call {
        std::string what; // "quad", "sprite:<name>", "text:<text>", "clip", "unclip"
        std::array<Vec2, 4> corners{};
        Color color;
        Rect rect;
    };
    std::vector<Call> calls;

    void FillQuad(const std::array<Vec2, 4>& c, Color color) override {
        calls.push_back({"quad", c, color, {}});
    }
    void DrawSprite(std::string_view sprite, const std::array<Vec2, 4>& c, Rect uv, Color color) override {
        calls.push_back({"sprite:" + std::string(sprite), c, color, uv});
    }
    void DrawText(const TextDraw& t) override {
        calls.push_back({"text:" + std::string(t.text), t.corners, t.color, {}});
    }
    void PushClip(Rect r) override { calls.push_back({"clip", {}, {}, r}); }
    void PopClip() override { calls.push_back({"unclip", {}, {}, {}}); }
};

// An engine with a root canvas, and a finger that presses through the engine's real input.
class UiTest : public testing_support::EngineTest {
protected:
    UiSystem& ui = engine.Service<UiSystem>();
    Input& input = engine.Service<Input>();
    Canvas& canvas = CreateCanvas(engine.world(), "Canvas");

    // A coloured rectangle of `size` centred at `centre` (UI space) under `parent`.
    Image& Panel(const std::string& name, Vec2 centre, Vec2 size, Transform* parent = nullptr) {
        RectTransform& r = CreateElement(engine.world(), name, parent ? parent : &canvas.transform());
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(centre);
        return r.gameObject().AddComponent<Image>();
    }
    Button& MakeButton(const std::string& name, Vec2 centre, Vec2 size, Transform* parent = nullptr) {
        Image& image = Panel(name, centre, size, parent);
        return image.gameObject().AddComponent<Button>();
    }

    // One frame with the pointer pressed, moved or released at a UI point.
    void Press(Vec2 ui) { Send(InputEventKind::PointerPressed, ui); }
    void Move(Vec2 ui) { Send(InputEventKind::PointerMoved, ui); }
    void Release(Vec2 ui) { Send(InputEventKind::PointerReleased, ui); }
    void Tap(Vec2 ui) {
        Press(ui);
        Release(ui);
    }
    void Send(InputEventKind kind, Vec2 ui) {
        input.Queue(InputEvent{kind, input.mapping().DesignToScreen(UiSystem::UiToDesign(ui))});
        Frames(1);
    }
};

} // namespace ui_testing
