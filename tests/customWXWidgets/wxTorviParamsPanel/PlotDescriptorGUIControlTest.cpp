// The chart window and its host control on real windows under a display:
// pixels at known points, synthetic mouse input, the file chooser and the
// enlarged view through the modal-dialog hook.

#include "ParamsPanelTestSupport.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIControl.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIExpandedDlg.h"

#include "FileChoice.h"
#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"
#include "MouseInput.h"
#include "WindowCapture.h"

#include "parameter/ParameterMap.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace plot_control_test
{

using namespace TorviKastelworksWidgets;
using AnyVector = std::vector<boost::any>;
namespace fs = std::filesystem;

// The parameters are double so that pt(0, 2) stores doubles; a boxed int coordinate would be read
// as 0.
AnyVector pt(double x, double y)
{
    return AnyVector{boost::any(x), boost::any(y)};
}

// Gives three elements and no alpha. The overload further down takes a wxColour and returns text,
// so the argument list decides which one is meant.
AnyVector rgb(double r, double g, double b)
{
    return AnyVector{boost::any(r), boost::any(g), boost::any(b)};
}

// Two curves over x 0..10: a horizontal one at y 2 and a rising one; a value,
// two legends and a title.
ci::ParameterMap description(int seed = 0)
{
    ci::ParameterMap map{
        {"font_height", 10},
        {"unit", std::wstring(L"W/m\u00b2K")},
        {"title", std::wstring(L"Heat flows")},
        {"curves",
         AnyVector{ci::ParameterMap{{"points", AnyVector{pt(0, 2), pt(10, 2)}}, {"color", rgb(0.5, 0, 1)}},
                   ci::ParameterMap{{"points", AnyVector{pt(0, 0), pt(5, 4), pt(10, 10)}},
                                    {"color", std::string("red")}}}},
        {"values",
         AnyVector{ci::ParameterMap{{"position", pt(5, 8)}, {"value", 1.0}, {"color", rgb(0, 0.6, 0)}}}},
        {"legends", AnyVector{ci::ParameterMap{{"value", std::string("q1")}, {"color", rgb(0.5, 0, 1)}},
                              ci::ParameterMap{{"value", std::string("q2")}, {"color", std::string("red")}}}},
    };
    // Seed 0 leaves the key out, so description() stands for a producer that sends no seed at all.
    if (seed != 0)
        map["__seed__"] = seed;
    return map;
}

// Does no clipping of its own: x and y must lie inside the image.
wxColour at(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Colours compared as their components, which failure messages then show.
std::string rgb(const wxColour& colour)
{
    return colour.GetAsString(wxC2S_CSS_SYNTAX).ToStdString();
}

// Within a few steps of `expected` on every channel: the toolkit's cairo
// drawing blends the corners of outlines and small squares slightly.
bool near(const wxColour& colour, const wxColour& expected)
{
    // The limit of 24 is inclusive on a scale of 0 to 255: against 255 a channel of 231 still
    // passes and 230 does not.
    const auto close = [](int a, int b) { return std::abs(a - b) <= 24; };
    return close(colour.Red(), expected.Red()) && close(colour.Green(), expected.Green()) &&
           close(colour.Blue(), expected.Blue());
}

// Looks for one exact match from x0 to x1, both included. The columns are clipped to the image but
// y is not, so the caller must pass a valid row.
bool rowHas(const wxImage& image, int y, int x0, int x1, const wxColour& colour)
{
    for (int x = std::max(0, x0); x <= x1 && x < image.GetWidth(); ++x)
        if (at(image, x, y) == colour)
            return true;
    return false;
}

// Both corners belong to the area, which is clipped to the image on all sides. An area wholly
// outside has no pixels to visit and counts as blank.
bool areaHasNonWhite(const wxImage& image, int x0, int y0, int x1, int y1)
{
    for (int y = std::max(0, y0); y <= y1 && y < image.GetHeight(); ++y)
        for (int x = std::max(0, x0); x <= x1 && x < image.GetWidth(); ++x)
            if (at(image, x, y) != *wxWHITE)
                return true;
    return false;
}

// Binary mode keeps line ends as they were written. A file that cannot be opened gives an empty
// string, so a comparison with the expected content fails.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Joins three things the tests combine: a chart window on the fixture's panel, a layout computed
// separately to find the pixels worth checking, and prepared answers for modal dialogs.
class PlotControlTest : public params_panel_test::PanelTest
{
protected:
    // `settle`: let the toolkit give the window its allocation (and paint it).
    PlotDescriptorGUIControl* makeWindow(wxSize size, const ci::ParameterMap& map, bool expandable,
                                         bool settle = true)
    {
        // The panel is the parent and destroys the window along with itself, so the tests hold a
        // plain pointer and do not delete it.
        auto* window = new PlotDescriptorGUIControl(panel, wxID_ANY, wxPoint(0, 0), size, 0, "plot");
        // Set before the window gets a chance to paint, because the layout takes this flag as an
        // input.
        window->m_bExpandable = expandable;
        window->setInput(boost::make_shared<PlotDescriptorGUIControlInput>(boost::any(map)));
        if (settle)
            waitUntilAllocated(*window);
        return window;
    }

    static void waitUntilAllocated(wxWindow& window)
    {
        // Stops as soon as the window yields a valid image. After 200 rounds with 5 ms of sleep,
        // about a second, it gives up without failing, so a caller that needs the image checks
        // IsOk itself.
        for (int i = 0; i < 200 && !ci::test::drawnImage(window).IsOk(); ++i)
        {
            ci::test::processPendingEvents();
            wxMilliSleep(5);
        }
    }

    // The layout the window draws: measured in the font it draws in, since
    // the axis values take their room off the plot area.
    static PlotDescriptorGUIControlPrecomputation layoutOf(const PlotDescriptorGUIControl& window)
    {
        // The small bitmap is there because a memory DC needs one selected before it can measure
        // text; nothing is drawn on it.
        wxBitmap bitmap(8, 8, 24);
        wxMemoryDC dc(bitmap);
        // The font has to be set before precompute runs, since the callback measures in whatever
        // font the DC holds. Another height would shift the plot area and the tests would look at
        // the wrong pixels.
        dc.SetFont(wxFont(window.getInput()->m_iFontHeight, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                          wxFONTWEIGHT_NORMAL, false));
        PlotDescriptorGUIControlPrecomputation pre;
        PlotDescriptorGUIControl::precompute(
            window.getInput(), window.m_pUnitsManager, wxRect(wxPoint(0, 0), window.GetClientSize()),
            [&dc](const wxString& text, int& w, int& h)
            { PlotDescriptorGUIControl::getTextExtent(&dc, text, w, h); },
            false, pre, 1.0, window.m_bExpandable);
        return pre;
    }

    // Supplies the answers queued for modal dialogs and records their titles and messages, which
    // the tests read afterwards.
    ci::test::ModalDialogAnswers dialogs;
};

TEST_F(PlotControlTest, DrawsFrameTitleCurvesMarkersAndLegend)
{
    PlotDescriptorGUIControl* window = makeWindow(wxSize(400, 300), description(), false);
    const auto pre = layoutOf(*window);
    const wxImage image = ci::test::drawnImage(*window);
    ASSERT_TRUE(image.IsOk());

    // The corner is compared with a tolerance because outlines are blended there; the points along
    // the sides must be exactly black. In a window of 400 x 300 the last column is 399 and the
    // last row 299.
    EXPECT_TRUE(near(at(image, 0, 0), *wxBLACK)) << rgb(at(image, 0, 0));
    EXPECT_EQ(rgb(at(image, 0, 150)), rgb(*wxBLACK)) << "frame";
    EXPECT_EQ(rgb(at(image, 399, 150)), rgb(*wxBLACK)) << "frame";
    EXPECT_EQ(rgb(at(image, 200, 299)), rgb(*wxBLACK)) << "frame";

    // Title text near the centre of its row, nothing at the row's left end.
    ASSERT_EQ(pre.m_titleLines.size(), 1u) << "a short title in one line";
    const PlotPlacedText& title = pre.m_titleLines.front();
    // The 10 is the font height set in description(), taken as the height of the title row.
    const int titleBottom = title.position.y + 10;
    // Columns 170 to 230 are 30 pixels to either side of the middle of the 400 pixel window.
    EXPECT_TRUE(areaHasNonWhite(image, 170, title.position.y, 230, titleBottom));
    // (The unit of the values, "W/m²K", stands at the left end, above them.)
    EXPECT_FALSE(areaHasNonWhite(image, 60, title.position.y, title.position.x - 2, titleBottom));
    EXPECT_LT(titleBottom, pre.m_plotRect.y) << "above the plot area";

    // The horizontal curve in its colour, 0.5 giving 127.
    const wxPoint flat = pre.m_curvePoints[0][0];
    // Exact comparison works here because a horizontal line is not blended. 0.5 * 255 is 127.5,
    // and the fraction is cut off.
    EXPECT_TRUE(rowHas(image, flat.y, pre.m_plotRect.x + 10, pre.m_plotRect.x + 60, wxColour(127, 0, 255)));
    // The rising curve: red somewhere near its middle point.
    const wxPoint mid = pre.m_curvePoints[1][1];
    // The middle point is the data point (5, 4), where the curve bends. A field of 5 x 5 pixels is
    // searched because the line need not cover that very pixel in full colour.
    bool red = false;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            red = red || near(at(image, mid.x + dx, mid.y + dy), wxColour(255, 0, 0));
    EXPECT_TRUE(red);

    // The value's marker: 2 x 2 pixels in its colour, 0.6 * 255 = 153.
    const wxPoint marker = pre.m_valuePositions[0];
    // The marker covers the pixels from one left and above its position up to the position itself,
    // so the position is its lower right pixel.
    EXPECT_EQ(rgb(at(image, marker.x - 1, marker.y - 1)), rgb(wxColour(0, 153, 0)));
    EXPECT_TRUE(near(at(image, marker.x, marker.y), wxColour(0, 153, 0)))
        << rgb(at(image, marker.x, marker.y));

    // Legend swatches: squares of the font height inside the legend band.
    const int fh = 10;
    // The division comes first, in integers: 3 * (10 / 2) = 15 pixels per row. The swatches are
    // sampled at their centres, 20 and 35 pixels below the top of the band, and the outline at the
    // left edge of the first.
    const int step = 3 * (fh / 2);
    const wxRect& legend = pre.m_legendRect;
    EXPECT_EQ(rgb(at(image, legend.x + fh + fh / 2, legend.y + step + fh / 2)), rgb(wxColour(127, 0, 255)));
    EXPECT_EQ(rgb(at(image, legend.x + fh + fh / 2, legend.y + 2 * step + fh / 2)), rgb(wxColour(255, 0, 0)));
    EXPECT_EQ(rgb(at(image, legend.x + fh, legend.y + step + fh / 2)), rgb(*wxBLACK)) << "swatch outline";
}

TEST_F(PlotControlTest, EmptyOrMalformedDescriptionsDrawAnEmptyChart)
{
    // Three kinds of bad input: no value, a curve list of the wrong type with a negative font
    // height, and lists whose entries lack usable fields.
    for (const boost::any& value :
         {boost::any(), boost::any(ci::ParameterMap{{"curves", std::string("x")}, {"font_height", -3}}),
          boost::any(ci::ParameterMap{{"legends", AnyVector{boost::any(1)}},
                                      {"axis_legends", AnyVector{ci::ParameterMap{{"axis", 1}}}}})})
    {
        auto* window =
            new PlotDescriptorGUIControl(panel, wxID_ANY, wxPoint(0, 0), wxSize(200, 150), 0, "plot");
        window->setInput(boost::make_shared<PlotDescriptorGUIControlInput>(value));
        waitUntilAllocated(*window);
        const wxImage image = ci::test::drawnImage(*window);
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(rgb(at(image, 0, 75)), rgb(*wxBLACK));
        EXPECT_EQ(rgb(at(image, 100, 40)), rgb(*wxWHITE));
        // With no curves there is nothing to sample, so a mouse move over the chart must leave the
        // readout empty.
        ci::test::sendMouse(*window, wxEVT_MOTION, wxPoint(100, 60));
        EXPECT_TRUE(window->getSampleValues().empty());
        // Each round places its window at (0, 0) of the same panel, so the old one has to go
        // before the next is drawn and captured.
        window->Destroy();
    }
}

TEST_F(PlotControlTest, ReadoutFollowsTheMouseAndStaysInsideTheWindow)
{
    PlotDescriptorGUIControl* window = makeWindow(wxSize(400, 300), description(), false);
    const auto pre = layoutOf(*window);
    ci::test::drawnImage(*window); // a paint stores the mapping the mouse uses

    // Three quarters of the plot width over data from 0 to 10 is x 7.5.
    const int x = pre.m_plotRect.x + 3 * pre.m_plotRect.width / 4;
    ci::test::sendMouse(*window, wxEVT_MOTION, wxPoint(x, 100));
    ASSERT_EQ(window->getSampleValues().size(), 2u);
    EXPECT_NEAR(window->getSampleValues()[0].x, 7.5f, 0.1f);
    EXPECT_FLOAT_EQ(window->getSampleValues()[0].y, 2.0f);
    // Between (5, 4) and (10, 10) the curve rises 1.2 per unit, so x 7.5 gives 4 + 2.5 * 1.2 = 7.
    // An error of 0.1 in x becomes 0.12 in y, which the tolerance of 0.15 covers.
    EXPECT_NEAR(window->getSampleValues()[1].y, 7.0f, 0.15f);
    // The sample sits at the mouse column itself and does not jump to the nearest data point; the
    // y value is interpolated.
    EXPECT_EQ(window->getSamplePoints()[0].x, static_cast<float>(x));

    const wxImage image = ci::test::drawnImage(*window);
    const wxPoint first(static_cast<int>(window->getSamplePoints()[0].x),
                        static_cast<int>(window->getSamplePoints()[0].y));
    EXPECT_EQ(rgb(at(image, first.x - 1, first.y - 1)), rgb(*wxBLACK)) << "readout marker";
    // The label normally stands to the right of its marker and above it, so this area begins clear
    // of the marker.
    EXPECT_TRUE(areaHasNonWhite(image, first.x + 2, first.y - 15, first.x + 30, first.y - 6))
        << "readout label";

    // At the right end the label is moved left so that it ends inside.
    const int right = pre.m_plotRect.x + pre.m_plotRect.width;
    ci::test::sendMouse(*window, wxEVT_MOTION, wxPoint(right, 100));
    ASSERT_FALSE(window->getSampleValues().empty());
    const wxImage atEdge = ci::test::drawnImage(*window);
    const int y = static_cast<int>(window->getSamplePoints()[0].y);
    // The same rows as before, but now 12 to 35 pixels to the left of the sample point, where the
    // moved label must have left ink.
    EXPECT_TRUE(areaHasNonWhite(atEdge, right - 35, y - 15, right - 12, y - 6));

    ci::test::sendMouse(*window, wxEVT_LEAVE_WINDOW, wxPoint(right, 100));
    EXPECT_TRUE(window->getSampleValues().empty());
}

TEST_F(PlotControlTest, ExpandArrowGeometryAndClicks)
{
    int s = 0;
    int cx = 0;
    int cy = 0;
    // The results fit a margin of 3 * (s / 2) in integers: 3 for s 3 and 15 for s 10. The centre
    // lies one pixel further in from the right, so 60 - 3 - 1 = 56, and the origin of the
    // rectangle is added.
    PlotDescriptorGUIControl::getExpandArrowInfo(wxRect(10, 20, 60, 200), s, cx, cy);
    EXPECT_EQ(s, 3);
    EXPECT_EQ(cx, 10 + 56);
    EXPECT_EQ(cy, 20 + 3);
    PlotDescriptorGUIControl::getExpandArrowInfo(wxRect(0, 0, 600, 300), s, cx, cy);
    EXPECT_EQ(s, 10);
    EXPECT_EQ(cx, 600 - 15 - 1);

    // A width of 60 gives the same small arrow as the first rectangle above, so the click tests
    // below work on the smallest size checked here.
    PlotDescriptorGUIControl* window = makeWindow(wxSize(60, 200), description(), true);
    ci::test::drawnImage(*window);
    // The rectangle starts at (0, 0) because mouse positions are relative to the client area.
    window->getExpandArrowInfo(wxRect(wxPoint(0, 0), window->GetClientSize()), s, cx, cy);
    ASSERT_EQ(s, 3);

    wxSize expandedSize;
    // This flag and the readout flag start opposite to what is expected at the end, so the test
    // fails if the callback never runs.
    bool expandable = true;
    bool readout = false;
    bool exportOpened = false;
    // Has to be registered before the click, which does not return until the modal dialog ends.
    // What the test needs from the enlarged chart is copied into locals, as that window belongs to
    // the dialog.
    dialogs.whileShown(
        [&](wxDialog& dialog)
        {
            auto* expanded = dynamic_cast<PlotDescriptorGUIExpandedDlg*>(&dialog);
            ASSERT_NE(expanded, nullptr);
            PlotDescriptorGUIControl* big = expanded->getControl();
            expandedSize = big->GetSize();
            expandable = big->m_bExpandable;
            ci::test::drawnImage(*big);
            ci::test::sendMouse(*big, wxEVT_MOTION, wxPoint(big->GetClientSize().x / 2, 100));
            readout = !big->getSampleValues().empty();
            // The Export button's place does nothing here.
            ci::test::sendMouse(*big, wxEVT_LEFT_DOWN, wxPoint(5, 5));
            // The enlarged view accounts for one title, so more than one would mean that a file
            // chooser had opened on top of it.
            exportOpened = dialogs.titles().size() > 1;
            dialog.EndModal(wxID_CANCEL);
        });
    // The outermost corner that still counts: s pixels right of the centre and s above it. The two
    // clicks at the end go one pixel beyond it, once in each direction.
    ci::test::sendMouse(*window, wxEVT_LEFT_DOWN, wxPoint(cx + s, cy - s));
    ASSERT_EQ(dialogs.titles().size(), 1u);
    EXPECT_EQ(dialogs.titles()[0], "Plot");
    // The enlarged chart has a minimum size of its own and does not take over the 60 pixel width
    // of the window it came from.
    EXPECT_GE(expandedSize.x, 500);
    EXPECT_GE(expandedSize.y, 400);
    EXPECT_FALSE(expandable);
    EXPECT_TRUE(readout);
    EXPECT_FALSE(exportOpened);

    // One pixel further opens nothing (an unanswered dialog would fail the test).
    ci::test::sendMouse(*window, wxEVT_LEFT_DOWN, wxPoint(cx + s + 1, cy - s));
    ci::test::sendMouse(*window, wxEVT_LEFT_DOWN, wxPoint(cx + s, cy - s - 1));
    EXPECT_EQ(dialogs.titles().size(), 1u);
}

TEST_F(PlotControlTest, ExportButtonBeforeAnyPaintCoversOnlyItsMargin)
{
    // The process id keeps test runs going on at the same time from sharing, and deleting, one
    // folder.
    const fs::path folder = fs::temp_directory_path() / ("plot-export-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    PlotDescriptorGUIControl* window = makeWindow(wxSize(400, 300), description(), true, false);
    // No event loop ran: the window was never painted.
    ci::test::sendMouse(*window, wxEVT_LEFT_DOWN, wxPoint(7, 7));
    EXPECT_TRUE(dialogs.titles().empty());
    // Queued after the first click, so that a chooser opened by that click would have found no
    // answer waiting.
    dialogs.chooseFile(wxString((folder / "early.csv").string()));
    ci::test::sendMouse(*window, wxEVT_LEFT_DOWN, wxPoint(6, 6));
    EXPECT_EQ(dialogs.titles().size(), 1u);
    EXPECT_TRUE(fs::is_regular_file(folder / "early.csv"));
    fs::remove_all(folder);
}

TEST_F(PlotControlTest, ExportWritesTheCurvesOrReportsTheFailure)
{
    const fs::path folder = fs::temp_directory_path() / ("plot-export2-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    PlotDescriptorGUIControl* window = makeWindow(wxSize(400, 300), description(), true);
    // This paint matters: it measures the label, without which the button would cover no more than
    // its margin.
    ci::test::drawnImage(*window);
    wxString label;
    wxPoint p;
    wxSize size;
    int margin = 0;
    window->getExportButtonInfo(nullptr, label, p, size, margin);
    EXPECT_EQ(label, "Export");
    EXPECT_GT(size.x, 10);
    // The right end of the label at half its height, a point that belongs to the button only once
    // the label has been measured.
    const wxPoint inside(p.x + size.x, p.y + size.y / 2);

    const fs::path target = folder / "flows.csv";
    dialogs.chooseFile(wxString(target.string()));
    ci::test::sendMouse(*window, wxEVT_LEFT_DOWN, inside);
    // Each curve gets its own X and Y columns, headed by the legend at the same index. The first
    // curve has two points and the second three, so the last row fills the first pair with empty
    // cells.
    EXPECT_EQ(readFile(target), "\"q1 X\",\"q1 Y\",\"q2 X\",\"q2 Y\"\n"
                                "\"0\",\"2\",\"0\",\"0\"\n"
                                "\"10\",\"2\",\"5\",\"4\"\n"
                                "\"\",\"\",\"10\",\"10\"\n");

    // The chooser takes a path only in a folder that exists: the folder goes
    // away after the choice, as a removed stick or a deleted share would.
    const fs::path gone = folder / "missing";
    fs::create_directories(gone);
    const wxString missing((gone / "flows.csv").string());
    // The callback removes the folder once the path has been chosen and before the file is
    // written. The wxID_OK queued next is for the message box that reports the failure, so the
    // order of the two answers matters.
    dialogs.answer(ci::test::fileChoice(missing, [&] { fs::remove_all(gone); }));
    dialogs.answer(wxID_OK);
    ci::test::sendMouse(*window, wxEVT_LEFT_DOWN, inside);
    // Stops the test here if no message came, because back() on an empty list is undefined.
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back(), "The file could not be written: " + missing);
    // A failed export must not bring the removed folder back.
    EXPECT_FALSE(fs::exists(folder / "missing"));
    // Shows that both queued answers were used, the chooser's and the message box's.
    EXPECT_EQ(dialogs.pending(), 0u);
    fs::remove_all(folder);
}

TEST_F(PlotControlTest, HostPlacesTheChartAndParsesOncePerSeed)
{
    // The "plot" type alone must lead the creator to the chart host; the callbacks stay empty
    // here.
    const auto made = ControlsCreator::createParamDescriptorGUI(
        {{"type", std::string("plot")}, {"bind", std::string("chart")}}, {}, {}, nullptr, -1, wxString());
    ASSERT_NE(dynamic_cast<PlotDescriptorGUI*>(made.get()), nullptr);

    int reports = 0;
    PlotDescriptorGUI host(
        {{"type", std::string("plot")}, {"bind", std::string("chart")}},
        [&](const std::string&) { ++reports; }, {}, nullptr, -1);
    // No window exists yet, so the value is just stored. createGUI does not hand it on, and the
    // chart appears with the next set.
    host.set(boost::any(description(7)));
    EXPECT_NE(boost::any_cast<ci::ParameterMap>(&host.get()), nullptr) << "stored before createGUI";
    host.createGUI(panel, sizer, style, 0, 0);
    ASSERT_NE(host.getControl(), nullptr);
    EXPECT_FALSE(host.getControl()->getInput()) << "the window waits for the next set";
    EXPECT_EQ(host.getControl()->GetSize(), wxSize(600, 300));
    EXPECT_EQ(host.getControl()->GetMinSize(), wxSize(600, 300));
    EXPECT_TRUE(host.getControl()->m_bExpandable);
    EXPECT_EQ(host.getRows(), 1);
    EXPECT_EQ(host.getCols(), 4);

    host.set(boost::any(description(7)));
    const auto first = host.getControl()->getInput();
    ASSERT_TRUE(first);
    ci::ParameterMap changedContent = description(7);
    changedContent["title"] = std::wstring(L"other");
    // The title differs but the seed is still 7, so the same parsed object stays in place. A
    // producer that changes the content must change the seed too, or the window keeps the old
    // chart.
    host.set(boost::any(changedContent));
    EXPECT_EQ(host.getControl()->getInput(), first) << "an equal seed keeps the chart";
    host.set(boost::any(description(8)));
    EXPECT_NE(host.getControl()->getInput(), first);
    const auto unseeded = host.getControl()->getInput();
    host.set(boost::any(description()));
    const auto again = host.getControl()->getInput();
    // The description is identical to the one before, yet a new object appears: with no seed there
    // is nothing to compare, so the input is parsed again.
    host.set(boost::any(description()));
    EXPECT_NE(host.getControl()->getInput(), again) << "without a seed every set parses";

    // The chart only displays data, so changed() must not reach the callback that counts reports.
    host.changed();
    EXPECT_EQ(reports, 0);

    // A size in the descriptor replaces the default of 600 x 300. The first host already occupies
    // row 0 of the sizer, so this one is placed in row 1.
    PlotDescriptorGUI sized({{"type", std::string("plot")}, {"size", ci::math::vec2<int>(320, 200)}}, {}, {},
                            nullptr, -1);
    sized.createGUI(panel, sizer, style, 1, 0);
    EXPECT_EQ(sized.getControl()->GetMinSize(), wxSize(320, 200));
}

} // namespace plot_control_test
