/*
 * Runs the same tests against the plain and the secure store: values are set in memory, written by
 * Save, and read back through a second store opened on the same file. Closing a store without Save
 * drops its changes, so the tests use scopes to end one run and start the next. Further tests
 * cover a save refused by a lock, a path that cannot hold a database, and the file modes.
 */
#include "PrefTestSupport.h"
#include "engine/prefs/Sqlite.h"
#include "support/FileMode.h"
#include "support/LogCapture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>

namespace {

using testing_support::ModeOf;

using namespace prefs_test;
using engine::PrefValue;
using engine::SameValue;

class PrefStoreTest : public testing::TestWithParam<StoreKind> {
protected:
    // Every call makes a new store on the same path in dir_, so what it reads can only have come
    // from the file.
    std::unique_ptr<engine::SqlitePrefStore> Open() { return OpenStore(GetParam(), dir_.Path()); }
    fs::path Database() const { return DatabaseFile(GetParam(), dir_.Path()); }

    TempDir dir_;
};

// The variant alternative held in value decides which setter is used, so the C++ type of each
// initializer matters: 0.1 is a double, 1.0f / 3.0f a float.
struct TypedCase {
    const char* key;
    PrefValue value;
};

// Edges of every type: limits, signed zero, non-finite reals, empty and binary strings.
const std::vector<TypedCase> kTypedCases = {
    {"int_min", std::numeric_limits<int32_t>::min()},
    {"int_max", std::numeric_limits<int32_t>::max()},
    {"long_min", std::numeric_limits<int64_t>::min()},
    {"long_max", std::numeric_limits<int64_t>::max()},
    {"float_third", 1.0f / 3.0f},
    {"float_neg_zero", -0.0f},
    {"float_denormal", std::numeric_limits<float>::denorm_min()},
    {"float_inf", -std::numeric_limits<float>::infinity()},
    {"float_nan", std::numeric_limits<float>::quiet_NaN()},
    {"double_tenth", 0.1},
    {"double_max", std::numeric_limits<double>::max()},
    {"double_nan", std::numeric_limits<double>::quiet_NaN()},
    {"string_empty", std::string()},
    {"string_xml", std::string("<user name=\"a\">\n  <level n='1'/>\n</user>")},
    {"string_binary", std::string("a\0b\xff\x01", 5)},
    {"string_utf8", std::string("\xe8\x8e\xb2\xe8\x8a\xb1 lotus")},
    {"", std::string("the empty key is a key too")},
};

// Calls the setter that matches the alternative held, without any conversion: an int32_t goes to
// SetInt and never to SetLong. The last branch takes what remains, the string; a new alternative
// needs its own branch above it.
void SetValue(engine::PrefStore& store, const std::string& key, const PrefValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>)
                store.SetInt(key, v);
            else if constexpr (std::is_same_v<T, int64_t>)
                store.SetLong(key, v);
            else if constexpr (std::is_same_v<T, float>)
                store.SetFloat(key, v);
            else if constexpr (std::is_same_v<T, double>)
                store.SetDouble(key, v);
            else
                store.SetString(key, v);
        },
        value);
}

