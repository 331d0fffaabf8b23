// The rules of backups, closing and the unsaved-changes question, as tables.

#include "MainFrameSaveRules.h"

#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Veltrin;
using Clock = std::filesystem::file_time_type;

// Read once, so every age in the tables counts back from the same instant: two files given age 5
// get exactly equal times, which the tie row needs.
const Clock base = Clock::clock::now();

BackupFolderEntry file(const std::string& name, int age)
{
    // A larger age is an older file.
    return BackupFolderEntry{name, false, base - std::chrono::hours(age)};
}

BackupFolderEntry folder(const std::string& name)
{
    // At 1000 hours this is older than any file in the tables, whose ages stop at 9. Were a folder
    // counted as a backup, it would be the oldest and its name would be picked.
    return BackupFolderEntry{name, true, base - std::chrono::hours(1000)};
}

// Below the count, the lowest free number is chosen; at or above it, the oldest own file is
// overwritten, and equal times go to the lower number. The taken name is never returned but still
// counts towards a full folder: with files 0, 1 and 2, count 3 and autoback2.plq taken, the answer
// is autoback1.plq, not a new autoback3.plq. If the taken file is the only one, a free number is
// used even beyond the count. A folder named autoback0.plq isn't counted, yet its name is
// unusable, so autoback1.plq beside it leads to autoback2.plq.
TEST(MainFrameSaveRulesTest, BackupNamesRotateThroughTheProgramsOwnFilesOnly)
{
    // The entries of some rows are out of name order, so a result that merely followed the listing
    // order would fail the tie row.
    const struct
    {
        const char* what;
        std::vector<BackupFolderEntry> entries;
        int count;
        std::string taken;
        std::string expected;
    } cases[] = {
        {"empty folder", {}, 3, "", "autoback0.plq"},
        {"second", {file("autoback0.plq", 2)}, 3, "", "autoback1.plq"},
        {"third", {file("autoback0.plq", 2), file("autoback1.plq", 1)}, 3, "", "autoback2.plq"},
        {"full: the oldest",
         {file("autoback0.plq", 2), file("autoback1.plq", 3), file("autoback2.plq", 1)},
         3,
         "",
         "autoback1.plq"},
        {"equal times: the first name",
         {file("autoback2.plq", 5), file("autoback0.plq", 1), file("autoback1.plq", 5)},
         3,
         "",
         "autoback1.plq"},
        {"a gap at 1", {file("autoback0.plq", 2), file("autoback2.plq", 1)}, 3, "", "autoback1.plq"},
        {"strangers are neither counted nor overwritten",
         {folder("autoback0.plq"), file("autoback0.osq", 9), file("autoback-notes.txt", 9),
          file("autoback1.plq.old", 9), file("autoback01.plq", 9), file("autoback1.plq", 1)},
         2, "", "autoback2.plq"},
        {"strangers when full",
         {file("autoback0.osq", 9), file("autoback-notes.txt", 9), file("autoback0.plq", 2), file("autoback1.plq", 1)},
         2, "", "autoback0.plq"},
        {"the open project's own file is passed over",
         {file("autoback0.plq", 1), file("autoback1.plq", 2), file("autoback2.plq", 9)},
         3,
         "autoback2.plq",
         "autoback1.plq"},
        {"the own file taken while not full",
         {file("autoback0.plq", 1)},
         3,
         "autoback1.plq",
         "autoback2.plq"},
        {"only the own file when the count is one",
         {file("autoback0.plq", 1)},
         1,
         "autoback0.plq",
         "autoback1.plq"},
        {"no count: one file", {file("autoback0.plq", 1)}, 0, "", "autoback0.plq"},
        {"more files than the count: the oldest",
         {file("autoback0.plq", 4), file("autoback1.plq", 8), file("autoback2.plq", 2), file("autoback3.plq", 1)}, 2,
         "", "autoback1.plq"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nextBackupName(c.entries, c.count, ".plq", c.taken), c.expected) << c.what;
}

// The custom folder needs both the default flag off and a path that exists; every other
// combination ends in Backup below the user's folder.
TEST(MainFrameSaveRulesTest, BackupFolderIsTheUsersUnlessAnExistingCustomFolderIsChosen)
{
    // Stands in for the disk, so the result doesn't depend on the machine. It captures nothing,
    // which lets the unary plus below turn it into a plain function pointer.
    const auto exists = [](const std::wstring& path) { return path == L"/there"; };
    const struct
    {
        bool defaultFolder;
        std::wstring custom;
        std::wstring expected;
    } cases[] = {
        {true, L"/there", L"/home/u/Backup"},
        {false, L"/there", L"/there"},
        {false, L"/missing", L"/home/u/Backup"},
        {false, L"", L"/home/u/Backup"},
    };
    for (const auto& c : cases)
    {
        ci::ParameterMap settings{
            {"backup", ci::ParameterMap{{"backup_default_folder", c.defaultFolder}, {"backup_custom_folder", c.custom}}}};
        EXPECT_EQ(backupFolderOf(L"/home/u", settings, +exists), c.expected);
    }
    // Settings without a backup group count as the default folder.
    EXPECT_EQ(backupFolderOf(L"/home/u", ci::ParameterMap(), +exists), L"/home/u/Backup");
}

// Without verbose no question can be put, so Ask becomes Write, while Keep stays Keep. An unknown
// choice writes as "always" does.
TEST(MainFrameSaveRulesTest, OverwriteChoiceDecidesWhatClosingDoesWithTheSettingsFile)
{
    using S = SettingsOnClose;
    // Each row holds three results for one choice, one for each pair of flags passed in the loop
    // below.
    const struct
    {
        const char* choice;
        S plain;           // no settings taken from a project, verbose
        S fromProject;     // settings taken from a project, verbose
        S quietFromProject; // settings taken from a project, not verbose
    } cases[] = {
        {"never", S::Keep, S::Keep, S::Keep},
        {"always", S::Write, S::Write, S::Write},
        {"not_l_project", S::Write, S::Keep, S::Keep},
        {"ask", S::Ask, S::Ask, S::Write},
        {"ask_l_project", S::Write, S::Ask, S::Write},
        {"something else", S::Write, S::Write, S::Write},
    };
    for (const auto& c : cases)
    {
        // The second argument says whether settings came from a project, the third is verbose.
        EXPECT_EQ(settingsOnClose(c.choice, false, true), c.plain) << c.choice;
        EXPECT_EQ(settingsOnClose(c.choice, true, true), c.fromProject) << c.choice;
        EXPECT_EQ(settingsOnClose(c.choice, true, false), c.quietFromProject) << c.choice;
    }
    // The fourth pair of flags, which the table has no column for: a quiet close writes here too.
    EXPECT_EQ(settingsOnClose("ask", false, false), S::Write);
}

TEST(MainFrameSaveRulesTest, AModifiedProjectIsReplacedOnlyWhenSavedOrGivenUp)
{
    using A = UnsavedAnswer;
    // An empty answer marks the rows where no question is needed: not verbose, or nothing
    // modified.
    const struct
    {
        const char* what;
        bool verbose, dirty;
        std::optional<A> answer;
        bool dirtyAfterSave;
        bool goesOn;
    } cases[] = {
        {"quiet", false, true, std::nullopt, true, true},
        {"clean", true, false, std::nullopt, false, true},
        {"Yes, saved", true, true, A::Yes, false, true},
        {"Yes, the write failed or the dialog was cancelled", true, true, A::Yes, true, false},
        {"No", true, true, A::No, true, true},
        {"Cancel", true, true, A::Cancel, true, false},
    };
    // The state after saving decides only for Yes, where a project still dirty means the save
    // didn't happen. No goes on with the same dirty state, and Cancel stops.
    for (const auto& c : cases)
        EXPECT_EQ(modifiedProjectMayGoOn(c.verbose, c.dirty, c.answer, c.dirtyAfterSave), c.goesOn) << c.what;
}

} // namespace
