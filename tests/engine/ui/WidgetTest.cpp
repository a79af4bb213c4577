/*
 * Drives sliders, toggles, scroll lists and input fields as a user would and checks their values,
 * signals and looks. Each of the three fixtures builds its widget from plain elements and keeps
 * pointers to the parts that tests read back. Pointer events go through the engine's input, one
 * frame each. Typed text takes two routes: most input field tests hand it straight to the UI
 * system, while the last one pushes SDL events to cover the path from the platform. Signal
 * listeners append to vectors, so both the values and their order can be compared.
 */
#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <SDL.h>
#include <cstring>

using namespace ui_testing;

namespace {

using Rect = engine::ui::Rect; // the renderer has a Rect of its own

class WidgetTest : public UiTest {
protected:
    // A 400-wide slider centred on the canvas, with a fill and a handle.
    Slider& MakeSlider(float min, float max) {
        Image& track = Panel("Slider", {0, 0}, {400, 40});
        Slider& slider = track.gameObject().AddComponent<Slider>();
        // Gets no size or position here: the slider places it, as the bounds checked in the tests
        // show.
        fill = &CreateElement(engine.world(), "Fill", &track.transform());
        fill->gameObject().AddComponent<Image>();
        handle = &CreateElement(engine.world(), "Handle", &track.transform());
        handle->SetSizeDelta({30, 0});
        slider.SetFillRect(fill);
        slider.SetHandleRect(handle);
        slider.SetRange(min, max);
        return slider;
    }
    // Both stay null until MakeSlider has run.
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
};

TEST_F(WidgetTest, SliderTakesItsValueFromWhereItIsPressedAndDragged) {
    Slider& slider = MakeSlider(0, 10);
    std::vector<float> told;
    slider.onValueChanged.AddListener([&](float v) { told.push_back(v); });
    // The track runs from x -200 to 200, so the fraction is (-100 + 200) / 400 = 0.25, and 0.25 of
    // the range 0 to 10 is 2.5.
    Press({-100, 0}); // a quarter of the way
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    Move({-40, 5});
    Move({100, 30}); // dragging off the track's height still follows x
    EXPECT_FLOAT_EQ(slider.value(), 7.5f);
    // The fraction would be 2.75; it is held at 1, so the value stops at 10 and the fill covers
    // the track exactly.
    Move({900, 0}); // past the end
    Release({900, 0});
    EXPECT_FLOAT_EQ(slider.value(), 10);
    EXPECT_EQ(told.back(), 10);
    ui.Layout();
    EXPECT_EQ(fill->UiBounds(), (Rect{-200, -20, 400, 20 * 2}));
    EXPECT_FLOAT_EQ(handle->UiBounds().center().x, 200);
}

TEST_F(WidgetTest, SliderWithWholeNumbersRoundsAndClampsSetValues) {
    Slider& slider = MakeSlider(1, 5);
    slider.SetWholeNumbers(true);
    Press({-60, 0}); // 0.35 of the way: 2.4
    Release({-60, 0});
    EXPECT_EQ(slider.value(), 2);
    // Values set from code are clamped to the range as well: 99 becomes 5, and the normalized 0
    // gives the minimum 1, not 0.
    slider.SetValue(99);
    EXPECT_EQ(slider.value(), 5);
    slider.SetNormalizedValue(0);
    EXPECT_EQ(slider.value(), 1);
    ui.Layout();
    EXPECT_EQ(fill->UiBounds().width, 0);
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndShowsItsCheck) {
    Image& box = Panel("Sound", {0, 0}, {80, 80});
    Toggle& toggle = box.gameObject().AddComponent<Toggle>();
    Image& check = Panel("Check", {0, 0}, {60, 60}, &box.transform());
    toggle.SetCheckGraphic(&check);
    EXPECT_FALSE(check.enabled());
    std::vector<bool> told;
    toggle.onValueChanged.AddListener([&](bool on) { told.push_back(on); });
    Tap({0, 0}); // on the check, which passes it to the toggle
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.enabled());
    Tap({0, 0});
    EXPECT_FALSE(toggle.isOn());
    // Changes the state without a signal, which is why the list below still ends with the second
    // tap's false.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

class ScrollListTest : public UiTest {
protected:
    // A 400 x 300 window over a list of ten 100-high rows, top-aligned.
    ScrollListTest() {
        RectTransform& view = CreateElement(engine.world(), "View", &canvas.transform());
        view.SetSizeDelta({400, 300});
        view.gameObject().AddComponent<Image>().SetColor({0, 0, 0, 0.2f});
        view.gameObject().AddComponent<RectMask>();
        list = &view.gameObject().AddComponent<ScrollList>();
        content = &CreateElement(engine.world(), "Content", view);
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        // Row i has its centre at 50 + 100 * i below the content's top, which starts at y 150. Row
        // 0 is therefore at y 100, row 1 at 0 and row 3 at -200. Being 90 high, the rows leave
        // gaps of 10.
        for (int i = 0; i < 10; ++i) {
            Button& row = MakeButton("Row" + std::to_string(i), {0, 0}, {380, 90}, &content->transform());
            auto& rect = *row.gameObject().GetComponent<RectTransform>();
            rect.SetAnchors({0.5f, 1}, {0.5f, 1});
            rect.SetAnchoredPosition({0, -50.0f - 100 * i});
            row.onClick.AddListener([this, i] { clicked.push_back(i); });
        }
        list->SetContent(content);
        // Without coasting the content rests where the finger leaves it, so positions can be
        // compared exactly.
        list->inertia = false;
    }
    // Presses, moves in equal steps and releases, one frame for each event. The last step already
    // reaches `to`, so the release adds no travel.
    void Drag(Vec2 from, Vec2 to, int steps = 4) {
        Press(from);
        for (int k = 1; k <= steps; ++k)
            Move(from + (to - from) * (static_cast<float>(k) / steps));
        Release(to);
    }
    // The content's top edge in UI space: 150 when scrolled to the top, 850 at the bottom end.
    // Lays out first, so that the latest scrolling is included.
    float Top() {
        ui.Layout();
        return content->UiBounds().max().y;
    }
    ScrollList* list = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollListTest, DraggingScrollsAndTheEndsHold) {
    EXPECT_FLOAT_EQ(Top(), 150);
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1);
    // The content moves along with the finger, so the release is still over row 1, where the press
    // began. A button alone would take that as a click; the list has to prevent it. The scroll
    // range is 1000 - 300 = 700, so 140 units take the position from 1 to 0.8.
    Drag({0, 0}, {0, 140});
    EXPECT_FLOAT_EQ(Top(), 290);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1 - 140.0f / 700, 1e-5);
    Drag({0, -100}, {0, 2000});  // far past the bottom end
    EXPECT_FLOAT_EQ(Top(), 850); // the last row's bottom sits on the window's bottom
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0);
    Drag({0, 100}, {0, -3000}); // far past the top end
    EXPECT_FLOAT_EQ(Top(), 150);
    Drag({100, 0}, {-300, 0}); // sideways does nothing to a vertical list
    EXPECT_FLOAT_EQ(Top(), 150);
    EXPECT_EQ(content->UiBounds().x, -200);
    EXPECT_TRUE(clicked.empty()); // drags never click the rows they start on
}

