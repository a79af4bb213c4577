/*
 * Keeps the table that maps a tutorial kind's name to the factory for its screen.
 */
#include "app/popups/TutorialScreen.h"

#include <map>

namespace Quorvin {

namespace {

std::map<std::string, TutorialScreen::Factory, std::less<>>& Kinds() {
    // Built on first use, so classes can register during static initialisation in any order.
    // std::less<> lets findKind search by string_view without building a string.
    static std::map<std::string, TutorialScreen::Factory, std::less<>> kinds;
    return kinds;
}

} // namespace

void TutorialScreen::registerKind(const std::string& kind, Factory factory) {
    // Registering a kind again replaces its earlier factory.
    Kinds()[kind] = std::move(factory);
}

const TutorialScreen::Factory* TutorialScreen::findKind(std::string_view kind) {
    auto it = Kinds().find(kind);
    // Null for an unknown kind. The pointer stays valid when other kinds are added, because map
    // nodes do not move.
    return it == Kinds().end() ? nullptr : &it->second;
}

} // namespace Quorvin
