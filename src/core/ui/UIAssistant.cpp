/*
 * Switches the screen between pages, each of which shows and hides panels by name and may set the
 * music and the time scale. Awake fills in whatever pages and panels were not given; ShowPage
 * applies a page and adds its name to a bounded history, which CurrentPage and ShowPreviousPage
 * read. A switch asked for while a panel fades is dropped, so callers cannot take it for granted.
 */
#include "core/ui/UIAssistant.h"

#include "core/base/AnalyticsSeam.h"
#include "core/presentation/AudioAssistant.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"

#include <algorithm>
#include <exception>
#include <filesystem>

namespace Tessal::GameCore {

void UIAssistant::Awake() {
    if (pages.empty() && !pagesFile.empty()) {
        if (std::optional<std::string> text = engine().resources().LoadText(pagesFile)) {
            try {
                pages = ReadPages(*text, pagesFile);
            } catch (const std::exception& e) {
                // A screen without pages still plays; it only cannot switch.
                engine::Log::Error("{}", e.what());
            }
        } else {
            const std::filesystem::path file = engine().resources().Path(pagesFile);
            // With an error code, `exists` reports a file system error as false instead of
            // throwing out of Awake.
            std::error_code ec;
            engine::Log::Error("UI: the page list {} is {}; the screen cannot switch pages", file.string(),
                               std::filesystem::exists(file, ec) ? "unreadable" : "missing");
        }
    }
    // Collected once, so a panel created later is not switched unless it is added to the list.
    if (panels.empty())
        for (UIPanel* panel : world().FindObjectsOfType<UIPanel>(true))
            panels.push_back(panel->Self<UIPanel>());
}

// The pointer leads into `pages` and is good only until that list changes.
const UIPage* UIAssistant::GetPage(std::string_view name) const {
    auto it = std::find_if(pages.begin(), pages.end(), [&](const UIPage& p) { return p.name == name; });
    return it == pages.end() ? nullptr : &*it;
}

const UIPage* UIAssistant::CurrentPage() const {
    return history.empty() ? nullptr : GetPage(history.back());
}

bool UIAssistant::IsAnyPanelPlaying() const {
    return std::any_of(panels.begin(), panels.end(),
                       [](const engine::Ref<UIPanel>& p) { return p && p->isPlaying(); });
}

void UIAssistant::ShowPage(std::string_view name) {
    const UIPage* found = GetPage(name);
    if (!found) {
        engine::Log::Warning("UIAssistant: no page is named \"{}\"", name);
        return;
    }
    if (IsAnyPanelPlaying() || (!history.empty() && history.back() == name)) return;
    // Listeners may change the page list; the page raised is this copy.
    const UIPage page = *found;
    // Recorded before the listeners run, so CurrentPage already looks up the new page when they
    // ask.
    history.push_back(page.name);
    while (history.size() > kHistoryLimit)
        history.pop_front();
    for (const engine::Ref<UIPanel>& panel : panels) {
        if (!panel) continue;
        const std::string& panelName = panel->name();
        // Show wins when a page names a panel both ways. A panel the page does not name is hidden
        // unless it is marked to stay.
        if (page.Shows(panelName))
            panel->SetVisible(true);
        else if (!page.Ignores(panelName) && !panel->stay)
            panel->SetVisible(false);
    }
    onShowPage.Invoke(page);
    SendKitEvent("Show Page", {"Page Name:" + page.name});
    if (page.soundtrack != UIPage::kNoMusic)
        if (AudioAssistant* audio = AudioAssistant::main()) audio->PlayMusic(page.soundtrack);
    // A page without a time scale keeps the current one, so a page that sets 0 holds until some
    // page sets another value.
    if (page.setTimeScale) engine().time().timeScale = page.timeScale;
}

// Going back is itself a new entry: a history of A, B becomes A, B, A, so a second call leads to B
// again.
void UIAssistant::ShowPreviousPage() {
    if (history.size() < 2) return;
    const std::string previous = history[history.size() - 2];
    ShowPage(previous);
}

} // namespace Tessal::GameCore
