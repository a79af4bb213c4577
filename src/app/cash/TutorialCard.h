#pragma once

#include "app/popups/TutorialScreen.h"

namespace Quorvin {

// A one-time tutorial that is a card of text with a button: the button, or the back key, ends it.
class TutorialCard : public TutorialScreen {
public:
    static constexpr const char* kKind = "TutorialCard";
    // Makes the kind known to the tutorial loader (once; later calls do nothing).
    static void registerKind();

    void bind(LayoutBinding& layout) override;
    void end();

private:
    bool ended_ = false;
};

} // namespace Quorvin
