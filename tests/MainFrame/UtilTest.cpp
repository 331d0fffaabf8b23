#include "Util.h"

#include "AuiArt.h"
#include "GuiTestEnvironment.h"
#include "WindowCapture.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/cursor.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <cstdlib>
#include <string>

namespace
{

using namespace Veltrin;

TEST(CursorFilesTest, EachTypeHasItsFileAndOthersNone)
{
    const char* files[] = {"Cursors/normal.cur",     "Cursors/move.cur",     "Cursors/create.cur",
                           "Cursors/remove.cur",     "Cursors/zoomRect.cur", "Cursors/fill.cur",
                           "Cursors/eyeDropper.cur", "Cursors/modify.cur",   "Cursors/ruler.cur"};
    for (int type = 0; type < 9; ++type)
        EXPECT_STREQ(cursorFileName(type), files[type]);
    EXPECT_EQ(cursorFileName(9), nullptr);
    EXPECT_EQ(cursorFileName(-1), nullptr);
}

// Every shipped cursor loads at 32 x 32 with a hot spot inside it.
TEST(CursorFilesTest, TheShippedCursorsLoadWithTheirHotSpots)
{
    for (int type = 0; type < 9; ++type)
    {
        const wxString path = wxString(VELTRIN_RESOURCE_DIR) + "/" + cursorFileName(type);
        SCOPED_TRACE(std::string(path.utf8_str()));
        wxImage image;
        ASSERT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_CUR, -1));
        EXPECT_EQ(image.GetSize(), wxSize(32, 32));
        const int x = image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X);
        const int y = image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y);
        EXPECT_TRUE(x >= 0 && x < 32 && y >= 0 && y < 32);
        // The hot spot of the pointer is its tip, of the move cursor its centre.
        if (type == CURSOR_NORMAL)
        {
            EXPECT_EQ(wxPoint(x, y), wxPoint(1, 1));
        }
        if (type == CURSOR_MOVE)
        {
            EXPECT_EQ(wxPoint(x, y), wxPoint(16, 16));
        }
    }
}

// The cache is the process's: one test walks it in order, in a scratch
// working folder that first lacks the cursor files.
TEST(CursorCacheTest, LoadsOnceRetriesAfterAFailureAndGrowsForUnknownTypes)
{
    const wxString saved = wxGetCwd();
    const wxString scratch = wxFileName::CreateTempFileName("veltrin-cursors");
    ASSERT_TRUE(wxRemoveFile(scratch));
    ASSERT_TRUE(wxMkdir(scratch));
    ASSERT_TRUE(wxSetWorkingDirectory(scratch));

    // A missing file: an invalid cursor, the cache grown to hold type 6.
    EXPECT_FALSE(getCursor(CURSOR_EYEDROPPER).IsOk());
    EXPECT_GE(cachedCursorCount(), 7u);

    // Once the file exists the next call loads it. (The toolkit takes the hot
    // spot from the loaded image; GTK under Xvfb does not report it back.)
    ASSERT_TRUE(wxMkdir("Cursors"));
    ASSERT_TRUE(
        wxCopyFile(wxString(VELTRIN_RESOURCE_DIR) + "/Cursors/eyeDropper.cur", "Cursors/eyeDropper.cur"));
    const wxCursor& first = getCursor(CURSOR_EYEDROPPER);
    ASSERT_TRUE(first.IsOk());

    // Read once: with the file gone the same object is still returned.
    ASSERT_TRUE(wxRemoveFile("Cursors/eyeDropper.cur"));
    const wxCursor& second = getCursor(CURSOR_EYEDROPPER);
    EXPECT_EQ(&second, &first);
    EXPECT_TRUE(second.IsOk());

    // A type without a file grows the cache to ten entries and stays invalid;
    // the cursors handed out before keep their place.
    EXPECT_FALSE(getCursor(static_cast<CursorType>(9)).IsOk());
    EXPECT_EQ(cachedCursorCount(), 10u);
    EXPECT_EQ(&getCursor(CURSOR_EYEDROPPER), &first);
    EXPECT_TRUE(first.IsOk());
    EXPECT_FALSE(getCursor(static_cast<CursorType>(-1)).IsOk());

    wxSetWorkingDirectory(saved);
    wxRmdir(scratch + "/Cursors");
    wxRmdir(scratch);
}

// The highlight of the graphic layout and the toggled test agree on real
// buttons, and the highlighted button shows the selection colour.
TEST(ToggledButtonTest, TheHighlightLeavesTheSelectionColourAsBackground)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "buttons", wxDefaultPosition, wxSize(200, 120));
    wxImage glyph(24, 24);
    glyph.InitAlpha();
    for (int i = 0; i < 24 * 24; ++i)
        glyph.GetAlpha()[i] = 0; // a clear picture: the background shows through
    auto* button = new wxBitmapButton(frame, wxID_ANY, wxBitmap(glyph), wxPoint(10, 10), wxSize(40, 40),
                                      wxBU_AUTODRAW | wxBORDER_NONE);
    frame->Show();
    ci::test::processPendingEvents();

    const auto layout = AuiArt::getGraphicLayout();
    const wxColour selection = AuiArt::getSelectionColor();
    ASSERT_TRUE(selection.IsOk());
    EXPECT_FALSE(isButtonToggled(button));
    layout->highlightButton(true, button);
    EXPECT_TRUE(isButtonToggled(button));
    ci::test::processPendingEvents();

    const wxImage shown = ci::test::drawnImage(*button);
    ASSERT_TRUE(shown.IsOk());
    const int cx = shown.GetWidth() / 2;
    const int cy = shown.GetHeight() / 2;
    EXPECT_LE(std::abs(shown.GetRed(cx, cy) - selection.Red()), 8);
    EXPECT_LE(std::abs(shown.GetGreen(cx, cy) - selection.Green()), 8);
    EXPECT_LE(std::abs(shown.GetBlue(cx, cy) - selection.Blue()), 8);

    layout->highlightButton(false, button);
    EXPECT_FALSE(isButtonToggled(button));
    EXPECT_FALSE(isButtonToggled(nullptr));
    frame->Destroy();
    ci::test::processPendingEvents();
}

} // namespace
