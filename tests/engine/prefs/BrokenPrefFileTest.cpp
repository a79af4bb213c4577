/*
 * Puts something unusable where a preference database belongs and checks what opening a store does
 * about it. Each Damage function prepares one such case, and the parameterized test runs it for
 * both store kinds: the bad file must be kept under a ".broken-" name while a new, empty store
 * takes over its path. The later tests open the plain and secure stores together through
 * OpenPrefStores, on a missing folder, on one that cannot be written and with read-only access.
 * Stores are closed by leaving a scope before their files are compared or opened again.
 */
#include "PrefTestSupport.h"
#include "engine/prefs/Sqlite.h"
#include "support/Deadline.h"
#include "support/LogCapture.h"
#include "support/Unprivileged.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <sys/stat.h>

namespace {

using namespace prefs_test;

// Each writes a bad file where the store's database belongs.
struct Damage {
    const char* name;
    void (*make)(StoreKind kind, const fs::path& dir);
};

void Garbage(StoreKind kind, const fs::path& dir) {
    // A fixed seed gives the same 4096 bytes on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string bytes(4096, '\0');
    for (char& c : bytes)
        c = static_cast<char>(rng());
    WriteFile(DatabaseFile(kind, dir), bytes);
}

void ShortText(StoreKind kind, const fs::path& dir) {
    WriteFile(DatabaseFile(kind, dir), "lotus");
}

// A real store cut in half, as a copy interrupted on the way or a full disk could leave it.
void Truncated(StoreKind kind, const fs::path& dir) {
    {
        // 400 values of 200 characters are 80000 bytes of text, so cutting the file in half loses
        // pages that held data. The scope closes the store first, since the size is only final
        // once the journal has been written back.
        auto store = OpenStore(kind, dir);
        for (int i = 0; i < 400; ++i)
            store->SetString(fmt::format("key{:04}", i), std::string(200, static_cast<char>('a' + i % 26)));
        ASSERT_TRUE(store->Save());
    }
    const fs::path file = DatabaseFile(kind, dir);
    ASSERT_FALSE(fs::exists(file.string() + "-wal")) << "closing should have checkpointed the journal";
    fs::resize_file(file, fs::file_size(file) / 2);
}

void ForeignDatabase(StoreKind kind, const fs::path& dir) {
    // This file is sound SQLite, so opening it as a database succeeds; only its tables show that
    // it is no preference store.
    engine::SqliteDb db = engine::SqliteDb::Open(DatabaseFile(kind, dir));
    db.Exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1)");
}

// A real store (and, for the secure store, its key) emptied: the key file beside it shows the
// store was in use, and nothing of ours is ever an empty file.
void Empty(StoreKind kind, const fs::path& dir) {
    {
        auto store = OpenStore(kind, dir);
        store->SetInt("coins", 9);
        ASSERT_TRUE(store->Save());
    }
    // Cut only after the store has closed, or closing could write pages back into the emptied
    // file.
    fs::resize_file(DatabaseFile(kind, dir), 0);
}

// SQLite would wait on a pipe for ever.
void NamedPipe(StoreKind kind, const fs::path& dir) {
    ASSERT_EQ(::mkfifo(DatabaseFile(kind, dir).c_str(), 0600), 0);
}

void NamedPipeForJournal(StoreKind kind, const fs::path& dir) {
    // The temporary store closes at the end of this statement, before the pipe takes the journal's
    // name. The value is never saved, so only the database file itself is left behind.
    OpenStore(kind, dir)->SetInt("coins", 9);
    ASSERT_EQ(::mkfifo((DatabaseFile(kind, dir).string() + "-wal").c_str(), 0600), 0);
}

void Folder(StoreKind kind, const fs::path& dir) {
    // The database path itself becomes a folder, and one with content, so it cannot simply be
    // removed like an empty one.
    fs::create_directories(DatabaseFile(kind, dir) / "inside");
}

// A link, even to a good store: a link in the data folder may lead anywhere.
void LinkToAStore(StoreKind kind, const fs::path& dir) {
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directory(elsewhere);
    {
        auto store = OpenStore(kind, elsewhere);
        store->SetInt("coins", 9);
        ASSERT_TRUE(store->Save());
    }
    fs::create_symlink(DatabaseFile(kind, elsewhere), DatabaseFile(kind, dir));
}

