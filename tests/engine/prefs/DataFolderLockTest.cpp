#include "engine/prefs/DataFolderLock.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using engine::DataFolderLock;
using State = DataFolderLock::State;

fs::path LockFile(const fs::path& folder) {
    return folder / engine::kDataFolderLockFileName;
}

TEST(DataFolderLock, OneHolderAtATimeAndTheFolderIsFreeAgainWhenItLetsGo) {
    testing_support::TempDir dir{"folder-lock"};
    const fs::path folder = dir.Path() / "new" / "lotusgem";
    {
        DataFolderLock first = DataFolderLock::Take(folder);
        ASSERT_EQ(first.state(), State::Held) << first.reason();
        EXPECT_TRUE(fs::is_regular_file(LockFile(folder)));
        // A second open of the file is a second holder, as another process would be.
        EXPECT_EQ(DataFolderLock::Take(folder).state(), State::InUse);
        EXPECT_EQ(DataFolderLock::Take(folder).state(), State::InUse) << "a refusal takes nothing";
    }
    EXPECT_EQ(DataFolderLock::Take(folder).state(), State::Held)
        << "the lock file of an earlier run is reused";
}

// Each puts something that is no lock file where the lock file belongs.
struct Squatter {
    const char* name;
    void (*make)(const fs::path& file);
    fs::file_type type; // what it is, to find it again where it was moved
};

const Squatter kSquatters[] = {
    {"NamedPipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, fs::file_type::fifo},
    {"Folder", [](const fs::path& f) { fs::create_directory(f); }, fs::file_type::directory},
    {"LinkToAFile",
     [](const fs::path& f) {
         std::ofstream(f.parent_path().parent_path() / "elsewhere") << "not ours";
         fs::create_symlink(f.parent_path().parent_path() / "elsewhere", f);
     },
     fs::file_type::symlink},
};

class LockFileSquatter : public ::testing::TestWithParam<Squatter> {};

// A pipe would block an open for ever and a link could lock (or create) a file anywhere: either is
// moved aside, said as an error, and a real lock file takes its place.
TEST_P(LockFileSquatter, IsMovedAsideAndTheLockIsTaken) {
    testing_support::TempDir dir{"folder-lock"};
    const fs::path folder = dir.Path() / "data";
    fs::create_directory(folder);
    GetParam().make(LockFile(folder));
    testing_support::LogCapture log;
    DataFolderLock lock = DataFolderLock::Take(folder);
    ASSERT_EQ(lock.state(), State::Held) << lock.reason();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(LockFile(folder))));
    EXPECT_TRUE(log.Contains("was no lock file", engine::LogLevel::Error));
    int movedAside = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("instance.lock.broken-", 0) == 0 &&
            entry.symlink_status().type() == GetParam().type)
            ++movedAside;
    EXPECT_EQ(movedAside, 1);
    if (GetParam().type == fs::file_type::symlink) {
        std::ifstream in(dir.Path() / "elsewhere");
        std::string text;
        std::getline(in, text);
        EXPECT_EQ(text, "not ours") << "the link's target is never touched";
    }
}

INSTANTIATE_TEST_SUITE_P(InPlaceOfTheLock, LockFileSquatter, ::testing::ValuesIn(kSquatters),
                         testing_support::ByName{});

// A folder the player cannot write (a copy from a read-only medium): the lock file of an earlier
// run still locks, opened for reading; with none there is no lock to take, and the reason says so.
TEST(DataFolderLock, AReadOnlyFolderLocksWithTheFileItHoldsAndOtherwiseSaysWhyNot) {
    testing_support::TempDir dir{"folder-lock"};
    const fs::path withFile = dir.Path() / "with-lock-file";
    const fs::path without = dir.Path() / "without";
    { DataFolderLock earlier = DataFolderLock::Take(withFile); }
    fs::create_directory(without);
    for (const fs::path& folder : {withFile, without})
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    testing_support::GiveToTestUser(dir.Path());
    testing_support::Unprivileged asPlayer;

    DataFolderLock held = DataFolderLock::Take(withFile);
    EXPECT_EQ(held.state(), State::Held) << held.reason();
    EXPECT_EQ(DataFolderLock::Take(withFile).state(), State::InUse);

    DataFolderLock none = DataFolderLock::Take(without);
    EXPECT_EQ(none.state(), State::None);
    EXPECT_NE(none.reason().find(LockFile(without).string()), std::string::npos) << none.reason();
    EXPECT_FALSE(fs::exists(LockFile(without)));
}

} // namespace
