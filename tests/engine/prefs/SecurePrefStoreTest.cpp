/*
 * These tests check that the secure store refuses rows that were edited, sealed under a lost key
 * or copied back from an earlier save, while its other values stay readable. Most tests save
 * through the store, close it, change the database or key file directly, then open a new store on
 * the same paths and look at its values and its log. That order matters, because a store still
 * open could answer from its own state instead of the changed files. The parameterised suites run
 * one test body over a table of edits, and the last part builds an older database layout by hand
 * to check its upgrade.
 */
#include "PrefTestSupport.h"
#include "engine/prefs/KeyFile.h"
#include "engine/prefs/Sqlite.h"
#include "support/Deadline.h"
#include "support/FileMode.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <sys/stat.h>

namespace {

using testing_support::ModeOf;

using namespace prefs_test;
using engine::Bytes;
using engine::SqliteDb;
using engine::SqliteStatement;
using engine::SqliteValue;

// A distinctive text, so that a plain search through files, log lines and dumps finds it if it
// leaks anywhere.
constexpr const char* kSecret = "cashout-paypal-me@example.org-7731";
// Where the seal starts in a row's cell: after the generation it was sealed in.
constexpr size_t kSeal = engine::SecurePrefStore::kGenerationSize;

// gtest builds a new fixture for each test, so each one starts in its own empty folder. The
// helpers are public because the edit functions in kTampers are not members and call ReadRow and
// WriteRow from outside.
class SecurePrefStoreTest : public testing::Test {
public:
    fs::path Database() const { return DatabaseFile(StoreKind::Secure, dir_.Path()); }
    fs::path KeyFile() const { return dir_.Path() / engine::kSecureKeyFileName; }
    // Each call builds a new store over the same two paths, so a value read through a second Open
    // has been through the disk.
    std::unique_ptr<engine::SecurePrefStore> Open() {
        return std::make_unique<engine::SecurePrefStore>(Database(), KeyFile());
    }
    // Saves exactly once, so the rows belong to generation 1, which the old-copy tests rely on.
    // The store is local and closes on return, before the tests touch its files. A failing ASSERT
    // leaves only this helper, not the test that called it.
    void SaveSample() {
        auto store = Open();
        store->SetLong("Coins", 1250);
        store->SetInt("signed_day", 3);
        store->SetString("cash_account", kSecret);
        ASSERT_TRUE(store->Save());
    }

    // Row access through SQLite itself, as someone editing the file would.
    std::pair<int64_t, Bytes> ReadRow(SqliteDb& db, const std::string& key) {
        // Bind counts parameters from 1 but Column counts from 0, so column 0 is the type and
        // column 1 the sealed value. A missing row is reported with EXPECT, as ASSERT cannot be
        // used in a function that returns a value. A cell that is not a blob makes std::get throw.
        SqliteStatement s(db, "SELECT type, value FROM prefs WHERE key = ?");
        s.Bind(1, key);
        EXPECT_TRUE(s.Step()) << key;
        SqliteValue value = s.Column(1);
        return {s.ColumnInt(0), std::get<Bytes>(value)};
    }
    void WriteRow(SqliteDb& db, const std::string& key, int64_t type, const Bytes& value) {
        // The replace form serves both uses: it overwrites a row that is there and inserts one
        // that the store has since deleted.
        SqliteStatement s(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)");
        s.Bind(1, key);
        s.Bind(2, type);
        s.Bind(3, value);
        s.Step();
    }

    void ExpectSecretNeverLogged(const testing_support::LogCapture& log) {
        for (const auto& line : log.Lines())
            EXPECT_EQ(line.text.find(kSecret), std::string::npos) << line.text;
    }

