// The periodic results dialog built for real under a display: its four chart
// pages, the read-only characteristics below them, and the charts' pixels
// against what the recording surface predicts for the same rectangle.

#include "ChartPixels.h"
#include "DynamicLagRecords.h"
#include "RecordingSurface.h"
#include "WindowTestSupport.h"

#include "GuiTestEnvironment.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviHC2DDynamicLag/TorviHC2DDynamicLagResultsControl.h"
#include "wxTorviHC2DDynamicLag/TorviHC2DDynamicLagResultsDlg.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>

namespace dynamic_lag_test
{

using section_lines_test::RecordedLine;
using section_lines_test::RecordingSurface;
using TorviKastelworksWidgets::ChartColour;
using TorviKastelworksWidgets::TorviHC2DDynamicLagResultsControl;
using TorviKastelworksWidgets::TorviHC2DDynamicLagResultsDlg;

namespace dialog_test_detail
{

using ColourTest = std::function<bool(unsigned char, unsigned char, unsigned char)>;

// A channel must exceed 150 and lead both others by more than 80. Pure red (255, 0, 0) passes,
// while magenta (255, 0, 255) fails because 255 is not above 255 + 80. The sums are computed as
// int, so g + 80 cannot wrap around at 255.
bool reddish(unsigned char r, unsigned char g, unsigned char b)
{
    return r > 150 && r > g + 80 && r > b + 80;
}
bool bluish(unsigned char r, unsigned char g, unsigned char b)
{
    return b > 150 && b > r + 80 && b > g + 80;
}
// Red and blue are not compared with each other; both must stand clear of green. White fails,
// since 255 is not above 255 + 80, and so do pure red and pure blue, which lack the other channel.
bool magentaish(unsigned char r, unsigned char g, unsigned char b)
{
    return r > 150 && b > 150 && r > g + 80 && b > g + 80;
}
bool cyanish(unsigned char r, unsigned char g, unsigned char b)
{
    return g > 150 && b > 150 && g > r + 80 && b > r + 80;
}

// Of the predicted segments of `colour` wider than 6 pixels, how many show a
// pixel of the colour within two rows of their middle.
std::pair<int, int> segmentsShown(const wxImage& image, const RecordingSurface& prediction,
                                  const ChartColour& colour, const ColourTest& test, int plotBottom)
{
    int shown = 0, checked = 0;
    for (const RecordedLine& line : prediction.linesOf(colour))
    {
        // Segments that start below plotBottom are left out of both counts. The width limit also
        // keeps the division below from meeting x1 == x0; a segment exactly 6 pixels wide is still
        // checked.
        if (line.y0 > plotBottom || std::abs(line.x1 - line.x0) < 6)
            continue;
        ++checked;
        const int x = (line.x0 + line.x1) / 2;
        // The row is interpolated at the truncated middle column, not taken as the mean of y0 and
        // y1. From (10, 40) to (17, 54) the column is 13 and y = 40 + 14 * 3 / 7 = 46, where the
        // mean would give 47.
        const double y = line.y0 + double(line.y1 - line.y0) * (x - line.x0) / double(line.x1 - line.x0);
        for (int dy = -2; dy <= 2; ++dy)
        {
            const int row = static_cast<int>(std::lround(y)) + dy;
            // The row test comes first so that a segment near the top or bottom edge never reads a
            // pixel outside the image's height.
            if (row >= 0 && row < image.GetHeight() &&
                test(image.GetRed(x, row), image.GetGreen(x, row), image.GetBlue(x, row)))
            {
                ++shown;
                // One matching row is enough; without the break a thick line would be counted up
                // to five times.
                break;
            }
        }
    }
    return {shown, checked};
}

// Walks the window tree depth first and appends to out without clearing it. The pointers are
// borrowed: the buttons still belong to their parent windows.
void collectButtons(wxWindow* window, std::vector<wxButton*>& out)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* button = dynamic_cast<wxButton*>(child))
            out.push_back(button);
        collectButtons(child, out);
    }
}

class DynamicLagResultsDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The default record has four equal sub-results with 25 samples per curve, which is where
        // the 24 segments expected per curve come from.
        lag = results();
        units = boost::make_shared<ci::UnitsManager>();
        // The unit set is chosen before the dialog is built, so values formatted during
        // construction already use it.
        units->setCurrentUnitsSet(L"SI");
        dialog = std::make_unique<TorviHC2DDynamicLagResultsDlg>(frame.get(), lag, units,
                                                                 widgets_test::makeLayout());
    }
    // The dialog is a child of the frame and also held by a unique_ptr, so it has to go while the
    // frame still exists. If the frame were destroyed first, it would delete its children and the
    // pointer would delete the dialog again.
    void TearDown() override { dialog.reset(); }

    widgets_test::TestFrame frame{wxSize(400, 300)};
    boost::shared_ptr<hc::DynamicLagResults> lag;
    boost::shared_ptr<ci::UnitsManager> units;
    std::unique_ptr<TorviHC2DDynamicLagResultsDlg> dialog;
};

} // namespace dialog_test_detail
using namespace dialog_test_detail;

TEST_F(DynamicLagResultsDlgTest, FourChartPagesAboveTheReadOnlyCharacteristics)
{
    EXPECT_EQ(dialog->GetTitle(), "Results");
    EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
    // Fatal on purpose: the loop below indexes pages 0 to 3 and must not run with fewer.
    ASSERT_EQ(dialog->m_resultsNotebook->GetPageCount(), 4u);
    const char* const titles[] = {"Z11", "Z12", "Z21", "Z22"};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialog->m_resultsNotebook->GetPageText(std::size_t(i)), titles[i]);
        TorviHC2DDynamicLagResultsControl* chart = dialog->m_resultsControls[std::size_t(i)];
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->GetParent(), dialog->m_resultsNotebook->GetPage(std::size_t(i)));
        EXPECT_EQ(chart->getIndex(), i);
        // Compares shared pointers, so the chart has to hold the very same results object and not
        // an equal copy.
        EXPECT_EQ(chart->getInput(), lag);
        EXPECT_EQ(chart->m_unitsManager, units);
        EXPECT_EQ(chart->GetMinSize(), wxSize(500, 400));
        EXPECT_EQ(chart->GetName(), "Results control");
    }

    // The characteristics as the panel formats them, none editable.
    auto* modulus =
        dynamic_cast<wxTextCtrl*>(dialog->m_paramsPanel->getParameterMainWidget({"dynamic_u_modulus"}));
    ASSERT_NE(modulus, nullptr);
    // The record's 0.123456 is shown rounded to four decimals.
    EXPECT_EQ(modulus->GetValue(), "0.1235");
    EXPECT_FALSE(modulus->IsEditable());
    for (const char* bind : {"dynamic_u_time_shift", "u_attenuation", "y_11_mod", "k_1", "k_2"})
    {
        auto* field = dynamic_cast<wxTextCtrl*>(dialog->m_paramsPanel->getParameterMainWidget({bind}));
        ASSERT_NE(field, nullptr) << bind;
        EXPECT_FALSE(field->IsEditable()) << bind;
    }
    // The "Advanced results" group opens from its button.
    std::vector<wxButton*> buttons;
    collectButtons(dialog->m_paramsPanel, buttons);
    bool advanced = false;
    for (wxButton* button : buttons)
        advanced = advanced || button->GetLabel() == "Advanced results";
    EXPECT_TRUE(advanced);
}

