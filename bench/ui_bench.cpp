// What the UI costs a frame with a screenful of widgets: the pointer probe the field asks for
// every frame (IsPointerOverUI) and one painting pass, over 20 popups of 25 elements, 19 hidden.
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;
using namespace engine::ui;

// Counts draw requests and renders nothing, so the timing holds the UI's own painting work and no
// graphics cost. Clip changes are not counted as draws.
class NullPainter : public UiPainter {
public:
    int calls = 0;
    void FillQuad(const std::array<Vec2, 4>&, Color) override { ++calls; }
    void DrawSprite(std::string_view, const std::array<Vec2, 4>&, ui::Rect, Color) override { ++calls; }
    void DrawText(const TextDraw&) override { ++calls; }
    void PushClip(ui::Rect) override {}
    void PopClip() override {}
};

// Each popup is 1 root plus 12 rows with a label each, 1 + 12 * 2 = 25 elements, so 20 popups make
// 500.
void Populate(Engine& e) {
    Canvas& canvas = CreateCanvas(e.world(), "Canvas");
    for (int p = 0; p < 20; ++p) {
        RectTransform& popup = CreateElement(e.world(), "Popup", &canvas.transform());
        popup.SetSizeDelta({900, 1200});
        popup.gameObject().AddComponent<CanvasGroup>();
        popup.gameObject().AddComponent<Image>();
        for (int i = 0; i < 12; ++i) {
            RectTransform& row = CreateElement(e.world(), "Row", popup);
            row.SetSizeDelta({800, 80});
            // Rows are 80 high at a pitch of 90, which leaves gaps of 10; their positions run from
            // 500 down to 500 - 90 * 11 = -490.
            row.SetAnchoredPosition({0, 500.0f - 90 * i});
            row.gameObject().AddComponent<Image>();
            row.gameObject().AddComponent<Button>();
            RectTransform& label = CreateElement(e.world(), "Label", row);
            label.Stretch(8);
            label.gameObject().AddComponent<Text>().SetText("Row");
        }
        // Only the last popup stays active, so 475 of the 500 elements sit under inactive roots.
        popup.gameObject().SetActive(p == 19);
    }
}

void BM_PointerOverUI(benchmark::State& state) {
    Engine e;
    Populate(e);
    UiSystem& ui = e.Service<UiSystem>();
    e.StepFixed();
    bool over = false;
    for (auto _ : state) {
        over = ui.IsPointerOverUI(Vec2{540, 700});
        benchmark::DoNotOptimize(over);
    }
    // The point has to land on the open popup. If the layout moved away from it, the benchmark
    // would time a miss, so that ends in an error instead of a misleading figure.
    if (!over) state.SkipWithError("the probe missed the open popup");
}
BENCHMARK(BM_PointerOverUI)->Unit(benchmark::kMicrosecond);

void BM_PaintOpenPopup(benchmark::State& state) {
    Engine e;
    Populate(e);
    UiSystem& ui = e.Service<UiSystem>();
    e.StepFixed();
    NullPainter painter;
    for (auto _ : state) {
        ui.Paint(painter);
        benchmark::ClobberMemory();
    }
    // The painter outlives the loop and its count grows over all iterations; dividing gives the
    // draws of one pass.
    state.counters["draws"] = static_cast<double>(painter.calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PaintOpenPopup)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
