/*
 * Fills a reusable popup with texts and routes its two buttons to the current listener. bind()
 * comes first, since it finds the text elements; setText() then replaces the texts and the
 * listener for each showing. A button runs its action, if one is set, and then closes through
 * Popup, so the action runs before the close begins.
 */
#include "app/popups/Dialog.h"

#include "app/popups/CanvasGlobal.h"
#include "app/popups/LayoutBinding.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace Quorvin {

void Dialog::bind(LayoutBinding& layout) {
    Popup::bind(layout);
    textTitle = layout.require<engine::ui::Text>("TextTitle").Self<engine::ui::Text>();
    textContent = layout.require<engine::ui::Text>("TextContent").Self<engine::ui::Text>();
    textButtonLeft = layout.require<engine::ui::Text>("TextButtonLeft").Self<engine::ui::Text>();
    // The title group and the right button's text are looked up without require, so a template
    // lacking either still binds.
    if (engine::GameObject* group = layout.find("TitleGroup")) titleGroup = group->Self();
    if (auto* right = layout.findComponent<engine::ui::Text>("TextButtonRight"))
        textButtonRight = right->Self<engine::ui::Text>();
    layout.action("left", [this] { onButtonLeft(); });
    layout.action("right", [this] { onButtonRight(); });
}

void Dialog::setText(const std::string& title, const std::string& content, const std::string& button,
                     std::shared_ptr<DialogListener> newListener) {
    // Hidden, not destroyed: the dialog is reused, and the next one may have a title.
    if (titleGroup) titleGroup->SetActive(!title.empty());
    if (textTitle) {
        textTitle->gameObject().SetActive(!title.empty());
        textTitle->SetText(title);
    }
    if (textContent) textContent->SetText(content);
    if (textButtonLeft) textButtonLeft->SetText(button);
    listener = std::move(newListener);
}

void Dialog::setText(const std::string& title, const std::string& content, const std::string& left,
                     const std::string& right, std::shared_ptr<DialogListener> newListener) {
    // The shorter overload also sets the title's visibility and the listener; only the right text
    // is left.
    setText(title, content, left, std::move(newListener));
    if (textButtonRight) textButtonRight->SetText(right);
}

namespace {

// The button's action runs once: it is cleared before it runs.
void RunOnce(std::function<void()>& action) {
    if (!action) return;
    // Moved to a local first: an action that presses the button again finds nothing to run, and
    // one that replaces the listener does not destroy the function being run. The explicit null is
    // needed because a moved-from std::function has no specified content.
    auto run = std::move(action);
    action = nullptr;
    run();
}

} // namespace

void Dialog::onButtonLeft() {
    if (listener) RunOnce(listener->button1Action);
    Close();
}

void Dialog::onButtonRight() {
    if (listener) RunOnce(listener->button2Action);
    Close();
}

std::shared_ptr<DialogListener> DialogHelper::showDialogNewChapterComingSoon() {
    return CanvasGlobal::showDialogOneButton(
        "Coming soon", "New chapters will be coming soon. Please stay tuned for more updates!", "Ok");
}

} // namespace Quorvin
