/*
 * Keeps an error panel in step with the state of level loading. On each Update the catalogue's
 * load error is used or, when that is empty, the current session's field error; the panel hides by
 * itself once both are empty. Create builds the canvas and wires the label, without which Update
 * does nothing.
 */
#include "app/LevelErrorView.h"

#include "core/level/LevelAssistant.h"
#include "core/session/SessionInfo.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quorvin {

using namespace engine::ui;

void LevelErrorView::Update() {
    if (!label) return;
    auto* levels = Tessal::GameCore::LevelAssistant::main();
    std::string error = levels ? levels->loadError() : std::string();
    // A level that was read and baked can still fail to build its field.
    if (const auto& session = Tessal::GameCore::SessionInfo::current; error.empty() && session)
        error = session->fieldError;
    // Only the label's parent panel is switched. The view itself sits on the canvas, so it keeps
    // updating while the panel is hidden.
    engine::GameObject& panel = label->transform().parent()->gameObject();
    if (error.empty()) {
        if (panel.activeSelf()) panel.SetActive(false);
        return;
    }
    std::string message = "The level cannot start.<br>" + error;
    // This runs every frame, so the text is set only when it differs.
    if (label->text() != message) label->SetText(std::move(message));
    if (!panel.activeSelf()) panel.SetActive(true);
}

LevelErrorView& LevelErrorView::Create(engine::World& world) {
    Canvas& canvas = CreateCanvas(world, "LevelErrorCanvas", 500);
    RectTransform& panel = CreateElement(world, "ErrorPanel", canvas.rectTransform());
    panel.SetSizeDelta({960, 560});
    panel.gameObject().AddComponent<Image>().SetColor({0.08f, 0.05f, 0.12f, 0.92f});
    RectTransform& text = CreateElement(world, "ErrorText", panel);
    text.Stretch(40);
    Text& label = text.gameObject().AddComponent<Text>();
    label.SetFontSize(40);
    panel.gameObject().SetActive(false);
    auto& view = canvas.gameObject().AddComponent<LevelErrorView>();
    view.label = label.Self<Text>();
    return view;
}

} // namespace Quorvin
