#pragma once

#include "engine/Signal.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <string_view>

namespace engine::ui {

class Text;

// A one-line text entry: a click gives it the keyboard; typed text is filtered by the content
// type and cut at the character limit; Backspace removes the last character; Enter submits and
// ends the editing, as does Escape or a press elsewhere. Its text component shows the text (with
// a blinking caret at the end while editing), its placeholder shows while the text is empty.
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, Alphanumeric, IntegerNumber, DecimalNumber, EmailAddress, Password };

    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;
    Signal<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    // Filtered and cut as typing would be.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType t) { contentType_ = t; }
    // In characters; 0 for no limit.
    int characterLimit() const { return limit_; }
    void SetCharacterLimit(int limit) { limit_ = limit < 0 ? 0 : limit; }

    void SetTextComponent(Text* text);
    void SetPlaceholder(Graphic* placeholder);
    bool isFocused() const { return focused_; }
    // Takes the keyboard (as a click does) or gives it up.
    void ActivateInputField();
    void DeactivateInputField();

    bool WantsTextInput() const override { return true; }
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(UiKey key) override;
    void OnPointerClick(const PointerEvent& e) override;
    void LateUpdate() override;

    static constexpr double kCaretBlink = 0.5; // seconds on, seconds off

private:
    std::string Filter(std::string_view utf8) const;
    std::string Shown() const;
    void Show();

    std::string text_;
    ContentType contentType_ = ContentType::Standard;
    int limit_ = 0;
    bool focused_ = false;
    double caretClock_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
};

} // namespace engine::ui
