/*
 * Puts a damaged or foreign file where a preference store keeps its database, then opens the store
 * and checks the recovery. The bad file must be renamed with its bytes unchanged, an error logged,
 * and an empty, working store left at the old path. The order matters: the damage is done with no
 * store open, and the bytes are read before opening, because opening moves the file. The last test
 * covers the opposite case, where a missing folder is no breakage and must not be logged as one.
 */
#include "PrefTestSupport.h"
#include "engine/prefs/Sqlite.h"
#include "support/LogCapture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace {

using namespace prefs_test;

// Each writes a bad file where the store's database belongs.
struct Damage {
    // Becomes part of the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    void (*make)(StoreKind kind, const fs::path& dir);
};

void Garbage(StoreKind kind, const fs::path& dir) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string bytes(4096, '\0');
    for (char& c : bytes)
        c = static_cast<char>(rng());
    WriteFile(DatabaseFile(kind, dir), bytes);
}

// Five bytes, far less than the 100-byte header of an SQLite file.
void ShortText(StoreKind kind, const fs::path& dir) {
    WriteFile(DatabaseFile(kind, dir), "lotus");
}

// A real store cut in half, as a copy interrupted on the way or a full disk could leave it.
void Truncated(StoreKind kind, const fs::path& dir) {
    {
        auto store = OpenStore(kind, dir);
        // 400 values of 200 bytes come to 80,000 bytes, enough for many pages, so half the file
        // still has a valid header but lacks pages it counts on.
        for (int i = 0; i < 400; ++i)
            store->SetString(fmt::format("key{:04}", i), std::string(200, static_cast<char>('a' + i % 26)));
        ASSERT_TRUE(store->Save());
    }
    const fs::path file = DatabaseFile(kind, dir);
    // With a journal left beside it, the cut main file would not be the whole state, and the
    // damage would be less certain.
    ASSERT_FALSE(fs::exists(file.string() + "-wal")) << "closing should have checkpointed the journal";
    fs::resize_file(file, fs::file_size(file) / 2);
}

// A sound SQLite file that opens without error; only its tables show that it isn't a preference
// store.
void ForeignDatabase(StoreKind kind, const fs::path& dir) {
    engine::SqliteDb db = engine::SqliteDb::Open(DatabaseFile(kind, dir));
    db.Exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1)");
}

const Damage kDamages[] = {
    {"Garbage", Garbage},
    {"ShortText", ShortText},
    {"Truncated", Truncated},
    {"ForeignDatabase", ForeignDatabase},
};

class BrokenPrefFileTest : public testing::TestWithParam<std::tuple<StoreKind, Damage>> {
protected:
    StoreKind Kind() const { return std::get<0>(GetParam()); }
    TempDir dir_;
};

TEST_P(BrokenPrefFileTest, IsMovedAsideAndAnEmptyStoreTakesItsPlace) {
    std::get<1>(GetParam()).make(Kind(), dir_.Path());
    // A failed ASSERT inside a damage function returns from that function only, so the test has to
    // stop itself here.
    if (HasFatalFailure()) return;
    const fs::path file = DatabaseFile(Kind(), dir_.Path());
    const std::string brokenBytes = ReadFile(file);

    testing_support::LogCapture log;
    {
        auto store = OpenStore(Kind(), dir_.Path());
        EXPECT_TRUE(store->IsOpen());
        EXPECT_TRUE(store->Keys().empty());
        store->SetInt("after", 1);
        EXPECT_TRUE(store->Save());
    }
    EXPECT_TRUE(log.Contains(file.string(), engine::LogLevel::Error));

    const auto moved = FilesStartingWith(dir_.Path(), file.filename().string() + ".broken-");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(ReadFile(moved[0]) == brokenBytes) << "the damaged file must be kept as it was";
    // The replacement must be a lasting database: the value saved before the first store closed is
    // read through a new one.
    EXPECT_EQ(OpenStore(Kind(), dir_.Path())->GetInt("after"), 1);
}

// Two kinds times four damages make eight tests; the kind and damage names together keep each test
// name unique.
INSTANTIATE_TEST_SUITE_P(Stores, BrokenPrefFileTest,
                         testing::Combine(testing::Values(StoreKind::Plain, StoreKind::Secure),
                                          testing::ValuesIn(kDamages)),
                         [](const auto& info) {
                             return KindName(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });

TEST(BrokenPrefFile, TwoBreakagesInOneSecondKeepBothFiles) {
    TempDir dir;
    const fs::path file = DatabaseFile(StoreKind::Plain, dir.Path());
    for (const char* content : {"first broken file", "second broken file"}) {
        WriteFile(file, content);
        // Constructing the store is enough to move the bad file aside. It closes at the end of
        // each pass, and the second pass then overwrites the fresh database with new bad content.
        engine::PlainPrefStore store(file);
    }
    const auto moved = FilesStartingWith(dir.Path(), "prefs.db.broken-");
    ASSERT_EQ(moved.size(), 2u);
    // Comparing as a set ignores the order of the moved files, and two distinct contents prove
    // that the second move didn't replace the first.
    std::set<std::string> contents;
    for (const fs::path& p : moved)
        contents.insert(ReadFile(p));
    EXPECT_EQ(contents, (std::set<std::string>{"first broken file", "second broken file"}));
}

TEST(OpenPrefStores, CreatesAMissingDataFolderQuietly) {
    TempDir dir;
    // Two levels are missing, so creating just the last folder would not be enough.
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
    for (const auto& line : log.Lines())
        EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    // The first pair has closed with its scope, so these values come from disk.
    engine::PrefStores again = engine::OpenPrefStores(data);
    EXPECT_EQ(again.plain->GetInt("TestLevel"), 2);
    EXPECT_EQ(again.secure->GetLong("Coins"), 250);
}

} // namespace