const Damage kDamages[] = {
    {"Garbage", Garbage},
    {"ShortText", ShortText},
    {"Truncated", Truncated},
    {"ForeignDatabase", ForeignDatabase},
    {"Empty", Empty},
    {"NamedPipe", NamedPipe},
    {"NamedPipeForJournal", NamedPipeForJournal},
    {"Folder", Folder},
    {"LinkToAStore", LinkToAStore},
};

// Each test gets one store kind and one damage: 2 kinds times 9 damages make 18 tests.
class BrokenPrefFileTest : public testing::TestWithParam<std::tuple<StoreKind, Damage>> {
protected:
    StoreKind Kind() const { return std::get<0>(GetParam()); }
    TempDir dir_;
};

TEST_P(BrokenPrefFileTest, IsMovedAsideAndAnEmptyStoreTakesItsPlace) {
    testing_support::Deadline deadline;
    std::get<1>(GetParam()).make(Kind(), dir_.Path());
    // An ASSERT inside the damage function returns only from that function, so the test has to
    // stop here itself when the preparation failed.
    if (HasFatalFailure()) return;
    const fs::path file = DatabaseFile(Kind(), dir_.Path());
    // symlink_status looks at the link and not at its target; status would report LinkToAStore as
    // a regular file.
    const fs::file_type brokenType = fs::symlink_status(file).type();
    // Only a regular file is read: opening a pipe that has no writer would block.
    const std::string brokenBytes = brokenType == fs::file_type::regular ? ReadFile(file) : "";

    testing_support::LogCapture log;
    {
        auto store = OpenStore(Kind(), dir_.Path());
        EXPECT_TRUE(store->IsOpen());
        EXPECT_TRUE(store->Keys().empty());
        store->SetInt("after", 1);
        EXPECT_TRUE(store->Save());
    }
    EXPECT_TRUE(log.Contains(file.string(), engine::LogLevel::Error));

    std::vector<fs::path> moved;
    // Journal files share the prefix when they are moved too, so names with "-wal" or "-shm" are
    // left out and only the database is counted.
    for (const fs::path& p : FilesStartingWith(dir_.Path(), file.filename().string() + ".broken-"))
        if (p.string().find("-wal") == std::string::npos && p.string().find("-shm") == std::string::npos)
            moved.push_back(p);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(fs::symlink_status(moved[0]).type(), brokenType);
    if (brokenType == fs::file_type::regular) {
        // Compared inside EXPECT_TRUE, so a mismatch does not print kilobytes of binary data.
        EXPECT_TRUE(ReadFile(moved[0]) == brokenBytes) << "the damaged file must be kept as it was";
    }
    // Read through a newly opened store, which proves that the replacement was written to disk and
    // is not itself taken for broken.
    EXPECT_EQ(OpenStore(Kind(), dir_.Path())->GetInt("after"), 1);
    EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::regular);
}

INSTANTIATE_TEST_SUITE_P(Stores, BrokenPrefFileTest,
                         testing::Combine(testing::Values(StoreKind::Plain, StoreKind::Secure),
                                          testing::ValuesIn(kDamages)),
                         [](const auto& info) {
                             // Test names must be unique within the suite, and neither the kind
                             // nor the damage is unique alone.
                             return KindName(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });

TEST(BrokenPrefFile, TwoBreakagesInOneSecondKeepBothFiles) {
    TempDir dir;
    const fs::path file = DatabaseFile(StoreKind::Plain, dir.Path());
    for (const char* content : {"first broken file", "second broken file"}) {
        WriteFile(file, content);
        // Opening moves the broken file away, and the store closes at the end of each round, so
        // the next round can write its own bad content to the same path. Both rounds normally fall
        // within one second, so the second move must not reuse the first one's name.
        engine::PlainPrefStore store(file);
    }
    const auto moved = FilesStartingWith(dir.Path(), "prefs.db.broken-");
    ASSERT_EQ(moved.size(), 2u);
    // A set, because the order of the two files does not matter, only that neither replaced the
    // other.
    std::set<std::string> contents;
    for (const fs::path& p : moved)
        contents.insert(ReadFile(p));
    EXPECT_EQ(contents, (std::set<std::string>{"first broken file", "second broken file"}));
}

TEST(OpenPrefStores, CreatesAMissingDataFolderQuietly) {
    TempDir dir;
    const fs::path data = dir.Path() / "nested" / "profile";
    testing_support::LogCapture log;
    {
        engine::PrefStores stores = engine::OpenPrefStores(data);
        ASSERT_TRUE(stores.plain && stores.secure);
        stores.plain->SetInt("TestLevel", 2);
        stores.secure->SetLong("Coins", 250);
        EXPECT_TRUE(stores.plain->Save());
        EXPECT_TRUE(stores.secure->Save());
    }
    // Quietly means that no line reaches Warning; lower levels are allowed.
    for (const auto& line : log.Lines())
        EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    engine::PrefStores again = engine::OpenPrefStores(data);
    EXPECT_EQ(again.plain->GetInt("TestLevel"), 2);
    EXPECT_EQ(again.secure->GetLong("Coins"), 250);
}

} // namespace

