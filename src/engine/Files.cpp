/*
 * Wraps POSIX file calls so that reads accept regular files only and new files appear under their
 * name complete. Reading goes from OpenRegularFile, which settles what the path is, to ReadToEnd,
 * which enforces the size limit. Writing fills a temporary file beside the target and then moves
 * it into place, by rename where replacing is wanted and by link where it is not. The low-level
 * helpers leave their reason in errno, which the callers turn into text before another system call
 * can change it.
 */
#include "engine/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int error) {
    return std::strerror(error);
}

} // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    // Without this test a self-move would close the descriptor and then keep its stale number.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.Release();
    }
    return *this;
}

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
}

int UniqueFd::Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

bool UniqueFd::Close() {
    // The descriptor is given up before the close, so the destructor cannot close the same number
    // again after the system has reused it, even if this close fails. With nothing held, close(-1)
    // fails and the result is false.
    return ::close(Release()) == 0;
}

std::string_view DescribeFileType(mode_t mode) {
    if (S_ISREG(mode)) return "a file";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a file";
}

OpenedFile OpenRegularFile(const fs::path& file, Links links) {
    OpenedFile opened;
    // O_CLOEXEC keeps the descriptor out of programs this process starts, and O_NOCTTY stops a
    // terminal at this path from becoming its controlling terminal. O_NOFOLLOW looks at the last
    // part of the path only; links in the folders before it are still followed.
    const int flags =
        O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (links == Links::Refuse ? O_NOFOLLOW : 0);
    opened.fd = UniqueFd(::open(file.c_str(), flags));
    if (!opened.fd.Valid()) {
        // Saved because the stat below may overwrite errno before the last branch describes it.
        const int error = errno;
        if (error == ENOENT) {
            opened.status = OpenedFile::Status::Missing;
            opened.reason = "there is no such file";
        } else if (error == ELOOP && links == Links::Refuse) {
            opened.status = OpenedFile::Status::Refused;
            opened.reason = "it is a symbolic link, not a file";
        } else if (struct stat info{}; ::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            // A socket cannot be opened at all (ENXIO); say what it is rather than why open failed.
            opened.status = OpenedFile::Status::Refused;
            opened.reason = fmt::format("it is {}, not a file", DescribeFileType(info.st_mode));
        } else {
            opened.status = OpenedFile::Status::Failed;
            opened.reason = ErrnoText(error);
        }
        return opened;
    }
    // The type comes from the open descriptor, not the path, so it describes the very file that
    // was opened even if the name has since passed to another.
    if (::fstat(opened.fd.Get(), &opened.info) != 0) {
        opened.status = OpenedFile::Status::Failed;
        opened.reason = ErrnoText(errno);
        opened.fd = UniqueFd();
        return opened;
    }
    if (!S_ISREG(opened.info.st_mode)) {
        opened.status = OpenedFile::Status::Refused;
        opened.reason = fmt::format("it is {}, not a file", DescribeFileType(opened.info.st_mode));
        opened.fd = UniqueFd();
        return opened;
    }
    opened.status = OpenedFile::Status::Open;
    return opened;
}

bool ReadToEnd(int fd, std::string& out, size_t largest) {
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        // Whatever the caller already had in out counts towards the limit. The block that would
        // cross it is not appended, and errno is set so that the caller can report this like a
        // failed read.
        if (out.size() + static_cast<size_t>(n) > largest) {
            errno = EFBIG;
            return false;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
}

FileRead ReadRegularFile(const fs::path& file, Links links, size_t largest) {
    OpenedFile opened = OpenRegularFile(file, links);
    FileRead read{opened.status, {}, std::move(opened.reason)};
    if (!read.Ok()) return read;
    // Turns away a file by its reported size before reading any of it. ReadToEnd checks the bytes
    // really read, and going over the limit there gives Failed instead of Refused.
    if (opened.info.st_size > 0 && static_cast<uint64_t>(opened.info.st_size) > largest) {
        read.status = OpenedFile::Status::Refused;
        read.reason =
            fmt::format("it holds {} bytes, more than the {} a file may", opened.info.st_size, largest);
        return read;
    }
    // The size is only a hint: files of /proc report 0 and a file may grow while it is read.
    read.bytes.reserve(static_cast<size_t>(std::max<off_t>(opened.info.st_size, 0)));
    if (!ReadToEnd(opened.fd.Get(), read.bytes, largest)) {
        read.status = OpenedFile::Status::Failed;
        read.reason = ErrnoText(errno);
        read.bytes.clear();
    }
    return read;
}

bool WriteAll(int fd, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // A write may take only part of the data, so the loop goes on from done. A result of zero
        // would repeat for ever and sets no errno, hence the EIO.
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder. Failures go
    // unreported: the file is already in place by then.
    UniqueFd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Valid()) ::fsync(dir.Get());
}

