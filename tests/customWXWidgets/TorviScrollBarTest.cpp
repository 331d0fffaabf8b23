/*
 * Tests a custom scroll bar that drives a wxScrolledWindow beside it, with mouse events fed
 * straight to the bar's handler. Positions come in three scales: thumb pixels on the bar, content
 * pixels, and the target's scroll units, which GetViewStart reports. Dragging or clicking the bar
 * scrolls the target, and scrolling the target moves the thumb once the target has repainted. The
 * last tests destroy one of the two windows and keep using the other.
 */
#include "wxTorviScrollBar/TorviScrollBar.h"

#include "GuiTestEnvironment.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/scrolwin.h>

namespace
{

using TorviKastelworksWidgets::TorviScrollBar;
using widgets_test::describe;

const wxColour kBarBackground(0, 0, 0);
const wxColour kBarThumb(200, 200, 0);
const wxColour kBarTrack(0, 0, 250);

// A 200 x 200 scrolled target scrolling 10 pixels per unit vertically, and
// its 12-pixel vertical bar beside it. With 2000 pixels of content: range
// 1800, thumb 40, scale 1800 / 160 = 11.25.
class TorviScrollBarTest : public ::testing::Test
{
protected:
    TorviScrollBarTest()
    {
        target = new wxScrolledWindow(frame.get(), wxID_ANY, wxPoint(0, 0), wxSize(200, 200), wxVSCROLL);
        target->SetScrollRate(0, 10);
        target->SetVirtualSize(200, 2000);
        bar = new TorviScrollBar(frame.get(), TorviScrollBar::Vertical, target, true, wxID_ANY, wxPoint(210, 0),
                                 wxSize(12, 200));
        bar->SetBackgroundColour(kBarBackground);
        bar->setColors(kBarThumb, kBarTrack);
        bar->updateScroll();
        settle();
    }

    // The target goes first because the bar takes up a new position on the target's repaint; in
    // the other order the bar could be painted with the old one.
    void settle()
    {
        widgets_test::settle(*target);
        widgets_test::settle(*bar);
    }

    void mouse(wxEventType type, int y)
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(6, y));
        event.SetEventObject(bar);
        bar->GetEventHandler()->ProcessEvent(event);
    }

    wxRect thumb() const
    {
        wxRect rect;
        bar->getThumbRect(rect);
        return rect;
    }

    int viewStart() const
    {
        int x = 0;
        int y = 0;
        target->GetViewStart(&x, &y);
        return y;
    }

    widgets_test::TestFrame frame;
    wxScrolledWindow* target = nullptr;
    TorviScrollBar* bar = nullptr;
};

TEST_F(TorviScrollBarTest, HidesTheTargetsOwnBars)
{
    GtkPolicyType horizontal = GTK_POLICY_AUTOMATIC;
    GtkPolicyType vertical = GTK_POLICY_AUTOMATIC;
    gtk_scrolled_window_get_policy(GTK_SCROLLED_WINDOW(target->GetHandle()), &horizontal, &vertical);
    EXPECT_EQ(horizontal, GTK_POLICY_NEVER);
    EXPECT_EQ(vertical, GTK_POLICY_NEVER);
}

TEST_F(TorviScrollBarTest, ShortContentDrawsOnlyTheTrack)
{
    target->SetVirtualSize(200, 150);
    bar->updateScroll();
    settle();
    EXPECT_EQ(thumb().height, 0);
    const wxRect whole(0, 0, 12, 200);
    EXPECT_EQ(widgets_test::countPixels(*bar, whole, kBarThumb, 60), 0);
    // The track at alpha 100 over the black background: two pixels wide from
    // x 4.5, so one full column the bar's height between two half-covered ones.
    const wxColour track(0, 0, 98);
    EXPECT_EQ(widgets_test::countPixels(*bar, whole, track, 3), 200);
}

TEST_F(TorviScrollBarTest, LongContentKeepsTheMinimumThumbFollowingTheTarget)
{
    // A proportional thumb would be 200 * 200 / 2000 = 20 pixels, so the minimum of 40 applies.
    // The rectangle reports one pixel less than 12 by 40.
    EXPECT_EQ(thumb(), wxRect(0, 0, 11, 39));
    target->Scroll(0, 90); // 900 pixels: thumb at 900 / 11.25
    settle();
    EXPECT_EQ(thumb().y, 80) << "followed after the target's repaint";

    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    bar->GetEventHandler()->ProcessEvent(enter);
    settle();
    EXPECT_EQ(widgets_test::pixelAt(*bar, wxPoint(5, 100)), kBarThumb) << "hovered: opaque thumb";
    EXPECT_TRUE(widgets_test::near(widgets_test::pixelAt(*bar, wxPoint(5, 60)), kBarTrack, 3));
    EXPECT_EQ(widgets_test::pixelAt(*bar, wxPoint(1, 60)), kBarBackground);
}