namespace {

// Maps each file name to its bytes, so comparing two snapshots shows files that were added,
// removed or changed. Modes and times are not compared, and every entry is read as a file, so the
// folder must hold no subfolders.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = ReadFile(entry.path());
    return files;
}

// A profile copied from a read-only medium, or a folder of another user: the values are there to
// read, the player is told once that nothing will be kept, and the files stay as they were.
TEST(OpenPrefStores, AFolderThatCannotBeWrittenIsReadAndSaidOnceToKeepNothing) {
    TempDir dir;
    const fs::path data = dir.Path() / "profile";
    {
        engine::PrefStores stores = engine::OpenPrefStores(data);
        stores.plain->SetInt("TestLevel", 3);
        stores.secure->SetLong("Coins", 250);
        ASSERT_TRUE(stores.plain->Save() && stores.secure->Save());
    }
    const auto before = Snapshot(data);
    testing_support::GiveToTestUser(dir.Path());
    // Mode 0500: the owner can list the folder and open what is in it, but cannot create, rename
    // or delete entries, which is what a journal or a moved file would need.
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    {
        testing_support::Unprivileged nobody;
        testing_support::LogCapture log;
        engine::PrefStores stores = engine::OpenPrefStores(data);
        EXPECT_TRUE(stores.readOnly);
        EXPECT_EQ(stores.plain->GetInt("TestLevel"), 3);
        EXPECT_EQ(stores.secure->GetLong("Coins"), 250);
        stores.plain->SetInt("TestLevel", 4);
        stores.secure->SetLong("Coins", 300);
        EXPECT_FALSE(stores.plain->Save());
        EXPECT_FALSE(stores.secure->Save());
        EXPECT_EQ(stores.plain->GetInt("TestLevel"), 4) << "the run goes on with its own values";
        // Collected after both failed saves, so the single warning has to cover two stores, their
        // opening and their saves.
        std::vector<std::string> problems;
        for (const auto& line : log.Lines())
            if (line.level >= engine::LogLevel::Warning) problems.push_back(line.text);
        ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
        EXPECT_NE(problems[0].find("nothing will be saved"), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(data.string()), std::string::npos) << problems[0];
    }
    // Write permission is given back so that the temporary folder's contents can be deleted
    // afterwards.
    fs::permissions(data, fs::perms::owner_all);
    EXPECT_EQ(Snapshot(data), before);
}

TEST(OpenPrefStores, ReadOnlyAccessNeverMakesOrChangesAFile) {
    TempDir dir;
    const fs::path data = dir.Path() / "profile";
    testing_support::LogCapture log;
    {
        engine::PrefStores stores = engine::OpenPrefStores(data, engine::PrefAccess::ReadOnly);
        EXPECT_TRUE(stores.plain->Keys().empty());
    }
    EXPECT_FALSE(fs::exists(data)) << "a missing profile stays missing";

    fs::create_directories(data);
    WriteFile(data / engine::kPlainPrefsFileName, "lotus"); // broken: left where it is
    const auto before = Snapshot(data);
    // The returned stores are dropped at once, so anything that closing might write would also
    // show in the snapshot below.
    engine::OpenPrefStores(data, engine::PrefAccess::ReadOnly);
    EXPECT_EQ(Snapshot(data), before);
    EXPECT_TRUE(log.Contains("left it as it is", engine::LogLevel::Error));
}

} // namespace
