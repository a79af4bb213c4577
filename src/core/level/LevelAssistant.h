#pragma once

#include "core/base/Assistant.h"
#include "core/level/LevelDesign.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tessal::GameCore {

// The level catalogue of the game scene: reads every level document when it is created, numbers
// the levels and starts the one the player is due to play.
class LevelAssistant : public Assistant<LevelAssistant> {
public:
    static constexpr int TOTAL_LEVEL = 10;
    // The stored current level (plain store).
    static constexpr const char* kTestLevelKey = "TestLevel";
    // The loading routine gives a frame back whenever this much parsing has piled up.
    static constexpr double kSliceSeconds = 0.050;

    enum class LoadState { Loading, Ready, Failed };

    // Sorted by number and numbered 1..N.
    std::vector<std::shared_ptr<LevelDesign>> designs;
    int currentLevel = 0;

    void Awake() override;

    // The record numbered `number`; nothing when it is outside 1..N.
    std::shared_ptr<LevelDesign> GetDesign(int number) const;
    void UpdateNumbers();
    // Selects level `number` and starts its session; a number outside 1..N is an error.
    static void TestLevel(int number);
    void SelectDesign(int /*number*/) {}

    LoadState loadState() const { return state_; }
    // Why no level started: the file and the fault, or the missing level. Empty while all is well.
    const std::string& loadError() const { return error_; }

    // Reads one level document; throws LevelFormatError naming the file, the element and the fault.
    // With `notes`, what the level names that the registry lacks is added to it.
    static LevelDesign Read(const engine::TextAsset& asset, std::vector<std::string>* notes = nullptr);
    // Sorts by number (ascending) and numbers 1..N.
    static void SortAndNumber(std::vector<std::shared_ptr<LevelDesign>>& list);
    // The stored "TestLevel" made a level number: absent or 0 is 1, then kept within 1..TOTAL_LEVEL.
    static int ClampStoredLevel(int stored);

private:
    engine::Routine Loading();
    // Everything in the level folder that is not a level document, as a warning each.
    void LogSkippedFiles() const;
    void Fail(std::string reason);

    LoadState state_ = LoadState::Loading;
    std::string error_;
};

} // namespace Tessal::GameCore
