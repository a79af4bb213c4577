#pragma once

#include "app/popups/Popup.h"
#include "engine/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::ui {
class Text;
}

namespace Quorvin {

// What a dialog's caller runs on each button; each action runs at most once.
class DialogListener {
public:
    std::function<void()> button1Action;
    std::function<void()> button2Action;
};

// A popup with a title, a text and one or two buttons ("DialogOneButton", "DialogTwoButton").
class Dialog : public Popup {
public:
    engine::Ref<engine::ui::Text> textTitle;
    // The title's banner, hidden with the title when there is none.
    engine::Ref<engine::GameObject> titleGroup;
    engine::Ref<engine::ui::Text> textContent;
    engine::Ref<engine::ui::Text> textButtonLeft;
    engine::Ref<engine::ui::Text> textButtonRight;
    std::shared_ptr<DialogListener> listener;

    // An empty title hides the title line (it comes back for the next dialog that has one).
    void setText(const std::string& title, const std::string& content, const std::string& button,
                 std::shared_ptr<DialogListener> listener);
    void setText(const std::string& title, const std::string& content, const std::string& left,
                 const std::string& right, std::shared_ptr<DialogListener> listener);

    void onButtonLeft();
    void onButtonRight();

    void bind(LayoutBinding& layout) override;
};

// Ready-made dialogs.
class DialogHelper {
public:
    // "Coming soon": null when the dialog cannot be opened.
    static std::shared_ptr<DialogListener> showDialogNewChapterComingSoon();
};

} // namespace Quorvin
