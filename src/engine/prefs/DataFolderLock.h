#pragma once

#include "engine/Files.h"

#include <filesystem>
#include <string>

namespace engine {

inline constexpr const char* kDataFolderLockFileName = "instance.lock";

// One running copy of the game per data folder: two copies writing the same stores would lose
// each other's saves. The lock is an exclusive flock on a file in the folder, held for as long as
// the object lives and let go by the system when the process ends, however it ends.
class DataFolderLock {
public:
    enum class State {
        Held,  // this process has the folder to itself
        InUse, // another process holds it
        None,  // no lock can be taken (a folder that cannot be written); nothing will be saved there
    };

    // Creates the folder (owner-only) when missing and tries to take its lock, never waiting.
    static DataFolderLock Take(const std::filesystem::path& folder);

    State state() const { return state_; }
    // Why there is no lock, for the log (State::None).
    const std::string& reason() const { return reason_; }

private:
    DataFolderLock(State state, UniqueFd fd, std::string reason)
        : state_(state), fd_(std::move(fd)), reason_(std::move(reason)) {}

    State state_;
    UniqueFd fd_;
    std::string reason_;
};

} // namespace engine
