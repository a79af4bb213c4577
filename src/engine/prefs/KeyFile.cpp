/*
 * Loads the per-install key from its file and creates that file. ReadKeyFile sorts failures by
 * whether the file could still hold a good key, and checks type and size before it reads a byte.
 * CreateKeyFile finishes the whole file under a temporary name before giving it the real one. Both
 * set permissions through the open descriptor, so the change lands on the very file being read or
 * written.
 */
#include "engine/prefs/KeyFile.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText() {
    return std::strerror(errno);
}

// read may return fewer bytes than asked for, so this loops until `size` bytes are in. An
// interrupted call is repeated; the end of the file before that point counts as failure.
bool ReadAll(int fd, unsigned char* out, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, out + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

KeyFileRead ReadKeyFile(const fs::path& file) {
    OpenedFile opened = OpenRegularFile(file, Links::Refuse);
    switch (opened.status) {
    case OpenedFile::Status::Open:
        break;
    case OpenedFile::Status::Missing:
        return {KeyFileRead::Status::Missing, std::nullopt, "no key file"};
    case OpenedFile::Status::Refused:
        return {KeyFileRead::Status::Broken, std::nullopt, opened.reason};
    case OpenedFile::Status::Failed:
        return {KeyFileRead::Status::Unreadable, std::nullopt, opened.reason};
    }
    const UniqueFd& fd = opened.fd;
    const struct stat& info = opened.info;
    // An exact match is required: a longer file would otherwise load as a key made of its first 32
    // bytes.
    if (info.st_size != static_cast<off_t>(kAeadKeySize))
        return {KeyFileRead::Status::Broken, std::nullopt, fmt::format("it holds {} bytes", info.st_size)};

    std::array<unsigned char, kAeadKeySize> bytes{};
    // The size was right a moment ago, so the failure lies in the reading and the file is not
    // called Broken.
    if (!ReadAll(fd.Get(), bytes.data(), bytes.size()))
        return {KeyFileRead::Status::Unreadable, std::nullopt, "short read"};
    KeyFileRead result{KeyFileRead::Status::Loaded, SecretKey::FromBytes(bytes), {}};
    // The key now lives in `result`, whose SecretKey wipes itself; this clears the extra copy on
    // the stack.
    Wipe(bytes);

    // Wider permissions do not stop the load: the key is returned even when narrowing them fails.
    if ((info.st_mode & 0777) != kOwnerOnly) {
        if (::fchmod(fd.Get(), kOwnerOnly) == 0)
            Log::Warning("prefs: key file {} was readable by others; made it owner-only", file.string());
        else
            Log::Error("prefs: key file {} is readable by others and cannot be changed: {}", file.string(),
                       ErrnoText());
    }
    return result;
}

bool CreateKeyFile(const fs::path& file, const SecretKey& key) {
    const fs::path temp = file.string() + ".new";
    // A leftover from a crash in the middle of an earlier creation was never in use.
    ::unlink(temp.c_str());
    // O_EXCL refuses a name that exists, so the leftover has to be unlinked first and the key goes
    // into a file made by this call.
    UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kOwnerOnly));
    if (!fd.Valid()) {
        Log::Error("prefs: cannot create key file {}: {}", temp.string(), ErrnoText());
        return false;
    }
    // The umask can only take bits away, but be explicit about the result.
    const bool written = ::fchmod(fd.Get(), kOwnerOnly) == 0 &&
                         WriteAll(fd.Get(), key.Bytes().data(), kAeadKeySize) && ::fsync(fd.Get()) == 0 &&
                         fd.Close();
    // The chain stops at its first failure. The sync belongs before the final name is given, or a
    // power cut could leave that name on a file without its bytes.
    if (!written) {
        Log::Error("prefs: cannot write key file {}: {}", temp.string(), ErrnoText());
        ::unlink(temp.c_str());
        return false;
    }
    std::string error;
    if (!PlaceWithoutReplacing(temp, file, error)) {
        Log::Error("prefs: cannot put key file {} in place: {}", file.string(), error);
        return false;
    }
    return true;
}

} // namespace engine
