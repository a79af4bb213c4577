#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace engine {

// Closes a POSIX file descriptor on scope exit.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    int Release();
    // Closes now and reports whether the close itself succeeded (it can report a late write error).
    bool Close();

private:
    int fd_ = -1;
};

// Whether the last part of a path may be a symbolic link. Our own files in the data folder are
// never links (a link there could point a write or a read anywhere); an installed resource may be.
enum class Links { Refuse, Follow };

struct OpenedFile {
    enum class Status {
        Open,    // fd is a regular file, info its status
        Missing, // nothing by that name
        Refused, // something that is not a regular file: a link (when refused), pipe, folder, device
        Failed,  // the system refused to open it
    };
    Status status = Status::Missing;
    UniqueFd fd;
    struct stat info {};
    std::string reason; // why it is not Open, for the log
};

// Opens a file for reading without blocking (a named pipe in place of a file would wait for a
// writer for ever) and only when it is a regular file.
OpenedFile OpenRegularFile(const std::filesystem::path& file, Links links = Links::Refuse);

inline constexpr size_t kLargestFileRead = size_t{256} << 20;

struct FileRead {
    OpenedFile::Status status = OpenedFile::Status::Missing;
    std::string bytes;
    std::string reason;
    bool Ok() const { return status == OpenedFile::Status::Open; }
};

// The whole of a regular file (see OpenRegularFile), refused when larger than `largest`.
FileRead ReadRegularFile(const std::filesystem::path& file, Links links = Links::Refuse,
                         size_t largest = kLargestFileRead);

// Reads everything the descriptor has left; false on a read error or past `largest` bytes.
bool ReadToEnd(int fd, std::string& out, size_t largest = kLargestFileRead);
bool WriteAll(int fd, const void* data, size_t size);

// Read and write for the owner only: our files hold what other users of the machine must not read.
inline constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

// "a named pipe", "a folder"... for a file type in `st_mode`.
std::string_view DescribeFileType(mode_t mode);

// Replaces `file` with `bytes` so that a reader sees the old or the new file, never half of one: a
// fresh file in the same folder (created owner-only whatever the umask, never through a link) is
// written, synced and renamed over the name. A link at the name is replaced, never followed.
// Returns false with the reason in `error`.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error,
                         mode_t mode = kOwnerOnly);

// Gives a fully written temporary file its final name, never replacing a file that has that name
// already (the call fails with EEXIST then); the temporary name is gone afterwards either way.
bool PlaceWithoutReplacing(const std::filesystem::path& temp, const std::filesystem::path& file,
                           std::string& error);

// Creates the folder and its missing parents owner-only (0700) whatever the umask. An existing
// folder is left as it is. Returns false with the reason in `error`.
bool CreatePrivateFolder(const std::filesystem::path& folder, std::string& error);

// Whether this process can make files in the folder (tried, not guessed from its mode: a read-only
// file system or a folder of another user says no to the try alone). The reason when it cannot.
bool CanCreateFilesIn(const std::filesystem::path& folder, std::string& reason);

// Syncs a folder so that a rename or a new file in it survives a power cut.
void SyncFolder(const std::filesystem::path& folder);

} // namespace engine
