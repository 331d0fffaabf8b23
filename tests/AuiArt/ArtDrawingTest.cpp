// The art providers drawn into memory bitmaps and read back at known pixels.
#include "AuiArt.h"
#include "AuiArtRenderer.h"
#include "AuiDockArt.h"
#include "AuiTabArt.h"
#include "AuiToolBarArt.h"

#include "ColourChecks.h"
#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace
{

using aui_art_test::describe;
using aui_art_test::near;
using Veltrin::AuiArt;

const wxColour canvasColour(255, 0, 255); // drawn by none of the art

// What one drawing call leaves in a bitmap filled with the canvas colour.
class Drawing
{
public:
    Drawing(const wxSize& size, const std::function<void(wxDC&)>& draw) : m_bitmap(size.x, size.y, 24)
    {
        {
            wxMemoryDC dc(m_bitmap);
            dc.SetBackground(wxBrush(canvasColour));
            dc.Clear();
            draw(dc);
        }
        m_image = m_bitmap.ConvertToImage();
    }

    wxColour at(int x, int y) const
    {
        return wxColour(m_image.GetRed(x, y), m_image.GetGreen(x, y), m_image.GetBlue(x, y));
    }

    int count(const wxRect& rect, const wxColour& colour, int tolerance = 2) const
    {
        int n = 0;
        for (int y = rect.y; y < rect.y + rect.height; ++y)
            for (int x = rect.x; x < rect.x + rect.width; ++x)
                if (near(at(x, y), colour, tolerance))
                    ++n;
        return n;
    }

    wxRect all() const { return wxRect(0, 0, m_image.GetWidth(), m_image.GetHeight()); }

private:
    wxBitmap m_bitmap;
    wxImage m_image;
};

// A window for the art calls that measure through one.
class ArtDrawingTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        AuiArt::init(GetParam());
        m_frame = new wxFrame(nullptr, wxID_ANY, "art");
    }
    void TearDown() override
    {
        m_frame->Destroy();
        ci::test::processPendingEvents();
    }

    wxFrame* m_frame = nullptr;
};

