/*
 * Collects SDL text and key-down events into one ordered list through an event watch that lives as
 * long as the object. The watch appends and Take empties the list under the same mutex, since they
 * may run on different threads. If SDL's event subsystem fails to start, no watch is added, Take
 * returns nothing and SetTextInput does nothing.
 */
#include "engine/ui/SdlKeyboard.h"

#include "engine/Log.h"

#include <SDL.h>
#include <optional>
#include <utility>

namespace engine::ui {

namespace {

std::optional<UiKey> KeyOf(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
    case SDLK_BACKSPACE:
        return UiKey::Backspace;
    case SDLK_DELETE:
        return UiKey::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (key.keysym.mod & KMOD_ALT) return std::nullopt; // Alt+Enter is the fullscreen switch
        // A held Enter counts once, while Backspace, Delete and the arrows repeat.
        if (key.repeat) return std::nullopt;
        return UiKey::Enter;
    case SDLK_ESCAPE:
        return key.repeat ? std::nullopt : std::optional<UiKey>(UiKey::Escape);
    case SDLK_LEFT:
        return UiKey::Left;
    case SDLK_RIGHT:
        return UiKey::Right;
    case SDLK_HOME:
        return UiKey::Home;
    case SDLK_END:
        return UiKey::End;
    default:
        return std::nullopt;
    }
}

} // namespace

struct SdlKeyboardWatch {
    static int Watch(void* self, SDL_Event* event) {
        auto* keyboard = static_cast<SdlKeyboard*>(self);
        if (event->type == SDL_TEXTINPUT)
            keyboard->AddText(event->text.text);
        else if (event->type == SDL_KEYDOWN)
            if (auto key = KeyOf(event->key)) keyboard->AddKey(*key);
        return 0;
    }
};

SdlKeyboard::SdlKeyboard() {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        Log::Warning("ui: no keyboard events ({})", SDL_GetError());
        return;
    }
    events_ = true;
    SDL_AddEventWatch(&SdlKeyboardWatch::Watch, this);
}

SdlKeyboard::~SdlKeyboard() {
    if (!events_) return;
    // SDL finds the watch by the same function and pointer pair, and it must go before the members
    // it writes to are destroyed.
    SDL_DelEventWatch(&SdlKeyboardWatch::Watch, this);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlKeyboard::AddText(const char* utf8) {
    std::lock_guard lock(mutex_);
    // Text joins the last entry only if that is text too, so "ab", Backspace, "c" stays three
    // entries in order.
    if (!typed_.empty() && !typed_.back().key)
        typed_.back().text += utf8;
    else
        typed_.push_back({utf8, std::nullopt});
}

void SdlKeyboard::AddKey(UiKey key) {
    std::lock_guard lock(mutex_);
    typed_.push_back({{}, key});
}

std::vector<Typed> SdlKeyboard::Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(typed_, {});
}

void SdlKeyboard::SetTextInput(bool wanted) {
    if (!events_) return;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

} // namespace engine::ui