TEST_F(ScrollListTest, TapOnARowClicksItAndHiddenRowsCannotBeTapped) {
    Tap({0, 100}); // the first row
    EXPECT_EQ(clicked, std::vector<int>{0});
    Tap({0, -200}); // below the window: row 3 is there but hidden
    EXPECT_EQ(clicked, std::vector<int>{0});
    // Moves the content's top to 850, which puts row 9 at 850 - 950 = -100.
    list->SetVerticalNormalizedPosition(0);
    Tap({0, -100}); // the last row, scrolled into view
    EXPECT_EQ(clicked, (std::vector<int>{0, 9}));
}

TEST_F(ScrollListTest, ShortListStaysAtTheTopAndAFlickCoastsToTheEnd) {
    // Shorter than the 300-high window, so there is nothing to scroll and the drag must leave the
    // top at 150.
    content->SetSizeDelta({0, 200});
    Frames(1);
    Drag({0, 0}, {0, 300});
    EXPECT_FLOAT_EQ(Top(), 150);

    content->SetSizeDelta({0, 1000});
    list->inertia = true;
    Press({0, 0});
    for (int k = 1; k <= 4; ++k)
        Move({0, 40.0f * k}); // 40 units a frame: 2400 a second
    Release({0, 160});
    // Taken right after the release, as the mark that coasting has to pass.
    float released = Top();
    EXPECT_GT(list->velocity().y, 0);
    // Two seconds at the 60 frames a second implied above. By then the list must have come to
    // rest, without passing the end at 850.
    Frames(120);
    EXPECT_GT(Top(), released);
    EXPECT_LE(Top(), 850);
    EXPECT_EQ(list->velocity().y, 0);
}