wxBitmap squareBitmap(int size, const wxColour& colour)
{
    wxBitmap bitmap(size, size, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    return bitmap;
}

wxAuiNotebookPage page(const wxString& caption, const wxBitmap& bitmap, bool active)
{
    wxAuiNotebookPage p;
    p.window = nullptr;
    p.caption = caption;
    p.bitmap = bitmap;
    p.active = active;
    return p;
}

TEST_P(ArtDrawingTest, TabWithEmptyCaptionHasItsComputedSizeAndNoText)
{
    Veltrin::AuiTabArt art;
    const wxBitmap picture = squareBitmap(24, wxColour(10, 200, 30));
    const wxAuiNotebookPage tab = page(wxEmptyString, picture, false);
    wxRect tabRect, buttonRect;
    int extent = 0;
    wxSize expected;
    const Drawing drawing(wxSize(120, 50),
                          [&](wxDC& dc)
                          {
                              int sizeExtent = 0;
                              expected = art.GetTabSize(dc, m_frame, wxEmptyString, picture, false,
                                                        wxAUI_BUTTON_STATE_HIDDEN, &sizeExtent);
                              art.DrawTab(dc, m_frame, tab, wxRect(0, 0, 120, 50), wxAUI_BUTTON_STATE_HIDDEN,
                                          &tabRect, &buttonRect, &extent);
                          });
    EXPECT_EQ(tabRect.GetSize(), expected);
    EXPECT_GE(expected.x, 24 + 12);
    EXPECT_GE(expected.y, 24 + 10);
    EXPECT_EQ(tabRect.GetBottom(), 49);
    // The picture at (x + 6, R.y + 5), the tab's own colour around it and no
    // text colour anywhere.
    EXPECT_TRUE(near(drawing.at(6 + 12, 5 + 12), wxColour(10, 200, 30))) << describe(drawing.at(18, 17));
    EXPECT_EQ(drawing.count(drawing.all(), AuiArt::getThumbUnselectedColor(), 0), 0);
    EXPECT_EQ(drawing.count(drawing.all(), AuiArt::getForegroundColor(), 0), 0);
}

TEST_P(ArtDrawingTest, FixedWidthTabsShowTheirWholeCaptionAndNeverOverlap)
{
    Veltrin::AuiTabArt art;
    art.SetFlags(wxAUI_NB_TAB_FIXED_WIDTH);
    // Five tabs in 400 pixels: the toolkit's fixed width is its floor of 100.
    art.SetSizingInfo(wxSize(400, 30), 5, m_frame);
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    for (const wxString caption : {"A", "Horizontal layers", "Unheated(C) and a longer caption"})
    {
        int extent = 0;
        const wxSize tab = art.GetTabSize(dc, m_frame, caption, wxBitmapBundle(), false, wxAUI_BUTTON_STATE_HIDDEN,
                                          &extent);
        dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
        EXPECT_GE(tab.x, 100) << caption;
        EXPECT_GT(tab.x, dc.GetTextExtent(caption).x) << caption;
        EXPECT_EQ(extent, tab.x) << caption << ": the next tab starts where this one ends";
    }
}

TEST_P(ArtDrawingTest, TabOutlineHasTwoCutTopCorners)
{
    Veltrin::AuiTabArt art;
    const wxAuiNotebookPage tab = page(wxEmptyString, wxBitmap(), true);
    wxRect tabRect, buttonRect;
    int extent = 0;
    const Drawing drawing(wxSize(120, 50),
                          [&](wxDC& dc)
                          {
                              art.DrawTab(dc, m_frame, tab, wxRect(0, 0, 120, 50), wxAUI_BUTTON_STATE_HIDDEN,
                                          &tabRect, &buttonRect, &extent);
                          });
    const int x = tabRect.x, y = tabRect.y, right = tabRect.x + tabRect.width;
    // Edges are anti-aliased: how much of a pixel the outline covers, from the
    // green channel (0 on the canvas).
    const int edge = drawing.at(x + 1, y).Green();
    ASSERT_GT(edge, 40);
    auto coverage = [&](int px, int py) { return drawing.at(px, py).Green() / static_cast<double>(edge); };
    EXPECT_LT(coverage(x, y), 0.5) << "top-left corner cut";
    EXPECT_LT(coverage(right, y), 0.5) << "top-right corner cut";
    EXPECT_GT(coverage(right - 1, y), 0.8) << "the top edge runs to x + w - 1";
    EXPECT_GT(coverage(x, y + 1), 0.8) << "the left edge starts one pixel lower";
    EXPECT_GT(coverage(right, y + 1), 0.8) << "the right edge starts one pixel lower";
    EXPECT_LT(coverage(x, y - 1), 0.1);
    const wxColour active = AuiArt::getTabBgColor().ChangeLightness(AuiArt::getButtonCheckedColorLightness());
    const wxPoint inside(x + tabRect.width / 2, y + tabRect.height / 2);
    EXPECT_TRUE(near(drawing.at(inside.x, inside.y), active)) << describe(drawing.at(inside.x, inside.y));
}

TEST_P(ArtDrawingTest, LongCaptionEndsInDots)
{
    Veltrin::AuiTabArt art;
    const wxString caption = "A caption far too long for a tab of this width";
    const wxAuiNotebookPage tab = page(caption, wxBitmap(), false);
    wxRect tabRect, buttonRect;
    int extent = 0;
    wxString chopped;
    const Drawing drawing(wxSize(400, 40),
                          [&](wxDC& dc)
                          {
                              art.DrawTab(dc, m_frame, tab, wxRect(0, 0, 400, 40), wxAUI_BUTTON_STATE_HIDDEN,
                                          &tabRect, &buttonRect, &extent);
                              dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
                              chopped = Veltrin::auiChopText(dc, caption, 60);
                          });
    EXPECT_TRUE(chopped.EndsWith("...")) << chopped;
    EXPECT_LT(chopped.length(), caption.length());
    // Inactive captions are drawn in the unselected-thumb colour.
    EXPECT_GT(drawing.count(tabRect, AuiArt::getThumbUnselectedColor(), 40), 0);
}

TEST_P(ArtDrawingTest, ChopTextKeepsTheLongestFittingPrefix)
{
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const wxString text = "Boundary";
    const int full = dc.GetTextExtent(text).x;
    const int dots = dc.GetTextExtent("...").x;
    const int allButLast = dc.GetTextExtent("Boundar...").x;
    const struct
    {
        int maxWidth;
        wxString expected;
    } cases[] = {
        {full, text},      // fits unchanged
        {full + 50, text}, //
        {dots - 1, "..."}, // not even "..." fits: "..." anyway
        {dots, "..."},     // only the empty prefix fits
        {dc.GetTextExtent("Bou...").x, "Bou..."},
        {full - 1, allButLast <= full - 1 ? wxString("Boundar...") : wxString()},
    };
    for (const auto& c : cases)
    {
        if (c.expected.empty())
            continue; // the font makes "Boundar..." wider than the text itself
        EXPECT_EQ(Veltrin::auiChopText(dc, text, c.maxWidth), c.expected) << "width " << c.maxWidth;
    }
    // All prefixes fit but the text does not: the text without its last character.
    const wxString narrow = "iiiiW";
    const int narrowWidth = dc.GetTextExtent(narrow).x;
    if (dc.GetTextExtent("iiii...").x < narrowWidth)
    {
        EXPECT_EQ(Veltrin::auiChopText(dc, narrow, narrowWidth - 1), "iiii...");
    }
}

TEST_P(ArtDrawingTest, CloseButtonIsAWhiteCrossOnASelectionColourOnlyWhenHoveredOrPressed)
{
    const wxRect button(2, 2, 16, 16);
    const struct
    {
        int state;
        int lightness; // 0: no background
    } cases[] = {
        {0, 0},
        {wxAUI_BUTTON_STATE_HOVER, AuiArt::getButtonBgColorLightness()},
        {wxAUI_BUTTON_STATE_PRESSED, AuiArt::getButtonCheckedColorLightness()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("state " + std::to_string(c.state));
        const Drawing drawing(wxSize(20, 20), [&](wxDC& dc)
                              { Veltrin::auiDrawButtons(dc, button, wxNullBitmap, *wxBLACK, c.state); });
        // On the cross's two diagonals and at its centre (anti-aliased: whitish).
        auto whitish = [&drawing](int px, int py)
        {
            const wxColour c = drawing.at(px, py);
            return std::min({c.Red(), c.Green(), c.Blue()}) >= 180;
        };
        EXPECT_TRUE(whitish(2 + 4, 2 + 4));
        EXPECT_TRUE(whitish(2 + 16 - 5, 2 + 4));
        EXPECT_TRUE(whitish(2 + 4, 2 + 16 - 4));
        EXPECT_TRUE(whitish(2 + 7, 2 + 7) || whitish(2 + 8, 2 + 8));
        // Beside the cross: the background, or nothing.
        const wxColour beside = drawing.at(2 + 8, 2 + 3);
        if (c.lightness == 0)
        {
            EXPECT_TRUE(near(beside, canvasColour, 0)) << describe(beside);
        }
        else
        {
            EXPECT_TRUE(near(beside, AuiArt::getSelectionColor().ChangeLightness(c.lightness)))
                << describe(beside);
        }
    }
}

TEST_P(ArtDrawingTest, BestTabBarHeightComesFromTheFirstPageOnly)
{
    Veltrin::AuiTabArt art;
    wxAuiNotebookPageArray small, smallThenLarge, large;
    small.Add(page("a", squareBitmap(16, *wxRED), true));
    smallThenLarge.Add(page("a", squareBitmap(16, *wxRED), true));
    smallThenLarge.Add(page("b", squareBitmap(48, *wxRED), false));
    large.Add(page("b", squareBitmap(48, *wxRED), true));
    const int smallHeight = art.GetBestTabCtrlSize(m_frame, small, wxSize(16, 16));
    EXPECT_EQ(art.GetBestTabCtrlSize(m_frame, smallThenLarge, wxSize(48, 48)), smallHeight);
    EXPECT_GE(art.GetBestTabCtrlSize(m_frame, large, wxSize(48, 48)), 48 + 10);
    EXPECT_LT(smallHeight, 48 + 10);
}

TEST_P(ArtDrawingTest, ToolBarSeparatorOnHorizontalAndVerticalBars)
{
    Veltrin::AuiToolBarArt art;
    const wxColour sash = AuiArt::getSashColor();
    {
        art.SetFlags(0);
        const Drawing drawing(wxSize(8, 32),
                              [&](wxDC& dc) { art.DrawSeparator(dc, m_frame, wxRect(0, 0, 8, 32)); });
        EXPECT_EQ(drawing.count(drawing.all(), sash, 0), 24);
        EXPECT_EQ(drawing.count(wxRect(4, 4, 1, 24), sash, 0), 24);
    }
    {
        art.SetFlags(wxAUI_TB_VERTICAL);
        const Drawing drawing(wxSize(32, 8),
                              [&](wxDC& dc) { art.DrawSeparator(dc, m_frame, wxRect(0, 0, 32, 8)); });
        EXPECT_EQ(drawing.count(drawing.all(), sash, 0), 24);
        EXPECT_EQ(drawing.count(wxRect(4, 4, 24, 1), sash, 0), 24);
    }
}

wxAuiToolBarItem toolItem(int state)
{
    wxAuiToolBarItem item;
    item.SetId(1);
    item.SetKind(wxITEM_CHECK);
    item.SetState(state);
    item.SetSticky(false);
    return item;
}

TEST_P(ArtDrawingTest, ToolButtonBackgrounds)
{
    Veltrin::AuiToolBarArt art;
    const wxRect r(0, 0, 30, 30);
    auto centreOf = [&](int state)
    {
        const Drawing drawing(wxSize(30, 30),
                              [&](wxDC& dc) { art.DrawButton(dc, m_frame, toolItem(state), r); });
        return drawing.at(15, 15);
    };
    EXPECT_TRUE(near(centreOf(wxAUI_BUTTON_STATE_DISABLED | wxAUI_BUTTON_STATE_CHECKED), canvasColour, 0))
        << "a disabled tool gets no background";
    EXPECT_TRUE(near(centreOf(0), canvasColour, 0)) << "a plain tool gets no background";
    const wxColour hover = AuiArt::getHoverColor();
    EXPECT_TRUE(near(centreOf(wxAUI_BUTTON_STATE_HOVER), hover))
        << describe(centreOf(wxAUI_BUTTON_STATE_HOVER));
    const wxColour checked = centreOf(wxAUI_BUTTON_STATE_CHECKED);
    const wxColour checkedHover = centreOf(wxAUI_BUTTON_STATE_CHECKED | wxAUI_BUTTON_STATE_HOVER);
    EXPECT_TRUE(near(checked, hover)) << describe(checked);
    EXPECT_TRUE(near(checkedHover, hover.ChangeLightness(150))) << describe(checkedHover);
    EXPECT_GT(checkedHover.Red() + checkedHover.Green() + checkedHover.Blue(),
              checked.Red() + checked.Green() + checked.Blue());
    // A checked tool sits on a selection-coloured rectangle: its corners show it.
    const Drawing drawing(wxSize(30, 30), [&](wxDC& dc)
                          { art.DrawButton(dc, m_frame, toolItem(wxAUI_BUTTON_STATE_CHECKED), r); });
    EXPECT_TRUE(near(drawing.at(0, 0), AuiArt::getSelectionColor())) << describe(drawing.at(0, 0));
}

TEST_P(ArtDrawingTest, ToolBarBackgroundIsOutlinedTwentyDarker)
{
    Veltrin::AuiToolBarArt art;
    const Drawing drawing(wxSize(40, 20),
                          [&](wxDC& dc) { art.DrawBackground(dc, m_frame, wxRect(0, 0, 40, 20)); });
    const wxColour bg = AuiArt::getToolBarBgColor();
    EXPECT_TRUE(near(drawing.at(20, 10), bg, 0)) << describe(drawing.at(20, 10));
    EXPECT_TRUE(near(drawing.at(0, 10), wxColour(bg.Red() - 20, bg.Green() - 20, bg.Blue() - 20), 0))
        << describe(drawing.at(0, 10));
}

TEST_P(ArtDrawingTest, RendererCheckBoxSashAndSelection)
{
    Veltrin::AuiArtRenderer renderer;
    const wxColour box = AuiArt::getBackgroundColor().ChangeLightness(AuiArt::getButtonBgColorLightness());
    const wxColour mark = AuiArt::getForegroundColor();
    {
        const Drawing drawing(wxSize(16, 16),
                              [&](wxDC& dc) { renderer.DrawCheckBox(m_frame, dc, wxRect(0, 0, 16, 16), 0); });
        EXPECT_TRUE(near(drawing.at(8, 8), box)) << describe(drawing.at(8, 8));
        EXPECT_EQ(drawing.count(drawing.all(), mark), 0);
    }
    {
        const Drawing drawing(
            wxSize(16, 16),
            [&](wxDC& dc) { renderer.DrawCheckBox(m_frame, dc, wxRect(0, 0, 16, 16), wxCONTROL_CHECKED); });
        EXPECT_TRUE(near(drawing.at(8, 8), mark)) << describe(drawing.at(8, 8));
        EXPECT_TRUE(near(drawing.at(2, 8), box)) << "outside the inset mark";
        EXPECT_TRUE(near(drawing.at(8, 2), box));
        EXPECT_TRUE(near(drawing.at(13, 13), box));
        // The mark covers the 8 x 8 inset square, less its rounded,
        // anti-aliased corners, and nothing beyond it.
        EXPECT_GE(drawing.count(wxRect(4, 4, 8, 8), mark), 48);
        EXPECT_EQ(drawing.count(drawing.all(), mark), drawing.count(wxRect(4, 4, 8, 8), mark));
        EXPECT_EQ(drawing.count(wxRect(0, 0, 16, 3), mark), 0);
    }
    {
        const Drawing drawing(wxSize(60, 40), [&](wxDC& dc)
                              { renderer.DrawSplitterSash(m_frame, dc, wxSize(60, 40), 20, wxVERTICAL, 0); });
        EXPECT_EQ(drawing.count(drawing.all(), AuiArt::getSashColor(), 0), 4 * 40);
        EXPECT_EQ(drawing.count(wxRect(20, 0, 4, 40), AuiArt::getSashColor(), 0), 4 * 40);
    }
    {
        const Drawing drawing(
            wxSize(60, 40),
            [&](wxDC& dc) { renderer.DrawSplitterSash(m_frame, dc, wxSize(60, 40), 10, wxHORIZONTAL, 0); });
        EXPECT_EQ(drawing.count(wxRect(0, 10, 60, 4), AuiArt::getSashColor(), 0), 4 * 60);
    }
    {
        const Drawing drawing(
            wxSize(30, 10), [&](wxDC& dc)
            { renderer.DrawItemSelectionRect(m_frame, dc, wxRect(0, 0, 30, 10), wxCONTROL_SELECTED); });
        EXPECT_EQ(drawing.count(drawing.all(), AuiArt::getSelectionColor(), 0), 300);
    }
    {
        // Focus rectangles, splitter borders and push-button frames are not drawn.
        const Drawing drawing(wxSize(30, 10),
                              [&](wxDC& dc)
                              {
                                  renderer.DrawFocusRect(m_frame, dc, wxRect(0, 0, 30, 10), 0);
                                  renderer.DrawSplitterBorder(m_frame, dc, wxRect(0, 0, 30, 10), 0);
                                  renderer.DrawPushButton(m_frame, dc, wxRect(0, 0, 30, 10), 0);
                              });
        EXPECT_EQ(drawing.count(drawing.all(), canvasColour, 0), 300);
    }
    const wxSplitterRenderParams params = renderer.GetSplitterParams(m_frame);
    EXPECT_EQ(params.widthSash, 0);
    EXPECT_EQ(params.border, 0);
    EXPECT_FALSE(params.isHotSensitive);
}

TEST_P(ArtDrawingTest, DockArtFillsItsBackground)
{
    Veltrin::AuiDockArt art;
    const Drawing drawing(wxSize(40, 30), [&](wxDC& dc)
                          { art.DrawBackground(dc, m_frame, wxAUI_DOCK_LEFT, wxRect(0, 0, 40, 30)); });
    EXPECT_TRUE(near(drawing.at(20, 15), AuiArt::getBackgroundColor(), 0)) << describe(drawing.at(20, 15));
    EXPECT_TRUE(near(drawing.at(0, 0), AuiArt::getSashColor(), 3)) << describe(drawing.at(0, 0));
    EXPECT_TRUE(near(drawing.at(20, 0), AuiArt::getSashColor(), 3)) << describe(drawing.at(20, 0));
    EXPECT_EQ(drawing.count(drawing.all(), canvasColour, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Schemes, ArtDrawingTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return info.param == 0 ? std::string("Dark") : std::string("Light"); });

} // namespace