bool WriteFileAtomically(const fs::path& file, std::string_view bytes, std::string& error, mode_t mode) {
    const fs::path folder = file.parent_path();
    std::string temp = (folder / ("." + file.filename().string() + ".new-XXXXXX")).string();
    // mkostemp creates the name exclusively, so it never opens through a link planted there.
    UniqueFd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.Valid()) {
        error = fmt::format("cannot create a file in {}: {}", folder.string(), ErrnoText(errno));
        return false;
    }
    // Each step runs only if the one before it succeeded, so errno still belongs to the step that
    // failed. The sync must come before the rename, or a power cut could leave the final name on a
    // file whose data never reached the disk.
    const bool written = ::fchmod(fd.Get(), mode) == 0 && WriteAll(fd.Get(), bytes.data(), bytes.size()) &&
                         ::fsync(fd.Get()) == 0 && fd.Close();
    if (!written || ::rename(temp.c_str(), file.c_str()) != 0) {
        // Read before the unlink, which may change errno.
        error = ErrnoText(errno);
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool CanCreateFilesIn(const fs::path& folder, std::string& reason) {
    // mkostemp writes the name it chose over the X characters in probe, so the unlink below
    // removes exactly the file made here.
    std::string probe = (folder / ".write-test-XXXXXX").string();
    UniqueFd fd(::mkostemp(probe.data(), O_CLOEXEC));
    if (!fd.Valid()) {
        reason = ErrnoText(errno);
        return false;
    }
    ::unlink(probe.c_str());
    return true;
}

bool PlaceWithoutReplacing(const fs::path& temp, const fs::path& file, std::string& error) {
    // link tests for the name and takes it in one step, so no other process can slip a file in
    // between.
    bool placed = ::link(temp.c_str(), file.c_str()) == 0;
    // File systems without hard links (FAT on removable storage) get a rename; that one could replace
    // a file made in the same instant by another process, which the link would have refused.
    if (!placed && (errno == EPERM || errno == EOPNOTSUPP) && ::access(file.c_str(), F_OK) != 0)
        placed = ::rename(temp.c_str(), file.c_str()) == 0;
    if (!placed) error = ErrnoText(errno);
    ::unlink(temp.c_str());
    if (placed) SyncFolder(file.parent_path());
    return placed;
}

bool CreatePrivateFolder(const fs::path& folder, std::string& error) {
    fs::path partial;
    // For a/b/c, partial becomes a, then a/b, then a/b/c. Parts that exist keep their mode; stat
    // follows links, so a link to a folder counts as a folder.
    for (const fs::path& part : folder) {
        partial /= part;
        struct stat info {};
        if (::stat(partial.c_str(), &info) == 0) {
            if (S_ISDIR(info.st_mode)) continue;
            error = fmt::format("{} is {}, not a folder", partial.string(), DescribeFileType(info.st_mode));
            return false;
        }
        // Another process may create the same part just after the stat; the EEXIST this causes is
        // not treated as an error.
        if (::mkdir(partial.c_str(), S_IRWXU) == 0) {
            // mkdir takes the umask into account; the folder is meant for its owner only, exactly.
            ::chmod(partial.c_str(), S_IRWXU);
        } else if (errno != EEXIST) {
            error = fmt::format("cannot create {}: {}", partial.string(), ErrnoText(errno));
            return false;
        }
    }
    return true;
}

} // namespace engine
