// The application object's rules without a running toolkit: command-line
// paths, open requests of the desktop, the colour scheme and the stored
// recent-files list.

#include "ApplicationRules.h"

#include <gtest/gtest.h>

#include <wx/filehistory.h>
#include <wx/init.h>

#include <string>

namespace
{

using TorviKastelworksWidgets::OpenRequest;

// Relative paths are joined to the start folder and normalised: "../other.plq" from
// /home/user/work climbs one level to /home/user/other.plq. An absolute path comes back unchanged,
// and an empty one stays empty instead of turning into the folder itself.
TEST(ApplicationRulesTest, CommandLinePathsAreTakenFromTheStartFolder)
{
    struct Case
    {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"p.plq", "/home/user/work/p.plq"},
        {"sub/test.py", "/home/user/work/sub/test.py"},
        {"../other.plq", "/home/user/other.plq"},
        {"/abs/project.plq", "/abs/project.plq"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TorviKastelworksWidgets::absoluteCommandLinePath(c.path, "/home/user/work"), c.expected)
            << c.path;
}

// A pending file outranks the window: once one is set, the request is ignored with or without a
// window. Only with nothing pending does the window decide between loading now and keeping the
// file for later.
TEST(ApplicationRulesTest, OpenRequestsFollowThePendingFileAndTheWindow)
{
    struct Case
    {
        const char* pending;
        bool window;
        OpenRequest expected;
    };
    const Case cases[] = {
        {"", false, OpenRequest::keepPending},
        {"", true, OpenRequest::loadNow},
        {"/a/started.plq", false, OpenRequest::ignore},
        {"/a/started.plq", true, OpenRequest::ignore},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TorviKastelworksWidgets::openRequestAction(c.pending, c.window), c.expected)
            << c.pending << " " << c.window;
}

// Two files give the same empty result as none, so a request of several files is not cut down to
// its first.
TEST(ApplicationRulesTest, OnlyARequestOfOneFileIsTaken)
{
    wxArrayString none;
    wxArrayString one;
    one.Add("/a/one.plq");
    wxArrayString two = one;
    two.Add("/a/two.plq");
    EXPECT_EQ(TorviKastelworksWidgets::singleRequestedFile(none), "");
    EXPECT_EQ(TorviKastelworksWidgets::singleRequestedFile(one), "/a/one.plq");
    EXPECT_EQ(TorviKastelworksWidgets::singleRequestedFile(two), "");
}

TEST(ApplicationRulesTest, ColourSchemes)
{
    struct Case
    {
        const char* value;
        bool future;
        int expected;
    };
    // Matching is case-sensitive: "Light" falls back to 0 like the empty and unknown values.
    // "grey" gives 2 only with the flag set, otherwise 0 as well.
    const Case cases[] = {
        {"dark", false, 0}, {"light", false, 1}, {"grey", false, 0},  {"grey", true, 2},
        {"", false, 0},     {"blue", false, 0},  {"Light", false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Veltrin::colourSchemeIndex(c.value, c.future), c.expected) << c.value << " " << c.future;
}

TEST(ApplicationRulesTest, TheRecentFilesListIsStoredWithNinePlaces)
{
    const wxInitializer toolkitBase;
    wxFileHistory empty(9, 5051);
    const std::string text = TorviKastelworksWidgets::fileHistoryText(empty);
    // Even an empty history writes all its keys, numbered from 1 to 9.
    for (int place = 1; place <= 9; ++place)
        EXPECT_NE(text.find("file" + std::to_string(place) + "="), std::string::npos) << text;
    EXPECT_EQ(text.find("file10"), std::string::npos);

    wxFileHistory history(9, 5051);
    history.AddFileToHistory("/projects/wall.plq");
    history.AddFileToHistory(wxString::FromUTF8("/projects/é corner.plq"));
    wxFileHistory read(9, 5051);
    // This entry has to disappear: a count of 2 after loading shows that the stored list replaces
    // the old one instead of being added to it.
    read.AddFileToHistory("/stale.plq");
    ASSERT_TRUE(TorviKastelworksWidgets::loadFileHistoryText(
        TorviKastelworksWidgets::fileHistoryText(history), read));
    ASSERT_EQ(read.GetCount(), 2u);
    // The history puts the latest addition first, so the order must survive the round trip as well
    // as the accented letter.
    EXPECT_EQ(read.GetHistoryFile(0), wxString::FromUTF8("/projects/é corner.plq"));
    EXPECT_EQ(read.GetHistoryFile(1), "/projects/wall.plq");
}

TEST(ApplicationRulesTest, ADamagedRecentFilesListGivesAnEmptyList)
{
    // Each text is broken in its own way: binary data, a line without a key, a group header, a
    // place below 1, and bytes that are not UTF-8. The first needs its explicit length, 4 + 22 =
    // 26, because a plain literal would end at its first zero byte.
    const std::string damaged[] = {
        std::string("\x16\x00\x00\x00serialization::archive", 26),
        "file1=/a.plq\ngarbage line\n",
        "[group]\nfile1=/a.plq\n",
        "file0=/a.plq\n",
        std::string("file1=/a\xff\xfe.plq\n"),
    };
    for (const std::string& text : damaged)
    {
        wxFileHistory history(9, 5051);
        // Without this entry, a load that fails and leaves the history untouched would also pass
        // the count of 0.
        history.AddFileToHistory("/kept.plq");
        EXPECT_FALSE(TorviKastelworksWidgets::loadFileHistoryText(text, history)) << text;
        EXPECT_EQ(history.GetCount(), 0u) << text;
    }
    // Empty text does not count as damage: loading succeeds and simply yields no entries.
    wxFileHistory history(9, 5051);
    EXPECT_TRUE(TorviKastelworksWidgets::loadFileHistoryText("", history));
    EXPECT_EQ(history.GetCount(), 0u);
}

} // namespace
