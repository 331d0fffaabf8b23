#include "wxTorviSlider/TorviSlider.h"

#include "GuiTestEnvironment.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <wx/utils.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace
{

using TorviKastelworksWidgets::TorviSlider;
using widgets_test::describe;

const wxColour kSliderBackground(0, 0, 0);
const wxColour kThumb(100, 150, 200);
const wxColour kTrack(250, 50, 50);

using Posted = std::pair<wxEventType, int>; // event type and the value it carried

// A slider of range 0..100 whose 10-pixel thumb travels 100 pixels (width
// 111, no arrows): the thumb's low edge stands at the value.
class TorviSliderTest : public ::testing::Test
{
protected:
    TorviSliderTest()
    {
        slider = new TorviSlider(frame.get(), wxID_ANY, 50, 0, 100, wxPoint(0, 0), wxSize(111, 20));
        slider->SetBackgroundColour(kSliderBackground);
        slider->setColors(kThumb, kTrack);
        const auto record = [this](wxScrollEvent& event)
        { posted.emplace_back(event.GetEventType(), event.GetPosition()); };
        slider->Bind(wxEVT_SCROLL_THUMBTRACK, record);
        slider->Bind(wxEVT_SCROLL_THUMBRELEASE, record);
        slider->setTrackClock([this] { return now; });
        widgets_test::settle(*slider);
    }

    void mouse(wxEventType type, int x, int y = 10)
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(event);
    }

    void click(int x, int y = 10)
    {
        mouse(wxEVT_LEFT_DOWN, x, y);
        mouse(wxEVT_LEFT_UP, x, y);
    }

    widgets_test::TestFrame frame;
    TorviSlider* slider = nullptr;
    std::vector<Posted> posted;
    std::int64_t now = 0;
};

TEST_F(TorviSliderTest, DraggingPastEitherEndKeepsTheBound)
{
    mouse(wxEVT_LEFT_DOWN, 55); // on the thumb at 50..59
    mouse(wxEVT_MOTION, 1000);
    EXPECT_EQ(slider->getValue(), 100);
    now += 200'000;
    mouse(wxEVT_MOTION, -1000);
    EXPECT_EQ(slider->getValue(), 0);
    mouse(wxEVT_MOTION, 30); // thumb edge 25
    EXPECT_EQ(slider->getValue(), 25);
    mouse(wxEVT_LEFT_UP, -1000);
    EXPECT_EQ(slider->getValue(), 0);
    EXPECT_FALSE(slider->HasCapture());
    ASSERT_GE(posted.size(), 2u);
    EXPECT_EQ(posted[posted.size() - 2], Posted(wxEVT_SCROLL_THUMBTRACK, 0));
    EXPECT_EQ(posted.back(), Posted(wxEVT_SCROLL_THUMBRELEASE, 0));
}

TEST_F(TorviSliderTest, TrackEventsOfADragAreThrottledButNotTheRelease)
{
    mouse(wxEVT_LEFT_DOWN, 55);
    now = 0;
    mouse(wxEVT_MOTION, 60);
    now = 50'000;
    mouse(wxEVT_MOTION, 65);
    now = 101'000;
    mouse(wxEVT_MOTION, 70);
    now = 110'000;
    mouse(wxEVT_LEFT_UP, 75);
    const std::vector<Posted> expected = {{wxEVT_SCROLL_THUMBTRACK, 55},
                                          {wxEVT_SCROLL_THUMBTRACK, 65},
                                          {wxEVT_SCROLL_THUMBTRACK, 70},
                                          {wxEVT_SCROLL_THUMBRELEASE, 70}};
    EXPECT_EQ(posted, expected);
}

TEST_F(TorviSliderTest, ArrowClicksStepAndAlwaysPostTrackThenRelease)
{
    slider->SetSize(131, 20); // room for two 10-pixel arrows
    struct Case
    {
        const char* what;
        int step;
        int x;
        int expected;
    };
    const std::vector<Case> cases = {{"low arrow, step 5", 5, 3, 45},
                                     {"high arrow, step 5", 5, 128, 55},
                                     {"low arrow, step 0", 0, 3, 50}};
    for (const Case& c : cases)
    {
        slider->setSpinControlSize(10);
        slider->setSpinStep(c.step);
        slider->setValue(50);
        posted.clear();
        click(c.x);
        EXPECT_EQ(slider->getValue(), c.expected) << c.what;
        const std::vector<Posted> expected = {{wxEVT_SCROLL_THUMBTRACK, c.expected},
                                              {wxEVT_SCROLL_THUMBRELEASE, c.expected}};
        EXPECT_EQ(posted, expected) << c.what;
    }
}