TEST_P(PrefStoreTest, EveryTypeSurvivesSaveAndReopen) {
    {
        auto store = Open();
        for (const TypedCase& c : kTypedCases)
            SetValue(*store, c.key, c.value);
        ASSERT_TRUE(store->Save());
    }
    auto reopened = Open();
    // With equal counts, no two keys were merged and no extra one was added; the empty key counts
    // as well.
    EXPECT_EQ(reopened->Keys().size(), kTypedCases.size());
    for (const TypedCase& c : kTypedCases) {
        const std::optional<PrefValue> got = reopened->Find(c.key);
        ASSERT_TRUE(got.has_value()) << c.key;
        // Plain == would not do here: NaN is unequal to itself, and -0.0 equals 0.0, so a lost
        // sign would pass.
        EXPECT_TRUE(SameValue(*got, c.value)) << c.key << " came back as " << engine::ToDisplayText(*got);
    }
    // The typed getters read the same values.
    EXPECT_EQ(reopened->GetInt("int_min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(reopened->GetLong("long_max"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(reopened->GetFloat("float_third"), 1.0f / 3.0f);
    // The fallback is 1.0, so a NaN can only be the stored value.
    EXPECT_TRUE(std::isnan(reopened->GetDouble("double_nan", 1.0)));
    // The length 5 is given because the string would otherwise end at the zero byte after "a".
    EXPECT_EQ(reopened->GetString("string_binary"), std::string("a\0b\xff\x01", 5));
}

TEST_P(PrefStoreTest, NothingIsDurableBeforeSave) {
    {
        auto store = Open();
        store->SetInt("level", 3);
        store->SetString("name", "first");
        EXPECT_EQ(store->GetInt("level"), 3); // memory has it at once
    }
    // The first store was closed without Save, and closing must not save on its own.
    EXPECT_TRUE(Open()->Keys().empty());

    {
        auto store = Open();
        store->SetInt("level", 3);
        ASSERT_TRUE(store->Save());
        // Three changes after the save, an overwrite, a new key and a delete, are all dropped with
        // the store, so the file still says 3.
        store->SetInt("level", 4);
        store->SetString("name", "unsaved");
        store->DeleteKey("level");
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("level"), 3);
    EXPECT_FALSE(reopened->HasKey("name"));
}

TEST_P(PrefStoreTest, DeletesBecomeDurableOnSave) {
    {
        auto store = Open();
        store->SetInt("keep", 1);
        store->SetInt("drop", 2);
        store->SetString("also_drop", "x");
        ASSERT_TRUE(store->Save());
        store->DeleteKey("drop");
        store->DeleteKey("also_drop");
        // Deleting a key that does not exist is allowed and must not make the following save fail.
        store->DeleteKey("never_there");
        EXPECT_FALSE(store->HasKey("drop"));
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = Open();
        EXPECT_EQ(store->Keys(), std::vector<std::string>{"keep"});
        // Wiping then writing in the same save leaves only what was written after the wipe.
        store->DeleteAll();
        store->SetLong("fresh", 9);
        // The wipe shows in memory at once, before any save.
        EXPECT_FALSE(store->HasKey("keep"));
        ASSERT_TRUE(store->Save());
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->Keys(), std::vector<std::string>{"fresh"});
    EXPECT_EQ(reopened->GetLong("fresh"), 9);
}

TEST_P(PrefStoreTest, ReadingAnotherTypeGivesTheFallback) {
    {
        auto store = Open();
        store->SetInt("count", 5);
        store->SetDouble("ratio", 0.5);
        store->SetString("text", "12");
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_TRUE(store->HasKey("count"));
    // The types must match exactly: the stored int 5 is not widened to a long, so the fallback 7
    // comes back. In the same way the double 0.5 is not narrowed to a float, though it would fit,
    // and the text "12" is not parsed as a number.
    EXPECT_EQ(store->GetLong("count", 7), 7);
    EXPECT_EQ(store->GetFloat("count", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("count", "none"), "none");
    EXPECT_EQ(store->GetFloat("ratio", 2.0f), 2.0f);
    EXPECT_EQ(store->GetInt("text", -1), -1);
    EXPECT_EQ(store->GetInt("missing", 42), 42);
    // The matching getter returns the stored 5 and ignores the fallback 7, so the reads above did
    // not disturb the value.
    EXPECT_EQ(store->GetInt("count", 7), 5);
    // Writing another type replaces the value and its type.
    store->SetString("count", "five");
    EXPECT_EQ(store->GetInt("count", -1), -1);
    EXPECT_EQ(store->GetString("count"), "five");
}

// Another process holding the write lock is a save the disk refused, like a full disk: the save
// reports false, nothing is lost, and the next save writes everything.
TEST_P(PrefStoreTest, RefusedSaveKeepsTheChangesPending) {
    testing_support::LogCapture log;
    auto store = Open();
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Save());
    store->SetInt("a", 2);
    store->SetString("b", "two");
    // A pending delete of a key that was never stored goes through the refused save and the
    // repeated one along with the real changes.
    store->DeleteKey("gone");
    {
        engine::SqliteDb other = engine::SqliteDb::Open(Database());
        // SQLite locks belong to a connection, so a second connection in this process blocks the
        // store just as another process would.
        other.Exec("BEGIN EXCLUSIVE");
        EXPECT_FALSE(store->Save());
        EXPECT_TRUE(store->HasPendingChanges());
        // Ends the other transaction without changing anything, so the next save can get the lock.
        other.Exec("ROLLBACK");
    }
    EXPECT_TRUE(log.Contains(Database().string(), engine::LogLevel::Error));
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasPendingChanges());
    // Closes the store first, so the values checked below come from the file and not from its
    // memory.
    store.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("a"), 2);
    EXPECT_EQ(reopened->GetString("b"), "two");
}

// A data folder that cannot hold the file (here: a plain file in the way) leaves a store that works
// in memory and says so at every save instead of pretending.
TEST_P(PrefStoreTest, StoreWithoutUsableFileWorksInMemoryAndFailsToSave) {
    testing_support::LogCapture log;
    // A regular file stands where the folder should be, so no database can be created beneath it.
    WriteFile(dir_.Path() / "blocked", "not a folder");
    const fs::path inside = dir_.Path() / "blocked";
    auto store = OpenStore(GetParam(), inside);
    EXPECT_FALSE(store->IsOpen());
    store->SetLong("coins", 10);
    EXPECT_EQ(store->GetLong("coins"), 10);
    EXPECT_FALSE(store->Save());
    // The failed save must not clear the pending state, or a caller would believe that the value
    // had been stored.
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_TRUE(log.Contains("blocked", engine::LogLevel::Error));
}

// The stores hold what the player must not have read by others on a shared machine.
TEST_P(PrefStoreTest, FilesAreOwnerOnlyWhateverTheUmask) {
    // With a umask of 0 nothing is masked out of the mode a file is created with, so 0600 has to
    // come from the store itself. The umask belongs to the whole process and is put back after the
    // block.
    const mode_t previous = ::umask(0);
    {
        auto store = Open();
        store->SetInt("a", 1);
        ASSERT_TRUE(store->Save());
        EXPECT_EQ(ModeOf(Database()), 0600u);
        // Checked while the store is still open, because SQLite normally removes the journal when
        // the last connection closes.
        EXPECT_EQ(ModeOf(Database().string() + "-wal"), 0600u);
    }
    ::umask(previous);
    EXPECT_TRUE(FilesStartingWith(dir_.Path(), "." + Database().filename().string()).empty())
        << "no temporary file left behind";

    // A file an earlier version left open to others is narrowed, and still read.
    fs::permissions(Database(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                    fs::perms::others_read);
    testing_support::LogCapture log;
    // The temporary store is closed again within this statement; opening alone must narrow the
    // mode from 0644 to 0600, with no save needed.
    EXPECT_EQ(Open()->GetInt("a"), 1);
    EXPECT_EQ(ModeOf(Database()), 0600u);
    EXPECT_TRUE(log.Contains(Database().string(), engine::LogLevel::Warning));
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefStoreTest, testing::Values(StoreKind::Plain, StoreKind::Secure),
                         [](const auto& info) { return KindName(info.param); });

} // namespace
