#pragma once

#include "app/god/GizaProgressMeta.h"
#include "app/god/GodPieceDirector.h"
#include "app/god/MissionTasks.h"
#include "app/popups/BackPressHandler.h"
#include "app/popups/CanvasGlobal.h"
#include "cashout/RdmHelper.h"
#include "core/events/GameEvents.h"
#include "core/level/LevelDesign.h"
#include "engine/Engine.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "meta/RatingHelper.h"

#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace god_testing {

using Tessal::GameCore::ItemColor;

// Hears every NpcCongratEvent, with the frame it came in.
struct CongratCounter : Tessal::GameCore::EventListener<Tessal::GameCore::NpcCongratEvent> {
    engine::Engine& engine;
    std::vector<int64_t> frames;
    explicit CongratCounter(engine::Engine& e) : engine(e) {
        Tessal::GameCore::EventManager::AddListener<Tessal::GameCore::NpcCongratEvent>(this);
    }
    void OnEvent(Tessal::GameCore::NpcCongratEvent) override { frames.push_back(engine.time().frameCount); }
};

// The god bar on a level canvas of its own, with the global canvas for its popups, over the
// shipped resources; the mission's counter writes into `missions`.
class GodBarTest : public ::testing::Test {
protected:
    engine::Engine engine{engine::EngineConfig{7, TESSAL_RESOURCE_DIR, {}}};
    Quorvin::CanvasGlobal* global = nullptr;
    Quorvin::GizaProgressMeta* meta = nullptr;
    std::vector<std::pair<Quorvin::MissionType, int>> missions;

    void SetUp() override {
        Quorvin::GizaProgressMeta::godIndex = 0;
        Quorvin::RdmHelper::isRdmEnabled = false;
        Quorvin::RatingHelper::alreadyRated = false;
        Quorvin::RatingHelper::lastDayRequestRating = 0;
        Quorvin::RatingHelper::dayOfMonth = [] { return 5; };
        Tessal::GameCore::LevelDesign::selected = nullptr;
        Quorvin::MissionTasks::install(
            [this](Quorvin::MissionType t, int n) { missions.emplace_back(t, n); });
        global = &Quorvin::CanvasGlobal::Create(engine.world());
        engine::ui::Canvas& canvas = engine::ui::CreateCanvas(engine.world(), "LevelCanvas", 100);
        meta = Quorvin::GizaProgressMeta::Create(engine.world(), canvas, 240);
        ASSERT_NE(meta, nullptr);
        Frames(1);
    }
    void TearDown() override {
        Quorvin::MissionTasks::install(nullptr);
        Quorvin::RatingHelper::dayOfMonth = nullptr;
        Quorvin::RdmHelper::isRdmEnabled = false;
        Quorvin::BackPressHandler::listeners.clear();
        Quorvin::GizaProgressMeta::godIndex = 0;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.StepFixed();
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }
    void Arrive(int n) {
        for (int i = 0; i < n; ++i)
            meta->chipArrived();
    }
    // 20 chips and the whole reveal that follows (2.5 s).
    void CompletePiece() {
        Arrive(Quorvin::GizaProgressMeta::kChipsPerPiece);
        Seconds(2.6);
    }
    // The tint of piece i of the god on the bar: black while hidden, white once revealed.
    engine::Color PieceColor(int i) const {
        return meta->godPieceDirector->listPieces[static_cast<size_t>(i)]->color();
    }
};

} // namespace god_testing
