#pragma once

#include "app/popups/BackPressHandler.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/Popup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace popup_testing {

namespace fs = std::filesystem;

// Every notice a recording popup hears, with the frame it came in.
struct Notice {
    std::string what;
    int64_t frame;
};

inline const char* NameOf(Quorvin::PopupAction a) {
    switch (a) {
    case Quorvin::PopupAction::None:
        return "None";
    case Quorvin::PopupAction::PreOpen:
        return "PreOpen";
    case Quorvin::PopupAction::PreClose:
        return "PreClose";
    case Quorvin::PopupAction::Closed:
        return "Closed";
    }
    return "?";
}

// A popup that writes down its own steps ("action:", "disable") into a shared list.
class RecordingPopup : public Quorvin::Popup {
public:
    // Where every recording popup writes, from its first step on (set by the fixture).
    static inline std::vector<Notice>* notices = nullptr;
    void Note(std::string what) {
        if (notices) notices->push_back({std::move(what), engine().time().frameCount});
    }

protected:
    void onPopupAction(Quorvin::PopupAction a) override { Note(std::string("action:") + NameOf(a)); }
    void disablePopup() override {
        Note("disable");
        Popup::disablePopup();
    }
};

// Opens and closes by script: the close waits a quarter of a second.
class ScriptedPopup : public RecordingPopup {
public:
    static constexpr double kCloseSeconds = 0.25;

protected:
    void animateOpenScripting() override { Note("scripted open"); }
    void animateCloseScripting() override {
        Note("scripted close");
        runCloseRoutine(kCloseSeconds);
    }
};

// Destroys itself instead of hiding.
class SelfDestroyingPopup : public RecordingPopup {
protected:
    void disablePopup() override { world().Destroy(gameObject()); }
};

// Refuses the back key, as the next-level popup does.
class StubbornPopup : public Quorvin::Popup {
public:
    int asked = 0;
    bool onBackPress() override {
        ++asked;
        return false;
    }
};

// An engine over a resource folder of the shipped art and templates plus the test's own templates,
// with the global canvas made.
class PopupWorld : public ::testing::Test {
protected:
    testing_support::TempDir dir{"popups"};
    std::unique_ptr<engine::Engine> engine;
    Quorvin::CanvasGlobal* global = nullptr;
    std::vector<Notice> notices;

    PopupWorld() {
        const fs::path shipped = TESSAL_RESOURCE_DIR;
        for (const char* entry :
             {"Art", "Animations", "Audio", "UI", "Product.xml", "SoundManager.xml", "AudioLibrary.xml"})
            fs::create_symlink(shipped / entry, dir.Path() / entry);
        fs::create_directories(dir.Path() / "Popups");
        for (const auto& file : fs::directory_iterator(shipped / "Popups"))
            fs::copy_file(file.path(), dir.Path() / "Popups" / file.path().filename());
        WriteTemplate(
            "Animated",
            R"(<Layout open="PopupOpen" close="PopupClose"><Image name="Panel" size="600,400"/></Layout>)");
        WriteTemplate("Scripted", R"(<Layout><Image name="Panel" size="600,400"/></Layout>)");
        WriteTemplate("Private",
                      R"(<Layout privateBackground="true"><Image name="Panel" size="600,400"/></Layout>)");
        WriteTemplate("TouchOut",
                      R"(<Layout hideOnTouchOut="true"><Image name="Panel" size="600,400"/></Layout>)");
        WriteTemplate("Stubborn", R"(<Layout><Image name="Panel" size="600,400"/></Layout>)");
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{11, dir.Path(), {}});
        RecordingPopup::notices = &notices;
        global = &Quorvin::CanvasGlobal::Create(engine->world());
    }
    ~PopupWorld() override {
        engine.reset();
        RecordingPopup::notices = nullptr;
        Quorvin::BackPressHandler::listeners.clear();
    }

    void WriteTemplate(const std::string& id, const std::string& xml) {
        std::ofstream(dir.Path() / "Popups" / (id + ".xml")) << xml;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->StepFixed();
    }
    int64_t Frame() const { return engine->time().frameCount; }

    template <class T> T* Open(const std::string& id) { return global->openPopupInternal<T>(id); }
    // The listener writes "L:<notice>" beside the popup's own steps.
    std::function<void(Quorvin::PopupAction)> Listener() {
        return [this](Quorvin::PopupAction a) {
            notices.push_back({std::string("L:") + NameOf(a), engine->time().frameCount});
        };
    }
    std::function<void()> Callback(const char* what = "callback") {
        return [this, what] { notices.push_back({what, engine->time().frameCount}); };
    }
    std::vector<std::string> Steps() const {
        std::vector<std::string> out;
        for (const Notice& n : notices)
            out.push_back(n.what);
        return out;
    }
    int64_t FrameOf(const std::string& what) const {
        for (const Notice& n : notices)
            if (n.what == what) return n.frame;
        return -1;
    }
    int CountOf(const std::string& what) const {
        int n = 0;
        for (const Notice& notice : notices)
            n += notice.what == what ? 1 : 0;
        return n;
    }

    // The back key as the engine's input reads it, and one frame.
    void PressBack() {
        engine->Service<engine::Input>().Queue({engine::InputEventKind::BackPressed, {0, 0}});
        Frames(1);
    }
    // A tap at a point of UI space (origin at the screen's centre, y up), through the real input.
    void Tap(engine::Vec2 ui) {
        engine::Input& input = engine->Service<engine::Input>();
        const engine::Vec2 screen = input.mapping().DesignToScreen(engine::ui::UiSystem::UiToDesign(ui));
        input.Queue({engine::InputEventKind::PointerPressed, screen});
        Frames(1);
        input.Queue({engine::InputEventKind::PointerReleased, screen});
        Frames(1);
    }
    // Clicks the button of that name below `root`.
    static bool Click(engine::GameObject& root, std::string_view name) {
        std::vector<engine::ui::Button*> buttons;
        root.GetComponentsInChildren(buttons);
        for (engine::ui::Button* b : buttons)
            if (b->name() == name) {
                b->Click();
                return true;
            }
        return false;
    }
};

} // namespace popup_testing
