#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "platform/DesktopStore.h"

#include <functional>

namespace engine {
class World;
class GameObject;
} // namespace engine
namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

// The desktop store's purchase sheet in a release build: says plainly that it is a test and that
// no money is taken, names the product and its price, and answers Buy or Cancel. It sits above the
// game's popups, catches the pointer while shown, and survives scene loads.
class StoreTestDialog : public engine::Behaviour {
public:
    static constexpr int kSortOrder = 4000; // above popups, below a playing advert
    static constexpr const char* kTitle = "TEST STORE";
    static constexpr const char* kNotice = "This is a test purchase. No money is taken.";

    static StoreTestDialog& Create(engine::World& world);

    // What the store's confirm hook does: show the product, answer once.
    void Ask(const StoreProduct& product, std::function<void(bool)> answer);
    bool shown() const;
    engine::ui::Button* buyButton() const { return buy_.get(); }
    engine::ui::Button* cancelButton() const { return cancel_.get(); }
    std::string productText() const;

private:
    void Answer(bool pay);

    engine::Ref<engine::GameObject> sheet_;
    engine::Ref<engine::ui::Text> product_;
    engine::Ref<engine::ui::Button> buy_;
    engine::Ref<engine::ui::Button> cancel_;
    std::function<void(bool)> answer_;
};
