#include "app/popups/BackPressHandler.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace Quorvin {

namespace {

void DropDead() {
    std::erase_if(BackPressHandler::listeners, [](const engine::Ref<BackPressListener>& l) { return !l; });
}

} // namespace

void BackPressHandler::push(engine::Ref<BackPressListener> listener) {
    DropDead();
    if (!listener) return;
    if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) return;
    listeners.push_back(std::move(listener));
}

void BackPressHandler::remove(const BackPressListener* listener) {
    std::erase_if(listeners,
                  [listener](const engine::Ref<BackPressListener>& l) { return !l || l.Raw() == listener; });
}

BackPressListener* BackPressHandler::top() {
    DropDead();
    return listeners.empty() ? nullptr : listeners.back().get();
}

void BackPressHandler::handleBackPress() {
    BackPressListener* asked = top();
    if (!asked) {
        engine::Log::Info("back key: nothing open to go back from");
        onNothingOpen.Invoke();
        return;
    }
    engine::Ref<BackPressListener> held = listeners.back();
    // The call may close the listener (which leaves the stack by itself) or open another popup on
    // top; either way the entry popped is the one that was asked.
    if (asked->onBackPress()) remove(held.Raw());
}

void BackPressHandler::Awake() {
    engine().Service<engine::Input>().backKeyPressed.AddListener(LifeOf(), [this] {
        if (isActiveAndEnabled()) handleBackPress();
    });
}

} // namespace Quorvin
