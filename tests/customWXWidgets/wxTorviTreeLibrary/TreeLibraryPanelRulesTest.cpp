// The panel's rules as plain functions: file modes, which buttons the
// selection enables, the context menu's commands and the name comparisons.

#include "wxTorviTreeLibrary/TreeLibraryPanelRules.h"
#include "wxTorviTreeLibrary/TreeLibraryText.h"

#include <wx/defs.h>
#include <wx/string.h>

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace
{

using namespace TorviKastelworksWidgets;

// Checks free functions against tables of inputs and expected results, with no window or fixture,
// so a row stands for one decision. The panel rules take flags, counts and paths and return a
// mode, a set of buttons, command ids or filter strings, and the text helpers work on wide
// strings. The loops use EXPECT macros, so rows after a failing one still run. The tests share no
// state except the process locale, which one of them switches and puts back.
TEST(TreeLibraryPanelRulesTest, FileModeFollowsTheExactEnding)
{
    const struct
    {
        const wchar_t* path;
        // 1 stands for a path ending in .csv, 2 for .bip and 0 for the rest. Case counts, and so
        // does the dot: "/tmp/csv" gives 0, a bare ".csv" gives 1. The last ending decides, so
        // a.csv.bin gives 0 and a.bin.csv gives 1.
        int mode;
    } cases[] = {
        {L"/tmp/lib.bin", 0},
        {L"/tmp/lib.csv", 1},
        {L"/tmp/lib.bip", 2},
        {L"/tmp/lib.CSV", 0},
        {L"/tmp/lib.Bip", 0},
        {L"/tmp/lib", 0},
        {L"/tmp/csv", 0},
        {L"/tmp/a.csv.bin", 0},
        {L"/tmp/a.bin.csv", 1},
        {L".csv", 1},
        {L"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(treeLibraryFileMode(c.path), c.mode) << std::wstring(c.path).size();
}

TEST(TreeLibraryPanelRulesTest, SelectionButtonsAsTabled)
{
    // Selections: none and read-only both read as read-only; a sub-library
    // folder is writable but may not be removed.
    struct Selection
    {
        // Used in the failure message alone. The function sees just the two flags, so the item and
        // the folder, whose flags are equal, must get equal results.
        const char* name;
        bool readOnly;
        bool subLibraryFolder;
    };
    const Selection none{"none", true, false};
    const Selection readOnly{"read-only", true, false};
    const Selection item{"writable item", false, false};
    const Selection folder{"writable folder", false, false};
    const Selection subLibrary{"sub-library folder", false, true};
    // add, update, add subtree, add every item, remove, import
    const struct
    {
        Selection selection;
        bool getControls;
        bool allItemsCallback;
        // Read-only clears all six. Otherwise add and update follow getControls, add every item
        // needs getControls and the callback, and remove is off for a sub-library folder. With
        // getControls but no callback, a sub-library folder keeps add, update, add subtree and
        // import.
        TreeLibrarySelectionButtons expected;
    } cases[] = {
        {none, true, true, {false, false, false, false, false, false}},
        {readOnly, true, true, {false, false, false, false, false, false}},
        {readOnly, false, false, {false, false, false, false, false, false}},
        {item, true, true, {true, true, true, true, true, true}},
        {item, true, false, {true, true, true, false, true, true}},
        {item, false, true, {false, false, true, false, true, true}},
        {item, false, false, {false, false, true, false, true, true}},
        {folder, true, true, {true, true, true, true, true, true}},
        {folder, false, true, {false, false, true, false, true, true}},
        {subLibrary, true, true, {true, true, true, true, false, true}},
        {subLibrary, true, false, {true, true, true, false, false, true}},
        {subLibrary, false, true, {false, false, true, false, false, true}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(treeLibrarySelectionButtons(c.selection.readOnly, c.selection.subLibraryFolder,
                                                c.getControls, c.allItemsCallback) == c.expected)
            << c.selection.name << " get controls " << c.getControls << " all items " << c.allItemsCallback;
}

TEST(TreeLibraryPanelRulesTest, SendAndExportFollowTheSelectionCount)
{
    const struct
    {
        std::size_t selected;
        // Matters from two selected items on: a single item can be sent with or without it.
        bool multipleCallback;
        bool send;
        // True for exactly one selected item. The callback is not passed to the export rule.
        bool exportFile;
    } cases[] = {
        {0, false, false, false}, {0, true, false, false}, {1, false, true, true}, {1, true, true, true},
        {2, false, false, false}, {2, true, true, false},  {7, true, true, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(treeLibrarySendEnabled(c.selected, c.multipleCallback), c.send) << c.selected;
        EXPECT_EQ(treeLibraryExportEnabled(c.selected), c.exportFile) << c.selected;
    }
}

TEST(TreeLibraryPanelRulesTest, ContextMenuOffersPasteOnlyOnAWritableFolderWithCutNodes)
{
    const std::vector<int> cutDelete{wxID_CUT, wxID_DELETE};
    const std::vector<int> all{wxID_CUT, wxID_PASTE, wxID_DELETE};
    const struct
    {
        // Either of the first two flags empties the menu, whatever the others say. Paste needs
        // both cutNodes and writableFolder; one of them alone leaves cut and delete.
        bool readOnly, subLibraryFocused, cutNodes, writableFolder;
        std::vector<int> expected;
    } cases[] = {
        {false, false, false, false, cutDelete}, // an item, nothing cut
        {false, false, true, false, cutDelete},  // an item, something cut
        {false, false, false, true, cutDelete},  // a folder, nothing cut
        {false, false, true, true, all},         // a writable folder, something cut
        {true, false, true, true, {}},           // a read-only selection
        {false, true, true, true, {}},           // a sub-library folder in focus
    };
    for (const auto& c : cases)
        EXPECT_EQ(treeLibraryMenuCommands(c.readOnly, c.subLibraryFocused, c.cutNodes, c.writableFolder),
                  c.expected);
    // The tables above use the names and would pass with any numbering. These three lines fail if
    // wxWidgets numbers the commands differently.
    EXPECT_EQ(wxID_CUT, 5031);
    EXPECT_EQ(wxID_PASTE, 5033);
    EXPECT_EQ(wxID_DELETE, 5038);
}

TEST(TreeLibraryPanelRulesTest, FileFiltersOfferCsvWhereTheItemTypeHasIt)
{
    // Hands each text back unchanged, so the expected filters can be written out in English.
    const auto same = [](const char* text) { return wxString(text).ToStdWstring(); };
    // The first flag puts CSV into the import filter. With it set, the second decides whether
    // export offers CSV as well.
    const TreeLibraryFileFilters both = treeLibraryFileFilters(true, true, same);
    EXPECT_EQ(both.import, L"Binary files (*.bin;*.bip)|*.bin;*.bip|Comma separated files (*.csv)|*.csv");
    // A wildcard string alternates description and pattern, split by bars. Import joins *.bin and
    // *.bip in one entry, while export lists them apart with CSV between them.
    EXPECT_EQ(both.exportFilter, L"Binary files (*.bin)|*.bin|Comma separated files (*.csv)|*.csv|"
                                 L"Portable binary files (*.bip)|*.bip");
    const TreeLibraryFileFilters readOnly = treeLibraryFileFilters(true, false, same);
    EXPECT_EQ(readOnly.import, both.import);
    EXPECT_EQ(readOnly.exportFilter, L"Binary files (*.bin)|*.bin|Portable binary files (*.bip)|*.bip");
    const TreeLibraryFileFilters none = treeLibraryFileFilters(false, false, same);
    EXPECT_EQ(none.import, L"Binary files (*.bin;*.bip)|*.bin;*.bip");
    EXPECT_EQ(none.exportFilter, readOnly.exportFilter);
}

TEST(TreeLibraryTextTest, CaseFoldsBeyondAsciiWhateverTheLocale)
{
    // The C locale's own case functions know only ASCII.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    // Folding goes character by character: ß stays single, and the last Σ of a word becomes σ, not
    // the final form ς.
    EXPECT_EQ(foldCase(L"ÉCOLE Straße ΣΑΣ ДОМ"), L"école straße σασ дом");
    // The prefix is passed in already folded; the name may be in either case.
    EXPECT_TRUE(startsWithFolded(L"école", foldCase(L"É")));
    EXPECT_TRUE(startsWithFolded(L"ÉCOLE", L"éc"));
    // The locale belongs to the whole process, so later tests would inherit "C". Its name was
    // copied into a string because a later setlocale call may overwrite the returned buffer.
    std::setlocale(LC_ALL, before.c_str());
}

TEST(TreeLibraryTextTest, PrefixesAndTrimmedNames)
{
    const struct
    {
        const wchar_t* name;
        const wchar_t* prefix;
        // An empty prefix matches, a name shorter than the prefix does not, and "xab" fails
        // because the match has to be at the start.
        bool starts;
    } prefixes[] = {
        {L"Abacus", L"ab", true}, {L"ab", L"ab", true}, {L"a", L"ab", false},
        {L"xab", L"ab", false},   {L"", L"a", false},   {L"anything", L"", true},
    };
    for (const auto& c : prefixes)
        EXPECT_EQ(startsWithFolded(c.name, c.prefix), c.starts) << std::wstring(c.name).size();

    EXPECT_EQ(trimmed(L" \t name \n"), L"name");
    EXPECT_EQ(trimmed(L"   "), L"");
    // Blanks around either name are dropped before the comparison, and case is ignored beyond
    // ASCII too.
    EXPECT_TRUE(sameNameIgnoringCase(L"  Default Views ", L"default views"));
    EXPECT_TRUE(sameNameIgnoringCase(L"Über", L" über"));
    // Blanks inside a name count: two spaces differ from one.
    EXPECT_FALSE(sameNameIgnoringCase(L"Default  Views", L"default views"));
    EXPECT_FALSE(sameNameIgnoringCase(L"View", L"Views"));
}

} // namespace