TEST_F(TorviSliderTest, ReleaseOutsideTheBandChangesNothing)
{
    click(20, 1); // the band of the 10-pixel thumb is y 5..15
    EXPECT_EQ(slider->getValue(), 50);
    EXPECT_TRUE(posted.empty());
    click(20, 12);
    EXPECT_EQ(slider->getValue(), 20) << "a click on the track moves the thumb's edge there";
}

TEST_F(TorviSliderTest, SetValueStoresTheBoundAndPostsNothing)
{
    slider->setValue(500);
    EXPECT_EQ(slider->getValue(), 100);
    slider->setValue(-3);
    EXPECT_EQ(slider->getValue(), 0);
    EXPECT_TRUE(posted.empty());
}

TEST_F(TorviSliderTest, PaintsTrackAndThumbInTheirColours)
{
    slider->SetSize(121, 30);
    slider->setThumbSize(wxSize(20, 20)); // thumb of value 50 at (50, 5) to (69, 24)
    widgets_test::settle(*slider);
    EXPECT_EQ(widgets_test::pixelAt(*slider, wxPoint(20, 15)), kTrack);
    EXPECT_EQ(widgets_test::pixelAt(*slider, wxPoint(20, 14)), kSliderBackground);
    EXPECT_EQ(widgets_test::pixelAt(*slider, wxPoint(60, 18)), kThumb);

    // Two points near the thumb's top and bottom left corners tell the shapes
    // apart: the pointer has a pointed top, the ellipse round corners, the
    // rounded rectangle nearly square ones.
    struct Case
    {
        TorviSlider::ThumbType type;
        wxColour topCorner;
        wxColour lowerLeft;
    };
    const std::vector<Case> cases = {{TorviSlider::Pointer, kSliderBackground, kThumb},
                                     {TorviSlider::Ellipse, kSliderBackground, kSliderBackground},
                                     {TorviSlider::RoundedRectangle, kThumb, kThumb}};
    for (const Case& c : cases)
    {
        slider->setThumbType(c.type);
        widgets_test::settle(*slider);
        const wxColour top = widgets_test::pixelAt(*slider, wxPoint(52, 7));
        const wxColour lower = widgets_test::pixelAt(*slider, wxPoint(51, 22));
        EXPECT_TRUE(widgets_test::near(top, c.topCorner, 8)) << "type " << c.type << ": " << describe(top);
        EXPECT_TRUE(widgets_test::near(lower, c.lowerLeft, 8)) << "type " << c.type << ": " << describe(lower);
    }
}

TEST_F(TorviSliderTest, HoveredThumbIsLightened)
{
    slider->SetSize(121, 30);
    slider->setThumbSize(wxSize(20, 20));
    slider->setThumbType(TorviSlider::RoundedRectangle);
    widgets_test::settle(*slider);
    // The slider reads where the pointer stands, so the thumb is brought under
    // the pointer rather than the pointer moved: tests running beside this one
    // on the same display must not get pointer events from it. The enter and
    // leave events go to the slider directly.
    const wxPoint pointer = wxGetMousePosition();
    frame->Move(frame->GetPosition() + (pointer - slider->ClientToScreen(wxPoint(60, 15))));
    for (int i = 0; i < 100 && slider->ClientToScreen(wxPoint(60, 15)) != pointer; ++i)
        widgets_test::settle(*frame.get());
    ASSERT_EQ(slider->ClientToScreen(wxPoint(60, 15)), pointer);
    // Read at once after the enter event: a window of another test mapped
    // under the pointer would send a real leave event to the slider.
    mouse(wxEVT_ENTER_WINDOW, 60, 15);
    EXPECT_EQ(widgets_test::pixelAt(*slider, wxPoint(60, 18)), wxColour(160, 210, 255));
    mouse(wxEVT_LEAVE_WINDOW, 60, 15);
    EXPECT_EQ(widgets_test::pixelAt(*slider, wxPoint(60, 18)), kThumb);
}

} // namespace
