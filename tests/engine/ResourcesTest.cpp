/*
 * Checks how text resources are read from a folder when some of its entries are not regular files.
 * Each test builds a temporary tree, loads from it and compares both the returned text and the
 * captured log. A folder listing skips bad entries with an error for each and still returns the
 * good ones, while a read by name returns an empty optional.
 */
#include "engine/Resources.h"
#include "support/Deadline.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// A level folder holding one good file and, beside it, every kind of entry that is not one.
TEST(Resources, AFolderListingReadsItsFilesAndNamesEveryEntryThatIsNotOne) {
    testing_support::Deadline deadline;
    testing_support::TempDir root;
    const fs::path levels = root.Path() / "Levels";
    fs::create_directories(levels);
    std::ofstream(levels / "Level01.xml") << "<level/>";
    std::ofstream(root.Path() / "shared.xml") << "<shared/>";
    fs::create_symlink(root.Path() / "shared.xml", levels / "Level02.xml"); // an install may link
    // Opening a pipe for reading blocks until a writer comes, so the loader has to look at the
    // kind of entry before it opens it.
    ASSERT_EQ(::mkfifo((levels / "Level03.xml").c_str(), 0600), 0);
    fs::create_directory(levels / "Level04.xml");
    // Reading this device never reaches an end. The link has to be judged by its target, as with
    // Level02, which is accepted.
    fs::create_symlink("/dev/zero", levels / "Level05.xml");
    std::ofstream(levels / "notes.txt") << "not a level";

    testing_support::LogCapture log;
    const std::vector<engine::TextAsset> assets =
        engine::Resources(root.Path()).LoadAllText("Levels", ".xml");
    // The two assets are Level01 and the link Level02, in name order. The name drops the
    // extension, and the link gives its target's text.
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(assets[0].name, "Level01");
    EXPECT_EQ(assets[1].text, "<shared/>");
    EXPECT_TRUE(log.Contains("Level03.xml: it is a named pipe", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Level04.xml: it is a folder", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Level05.xml: it is a device", engine::LogLevel::Error));
    EXPECT_FALSE(log.Contains("notes.txt"));
}

TEST(Resources, AFileReadByNameIsRefusedWhenItIsNoFileAndSilentlyAbsentWhenMissing) {
    testing_support::Deadline deadline;
    testing_support::TempDir root;
    ASSERT_EQ(::mkfifo((root.Path() / "Pages.xml").c_str(), 0600), 0);
    engine::Resources resources(root.Path());
    testing_support::LogCapture log;
    EXPECT_FALSE(resources.LoadText("Pages.xml").has_value());
    EXPECT_TRUE(
        log.Contains((root.Path() / "Pages.xml").string() + ": it is a named pipe", engine::LogLevel::Error));
    EXPECT_FALSE(resources.LoadText("Missing.xml").has_value());
    EXPECT_EQ(log.Lines().size(), 1u) << "a missing file is its caller's to report";
}

} // namespace