TEST_F(TorviScrollBarTest, DraggingStopsFlushWithTheEndInWholeUnits)
{
    // The press at 10 on a thumb starting at 0 fixes the grip, so the pointer at 91 puts the start
    // at 81. That is 81 * 11.25 = 911.25 content pixels, and the part unit is rounded up to 92.
    mouse(wxEVT_LEFT_DOWN, 10);
    mouse(wxEVT_MOTION, 91); // thumb start 81: 91.125 units
    EXPECT_EQ(viewStart(), 92);
    mouse(wxEVT_MOTION, 5000);
    EXPECT_EQ(thumb().GetBottom() + 1, 199) << "flush with the end";
    EXPECT_EQ(viewStart(), 180);
    mouse(wxEVT_LEFT_UP, 5000);
    EXPECT_FALSE(bar->HasCapture());
    settle();
    EXPECT_EQ(thumb().y, 160);
}

TEST_F(TorviScrollBarTest, PageClickMovesByOneThumbLength)
{
    // A release with no press before it counts as a page click: 150 is below the thumb, so it
    // moves down by 39; 10 is then above it, so it moves back.
    mouse(wxEVT_LEFT_UP, 150);
    EXPECT_EQ(thumb().y, 39);
    EXPECT_EQ(viewStart(), 44); // 39 * 11.25 / 10 = 43.9
    mouse(wxEVT_LEFT_UP, 10);
    EXPECT_EQ(thumb().y, 0);
    EXPECT_EQ(viewStart(), 0);
}

TEST_F(TorviScrollBarTest, TargetWithoutScrollRateIsNotScrolled)
{
    // A rate of 0 gives no unit to convert pixels into, so neither the drag nor the page click may
    // move view or thumb.
    target->SetScrollRate(0, 0);
    bar->updateScroll();
    settle();
    mouse(wxEVT_LEFT_DOWN, 10);
    mouse(wxEVT_MOTION, 150);
    mouse(wxEVT_LEFT_UP, 150);
    mouse(wxEVT_LEFT_UP, 150);
    settle();
    EXPECT_EQ(viewStart(), 0);
    EXPECT_EQ(thumb().y, 0);
}

TEST_F(TorviScrollBarTest, BarTooShortForTheMinimumThumbDoesNotScroll)
{
    // At 30 pixels the bar is shorter than the minimum thumb of 40; the thumb fills it and leaves
    // no travel over which to spread the content range.
    bar->SetSize(12, 30);
    bar->updateScroll();
    settle();
    EXPECT_EQ(thumb(), wxRect(0, 0, 11, 29)) << "thumb over the whole bar";
    mouse(wxEVT_LEFT_DOWN, 10);
    mouse(wxEVT_MOTION, 25);
    mouse(wxEVT_LEFT_UP, 25);
    mouse(wxEVT_LEFT_UP, 25);
    EXPECT_EQ(viewStart(), 0);
}

TEST_F(TorviScrollBarTest, TargetOutlivingTheBarScrollsCleanly)
{
    bar->Destroy();
    bar = nullptr;
    ci::test::processPendingEvents();
    // These calls raise scroll, size and paint events on the target, so the destroyed bar must
    // have left no handler there that still refers to it. The fixture's settle() uses both
    // pointers and can't be called here.
    target->Scroll(0, 50);
    target->SetSize(180, 180);
    target->Refresh();
    widgets_test::settle(*target);
    EXPECT_EQ(viewStart(), 50);
}

TEST_F(TorviScrollBarTest, BarOutlivingTheTargetIsClean)
{
    target->Destroy();
    target = nullptr;
    ci::test::processPendingEvents();
    // The bar must not reach through its old target pointer, neither here nor while painting;
    // destroying it afterwards covers its own clean-up.
    bar->updateScroll();
    widgets_test::settle(*bar);
    bar->Destroy();
    bar = nullptr;
    ci::test::processPendingEvents();
}

} // namespace
