#pragma once

#include "core/base/Assistant.h"
#include "core/ui/UIPage.h"
#include "core/ui/UIPanel.h"

#include "engine/Ref.h"
#include "engine/Signal.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

// The page switcher: one page at a time decides which panels of the scene show, what music plays
// and at what speed the game runs. Pages and panels are scene data; the history lets a screen go
// back to where it came from.
class UIAssistant : public Assistant<UIAssistant> {
public:
    static constexpr size_t kHistoryLimit = 100;
    static constexpr std::string_view kPagesFile = "UI/Pages.xml";

    std::vector<UIPage> pages;
    std::vector<engine::Ref<UIPanel>> panels;
    std::deque<std::string> history;
    // Read on waking when no pages were given; a missing file means no pages.
    std::string pagesFile{kPagesFile};

    // Heard by every listener with the page just shown.
    static inline engine::Signal<const UIPage&> onShowPage;

    // Pages from the resource file (when none were given) and the scene's panels (when none were
    // given): every UIPanel in the world.
    void Awake() override;

    // Shows the first page of that name. Nothing while a panel is still fading, when the page is
    // the one shown last, or when no page has that name (logged).
    void ShowPage(std::string_view name);
    // Shows the page before the last one in the history, if there is one.
    void ShowPreviousPage();
    const UIPage* GetPage(std::string_view name) const;
    const UIPage* CurrentPage() const;
    bool IsAnyPanelPlaying() const;
};

} // namespace Tessal::GameCore