    TempDir dir_;
};

// Each edits the stored rows; the named key must then read as absent.
struct Tamper {
    const char* name;
    const char* victim;
    // A plain function pointer, so the lambdas in the table cannot capture and must get the
    // fixture and the open database as arguments.
    void (*edit)(SecurePrefStoreTest&, SqliteDb&);
};

// Each victim has to be one of the three keys of SaveSample, because the test checks the remaining
// ones by name. The byte edits use XOR, which is sure to change the byte; writing a fixed value
// could by chance match the random one already there.
const Tamper kTampers[] = {
    {"FlippedCiphertextByte", "cash_account",
     [](SecurePrefStoreTest& t, SqliteDb& db) {
         auto [type, sealed] = t.ReadRow(db, "cash_account");
         // Skips the generation and the nonce, then changes the fourth byte after them.
         sealed[kSeal + engine::kAeadNonceSize + 3] ^= 0x01;
         t.WriteRow(db, "cash_account", type, sealed);
     }},
    {"FlippedNonceByte", "Coins",
     [](SecurePrefStoreTest& t, SqliteDb& db) {
         auto [type, sealed] = t.ReadRow(db, "Coins");
         sealed[kSeal] ^= 0x80;
         t.WriteRow(db, "Coins", type, sealed);
     }},
    // The generation is bound into the seal: relabelling a row's generation does not make it new.
    {"RelabelledGeneration", "Coins",
     [](SecurePrefStoreTest& t, SqliteDb& db) {
         auto [type, sealed] = t.ReadRow(db, "Coins");
         sealed[0] ^= 0x02;
         t.WriteRow(db, "Coins", type, sealed);
     }},
    {"FlippedTagByte", "Coins",
     [](SecurePrefStoreTest& t, SqliteDb& db) {
         auto [type, sealed] = t.ReadRow(db, "Coins");
         sealed.back() ^= 0x10;
         t.WriteRow(db, "Coins", type, sealed);
     }},
    {"CutShort", "Coins",
     [](SecurePrefStoreTest& t, SqliteDb& db) {
         auto [type, sealed] = t.ReadRow(db, "Coins");
         sealed.resize(10);
         t.WriteRow(db, "Coins", type, sealed);
     }},
    // signed_day's own sealed int, relabelled as a long: the type is bound too.
    {"Retyped", "signed_day",
     [](SecurePrefStoreTest& t, SqliteDb& db) {
         auto [type, sealed] = t.ReadRow(db, "signed_day");
         t.WriteRow(db, "signed_day", static_cast<int64_t>(engine::PrefType::Long), sealed);
     }},
    // A large balance pasted over a small one, type and all.
    {"CopiedFromAnotherKey", "signed_day",
     [](SecurePrefStoreTest& t, SqliteDb& db) {
         auto [type, sealed] = t.ReadRow(db, "Coins");
         // The type comes along and both rows are from the same save, so the key name is the only
         // thing left that can give the copy away.
         t.WriteRow(db, "signed_day", type, sealed);
     }},
    {"NotABlob", "Coins",
     [](SecurePrefStoreTest&, SqliteDb& db) {
         // Written as SQL because WriteRow can only bind bytes. It leaves an integer in the cell,
         // so there is no seal to open.
         db.Exec("UPDATE prefs SET value = 999999 WHERE key = 'Coins'");
     }},
};

class SecurePrefTamperTest : public SecurePrefStoreTest, public testing::WithParamInterface<Tamper> {};

TEST_P(SecurePrefTamperTest, EditedValueReadsAsAbsentAndIsLoggedByNameOnly) {
    SaveSample();
    {
        // The inner scope closes this connection before the store opens the same database.
        SqliteDb db = SqliteDb::Open(Database());
        GetParam().edit(*this, db);
    }
    // Capturing starts before Open, so that errors logged while the store loads its rows are seen
    // too.
    testing_support::LogCapture log;
    auto store = Open();
    const std::string victim = GetParam().victim;
    EXPECT_FALSE(store->HasKey(victim));
    // The victim is asked for as every type used in the sample, with fallbacks that differ from
    // each stored value. A retyped or pasted row therefore cannot slip through under another type.
    EXPECT_EQ(store->GetLong(victim, -1), -1);
    EXPECT_EQ(store->GetInt(victim, -1), -1);
    EXPECT_EQ(store->GetString(victim, "absent"), "absent");
    EXPECT_TRUE(log.Contains("'" + victim + "'", engine::LogLevel::Error));
    ExpectSecretNeverLogged(log);

    // The others still read, and the store goes on working.
    const std::map<std::string, std::function<bool()>> intact = {
        {"Coins", [&] { return store->GetLong("Coins") == 1250; }},
        {"signed_day", [&] { return store->GetInt("signed_day") == 3; }},
        {"cash_account", [&] { return store->GetString("cash_account") == kSecret; }},
    };
    for (const auto& [key, check] : intact) {
        if (key != victim) {
            EXPECT_TRUE(check()) << key;
        }
    }
    // The victim is written as a long whatever it was before, so the string key changes type here.
    // Reading 5 after a reopen shows that the refused row does not block a new value.
    store->SetLong(victim, 5);
    ASSERT_TRUE(store->Save());
    store.reset();
    EXPECT_EQ(Open()->GetLong(victim), 5);
}

INSTANTIATE_TEST_SUITE_P(Edits, SecurePrefTamperTest, testing::ValuesIn(kTampers), testing_support::ByName{});

TEST_F(SecurePrefStoreTest, SecretIsNeitherInTheFilesNorInTheLogNorInTheDump) {
    testing_support::LogCapture log;
    auto store = Open();
    store->SetString("cash_account", kSecret);
    ASSERT_TRUE(store->Save());
    // While the store is open the commit sits in the WAL file; after closing, in the database.
    for (const char* suffix : {"", "-wal"})
        EXPECT_EQ(ReadFile(Database().string() + suffix).find(kSecret), std::string::npos) << suffix;
    // The dump takes both stores, so a plain one is opened in the same temporary folder just for
    // this call.
    engine::PlainPrefStore plain(dir_.Path() / engine::kPlainPrefsFileName);
    std::ostringstream dump;
    engine::DumpPrefs(plain, *store, dump);
    // Finding the key name first proves that the entry was dumped at all; without it, the missing
    // secret would prove nothing.
    EXPECT_NE(dump.str().find("cash_account"), std::string::npos);
    EXPECT_EQ(dump.str().find(kSecret), std::string::npos);
    store.reset();
    EXPECT_EQ(ReadFile(Database()).find(kSecret), std::string::npos);
    EXPECT_EQ(Open()->GetString("cash_account"), kSecret);
    ExpectSecretNeverLogged(log);
}

// Reads the rows over a second connection while the store stays open, so each ReadRow sees what
// the latest Save committed.
TEST_F(SecurePrefStoreTest, EveryWriteUsesAFreshNonce) {
    auto store = Open();
    store->SetLong("a", 7);
    store->SetLong("b", 7);
    ASSERT_TRUE(store->Save());
    SqliteDb db = SqliteDb::Open(Database());
    const Bytes first = ReadRow(db, "a").second;
    EXPECT_NE(first, ReadRow(db, "b").second);
    // Going to 8 and back to 7 gives each save a real change to write, since a save with nothing
    // pending writes no new generation.
    store->SetLong("a", 8);
    ASSERT_TRUE(store->Save());
    store->SetLong("a", 7);
    ASSERT_TRUE(store->Save());
    const Bytes again = ReadRow(db, "a").second;
    // Only the nonce bytes are compared. The generation in front of them went from 1 to 3, so
    // whole cells would differ even if the nonce were reused.
    EXPECT_NE(Bytes(first.begin() + kSeal, first.begin() + kSeal + engine::kAeadNonceSize),
              Bytes(again.begin() + kSeal, again.begin() + kSeal + engine::kAeadNonceSize));
}

TEST_F(SecurePrefStoreTest, KeyFileIsOwnerOnlyWhateverTheUmask) {
    // With a umask of 0 no permission bits are masked away, so the 0600 found below must come from
    // the code that creates the file. The old mask is put back at once because it applies to the
    // whole process.
    const mode_t previous = ::umask(0);
    SaveSample();
    ::umask(previous);
    EXPECT_EQ(ModeOf(KeyFile()), 0600u);
    EXPECT_EQ(fs::file_size(KeyFile()), engine::kAeadKeySize);
    EXPECT_TRUE(FilesStartingWith(dir_.Path(), "secure.key.").empty()) << "no temporary file left behind";

    // A key file someone opened up is narrowed again, and the key still works.
    fs::permissions(KeyFile(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    // The key file is now 0604. Opening the store must bring it back to 0600 and log a warning
    // that names the path.
    testing_support::LogCapture log;
    EXPECT_EQ(Open()->GetLong("Coins"), 1250);
    EXPECT_EQ(ModeOf(KeyFile()), 0600u);
    EXPECT_TRUE(log.Contains(KeyFile().string(), engine::LogLevel::Warning));
}

// One way to lose or replace the key file. keptAside tells whether something is left at the path
// that the store must move out of the way; it is false only where the file is simply gone.
struct KeyLoss {
    const char* name;
    void (*make)(const fs::path& keyFile);
    bool keptAside;
};

// The long file still begins with the right key, so one extra byte must be enough for a refusal.
// The cases that put something else at the path remove or rename the file first, because mkfifo,
// create_directory and create_symlink cannot replace it.
const KeyLoss kKeyLosses[] = {
    {"Missing", [](const fs::path& f) { fs::remove(f); }, false},
    {"Short", [](const fs::path& f) { fs::resize_file(f, 16); }, true},
    {"Long", [](const fs::path& f) { WriteFile(f, ReadFile(f) + "\n"); }, true},
    {"Empty", [](const fs::path& f) { fs::resize_file(f, 0); }, true},
    // Reading a pipe would wait for a writer for ever.
    {"NamedPipe",
     [](const fs::path& f) {
         fs::remove(f);
         ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
     },
     true},
    {"Folder",
     [](const fs::path& f) {
         fs::remove(f);
         fs::create_directory(f);
     },
     true},
    // Even a link to the right key: a link in the data folder may lead anywhere.
    {"LinkToTheKey",
     [](const fs::path& f) {
         fs::rename(f, f.string() + "-elsewhere");
         fs::create_symlink(f.string() + "-elsewhere", f);
     },
     true},
};

class SecurePrefKeyLossTest : public SecurePrefStoreTest, public testing::WithParamInterface<KeyLoss> {};

TEST_P(SecurePrefKeyLossTest, NewKeyIsMadeAndOldValuesReadAsAbsent) {
    testing_support::Deadline deadline;
    SaveSample();
    const std::string oldKeyBytes = ReadFile(KeyFile());
    GetParam().make(KeyFile());
    // An ASSERT inside a table function returns only from that function, so the test has to stop
    // itself here.
    if (HasFatalFailure()) return;
    // symlink_status does not follow links, so the link case is seen as a link and not as the
    // regular file behind it. Only regular files are read on the next line, as reading the pipe
    // would block.
    const fs::file_type damagedType = fs::symlink_status(KeyFile()).type();
    const std::string damagedBytes = damagedType == fs::file_type::regular ? ReadFile(KeyFile()) : "";

    testing_support::LogCapture log;
    auto store = Open();
    // The rows are still in the database, but their seals were made with the old key, so none of
    // them opens under the new one.
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_TRUE(log.Contains(KeyFile().string(), engine::LogLevel::Error));
    ExpectSecretNeverLogged(log);
    EXPECT_EQ(fs::file_size(KeyFile()), engine::kAeadKeySize);
    EXPECT_EQ(ModeOf(KeyFile()), 0600u);
    EXPECT_NE(ReadFile(KeyFile()), oldKeyBytes);
    const auto aside = FilesStartingWith(dir_.Path(), "secure.key.broken-");
    if (GetParam().keptAside) {
        // ASSERT, because the lines below index the first entry. Comparing type and bytes shows
        // that the damaged item was moved as it was: a link stays a link and a short file keeps
        // its 16 bytes.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(fs::symlink_status(aside[0]).type(), damagedType);
        if (damagedType == fs::file_type::regular) {
            EXPECT_EQ(ReadFile(aside[0]), damagedBytes);
        }
    } else {
        EXPECT_TRUE(aside.empty());
    }

    // 40 differs from the sample's 1250, so an old balance that somehow survived could not pass
    // for the new one.
    store->SetLong("Coins", 40);
    ASSERT_TRUE(store->Save());
    store.reset();
    EXPECT_EQ(Open()->GetLong("Coins"), 40);
}

INSTANTIATE_TEST_SUITE_P(KeyFiles, SecurePrefKeyLossTest, testing::ValuesIn(kKeyLosses),
                         testing_support::ByName{});

} // namespace

namespace {

// Each row changes the store between two saves; the victim's row of the first save is then put
// back over the second, as someone restoring a richer balance would.
struct OldCopy {
    const char* name;
    const char* victim;
    // Runs on an open store and only changes values; the test does the saving.
    void (*between)(engine::SecurePrefStore& store);
};

const OldCopy kOldCopies[] = {
    {"RicherBalance", "Coins", [](engine::SecurePrefStore& s) { s.SetLong("Coins", 5); }},
    // Even a value that did not change: every save seals every value anew.
    {"UnchangedValue", "signed_day", [](engine::SecurePrefStore& s) { s.SetLong("Coins", 5); }},
    {"DeletedKey", "cash_account", [](engine::SecurePrefStore& s) { s.DeleteKey("cash_account"); }},
};

class SecurePrefOldCopyTest : public SecurePrefStoreTest, public testing::WithParamInterface<OldCopy> {};

// SaveSample is save 1 and the change in between is save 2. The victim's row is copied out after
// the first and written back after the second, so it carries generation 1 in a store at generation
// 2, the two numbers expected in the log.
TEST_P(SecurePrefOldCopyTest, ARowFromAnEarlierSaveIsRefusedAndLoggedByName) {
    SaveSample();
    const std::string victim = GetParam().victim;
    std::pair<int64_t, Bytes> old;
    {
        SqliteDb db = SqliteDb::Open(Database());
        old = ReadRow(db, victim);
    }
    {
        auto store = Open();
        GetParam().between(*store);
        ASSERT_TRUE(store->Save());
    }
    {
        SqliteDb db = SqliteDb::Open(Database());
        WriteRow(db, victim, old.first, old.second);
    }
    testing_support::LogCapture log;
    auto store = Open();
    EXPECT_FALSE(store->HasKey(victim));
    EXPECT_TRUE(log.Contains("'" + victim + "'", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("from save 1 of the store, not its last (2)", engine::LogLevel::Error));
    ExpectSecretNeverLogged(log);
    // The secret is only the string value, so the refused balance is looked for separately.
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find("1250"), std::string::npos) << line.text;
    // In the unchanged-value case signed_day is itself the victim and must not be readable.
    if (victim != "signed_day") {
        EXPECT_EQ(store->GetInt("signed_day"), 3) << "the other values still read";
    }
    // The refused row never comes back, whatever is saved next.
    store->SetInt("later", 1);
    ASSERT_TRUE(store->Save());
    store.reset();
    EXPECT_FALSE(Open()->HasKey(victim));
}

INSTANTIATE_TEST_SUITE_P(PutBack, SecurePrefOldCopyTest, testing::ValuesIn(kOldCopies),
                         testing_support::ByName{});

// Traces the count through one file: none before the first save, 1 after it, still 1 after a save
// with nothing pending, 2 after the next change and after reopening. Deleting everything moves it
// to 3 instead of starting over, so rows from earlier saves stay recognisable as old.
TEST_F(SecurePrefStoreTest, EverySaveMovesTheGenerationOnAndAReopenKeepsIt) {
    auto store = Open();
    EXPECT_EQ(store->Generation(), std::nullopt);
    store->SetLong("Coins", 1);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(store->Generation(), 1u);
    EXPECT_TRUE(store->Save()) << "nothing to save";
    EXPECT_EQ(store->Generation(), 1u);
    store->SetLong("Coins", 2);
    ASSERT_TRUE(store->Save());
    store.reset();
    store = Open();
    EXPECT_EQ(store->Generation(), 2u);
    EXPECT_EQ(store->GetLong("Coins"), 2);
    store->DeleteAll();
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(store->Generation(), 3u);
}

// The file as the version before the write generation made it: layout 1, each value sealed with
// its type and key name alone.
void WriteLegacyStore(const fs::path& database, const fs::path& keyFile,
                      const std::map<std::string, int64_t>& longs) {
    const std::optional<engine::SecretKey> key = engine::SecretKey::Generate();
    ASSERT_TRUE(key && engine::CreateKeyFile(keyFile, *key));
    SqliteDb db = SqliteDb::Open(database);
    db.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
    db.Exec("PRAGMA application_id = 1414550086");
    db.Exec("PRAGMA user_version = 1");
    // Sets the mode outright, so that it does not depend on the umask under which SQLite created
    // the file.
    fs::permissions(database, fs::perms::owner_read | fs::perms::owner_write);
    for (const auto& [name, value] : longs) {
        Bytes plain;
        // Eight bytes, lowest first: 1250 is 0x04E2, which gives E2 04 and six zeros. The cast to
        // unsigned comes before the shift, so a negative value is split by its bit pattern.
        for (int i = 0; i < 8; ++i)
            plain.push_back(static_cast<unsigned char>(static_cast<uint64_t>(value) >> (8 * i)));
        // The bytes bound into the seal are the type followed by the key name; for "Coins" that is
        // one byte and then five letters, with no generation.
        Bytes associated{static_cast<unsigned char>(engine::PrefType::Long)};
        associated.insert(associated.end(), name.begin(), name.end());
        const std::optional<Bytes> sealed = engine::Seal(*key, associated, plain);
        ASSERT_TRUE(sealed);
        // The 2 fills the type column and must agree with the PrefType::Long bound into the seal
        // above, or the row would not open.
        SqliteStatement insert(db, "INSERT INTO prefs(key, type, value) VALUES(?, 2, ?)");
        insert.Bind(1, name);
        insert.Bind(2, *sealed);
        insert.Step();
    }
}

int64_t LayoutOf(const fs::path& database) {
    SqliteDb db = SqliteDb::Open(database, engine::SqliteOpen::ReadOnly);
    SqliteStatement s(db, "PRAGMA user_version");
    return s.Step() ? s.ColumnInt(0) : -1;
}

TEST_F(SecurePrefStoreTest, AStoreFromBeforeTheGenerationKeepsItsCoinsAndIsSealedAgainAtOnce) {
    WriteLegacyStore(Database(), KeyFile(), {{"Coins", 1250}, {"gems", 7}});
    if (HasFatalFailure()) return;
    // The old cell has to be copied before the first Open, since opening seals the values again
    // and replaces it.
    Bytes legacyGems;
    {
        SqliteDb db = SqliteDb::Open(Database());
        legacyGems = ReadRow(db, "gems").second;
    }
    {
        testing_support::LogCapture log;
        auto store = Open();
        EXPECT_EQ(store->GetLong("Coins"), 1250);
        EXPECT_EQ(store->GetLong("gems"), 7);
        EXPECT_FALSE(store->HasPendingChanges()) << "sealed again on opening";
        // Sealing again on opening counts as the first save. No warning may be logged, because an
        // upgrade is not a fault in the data.
        EXPECT_EQ(store->Generation(), 1u);
        for (const auto& line : log.Lines())
            EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    }
    EXPECT_EQ(LayoutOf(Database()), engine::PrefDatabase::kLayoutVersion);
    EXPECT_EQ(Open()->GetLong("Coins"), 1250);

    // Accepted once only: a value sealed the old way is now an old copy.
    {
        SqliteDb db = SqliteDb::Open(Database());
        WriteRow(db, "gems", static_cast<int64_t>(engine::PrefType::Long), legacyGems);
    }
    testing_support::LogCapture log;
    // The database now has the current layout, so the old form is no longer accepted for gems,
    // while Coins, sealed again earlier, still reads.
    auto store = Open();
    EXPECT_FALSE(store->HasKey("gems"));
    EXPECT_EQ(store->GetLong("Coins"), 1250);
    EXPECT_TRUE(log.Contains("'gems'", engine::LogLevel::Error));
}

} // namespace
