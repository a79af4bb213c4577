/*
 * Loads the level catalogue and starts a level from it. Awake launches the Loading routine, which
 * parses the files into a local list over several frames, sorts and numbers it, and only then
 * publishes it in designs. It goes on to TestLevel, which selects a design and hands it to the
 * session through StartSession. Failures in loading or starting end in Fail, which leaves the
 * state and the text that loadState and loadError report.
 */
#include "core/level/LevelAssistant.h"

#include "core/level/LevelFormatError.h"
#include "core/level/LevelHooks.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>

namespace Tessal::GameCore {

// Reaches the session through a hook that has to be installed first; without it an error is logged
// and no session starts.
void StartSession(const LevelDesign& design) {
    if (!LevelHooks::installed.startSession) {
        engine::Log::Error("Level {} cannot start: no session code is assembled", design.number);
        return;
    }
    LevelHooks::installed.startSession(design);
}

namespace {
constexpr const char* kFolder = "Levels";
// Only level documents are read: a read-me or an editor's backup beside them is no level.
constexpr const char* kExtension = ".xml";

// "Levels/Level03.xml": where the file sits in the resources, as a designer knows it.
std::string FileName(const engine::TextAsset& asset) {
    return std::string(kFolder) + "/" + std::filesystem::path(asset.path).filename().string();
}
} // namespace

void LevelAssistant::Awake() {
    StartRoutine(Loading(), "Loading");
}

LevelDesign LevelAssistant::Read(const engine::TextAsset& asset, std::vector<std::string>* notes) {
    return LevelDesign::Parse(asset.text, FileName(asset), notes);
}

void LevelAssistant::LogSkippedFiles() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(engine().resources().Path(kFolder), ec)) {
        const std::filesystem::path& file = entry.path();
        // The comparison is case-sensitive, so "Level03.XML" is reported, as are subfolders.
        if (entry.is_regular_file(ec) && file.extension() == kExtension) continue;
        engine::Log::Warning("{}/{} is not a level document (*{}); skipped", kFolder,
                             file.filename().string(), kExtension);
    }
}

void LevelAssistant::SortAndNumber(std::vector<std::shared_ptr<LevelDesign>>& list) {
    // The stable sort keeps files with equal numbers in loading order, and renumbering closes
    // gaps: 2, 5, 5 become 1, 2, 3.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->number < b->number; });
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->number = static_cast<int>(i) + 1;
}

int LevelAssistant::ClampStoredLevel(int stored) {
    if (stored == 0) stored = 1;
    // A stored -3 gives 1 and 25 gives 10. The upper bound is the constant, not the size of the
    // catalogue; if fewer levels are loaded, TestLevel reports the missing one.
    return std::clamp(stored, 1, TOTAL_LEVEL);
}

std::shared_ptr<LevelDesign> LevelAssistant::GetDesign(int number) const {
    if (number <= 0 || number > static_cast<int>(designs.size())) return nullptr;
    return designs[static_cast<size_t>(number) - 1];
}

// Numbers follow the list as it stands, without sorting, so a changed order of designs is kept.
void LevelAssistant::UpdateNumbers() {
    for (size_t i = 0; i < designs.size(); ++i)
        designs[i]->number = static_cast<int>(i) + 1;
}

void LevelAssistant::TestLevel(int number) {
    // Without a catalogue object there is no state to mark as failed, so the errors below are then
    // only logged.
    LevelAssistant* catalogue = main();
    std::shared_ptr<LevelDesign> design = catalogue ? catalogue->GetDesign(number) : nullptr;
    if (!design) {
        const int count = catalogue ? static_cast<int>(catalogue->designs.size()) : 0;
        const std::string reason =
            fmt::format("Level {} does not exist: the catalogue holds {} levels", number, count);
        if (catalogue)
            catalogue->Fail(reason);
        else
            engine::Log::Error("{}", reason);
        return;
    }
    // Selected before the session starts, and left selected if the start throws.
    LevelDesign::selected = design;
    try {
        StartSession(*design);
    } catch (const std::exception& e) {
        // A level that reads but cannot be baked (seven colours, no rule prototype) starts nothing.
        const std::string reason = fmt::format("Level {} cannot start: {}", number, e.what());
        if (catalogue)
            catalogue->Fail(reason);
        else
            engine::Log::Error("{}", reason);
    }
}

void LevelAssistant::Fail(std::string reason) {
    // Logged before the text is moved into error_; a later failure replaces the earlier text.
    engine::Log::Error("{}", reason);
    state_ = LoadState::Failed;
    error_ = std::move(reason);
}

engine::Routine LevelAssistant::Loading() {
    using Clock = std::chrono::steady_clock;
    co_await engine::NextFrame{};

    LogSkippedFiles();
    std::vector<engine::TextAsset> assets = engine().resources().LoadAllText(kFolder, kExtension);
    // Records gather here and not in designs, so a file that fails to parse leaves the catalogue
    // as it was.
    std::vector<std::shared_ptr<LevelDesign>> list;
    list.reserve(assets.size());
    // Keyed by address because numbers change in SortAndNumber, while the shared pointers keep
    // each design in place when the list is reordered.
    std::map<const LevelDesign*, std::vector<std::string>> notes;
    // The first record always gives the frame back, as the slice clock has not started yet.
    std::optional<Clock::time_point> lastPause;
    for (const engine::TextAsset& asset : assets) {
        try {
            std::vector<std::string> found;
            list.push_back(std::make_shared<LevelDesign>(Read(asset, &found)));
            notes[list.back().get()] = std::move(found);
        } catch (const LevelFormatError& e) {
            Fail(fmt::format("Level file cannot be read: {}", e.what()));
            co_return;
        } catch (const std::exception& e) {
            // The names of a level are looked up in the content registry, whose own data may be broken.
            Fail(fmt::format("Level file {} cannot be read: {}", FileName(asset), e.what()));
            co_return;
        }
        const auto now = engine().SliceClock();
        // Time is checked after each record, so a slice can overrun by one: at 20 ms a record, the
        // pause comes after the third, at 60 ms.
        if (!lastPause || std::chrono::duration<double>(now - *lastPause).count() >= kSliceSeconds) {
            co_await engine::NextFrame{};
            lastPause = engine().SliceClock();
        }
    }
    if (list.empty()) {
        Fail(fmt::format("No level files in {}/{}", engine().resources().root().string(), kFolder));
        co_return;
    }

    SortAndNumber(list);
    // Said once a load, with the number the level plays under.
    for (const auto& design : list)
        for (const std::string& note : notes[design.get()])
            engine::Log::Warning("{} (level {}): {}", design->source, design->number, note);
    designs = std::move(list);
    currentLevel = ClampStoredLevel(engine().prefs().GetInt(kTestLevelKey, 0));
    // Set before TestLevel, whose failure must be able to replace it; set afterwards, it would
    // hide that failure and the check below would not see it.
    state_ = LoadState::Ready;
    TestLevel(currentLevel);
    if (state_ == LoadState::Failed) co_return;
    // Reached only if TestLevel recorded no failure, so a level that failed to start leaves the
    // saved session in place.
    if (LevelHooks::installed.removeSavedSession) LevelHooks::installed.removeSavedSession(engine().prefs());
}

} // namespace Tessal::GameCore