TEST_F(DynamicLagResultsDlgTest, EachPageShowsItsTwoCurvesInTheirColours)
{
    struct Page
    {
        ChartColour first, second;
        ColourTest firstTest, secondTest;
    };
    // Entries follow the notebook order Z11, Z12, Z21, Z22. Each colour is paired with the test
    // that recognises it, and the two must be changed together.
    const Page pages[] = {
        {{0, 0, 255}, {255, 0, 0}, &bluish, &reddish},
        {{0, 0, 255}, {255, 0, 255}, &bluish, &magentaish},
        {{255, 0, 0}, {0, 255, 255}, &reddish, &cyanish},
        {{255, 0, 255}, {0, 255, 255}, &magentaish, &cyanish},
    };
    // The start value tells failures apart: -1 means the callback never ran, and 0 to 3 means it
    // stopped at that page. A failed ASSERT inside the lambda leaves only the lambda, so the final
    // check on shown is needed.
    int shown = -1;
    ci::test::runModal(
        *dialog,
        [&]
        {
            shown = 0;
            for (int i = 0; i < 4; ++i)
            {
                SCOPED_TRACE(i);
                // The page is brought to the front and settled before its image is taken, because
                // a hidden notebook page is not painted.
                dialog->m_resultsNotebook->SetSelection(std::size_t(i));
                TorviHC2DDynamicLagResultsControl* chart = dialog->m_resultsControls[std::size_t(i)];
                widgets_test::settle(*chart);
                const wxImage image = widgets_test::drawnImage(*chart);
                ASSERT_TRUE(image.IsOk());
                const wxSize size = chart->GetClientSize();
                wxRect rect(wxPoint(0, 0), size);
                // The prediction is comparable only if it is laid out in the rectangle the control
                // draws in. A client area of 500 x 400 gives a 480 x 380 rectangle at (10, 10),
                // and plotBottom below becomes 10 + 380 - 60 = 330.
                rect.Deflate(10);
                // In the window's font, whose texts size the scales beside the plot.
                RecordingSurface prediction(
                    wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false));
                TorviHC2DDynamicLagResultsControl::render(prediction, rect, lag.get(), units, i);
                EXPECT_EQ(prediction.textClashes({rect.x, rect.y, rect.width, rect.height}),
                          std::vector<std::string>{});
                EXPECT_EQ(section_lines_test::missingTextInk(image, prediction), std::vector<std::string>{});
                const int plotBottom = rect.y + rect.height - 60;
                for (const auto& [colour, test] : {std::pair{pages[i].first, pages[i].firstTest},
                                                   std::pair{pages[i].second, pages[i].secondTest}})
                {
                    const auto [found, checked] = segmentsShown(image, prediction, colour, test, plotBottom);
                    // 25 samples joined in order give 24 segments. Equality also demands that each
                    // is at least 6 pixels wide and that no further line of this colour starts
                    // above plotBottom. With three misses allowed, at least 21 must be found.
                    EXPECT_EQ(checked, 24);
                    // Where the two curves cross, the later one covers the first.
                    EXPECT_GE(found, checked - 3);
                }
                ++shown;
            }
            dialog->EndModal(wxID_OK);
        });
    EXPECT_EQ(shown, 4);
}

TEST(DynamicLagControlTest, WithoutResultsTheChartStaysWhite)
{
    widgets_test::TestFrame frame(wxSize(620, 460));
    // The frame is the chart's parent and deletes it, so the raw pointer is not freed here.
    auto* chart =
        new TorviHC2DDynamicLagResultsControl(frame.get(), wxID_ANY, wxPoint(0, 0), wxSize(600, 400));
    widgets_test::settle(*chart);
    const wxImage empty = widgets_test::drawnImage(*chart);
    ASSERT_TRUE(empty.IsOk());
    // Counts pixels that differ from pure white in even one channel, with no tolerance, so a
    // single stray grey pixel fails the test.
    int coloured = 0;
    for (int y = 0; y < empty.GetHeight(); ++y)
        for (int x = 0; x < empty.GetWidth(); ++x)
            coloured +=
                (empty.GetRed(x, y) != 255 || empty.GetGreen(x, y) != 255 || empty.GetBlue(x, y) != 255);
    EXPECT_EQ(coloured, 0);

    // The same window with results of one sample per list: still white.
    auto broken = results(86400.0, 1);
    chart->setInput(broken);
    widgets_test::settle(*chart);
    const wxImage single = widgets_test::drawnImage(*chart);
    coloured = 0;
    for (int y = 0; y < single.GetHeight(); ++y)
        for (int x = 0; x < single.GetWidth(); ++x)
            coloured +=
                (single.GetRed(x, y) != 255 || single.GetGreen(x, y) != 255 || single.GetBlue(x, y) != 255);
    EXPECT_EQ(coloured, 0);
}

} // namespace dynamic_lag_test
