#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

// One screen state of the page switcher: which panels it shows, which it leaves as they are, its
// music and time scale, and tags other parts look for ("SOUNDTRACK": the level's music plays).
struct UIPage {
    static constexpr std::string_view kNoMusic = "-";

    std::string name;
    std::vector<std::string> panels;
    std::vector<std::string> ignoredPanels;
    std::string soundtrack{kNoMusic};
    bool setTimeScale = false;
    float timeScale = 1;
    std::vector<std::string> tags;

    bool HasTag(std::string_view tag) const;
    bool Shows(std::string_view panel) const;
    bool Ignores(std::string_view panel) const;
};

// Reads a page list:
//   <Pages>
//     <Page name="Field" music="-" timeScale="1" tags="SOUNDTRACK HUD">
//       <Show panel="Hud"/> <Keep panel="Dialogs"/>
//     </Page>
//   </Pages>
// `music` defaults to "-" (none); `timeScale`, when given, is set when the page shows; tags are
// separated by spaces. Throws std::runtime_error naming `source` and the fault.
std::vector<UIPage> ReadPages(std::string_view xml, std::string_view source);

} // namespace Tessal::GameCore
