#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}
namespace engine::ui {
class Text;
}

namespace Quorvin {

// A live text: its own text or a localised one, with words between braces replaced by what they
// stand for now ("Level {CurrentLevel}"), drawn when enabled and, when asked, again every `delay`
// seconds of unscaled time.
class DinaLabel : public engine::Behaviour {
public:
    static constexpr const char* kNotAvailable = "{N/A}";

    bool localized = false;
    std::string key;
    std::string text;
    bool update = false;
    float delay = 1;
    double lastTime = 0;
    std::vector<std::string> masks;
    engine::Ref<engine::ui::Text> label;

    // What each word stands for; features add theirs.
    static inline std::map<std::string, std::function<std::string()>, std::less<>> words;
    // The words the game knows from the start: the session's level, score, star scores and moves,
    // the profile's best score, lives and level, the lives timer and the product's name.
    static void registerGameWords(engine::Engine& engine);

    // The text with every mask word replaced.
    std::string compose() const;
    // What "{word}" becomes: an item count for "item:<ItemID>", "{N/A}" for other key:value
    // words, a registered word's text, or the word in its braces when nothing stands for it.
    static std::string resolve(std::string_view word);
    void draw();

    void OnEnable() override;
    void Update() override;
};

} // namespace Quorvin
