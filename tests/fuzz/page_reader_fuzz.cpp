// fuzz-links: tessal_core
// Arbitrary bytes into the page-list reader (UI/Pages.xml). It may refuse them with an error that
// names the file, but never crash, hang or leak; a page list that reads has named pages.

#include "core/ui/UIPage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

using namespace Tessal::GameCore;

namespace {

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "page reader property broken: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        for (const UIPage& page : ReadPages(text, "UI/Pages.xml")) {
            if (page.name.empty()) Broken("a page without a name");
            for (const std::string& panel : page.panels)
                if (!page.Shows(panel)) Broken("a listed panel is not shown");
        }
    } catch (const std::runtime_error& e) {
        if (std::string_view(e.what()).find("UI/Pages.xml") == std::string_view::npos)
            Broken("an error that does not name the file");
    }
    return 0;
}
