// The File menu's recent files: every entry named by its file's bare name with its full path as the
// help text, right after the list is read and after each open, whatever folders the files lie in.

#include "RecentFiles.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/menu.h>
#include <wx/sstream.h>

#include <memory>
#include <string>
#include <vector>

namespace recent_files_test
{

TEST(RecentFilesTest, TheLabelIsTheNumberAndTheBareNameWithItsAmpersandsKept)
{
    const struct
    {
        std::size_t index;
        const char* path;
        const char* label;
    } cases[] = {
        {0, "/home/anna/walls/plane-wall.plz", "&1 plane-wall.plz"},
        {8, "/home/anna/R&D/window.plq", "&9 window.plq"},
        {1, "/home/anna/walls/Smith & Co.plz", "&2 Smith && Co.plz"},
        {2, "relative.plz", "&3 relative.plz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Veltrin::recentFileLabel(c.index, c.path), c.label) << c.path;
}

// The entries of the menu: label (without the mnemonic's "&N ") and help.
std::vector<std::pair<wxString, wxString>> entries(wxMenu& menu, const wxFileHistory& history)
{
    std::vector<std::pair<wxString, wxString>> found;
    for (std::size_t i = 0; i < history.GetCount(); ++i)
        if (wxMenuItem* item = menu.FindItem(history.GetBaseId() + static_cast<int>(i)))
            found.emplace_back(item->GetItemLabelText().AfterFirst(' '), item->GetHelp());
    return found;
}

TEST(RecentFilesTest, EntriesOfFilesInTwoFoldersReadTheSameAfterTheStartAndAfterAnOpen)
{
    wxMenu menu;
    menu.Append(wxID_OPEN, "Open...");
    Veltrin::RecentFiles history(9, 5051);
    history.UseMenu(&menu);
    // As the settings hold the list at the start.
    wxStringInputStream in("file1=/work/a/first.plz\nfile2=/other/second.plq\n");
    wxFileConfig config(in);
    history.Load(config);
    using Entries = std::vector<std::pair<wxString, wxString>>;
    EXPECT_EQ(entries(menu, history),
              (Entries{{"first.plz", "/work/a/first.plz"}, {"second.plq", "/other/second.plq"}}))
        << "right after the start";

    history.AddFileToHistory("/other/third.plz");
    EXPECT_EQ(entries(menu, history), (Entries{{"third.plz", "/other/third.plz"},
                                               {"first.plz", "/work/a/first.plz"},
                                               {"second.plq", "/other/second.plq"}}))
        << "after an open";

    history.RemoveFileFromHistory(0);
    EXPECT_EQ(entries(menu, history),
              (Entries{{"first.plz", "/work/a/first.plz"}, {"second.plq", "/other/second.plq"}}))
        << "after an entry that no longer opens was taken off";
    history.RemoveMenu(&menu);
}

} // namespace recent_files_test
