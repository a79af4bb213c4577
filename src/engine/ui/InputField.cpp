/*
 * Keeps the typed text in text_ and mirrors it to an optional text component and placeholder.
 * Typed and assigned text both pass through Filter, which returns the whole new value, while
 * Backspace only cuts from the end. The focus flag changes only in OnSelect and OnDeselect;
 * activating or deactivating just asks the UI system to change its selection. Show runs after each
 * change, before the listeners are told, so they find the display up to date.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/RefTo.h"

#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <cctype>
#include <cmath>

namespace engine::ui {

namespace {

// UTF-8 bytes after the first of a character have 10 as their top bits: 0xA9 & 0xC0 is 0x80, so
// 0xA9 continues a character.
bool Continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        n += Continuation(c) ? 0 : 1;
    return n;
}

// Splits UTF-8 into characters; a broken sequence comes out byte by byte.
template <class Fn> void ForEachCharacter(std::string_view s, Fn fn) {
    size_t i = 0;
    while (i < s.size()) {
        size_t j = i + 1;
        while (j < s.size() && Continuation(static_cast<unsigned char>(s[j])))
            ++j;
        fn(s.substr(i, j - i));
        i = j;
    }
}

bool IsEmailCharacter(char c) {
    // The cast matters: std::isalnum is undefined for a negative char, which bytes from 0x80 up
    // can be.
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("!#$%&'*+-/=?^_`{|}~.@").find(c) != std::string_view::npos;
}

} // namespace

// Starts from the current text and appends what is admitted, so the rules see the text typed
// before. With DecimalNumber and "1.5", typing ".2" drops the second point and gives "1.52".
std::string InputField::Filter(std::string_view utf8) const {
    std::string out = text_;
    size_t count = CodePoints(out);
    ForEachCharacter(utf8, [&](std::string_view ch) {
        // This return leaves the lambda for one character; once the limit is reached, the
        // remaining ones are dropped the same way.
        if (limit_ > 0 && count >= static_cast<size_t>(limit_)) return;
        const unsigned char first = static_cast<unsigned char>(ch[0]);
        if (first < 0x20 || first == 0x7F) return; // control characters (newlines, tabs) never enter
        const bool ascii = ch.size() == 1;
        const char c = ch[0];
        bool ok = true;
        switch (contentType_) {
        case ContentType::Standard:
        case ContentType::Password:
            break;
        case ContentType::Alphanumeric:
            ok = ascii && std::isalnum(first);
            break;
        case ContentType::IntegerNumber:
            ok = ascii && (std::isdigit(first) || (c == '-' && out.empty()));
            break;
        case ContentType::DecimalNumber:
            ok = ascii && (std::isdigit(first) || (c == '-' && out.empty()) ||
                           (c == '.' && out.find('.') == std::string::npos));
            break;
        case ContentType::EmailAddress:
            ok = ascii && IsEmailCharacter(c);
            break;
        }
        if (!ok) return;
        out.append(ch);
        ++count;
    });
    return out;
}

void InputField::SetText(std::string_view text) {
    std::string before = text_;
    SetTextWithoutNotify(text);
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    // Filter appends to text_, so it is emptied first to make the new text replace the old.
    text_.clear();
    text_ = Filter(text);
    Show();
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = RefTo(text);
    Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = RefTo(placeholder);
    Show();
}

void InputField::ActivateInputField() {
    if (IsInteractable()) ui().Select(this);
}

void InputField::DeactivateInputField() {
    if (focused_) ui().Select(nullptr);
}

void InputField::OnSelect() {
    focused_ = true;
    caretClock_ = 0;
    Show();
}

void InputField::OnDeselect() {
    // The guard keeps onEndEdit to one call for each editing session.
    if (!focused_) return;
    focused_ = false;
    Show();
    onEndEdit.Invoke(text_);
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!focused_) return;
    std::string next = Filter(utf8);
    if (next == text_) return;
    text_ = std::move(next);
    caretClock_ = 0;
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::OnKey(UiKey key) {
    if (!focused_) return;
    switch (key) {
    case UiKey::Backspace:
        if (!text_.empty()) {
            // Steps back over continuation bytes to remove a whole character: for a two-byte one
            // alone in the text, end goes from 1 to 0 and both bytes go.
            size_t end = text_.size() - 1;
            while (end > 0 && Continuation(static_cast<unsigned char>(text_[end])))
                --end;
            text_.erase(end);
            caretClock_ = 0;
            Show();
            onValueChanged.Invoke(text_);
        }
        break;
    case UiKey::Enter: {
        // A copy, so a listener that changes the text leaves the submitted value as it was; the
        // handle tells whether the field outlived its listeners.
        std::string submitted = text_;
        auto self = Self<InputField>();
        onSubmit.Invoke(submitted);
        if (self) DeactivateInputField();
        break;
    }
    case UiKey::Escape:
        DeactivateInputField();
        break;
    default:
        break; // the caret stays at the end
    }
}

void InputField::OnPointerClick(const PointerEvent&) {
    ActivateInputField();
}

std::string InputField::Shown() const {
    // Counts characters, not bytes, so a two-byte letter shows one asterisk.
    std::string shown = contentType_ == ContentType::Password ? std::string(CodePoints(text_), '*') : text_;
    // The period is twice kCaretBlink: at 1.3 s the remainder is 0.3 and the caret shows, at 0.7 s
    // it is hidden. Setting the clock to zero shows it at once.
    if (focused_ && std::fmod(caretClock_, 2 * kCaretBlink) < kCaretBlink) shown += '|';
    return shown;
}

void InputField::Show() {
    if (Text* t = textComponent_.get()) t->SetText(Shown());
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (focused_) {
        caretClock_ += engine().time().unscaledDeltaTime;
        Show();
    }
}

} // namespace engine::ui
