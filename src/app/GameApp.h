#pragma once

#include "app/CommandLine.h"
#include "engine/Engine.h"
#include "engine/prefs/DataFolderLock.h"
#include "rdm/RdmSettings.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

class HouseAdSdk;
namespace engine {
class Backend;
}
namespace rewardserver {
class RewardServer;
}

namespace Quorvin {

// The player's data folder: $XDG_DATA_HOME/lotusgem, else ~/.local/share/lotusgem.
std::filesystem::path DefaultDataDir();

// Thrown when another copy of the game holds the data folder; what() tells the player what to do.
class DataFolderInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One run of the game: the engine, the stores, the outside services and the frame loop.
class GameApp {
public:
    explicit GameApp(CommandLine options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Runs frames until the game quits or --frames is reached; returns the process exit code.
    int Run();

    engine::Engine& engine() { return *engine_; }
    engine::Backend* backend() { return backend_.get(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    void InstallServices();
    void ConnectRewardServer();
    // The base address of the reference server started inside the game, or none when it cannot run.
    std::optional<std::string> StartEmbeddedRewardServer(const RdmNS::RdmSettings& settings);
    void OpenBackend();
    void RegisterScenes();

    // A folder that is gone after the run, the last thing to go (--temp-profile).
    struct RemovedAtEnd {
        std::filesystem::path path;
        ~RemovedAtEnd();
    };

    CommandLine options_;
    RemovedAtEnd tempProfile_;
    std::filesystem::path dataDir_;
    // Held for the whole run: a second copy on the same folder would lose this one's saves.
    engine::DataFolderLock lock_;
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<HouseAdSdk> ads_;
    std::unique_ptr<engine::Backend> backend_;
    // --reward-server embedded: the reference server, serving on loopback from its own threads.
    std::unique_ptr<rewardserver::RewardServer> rewardServer_;
};

// --dump-prefs: prints the stores of the data folder (secure values stay hidden).
int DumpPrefsCommand(const CommandLine& options);

} // namespace Quorvin
