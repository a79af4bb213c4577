#pragma once

// Level-data fixtures: a temp resource folder with a real prototype document and real level files,
// a fresh engine stepping fixed frames, and boards read back as text.

#include "LevelTestKinds.h"

#include "core/base/Project.h"
#include "core/content/Content.h"
#include "core/content/Slot.h"
#include "core/level/LevelAssistant.h"
#include "core/level/LevelDesign.h"
#include "core/level/LevelHooks.h"
#include "core/session/SessionInfo.h"

#include "engine/Engine.h"

#include "support/KitFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace level_test {

// A level document from a picture, top row first: 'o' a chip of random colour, '0'..'5' a chip of
// that colour, 'I' ice over a random chip, '.' no slot. Every column's top slot has a generator.
inline std::string LevelText(const std::vector<std::string>& rows, int number, int colors,
                             const std::string& rule = "MatchThreeSwapRule", const std::string& extra = {}) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.front().size());
    std::string slots;
    for (int x = 0; x < w; ++x) {
        int top = -1;
        for (int y = 0; y < h; ++y)
            if (rows[static_cast<size_t>(h - 1 - y)][static_cast<size_t>(x)] != '.') top = y;
        for (int y = 0; y < h; ++y) {
            const char ch = rows[static_cast<size_t>(h - 1 - y)][static_cast<size_t>(x)];
            if (ch == '.') continue;
            const int color = ch >= '0' && ch <= '5' ? ch - '0' : 100;
            slots += fmt::format("<slot position=\"({}, {})\">", x, y);
            if (ch == 'I') slots += "<c name=\"Ice\" type=\"1\"/>";
            slots += fmt::format(
                "<c name=\"SimpleChip\" type=\"0\"><p name=\"color\" value=\"0\" coord=\"(0, 0)\" "
                "color=\"{}\"/></c>",
                color);
            if (y == top) slots += "<c name=\"SlotGenerator\" type=\"2\"/>";
            slots += "</slot>";
        }
    }
    return fmt::format(
        "<Level type=\"{}\" bonus=\"\" number=\"{}\" deep=\"0\" deepHeight=\"12\" color=\"{}\" "
        "size=\"({}, {})\" star1=\"100\" star2=\"200\" star3=\"300\" moves=\"30\" path=\"\" {}>"
        "<parameters/><extensions/><slots>{}</slots><bigObjects/></Level>",
        rule, number, colors, w, h, extra, slots);
}

// The board of a baked record as text, top row first: the colour digit of each slot's current
// content ('?' Unknown, 'u' a chip with no colour at all, such as a stone, '-' none), '.' where
// there is no slot.
inline std::vector<std::string> Board(const LevelDesign& d) {
    std::vector<std::string> rows(static_cast<size_t>(d.height()),
                                  std::string(static_cast<size_t>(d.width()), '.'));
    for (const SlotSettings& s : d.slots) {
        if (s.position.x < 0 || s.position.x >= d.width() || s.position.y < 0 || s.position.y >= d.height())
            continue;
        char ch = '-';
        if (const SlotContent* chip = s.chip()) {
            // The bake gives every coloured chip a colour; one it left without is uncoloured.
            if (const LevelParameter* p = chip->Find("color")) {
                const int c = static_cast<int>(p->ItemColor);
                ch = c < 6 ? static_cast<char>('0' + c) : '?';
            } else {
                ch = 'u';
            }
        }
        rows[static_cast<size_t>(d.height() - 1 - s.position.y)][static_cast<size_t>(s.position.x)] = ch;
    }
    return rows;
}

// Lines of three equal colours, horizontal or vertical, in a board from Board().
inline int CountLines(const std::vector<std::string>& rows) {
    int lines = 0;
    const auto colour = [](char c) { return c >= '0' && c <= '5'; };
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            if (!colour(c)) continue;
            if (x + 2 < rows[y].size() && rows[y][x + 1] == c && rows[y][x + 2] == c) ++lines;
            if (y + 2 < rows.size() && rows[y + 1][x] == c && rows[y + 2][x] == c) ++lines;
        }
    return lines;
}

// 2 x 2 squares of one colour in a board from Board().
inline int CountSquares(const std::vector<std::string>& rows) {
    int squares = 0;
    for (size_t y = 0; y + 1 < rows.size(); ++y)
        for (size_t x = 0; x + 1 < rows[y].size() && x + 1 < rows[y + 1].size(); ++x) {
            const char c = rows[y][x];
            if (c >= '0' && c <= '5' && rows[y][x + 1] == c && rows[y + 1][x] == c && rows[y + 1][x + 1] == c)
                ++squares;
        }
    return squares;
}

class LevelFixture : public testing_support::KitFixture {
protected:
    LevelFixture() : KitFixture("tessal-levels") {}

    void SetUp() override {
        KitFixture::SetUp();
        RegisterLevelTestKinds();
        std::filesystem::create_directories(root / "Levels");
        Project::randomSeed = 17;
    }
    void TearDown() override {
        KitFixture::TearDown();
        Project::randomSeed = 0;
    }

    void WriteLevel(const std::string& file, const std::string& text) {
        std::ofstream(root / "Levels" / file) << text;
    }
    // An engine and a registry over the level prototypes (or the document given).
    Content& StartRegistry(uint32_t seed = 42, const char* prototypes = kLevelPrototypes) {
        std::ofstream(root / "Content" / "Levels.xml") << prototypes;
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{seed, root, {}});
        return engine->world().CreateObject("Content").AddComponent<Content>();
    }
    LevelAssistant& StartCatalogue() {
        return engine->world().CreateObject("Levels").AddComponent<LevelAssistant>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->StepFixed();
    }
};

} // namespace level_test
