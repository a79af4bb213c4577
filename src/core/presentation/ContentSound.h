#pragma once

#include "core/content/IContentSound.h"

#include "engine/Component.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

// A content's named-sound player: logical names ("Landing", "Destroying") to sounds of the audio
// assistant.
class ContentSound : public engine::Component, public IContentSound {
public:
    struct Sound {
        std::string name;
        std::string clip; // the audio assistant's sound (its full name)
    };
    // Kept as data only: vibration requests have no effect in this game.
    struct VibroClip {
        std::string name;
        int duration = 0; // milliseconds
    };

    // Editor values; read on first use.
    std::vector<Sound> clips;
    // Silent unless a level session is in play.
    bool onlyDuringSession = false;
    std::vector<VibroClip> vibration;

    void Play(std::string_view name) override;
    std::vector<std::string> GetClipNames() const override;

private:
    void Prepare();

    std::map<std::string, std::string, std::less<>> map_;
    bool prepared_ = false;
};

} // namespace Tessal::GameCore
