/*
 * Fills the brace words of a text with current values and puts the result on a Text. draw asks
 * compose for the string, compose swaps in each word listed in `masks`, and resolve decides what a
 * word stands for. Item counts come from ItemCounter, the other values from the static `words`
 * map, which registerGameWords fills. The map holds functions rather than strings, so session and
 * profile values are read afresh at each draw.
 */
#include "app/labels/DinaLabel.h"

#include "app/ProductInfo.h"
#include "app/labels/ItemCounter.h"
#include "app/labels/Localization.h"
#include "core/session/SessionInfo.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "meta/CurrentUser.h"
#include "meta/DailySpinTask.h"
#include "meta/LifeSystemTask.h"
#include "meta/RewardedSpinTask.h"

#include <algorithm>
#include <cctype>

namespace Quorvin {

namespace GameCore = Tessal::GameCore;

namespace {

// Returns the index of the first non-letter at or after `from`, which is `from` itself when no
// letter stands there. The cast matters because isalpha is undefined for negative char values.
size_t Letters(std::string_view text, size_t from) {
    size_t end = from;
    while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])))
        ++end;
    return end;
}

// The word read as the pattern ^[A-Za-z]+:[A-Za-z]+ (a prefix, as the pattern has no end anchor):
// its key and value, or nothing when it does not start so.
bool KeyValue(std::string_view word, std::string_view& key, std::string_view& value) {
    const size_t keyEnd = Letters(word, 0);
    if (keyEnd == 0 || keyEnd >= word.size() || word[keyEnd] != ':') return false;
    const size_t valueEnd = Letters(word, keyEnd + 1);
    if (valueEnd == keyEnd + 1) return false;
    key = word.substr(0, keyEnd);
    // For "item:coin" keyEnd is 4 and valueEnd is 9, so the value is the 4 letters from index 5.
    // "item:coin2" gives the same pair.
    value = word.substr(keyEnd + 1, valueEnd - keyEnd - 1);
    return true;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // The search resumes after the inserted text. resolve gives an unknown word back in its
    // braces, and scanning that again would never end.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// The field readers capture nothing, so they convert to a plain function pointer; with no session
// the word reads "0".
std::string OfSession(int (*field)(const GameCore::SessionInfo&)) {
    const GameCore::SessionInfo* session = GameCore::SessionInfo::current.get();
    return session ? std::to_string(field(*session)) : std::string("0");
}

} // namespace

std::string DinaLabel::resolve(std::string_view word) {
    std::string_view k, v;
    if (KeyValue(word, k, v)) {
        std::optional<ItemID> item = k == "item" ? ItemIDFromName(v) : std::nullopt;
        return item ? ItemCounter::countText(*item) : std::string(kNotAvailable);
    }
    // Words with a colon that miss the pattern, such as "item:", end here, so a name in `words`
    // that contains a colon is never looked up.
    if (word.find(':') != std::string_view::npos) return kNotAvailable;
    auto it = words.find(word);
    // An entry with an empty function counts as unregistered, since calling it would throw.
    if (it != words.end() && it->second) return it->second();
    return "{" + std::string(word) + "}";
}

std::string DinaLabel::compose() const {
    std::string out = localized ? Localization::table().get(key) : text;
    // Only words listed in `masks` are replaced, in list order, so a value put in by one mask can
    // itself contain a later mask's word and be replaced in turn.
    for (const std::string& word : masks)
        if (!word.empty()) ReplaceAll(out, "{" + word + "}", resolve(word));
    return out;
}

void DinaLabel::draw() {
    // Stamped on every draw, so the delay in Update counts from the latest one, whoever called it.
    lastTime = engine().time().unscaledTime;
    // A label set beforehand wins; otherwise the object's own Text is looked up at each draw until
    // one is found.
    if (!label) {
        if (auto* own = gameObject().GetComponent<engine::ui::Text>()) label = own->Self<engine::ui::Text>();
    }
    if (label) label->SetText(compose());
}

void DinaLabel::OnEnable() {
    draw();
}

void DinaLabel::Update() {
    if (update && engine().time().unscaledTime - lastTime >= delay) draw();
}

void DinaLabel::registerGameWords(engine::Engine& engine) {
    words["CurrentLevel"] = [] {
        return OfSession([](const GameCore::SessionInfo& s) { return s.level(); });
    };
    words["CurrentScore"] = [] {
        return OfSession([](const GameCore::SessionInfo& s) { return s.GetScore(); });
    };
    words["CurrentMoves"] = [] {
        return OfSession([](const GameCore::SessionInfo& s) { return s.GetMovesCount(); });
    };
    words["FirstStarScore"] = [] {
        return OfSession(
            [](const GameCore::SessionInfo& s) { return s.design ? s.design->firstStarScore : 0; });
    };
    words["SecondStarScore"] = [] {
        return OfSession(
            [](const GameCore::SessionInfo& s) { return s.design ? s.design->secondStarScore : 0; });
    };
    words["ThirdStarScore"] = [] {
        return OfSession(
            [](const GameCore::SessionInfo& s) { return s.design ? s.design->thirdStarScore : 0; });
    };
    words["BestScore"] = [] {
        const GameCore::SessionInfo* session = GameCore::SessionInfo::current.get();
        CurrentUser* user = CurrentUser::main();
        // Needs both a profile and a session, as the score is looked up by the session's level.
        return std::to_string(user && session ? user->GetScore(session->level()) : 0);
    };
    words["LifesCount"] = [] { return ItemCounter::countText(ItemID::life); };
    // Lives beyond the slots the refill fills (rewards can give more than a full row).
    words["ExtraLifesCount"] = [] {
        CurrentUser* user = CurrentUser::main();
        // 7 lives with 5 slots give 2; 3 lives with 5 slots would give -2, which is raised to 0.
        return std::to_string(user ? std::max(0, user->Get(ItemID::life) - user->Get(ItemID::lifeslot)) : 0);
    };
    words["LifeTimer"] = [] {
        CurrentUser* user = CurrentUser::main();
        return user && user->lifeSystem ? user->lifeSystem->GetTimer() : std::string("...");
    };
    // The lucky wheel's two countdowns, "..." until the trusted clock is known.
    words["DailySpinTimer"] = [] {
        CurrentUser* user = CurrentUser::main();
        return user && user->dailySpin ? user->dailySpin->GetTimer() : std::string("...");
    };
    words["RewardedSpinTimer"] = [] {
        CurrentUser* user = CurrentUser::main();
        return user && user->rewardedSpin ? user->rewardedSpin->GetTimer() : std::string("...");
    };
    // Words are matched exactly, spaces included. With no profile the level reads 1, not 0.
    words["Curent User Level"] = [] {
        CurrentUser* user = CurrentUser::main();
        return std::to_string(user ? user->level() : 1);
    };
    const ProductInfo& product = ProductInfo::of(engine);
    // The product's texts are copied into the functions, so they stay as they were at
    // registration.
    words["ProductName"] = [name = product.name] { return name; };
    words["ProductVersion"] = [version = product.version] { return version; };
    words["ProductCompany"] = [company = product.company] { return company; };
}

} // namespace Quorvin