class InputFieldTest : public UiTest {
protected:
    InputFieldTest() {
        Image& box = Panel("Email", {0, 0}, {600, 100});
        field = &box.gameObject().AddComponent<InputField>();
        RectTransform& textArea = CreateElement(engine.world(), "Text", &box.transform());
        textArea.Stretch(10);
        shown = &textArea.gameObject().AddComponent<Text>();
        RectTransform& hint = CreateElement(engine.world(), "Placeholder", &box.transform());
        hint.Stretch(10);
        placeholder = &hint.gameObject().AddComponent<Text>();
        placeholder->SetText("Enter your email");
        field->SetTextComponent(shown);
        field->SetPlaceholder(placeholder);
        // Records each request to open (true) or close (false) the keyboard.
        ui.onTextInputWanted.AddListener([this](bool on) { keyboard.push_back(on); });
    }
    // The engine outlives this fixture's members; a field still focused at its end tells the signal.
    ~InputFieldTest() override { ui.onTextInputWanted.Clear(); }
    // Hands one frame of typing straight to the UI system, bypassing the engine's input. The text
    // comes before the keys, and each entry carries either text or a key. The pointer is placed at
    // y -500, well below the field, whose lower edge is at -50.
    void Type(std::string text, std::vector<UiKey> keys = {}) {
        UiInputFrame frame;
        frame.design = UiSystem::UiToDesign({0, -500});
        if (!text.empty()) frame.typed.push_back({std::move(text), std::nullopt});
        for (UiKey key : keys)
            frame.typed.push_back({{}, key});
        ui.ProcessInput(frame);
    }
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* placeholder = nullptr;
    std::vector<bool> keyboard;
};

TEST_F(InputFieldTest, ClickFocusesAndTypedTextIsFilteredAndLimited) {
    Type("ignored@");
    EXPECT_EQ(field->text(), ""); // not focused yet
    Tap({0, 0});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(ui.selected(), field);
    EXPECT_EQ(keyboard, std::vector<bool>{true});

    field->SetContentType(InputField::ContentType::EmailAddress);
    field->SetCharacterLimit(12);
    // The space and the line break are dropped, leaving 11 characters, so just the x of the next
    // text fits under the limit of 12.
    Type("me @mail\n.com");
    EXPECT_EQ(field->text(), "me@mail.com");
    Type("xyz");
    EXPECT_EQ(field->text(), "me@mail.comx"); // cut at twelve characters
    Type("", {UiKey::Backspace, UiKey::Backspace});
    EXPECT_EQ(field->text(), "me@mail.co");
    EXPECT_FALSE(placeholder->enabled());
    // The caret exists in the shown text alone; the field's own text never contains it.
    EXPECT_EQ(shown->text(), "me@mail.co|"); // the caret while editing
}

TEST_F(InputFieldTest, EnterSubmitsAndAPressElsewhereEndsTheEditing) {
    std::vector<std::string> submitted, ended;
    field->onSubmit.AddListener([&](const std::string& t) { submitted.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    Tap({0, 0});
    Type("hé");
    Type("", {UiKey::Backspace}); // one character, two bytes
    EXPECT_EQ(field->text(), "h");
    Type("i");
    // Enter both submits and ends the editing, so each signal carries the text once and the field
    // loses its focus.
    Type("", {UiKey::Enter});
    EXPECT_EQ(submitted, std::vector<std::string>{"hi"});
    EXPECT_EQ(ended, std::vector<std::string>{"hi"});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(shown->text(), "hi");

    Tap({0, 0});
    // Ends the editing although nothing was typed, so onEndEdit fires a second time.
    Tap({0, 600}); // empty space
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false, true, false}));
}

TEST_F(InputFieldTest, NumbersAndPasswordsShowWhatTheyShould) {
    field->SetContentType(InputField::ContentType::IntegerNumber);
    field->SetText("-12a3-4");
    // A minus sign is kept at the front only; the letter and the later minus are dropped, even
    // though the text is set from code.
    EXPECT_EQ(field->text(), "-1234");
    field->SetContentType(InputField::ContentType::Password);
    field->SetText("pässwörd");
    // One star per character, not per byte: the word has 8 characters but takes 10 bytes in UTF-8.
    EXPECT_EQ(shown->text(), "********");
    field->SetText("");
    EXPECT_TRUE(placeholder->enabled());
}

TEST_F(InputFieldTest, KeyboardEventsFromSdlReachTheFocusedField) {
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
    auto text = [&](const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event was zeroed, and copying at most one byte less than the buffer holds keeps the
        // terminating zero.
        std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
        push(e);
    };
    auto key = [&](SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        push(e);
    };
    text("lost"); // typed before any field has the keyboard
    // Uses up the text while no field has the focus; left in the queue, it would arrive during the
    // tap that follows.
    Frames(1);
    Tap({0, 0});
    EXPECT_TRUE(SDL_IsTextInputActive()); // the platform's text input opens with the field
    text("ab");
    text("c");
    // Queued between two texts and handled in the same frame: abc, then ab, then abd. If texts and
    // keys were collected separately, the order would be lost and the result would differ.
    key(SDLK_BACKSPACE);
    text("d"); // after the backspace, as typed
    Frames(1);
    EXPECT_EQ(field->text(), "abd");
    std::vector<std::string> submitted;
    field->onSubmit.AddListener([&](const std::string& t) { submitted.push_back(t); });
    key(SDLK_RETURN);
    Frames(1);
    EXPECT_EQ(submitted, std::vector<std::string>{"abd"});
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(SDL_IsTextInputActive());
    // SDL's event queue is shared by the whole process, so leftovers would reach whichever test
    // runs next.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

} // namespace
