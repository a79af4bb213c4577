/*
 * Runs the engine's file helpers against real entries of the file system, mostly in a temporary
 * folder of the test's own. Reading is tried on whatever can stand at a name, from a plain file to
 * pipes, devices and links, and must either give the bytes or refuse with a reason. Writing and
 * folder creation are checked by their results on disk: contents, permission bits, and that no
 * extra entry is left. The permission tests clear the umask first, so that the bits they see are
 * those the helpers asked for.
 */
#include "engine/Files.h"
#include "support/Deadline.h"
#include "support/FileMode.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace {

using testing_support::ModeOf;

namespace fs = std::filesystem;
using engine::Links;
using Status = engine::OpenedFile::Status;

// The stream is a temporary and closes here, so the bytes are on disk when the caller goes on.
// Empty bytes still create the file.
void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Stream buffer iterators copy every byte, whitespace included. A file that cannot be opened gives
// an empty string, the same as an empty file.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Binding is what creates the entry in the file system, and the entry outlives the closed
// descriptor, so a socket nobody listens on remains at the name.
void MakeSocket(const fs::path& file) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // At most one byte less than the field is copied, and the zeroed structure supplies the
    // terminator.
    file.string().copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// One row per thing that can stand where a file is read: the outcome and a word of the reason.
struct ReadCase {
    const char* name;
    // Receives the path that will be read and the folder around it, where link targets go. It
    // returns void because the ASSERT macros leave a function with a plain return.
    void (*make)(const fs::path& file, const fs::path& dir);
    Links links;
    Status status;
    // Rows that open leave this empty, and an empty string is found in any text, so the check then
    // passes whatever the reason says.
    const char* reasonHas; // for anything but a read file
    // Left empty for refused and missing rows too, so a refusal must not hand out any bytes.
    std::string bytes = {};
};

// The pipe, folder and socket rows allow links, so their refusal comes from the kind of entry and
// not from the link rule. LinkRefused and LinkFollowed build the same layout and differ only in
// that rule.
const ReadCase kReadCases[] = {
    {"Missing", [](const fs::path&, const fs::path&) {}, Links::Refuse, Status::Missing, "no such file"},
    {"File", [](const fs::path& f, const fs::path&) { Write(f, "lotus"); }, Links::Refuse, Status::Open, "",
     "lotus"},
    {"EmptyFile", [](const fs::path& f, const fs::path&) { Write(f, ""); }, Links::Refuse, Status::Open, ""},
    {"NamedPipe", [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
     Links::Follow, Status::Refused, "named pipe"},
    {"Folder", [](const fs::path& f, const fs::path&) { fs::create_directory(f); }, Links::Follow,
     Status::Refused, "folder"},
    {"Socket", [](const fs::path& f, const fs::path&) { MakeSocket(f); }, Links::Follow, Status::Refused,
     "socket"},
    // A device that never ends: reading it would fill the memory.
    {"LinkToEndlessDevice", [](const fs::path& f, const fs::path&) { fs::create_symlink("/dev/zero", f); },
     Links::Follow, Status::Refused, "device"},
    {"LinkRefused",
     [](const fs::path& f, const fs::path& d) {
         Write(d / "elsewhere", "secret");
         fs::create_symlink(d / "elsewhere", f);
     },
     Links::Refuse, Status::Refused, "symbolic link"},
    {"LinkFollowed",
     [](const fs::path& f, const fs::path& d) {
         Write(d / "elsewhere", "shared art");
         fs::create_symlink(d / "elsewhere", f);
     },
     Links::Follow, Status::Open, "", "shared art"},
    {"LinkToPipe",
     [](const fs::path& f, const fs::path& d) {
         ASSERT_EQ(::mkfifo((d / "pipe").c_str(), 0600), 0);
         fs::create_symlink(d / "pipe", f);
     },
     Links::Follow, Status::Refused, "named pipe"},
    {"DanglingLink", [](const fs::path& f, const fs::path& d) { fs::create_symlink(d / "gone", f); },
     Links::Follow, Status::Missing, "no such file"},
};

class ReadRegularFileTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadRegularFileTest, ReadsOnlyARegularFileAndNeverBlocks) {
    // Opening a pipe without a writer normally blocks, and an endless device never reaches its
    // end, so a wrong reader would hang here instead of failing.
    testing_support::Deadline deadline(std::chrono::seconds(20));
    testing_support::TempDir dir;
    const fs::path file = dir.Path() / "name";
    GetParam().make(file, dir.Path());
    // A failed ASSERT inside make leaves only that function. Without this check the test would go
    // on to read an entry that was never set up.
    if (HasFatalFailure()) return;

    engine::FileRead read = engine::ReadRegularFile(file, GetParam().links);
    EXPECT_EQ(read.status, GetParam().status) << read.reason;
    EXPECT_EQ(read.bytes, GetParam().bytes);
    EXPECT_NE(read.reason.find(GetParam().reasonHas), std::string::npos) << read.reason;
}

INSTANTIATE_TEST_SUITE_P(InPlaceOfAFile, ReadRegularFileTest, testing::ValuesIn(kReadCases),
                         testing_support::ByName{});

