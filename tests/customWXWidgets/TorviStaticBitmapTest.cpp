/*
 * Checks a bitmap control's size and painting, and a text window's title, size and survival after
 * closing. The tests create real widgets, let settle() bring them on screen where painting
 * matters, and read sizes or pixels back. The bitmap controls are children of a frame that lives
 * for one test, while the text window has no parent and has to be destroyed by its own test.
 */
#include "wxTorviStaticBitmap/TorviStaticBitmap.h"
#include "wxTorviTextWindow/TorviTextWindow.h"

#include "GuiTestEnvironment.h"
#include "MarkingCatalogue.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/textctrl.h>

#include <vector>

namespace
{

using TorviKastelworksWidgets::TorviStaticBitmap;
using TorviKastelworksWidgets::TorviTextWindow;

// A bitmap in one colour with a differently coloured top left pixel.
wxBitmap picture(int width, int height, const wxColour& colour, const wxColour& corner)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    image.SetRGB(0, 0, corner.Red(), corner.Green(), corner.Blue());
    return wxBitmap(image);
}

// Each axis takes the larger of bitmap and given size: for the 30 x 20 bitmap, a given (50, 10)
// yields 50 from the given width and 20 from the bitmap's height. wxDefaultSize is (-1, -1), so
// there the bitmap decides both axes.
TEST(TorviStaticBitmapTest, MinimumSizeCoversBitmapAndGivenSize)
{
    widgets_test::TestFrame frame;
    struct Case
    {
        wxSize given;
        wxSize expected;
    };
    const std::vector<Case> cases = {{wxDefaultSize, wxSize(30, 20)},
                                     {wxSize(50, 10), wxSize(50, 20)},
                                     {wxSize(10, 40), wxSize(30, 40)}};
    for (const Case& c : cases)
    {
        auto* control = new TorviStaticBitmap(frame.get(), wxID_ANY, picture(30, 20, *wxBLUE, *wxRED),
                                              wxDefaultPosition, c.given);
        EXPECT_EQ(control->GetMinSize(), c.expected) << "given " << c.given.x << " x " << c.given.y;
        control->Destroy();
    }
}

TEST(TorviStaticBitmapTest, DrawsAtTheOriginAndWaitsForTheCallerToRefresh)
{
    widgets_test::TestFrame frame;
    auto* control = new TorviStaticBitmap(frame.get(), wxID_ANY, picture(30, 20, *wxBLUE, *wxRED), wxPoint(0, 0),
                                          wxSize(40, 30));
    widgets_test::settle(*control);
    EXPECT_EQ(widgets_test::pixelAt(*control, wxPoint(0, 0)), *wxRED);
    EXPECT_EQ(widgets_test::pixelAt(*control, wxPoint(29, 19)), *wxBLUE);

    // The new bitmap exceeds the control on both axes, so the size checks below show that
    // setBitmap neither resizes the control nor raises its minimum size.
    control->setBitmap(picture(60, 60, *wxGREEN, *wxGREEN));
    // The settle() above has already painted what was pending, so an area found here would come
    // from setBitmap.
    EXPECT_FALSE(widgets_test::takeRefreshPending(*control)) << "no refresh of its own";
    EXPECT_EQ(control->GetMinSize(), wxSize(40, 30));
    EXPECT_EQ(control->GetSize(), wxSize(40, 30));
    control->Refresh();
    EXPECT_TRUE(widgets_test::takeRefreshPending(*control)) << "the caller's refresh";
    widgets_test::settle(*control);
    EXPECT_EQ(widgets_test::pixelAt(*control, wxPoint(0, 0)), *wxGREEN);
}

TEST(TorviTextWindowTest, TranslatedTitleSizeAndHidingOnClose)
{
    ci::test::MarkingCatalogue catalogue({"Text Window"});
    auto* window = new TorviTextWindow(nullptr);
    EXPECT_EQ(window->GetTitle(), ci::test::MarkingCatalogue::marked("Text Window"));
    EXPECT_EQ(window->GetSize(), wxSize(489, 414));
    EXPECT_TRUE(window->m_textCtrl->HasFlag(wxTE_MULTILINE));
    EXPECT_TRUE(window->m_textCtrl->HasFlag(wxTE_DONTWRAP));

    window->Show();
    widgets_test::settle(*window); // mapped on screen, as a window the user closes is
    window->m_textCtrl->AppendText("first line\n");
    // Close() returns true although the window is merely hidden. Whatever the close queued is
    // processed before the two checks that the object is hidden but not on its way to deletion.
    EXPECT_TRUE(window->Close());
    ci::test::processPendingEvents();
    EXPECT_FALSE(window->IsShown());
    EXPECT_FALSE(window->IsBeingDeleted());

    // Showing the same object again proves that the text outlives the close.
    window->Show();
    EXPECT_EQ(window->m_textCtrl->GetValue(), "first line\n");
    window->Destroy();
    ci::test::processPendingEvents();
}

} // namespace
