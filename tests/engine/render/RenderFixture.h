/*
 * A gtest fixture that builds a whole engine over a temporary folder of generated art and renders
 * it without a window, so that tests can compare single pixels. A test places sprites or overlays,
 * calls Frame to advance the engine one step and capture the picture, and reads it through At,
 * which turns world points into pixels. The folder and art come first, then the engine, then the
 * backend that refers to it; teardown runs the other way round.
 */
#pragma once

#include "engine/Engine.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace render_testing {

inline constexpr engine::Image::Pixel kRed{255, 0, 0, 255};
inline constexpr engine::Image::Pixel kGreen{0, 255, 0, 255};

// Flat-coloured art made for the tests, so that every drawn pixel has a known colour.
inline std::string SolidSvg(int w, int h, std::string_view fill = "#ffffff") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
           "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\" fill=\"" + std::string(fill) + "\"/></svg>";
}

// An engine over a temporary resource folder with its own art, drawn headless into 216 x 384
// pixels: one design unit is 0.2 pixels, and with the default camera one world unit is 30 pixels.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 216, kHeight = 384;
    static constexpr engine::Image::Pixel kBackground{0, 0, 128, 255};

    // Initialised before the constructor body runs, so the folder exists when the first art file
    // is written.
    std::filesystem::path root = MakeRoot();
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessBackend> backend;

    RenderTest() {
        WriteArt("square", SolidSvg(100, 100));
        WriteArt("bar", SolidSvg(200, 100));
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{7, root, root / "data"});
        backend =
            std::make_unique<engine::HeadlessBackend>(*engine, engine::HeadlessOptions{kWidth, kHeight});
        // Has to match kBackground, which the tests compare exactly: 128 / 255 comes out as blue
        // 128.
        graphics().background = {0, 0, 128 / 255.0f, 1};
    }
    ~RenderTest() override {
        // The backend was built on a reference to the engine, so it goes first, and both are gone
        // before their folder is deleted. The error code overload keeps a failed delete from
        // throwing out of a destructor.
        backend.reset();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    static std::filesystem::path MakeRoot() {
        // Naming the folder after the running test keeps tests apart, even when they run at the
        // same time. It also means that this works only while a test is running, since
        // current_test_info is null otherwise. Deleting first clears what an aborted run left
        // behind.
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        auto dir = std::filesystem::path(TESSAL_BINARY_DIR) / "test-data" / "render" /
                   (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Art");
        return dir;
    }
    void WriteArt(const std::string& name, const std::string& svg) {
        auto file = root / "Art" / (name + ".svg");
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete on
        // return.
        std::ofstream(file) << svg;
    }

    engine::Graphics& graphics() { return engine->Service<engine::Graphics>(); }
    engine::Renderer& renderer() { return backend->renderer(); }

    engine::SpriteRenderer& MakeSprite(const std::string& name, engine::Vec3 at, engine::Color colour,
                                       engine::Vec2 size = {1, 1}) {
        auto& object = engine->world().CreateObject(name);
        object.transform().SetPosition(at);
        auto& sprite = object.AddComponent<engine::SpriteRenderer>("square");
        sprite.color = colour;
        sprite.size = size;
        return sprite;
    }

    engine::Image Frame() {
        // The step comes before the capture, so changes a test has just made are in the picture. A
        // failed capture is reported and gives an empty image.
        engine->StepFixed();
        auto image = graphics().Capture();
        EXPECT_TRUE(image.has_value());
        return image ? *image : engine::Image{};
    }

    // Screen pixel of a world point under the default camera.
    static std::pair<int, int> PixelOf(engine::Vec2 world) {
        // The world's y points up and the image's down, hence the minus: the point (2, -0.5)
        // becomes pixel (168, 207).
        return {int(kWidth / 2 + world.x * 30), int(kHeight / 2 - world.y * 30)};
    }
    static engine::Image::Pixel At(const engine::Image& image, engine::Vec2 world) {
        auto [x, y] = PixelOf(world);
        return image.At(x, y);
    }
    static int CountNot(const engine::Image& image, engine::Image::Pixel colour) {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                n += image.At(x, y) == colour ? 0 : 1;
        return n;
    }
};

inline bool Near(engine::Image::Pixel p, engine::Image::Pixel q, int tolerance = 6) {
    // Taking the channels as int lets the difference go below zero before abs is applied; a
    // difference equal to the tolerance still passes.
    auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    return close(p.r, q.r) && close(p.g, q.g) && close(p.b, q.b) && close(p.a, q.a);
}

} // namespace render_testing

namespace engine {
// gtest finds this through the namespace of Pixel and uses it in failure messages. The casts make
// the channels print as numbers instead of characters.
inline void PrintTo(const Image::Pixel& p, std::ostream* os) {
    *os << "rgba(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}
} // namespace engine