TEST(ReadRegularFile, RefusesAFileLargerThanAllowed) {
    testing_support::TempDir dir;
    Write(dir.Path() / "big", "12345");
    // The limit is inclusive: five bytes pass with a limit of 5. With a limit of 4 the file is
    // refused as a whole, not cut to its first four bytes.
    EXPECT_EQ(engine::ReadRegularFile(dir.Path() / "big", Links::Refuse, 5).bytes, "12345");
    engine::FileRead read = engine::ReadRegularFile(dir.Path() / "big", Links::Refuse, 4);
    EXPECT_EQ(read.status, Status::Refused);
    EXPECT_TRUE(read.bytes.empty());
}

TEST(ReadRegularFile, ReadsAFileThatReportsNoSize) {
    // /proc reports a size of 0 for files that hold text.
    engine::FileRead read = engine::ReadRegularFile("/proc/self/status", Links::Follow);
    // A reader that took the reported size as the amount to read would return nothing here; it has
    // to read on to the end.
    ASSERT_TRUE(read.Ok()) << read.reason;
    EXPECT_NE(read.bytes.find("Name:"), std::string::npos);
}

// With a umask of 0 no requested permission bit is masked away, so a file created with loose
// permissions would show them. The mask belongs to the whole process, so the destructor puts the
// old one back even when an ASSERT leaves the test early.
class UmaskZero {
public:
    UmaskZero() : old_(::umask(0)) {}
    ~UmaskZero() { ::umask(old_); }

private:
    mode_t old_;
};

// Counts direct entries only, without looking into subfolders. A default-constructed
// directory_iterator is the end of the range.
size_t EntriesIn(const fs::path& dir) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(WriteFileAtomically, WritesAnOwnerOnlyFileWhateverTheUmask) {
    testing_support::TempDir dir;
    UmaskZero umask;
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(dir.Path() / "device_id", "first\n", error)) << error;
    // The second write meets an existing file, so the mode and the entry count below hold for
    // replacing as well as for creating.
    ASSERT_TRUE(engine::WriteFileAtomically(dir.Path() / "device_id", "second\n", error)) << error;
    EXPECT_EQ(Slurp(dir.Path() / "device_id"), "second\n");
    EXPECT_EQ(ModeOf(dir.Path() / "device_id"), 0600u);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "no temporary file is left";
}

// Opening the name for writing would follow the link and overwrite its target. The new file has to
// take the place of the link itself.
TEST(WriteFileAtomically, ReplacesALinkAtTheNameAndLeavesItsTargetAlone) {
    testing_support::TempDir dir;
    Write(dir.Path() / "target", "precious");
    fs::create_symlink(dir.Path() / "target", dir.Path() / "device_id");
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(dir.Path() / "device_id", "id\n", error)) << error;
    EXPECT_EQ(Slurp(dir.Path() / "target"), "precious");
    EXPECT_FALSE(fs::is_symlink(dir.Path() / "device_id"));
    EXPECT_EQ(Slurp(dir.Path() / "device_id"), "id\n");
}

TEST(WriteFileAtomically, FailsWithAReasonAndLeavesNothingBehind) {
    testing_support::TempDir dir;
    // A file cannot be renamed over a folder, so the write fails late, when a temporary file may
    // already exist. The count of one entry below shows that it was removed.
    fs::create_directory(dir.Path() / "taken");
    Write(dir.Path() / "taken" / "inside", "kept");
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomically(dir.Path() / "taken", "x", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Slurp(dir.Path() / "taken" / "inside"), "kept");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
    // Cleared so that the next check cannot pass on the text of the first failure.
    error.clear();
    EXPECT_FALSE(engine::WriteFileAtomically(dir.Path() / "no-folder" / "file", "x", error));
    EXPECT_NE(error.find("no-folder"), std::string::npos) << error;
}

TEST(CreatePrivateFolder, MakesEveryMissingFolderOwnerOnlyAndLeavesExistingOnesAlone) {
    testing_support::TempDir dir;
    UmaskZero umask;
    fs::create_directory(dir.Path() / "shared");
    // The widest mode is set on purpose: if the call tightened folders that already exist, the
    // 0777 check below would fail.
    fs::permissions(dir.Path() / "shared", fs::perms::all);
    std::string error;
    ASSERT_TRUE(engine::CreatePrivateFolder(dir.Path() / "shared" / "lotusgem" / "profile", error)) << error;
    EXPECT_EQ(ModeOf(dir.Path() / "shared"), 0777u);
    EXPECT_EQ(ModeOf(dir.Path() / "shared" / "lotusgem"), 0700u);
    EXPECT_EQ(ModeOf(dir.Path() / "shared" / "lotusgem" / "profile"), 0700u);
    EXPECT_TRUE(engine::CreatePrivateFolder(dir.Path() / "shared" / "lotusgem", error)) << "exists already";

    // A plain file in the middle of the path cannot hold a folder, so the call must fail and say
    // why.
    Write(dir.Path() / "file", "");
    EXPECT_FALSE(engine::CreatePrivateFolder(dir.Path() / "file" / "data", error));
    EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
}

} // namespace
