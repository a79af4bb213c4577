/*
 * Takes an exclusive lock on a file in the data folder and reports the outcome as a state. Take
 * makes the folder, opens the lock file, tries once more after moving aside anything that is not a
 * plain file, and only then calls flock. The open descriptor carries the lock, so it moves into
 * the returned object.
 */
#include "engine/prefs/DataFolderLock.h"

#include "engine/Log.h"
#include "engine/prefs/MoveAside.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// O_NOFOLLOW makes a link fail instead of being followed, O_NONBLOCK keeps the open from waiting
// on a named pipe, and O_CLOEXEC keeps a program started later from inheriting the descriptor and,
// with it, the lock.
constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

// The lock file, made when missing; read-only when the folder is (flock works on either).
UniqueFd OpenLockFile(const fs::path& file, std::string& reason) {
    UniqueFd fd(::open(file.c_str(), O_RDWR | O_CREAT | kOpenFlags, S_IRUSR | S_IWUSR));
    if (!fd.Valid() && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = UniqueFd(::open(file.c_str(), O_RDONLY | kOpenFlags));
    if (!fd.Valid()) {
        reason = std::strerror(errno);
        return fd;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = fmt::format("it is {}, not a file", DescribeFileType(info.st_mode));
        return UniqueFd();
    }
    return fd;
}

} // namespace

DataFolderLock DataFolderLock::Take(const fs::path& folder) {
    std::string reason;
    if (!CreatePrivateFolder(folder, reason)) return {State::None, UniqueFd(), reason};
    const fs::path file = folder / kDataFolderLockFileName;
    UniqueFd fd = OpenLockFile(file, reason);
    // A plain file that cannot be opened is left where it is. symlink_status judges a link itself,
    // not its target.
    if (!fd.Valid() && fs::symlink_status(file).type() != fs::file_type::not_found &&
        !fs::is_regular_file(fs::symlink_status(file))) {
        // Something that is no lock file (a pipe, a folder, a link) stands in its place.
        if (const auto moved = MoveAside(file)) {
            Log::Error("{} was no lock file ({}); moved it to {}", file.string(), reason, moved->string());
            fd = OpenLockFile(file, reason);
        }
    }
    if (!fd.Valid())
        return {State::None, UniqueFd(), fmt::format("cannot open {}: {}", file.string(), reason)};
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        // EWOULDBLOCK alone means that someone else holds the lock; other errors mean that locking
        // failed.
        if (errno == EWOULDBLOCK) return {State::InUse, UniqueFd(), {}};
        return {State::None, UniqueFd(),
                fmt::format("cannot lock {}: {}", file.string(), std::strerror(errno))};
    }
    return {State::Held, std::move(fd), {}};
}

} // namespace engine
