#include "app/LevelEndView.h"

#include "core/level/LevelAssistant.h"
#include "core/session/LevelRule.h"
#include "core/session/SessionInfo.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace Quorvin {

using namespace engine::ui;
namespace GameCore = Tessal::GameCore;

namespace {

// The session's loop has ended: its rule went with the field, or stopped in no mode.
bool IsOver(const GameCore::SessionInfo& session) {
    return !session.isPlaying && (!session.rule || session.rule->mode == GameCore::PlayingMode::NA);
}

} // namespace

void LevelEndView::Update() {
    const std::shared_ptr<GameCore::SessionInfo>& session = GameCore::SessionInfo::current;
    if (restarting_) {
        // The message stays until the new field is there (the rule builds it after a pause); a
        // level that could not start is named by the catalogue's own screen.
        const bool failed = !session || session == restarting_;
        if (failed || session->isPlaying || !session->rule) {
            restarting_.reset();
            SetShown(false);
        }
        return;
    }
    if (shownFor_ >= 0) {
        shownFor_ += engine().time().deltaTime;
        // The ended level's loop finishes its own steps before the next one starts.
        if (shownFor_ < kSeconds || (session && !IsOver(*session))) return;
        restarting_ = session;
        GameCore::LevelAssistant::TestLevel(level_);
        return;
    }
    if (!session) return;
    Watch(session);
    if (!session->rule) return;
    const GameCore::PlayingMode mode = session->rule->mode;
    // Shown over the board as the loop reaches the end, so no frame is left without either.
    if (mode == GameCore::PlayingMode::YouWin || mode == GameCore::PlayingMode::YouLose) Show(*session, mode);
}

void LevelEndView::Watch(const std::shared_ptr<GameCore::SessionInfo>& session) {
    if (watched_.lock() == session) return;
    watched_ = session;
    ended_ = false;
}

void LevelEndView::Show(const GameCore::SessionInfo& session, GameCore::PlayingMode outcome) {
    // A session ends once.
    if (ended_) return;
    ended_ = true;
    level_ = session.level();
    const bool won = outcome == GameCore::PlayingMode::YouWin;
    if (title) title->SetText(won ? "Level complete!" : "Level failed");
    std::string why;
    if (!won) why = session.GetMovesCount() < 1 ? "No moves left.<br>" : "No move can be made.<br>";
    if (detail) detail->SetText(fmt::format("{}Level {} starts again.", why, level_));
    shownFor_ = 0;
    SetShown(true);
}

bool LevelEndView::shown() const {
    return title && title->gameObject().activeInHierarchy();
}

void LevelEndView::SetShown(bool shown) {
    if (!title) return;
    engine::GameObject& panel = title->transform().parent()->gameObject();
    if (panel.activeSelf() != shown) panel.SetActive(shown);
    if (!shown) shownFor_ = -1;
}

LevelEndView& LevelEndView::Create(engine::World& world) {
    Canvas& canvas = CreateCanvas(world, "LevelEndCanvas", 400);
    RectTransform& panel = CreateElement(world, "LevelEndPanel", canvas.rectTransform());
    panel.SetSizeDelta({860, 420});
    panel.gameObject().AddComponent<Image>().SetColor({0.08f, 0.05f, 0.12f, 0.9f});

    RectTransform& head = CreateElement(world, "LevelEndTitle", panel);
    head.SetAnchors({0, 0.55f}, {1, 1});
    head.SetOffsets({30, 0}, {-30, -30});
    Text& titleText = head.gameObject().AddComponent<Text>();
    titleText.SetFontSize(84);
    titleText.SetColor({1.0f, 0.84f, 0.3f, 1});

    RectTransform& body = CreateElement(world, "LevelEndDetail", panel);
    body.SetAnchors({0, 0}, {1, 0.55f});
    body.SetOffsets({30, 30}, {-30, 0});
    Text& detailText = body.gameObject().AddComponent<Text>();
    detailText.SetFontSize(48);

    panel.gameObject().SetActive(false);
    auto& view = canvas.gameObject().AddComponent<LevelEndView>();
    view.title = titleText.Self<Text>();
    view.detail = detailText.Self<Text>();
    return view;
}

} // namespace Quorvin
