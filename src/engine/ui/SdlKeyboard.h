#pragma once

#include "engine/ui/PointerEvents.h"

#include <mutex>
#include <string>
#include <vector>

namespace engine::ui {

// Typed text and editing keys from SDL, for the focused text field. It watches SDL's event queue
// as events arrive, so it sees them whichever back end pumps the queue, and opens the platform's
// text input (the on-screen keyboard on a phone) only while a field wants it.
class SdlKeyboard {
public:
    SdlKeyboard();
    ~SdlKeyboard();
    SdlKeyboard(const SdlKeyboard&) = delete;
    SdlKeyboard& operator=(const SdlKeyboard&) = delete;

    // What arrived since the last call, in order.
    std::vector<Typed> Take();
    void SetTextInput(bool wanted);

private:
    friend struct SdlKeyboardWatch; // hears SDL's events and hands them to the two below
    void AddText(const char* utf8);
    void AddKey(UiKey key);

    bool events_ = false;
    std::mutex mutex_; // SDL may call the watch from the thread that pushed the event
    std::vector<Typed> typed_;
};

} // namespace engine::ui
