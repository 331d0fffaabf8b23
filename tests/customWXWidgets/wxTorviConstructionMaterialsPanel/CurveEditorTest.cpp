// The property curve editor on a real window and GL canvas: its unit labels
// and key fields in the SI and US unit sets (1 W/mK = 0.57778931654
// Btu·ft/(h·ft²·°F); °F = 1.8 °C + 32), its grid lines and labels read back in
// pixels, and which labels of close lines are left out.

#include "wxTorviConstructionMaterialsPanel/CurveGridRules.h"
#include "wxTorviConstructionMaterialsPanel/TCMPCurveEditorDlg.h"
#include "wxTorviConstructionMaterialsPanel/TCMPCurveEditorGLCanvas.h"
#include "wxTorviConstructionMaterialsPanel/TCMPCurveEditorMainPanel.h"

#include "GuiTestEnvironment.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <boost/make_shared.hpp>

#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace TorviKastelworksWidgets;
using Builder = ci::numeric::InterpolationCurveBuilder<double>;

// Keys go in as listed, times in °C and values in SI units. Linear tangents on both sides keep the
// curve straight between neighbouring keys, and an empty list gives a curve without keys.
Builder curveOf(std::initializer_list<std::pair<double, double>> keys)
{
    Builder builder;
    for (const auto& [t, v] : keys)
    {
        Builder::key_t key;
        key.time = t;
        key.value = v;
        key.in_tangent_type = key.out_tangent_type = Builder::TangentLinear;
        builder.addKey(key);
    }
    return builder;
}

// Each test gets its own units manager and at most one live dialog at a time. A test that opens
// another must call `Destroy()` on the current one first, since `open` simply overwrites the
// pointer.
class CurveEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedFolder = wxGetCwd();
        // The working directory belongs to the whole process, so `TearDown` has to put the saved
        // one back for the tests that follow.
        wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR);
    }
    void TearDown() override
    {
        if (dialog)
            dialog->Destroy();
        // wxWidgets defers the deletion of a top-level window after `Destroy()`, so the events are
        // run here, while the resource folder is still the current one.
        ci::test::processPendingEvents();
        wxSetWorkingDirectory(savedFolder);
    }
    // `type` is a plain int so that a test can also pass a number without a named curve kind, as
    // the case with 7 does.
    void open(const Builder& curve, int type)
    {
        dialog = new TCMPCurveEditorDlg(nullptr, {}, curve, static_cast<TCMPCurveEditorDlg::CurveType>(type),
                                        VELTRIN_FONTS_DIR L"/en_US", units);
        dialog->Show();
        ci::test::processPendingEvents();
    }
    TCMPCurveEditorMainPanel& panel() const { return *dialog->m_pMainPanel; }
    TCMPCurveEditorGLCanvas& canvas() const { return *panel().canvas(); }
    wxImage frame() const
    {
        // `Refresh` marks the canvas as dirty and `Update` paints it at once. Without them the
        // screenshot could show the state before the latest change of view, curve or selection.
        canvas().Refresh(false);
        canvas().Update();
        ci::test::processPendingEvents();
        wxImage image;
        canvas().getScreenshot(image, 0, 0);
        return image;
    }
    // Client pixel of a curve point, through the canvas's own conversion. Rows count downwards, so
    // a larger value gives a smaller `y`.
    wxPoint at(double time, double value) const
    {
        int x = 0;
        int y = 0;
        canvas().worldToClient(float(time), float(value), x, y);
        return {x, y};
    }
    // Mean of the three channels in whole numbers. The pixel must lie inside the image, as nothing
    // is clamped here.
    static int brightness(const wxImage& image, int x, int y)
    {
        return (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y)) / 3;
    }
    // Pixels brighter than the grid in the rectangle [x0, x1) x [y0, y1).
    static int brightPixels(const wxImage& image, int x0, int x1, int y0, int y1)
    {
        int count = 0;
        // The rectangle is cut to the image, so a strip that reaches past an edge counts its inner
        // part, and an empty one counts 0. The threshold of 150 is about twice the grid's 76.5.
        for (int y = std::max(0, y0); y < std::min(image.GetHeight(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(image.GetWidth(), x1); ++x)
                count += brightness(image, x, y) > 150;
        return count;
    }

    wxString savedFolder;
    // The dialogs of one test share this manager, so a unit set chosen between two dialogs applies
    // to the next one.
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
    TCMPCurveEditorDlg* dialog = nullptr;
};

TEST_F(CurveEditorTest, UnitLabelsAndKeyFieldsFollowTheUnitSet)
{
    open(curveOf({{20, 0.5}, {80, 0.6}}), TCMPCurveEditorDlg::CURVE_CONDUCTIVITY);
    EXPECT_EQ(dialog->GetTitle(), "Curve Editor");
    EXPECT_EQ(dialog->m_pTimeUnitLabel->GetLabel(), wxString::FromUTF8("°C"));
    EXPECT_EQ(dialog->m_pValueUnitLabel->GetLabel(), "W/mK");
    EXPECT_EQ(dialog->m_pOKButton->GetId(), 5100);
    EXPECT_EQ(dialog->m_pCancelButton->GetId(), 5101);
    // The selection is set directly instead of by a mouse click, so the key fields have to be
    // filled by an explicit call. The entry is the index of the key, here the one at 20 °C.
    canvas().m_selectedKeys = {0};
    canvas().updateKeyControls();
    EXPECT_EQ(panel().keyTimeField()->GetValue(), "20.0000");
    EXPECT_EQ(panel().keyValueField()->GetValue(), "0.5000");
    dialog->Destroy();

    units->setCurrentUnitsSet(L"US");
    open(curveOf({{20, 0.5}, {80, 0.6}}), TCMPCurveEditorDlg::CURVE_CONDUCTIVITY);
    EXPECT_EQ(dialog->m_pTimeUnitLabel->GetLabel(), L"°F");
    EXPECT_TRUE(dialog->m_pValueUnitLabel->GetLabel().Contains("Btu"));
    canvas().m_selectedKeys = {0};
    canvas().updateKeyControls();
    // 20 × 1.8 + 32 = 68 and 0.5 × 0.57778931654 = 0.28889, both written with four decimals.
    EXPECT_EQ(panel().keyTimeField()->GetValue(), "68.0000");
    EXPECT_EQ(panel().keyValueField()->GetValue(), "0.2889");
    // The grid labels print what the fields print.
    EXPECT_EQ(canvas().timeLabel(20.0f), L"68.00");
    // 1 × 0.57778931654 rounds to 0.58: the grid labels carry two decimals where the key fields
    // carry four.
    EXPECT_EQ(canvas().valueLabel(1.0f), L"0.58");
    // A value typed in the set's unit is stored in W/mK.
    panel().keyValueField()->ChangeValue("1");
    // `ChangeValue` sends no event, so the Enter that commits the text is delivered by hand.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, panel().keyValueField()->GetId());
    enter.SetEventObject(panel().keyValueField());
    panel().keyValueField()->ProcessWindowEvent(enter);
    ci::test::processPendingEvents();
    // 1 / 0.57778931654 is about 1.7307 W/mK. The time must stay at 20 °C although its field shows
    // 68, so committing one field may not convert the other again.
    EXPECT_NEAR(dialog->getCurve().keys[0].value, 1.0 / 0.57778931654, 1e-6);
    EXPECT_NEAR(dialog->getCurve().keys[0].time, 20.0, 1e-9);
    dialog->Destroy();

    // A kind without units: "-" and no conversion.
    open(curveOf({{20, 0.5}}), 7);
    EXPECT_EQ(dialog->m_pTimeUnitLabel->GetLabel(), "-");
    EXPECT_EQ(dialog->m_pValueUnitLabel->GetLabel(), "-");
    // The two calls pass different flags, and both must return their number untouched.
    EXPECT_EQ(panel().processKeyValue(0.5, false), 0.5);
    EXPECT_EQ(panel().processKeyTime(20, true), 20);
}

TEST_F(CurveEditorTest, AnEmptyCurveShowsThreeLabelledGridLinesPerAxis)
{
    open(Builder(), TCMPCurveEditorDlg::CURVE_VOLUMETRIC_MASS);
    EXPECT_EQ(dialog->m_pValueUnitLabel->GetLabel(), wxString::FromUTF8("kg/m³"));
    // 0 to 100 °C across, 0 to 1000 kg/m³ up.
    canvas().setView({0.01f, 0.001f, -50.0f, -500.0f});
    const wxImage image = frame();
    ASSERT_TRUE(image.IsOk());
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    // The samples below need room: at 300 pixels the quarter lines are about 75 columns apart.
    ASSERT_GT(width, 300);
    ASSERT_GT(height, 150);
    for (const double time : {25.0, 50.0, 75.0})
    {
        // The value 400 lies between the horizontal lines at 250 and 500, so the pixel shows the
        // vertical line alone.
        const wxPoint line = at(time, 400);
        // A grey line (0.3 of white), on the pixel or its neighbour.
        const int grey = std::max(brightness(image, line.x, line.y), brightness(image, line.x - 1, line.y));
        EXPECT_NEAR(grey, 76.5, 2.0) << time;
        // Its label along the top edge, starting at the line: glyphs, not a
        // filled box.
        const int width = canvas().textWidth(canvas().timeLabel(float(time)));
        ASSERT_GT(width, 10);
        const int ink = brightPixels(image, line.x + 1, line.x + width, 0, 14);
        EXPECT_GT(ink, 10) << time;
        // The limit is half the sampled area. A label 30 pixels wide covers 29 × 14 = 406 pixels,
        // so a filled box would far exceed 203.
        EXPECT_LT(ink, (width - 1) * 14 / 2) << time;
    }
    for (const double value : {250.0, 500.0, 750.0})
    {
        // The time 60 lies between the vertical lines at 50 and 75, for the same reason.
        const wxPoint line = at(60, value);
        int grey = 0;
        for (int dy = -1; dy <= 1; ++dy)
            grey = std::max(grey, brightness(image, line.x, line.y + dy));
        EXPECT_NEAR(grey, 76.5, 2.0) << value;
        // Its label at the left edge, hanging from the line.
        const int width = canvas().textWidth(canvas().valueLabel(float(value)));
        const int ink = brightPixels(image, 0, width, line.y + 1, line.y + 15);
        EXPECT_GT(ink, 10) << value;
        EXPECT_LT(ink, width * 14 / 2) << value;
    }
    // Between the lines nothing is written.
    const int between = (at(25, 0).x + at(50, 0).x) / 2;
    EXPECT_EQ(brightPixels(image, between + 10, between + 30, 0, 16), 0);
    // This square starts 10 pixels right of and below the crossing of the middle lines, where
    // neither line has its label.
    EXPECT_EQ(brightPixels(image, width / 2, width / 2 + 20, height / 2 + 10, height / 2 + 30), 0);
}

TEST_F(CurveEditorTest, LabelsOfCloseLinesAreLeftOut)
{
    // The rules: time labels of lines 5 columns apart overlap, value labels
    // within 10 rows do; earlier lines win.
    const struct
    {
        // The order of the columns is the order of priority: the first label is kept and a later
        // one must find free space.
        std::vector<int> columns;
        std::vector<int> widths;
        std::vector<bool> written;
    } times[] = {
        {{100, 105}, {30, 30}, {true, false}}, {{100, 95}, {30, 30}, {true, false}},
        {{100, 89}, {30, 10}, {true, true}},   {{100, 140}, {30, 30}, {true, true}},
        {{100, 131}, {30, 30}, {true, true}},
    };
    // A label covers its width to the right of its line. At 95 with width 30 it runs into the line
    // at 100, while at 89 with width 10 it ends at 99 and stays.
    for (const auto& c : times)
        EXPECT_EQ(curve_grid::writtenTimeLabels(c.columns, c.widths), c.written) << c.columns[1];
    EXPECT_EQ(curve_grid::writtenValueLabels({100, 110}), (std::vector<bool>{true, false}));
    EXPECT_EQ(curve_grid::writtenValueLabels({100, 111}), (std::vector<bool>{true, true}));
    // Row 90 is 10 from row 100 and drops out, row 111 is 11 away and stays.
    EXPECT_EQ(curve_grid::writtenValueLabels({100, 90, 111, 200}),
              (std::vector<bool>{true, false, true, true}));
    // The view is centred on 50 and 500 and spans 1 / 0.01 = 100 across and 1 / 0.001 = 1000 up.
    const curve_grid::Range range = curve_grid::visibleRange({0.01f, 0.001f, -50.0f, -500.0f});
    EXPECT_FLOAT_EQ(range.xmin, 0.0f);
    EXPECT_FLOAT_EQ(range.xmax, 100.0f);
    // The given coordinate comes before the quarter lines, which lets its label win over theirs.
    EXPECT_EQ(curve_grid::lineCoordinates({42.0}, 0.0f, 100.0f),
              (std::vector<float>{42.0f, 25.0f, 50.0f, 75.0f}));

    // On the canvas: two selected keys whose values lie 10 rows apart write
    // one value label, 11 rows apart two.
    open(curveOf({{40, 100}, {60, 100}}), TCMPCurveEditorDlg::CURVE_VOLUMETRIC_MASS);
    canvas().setView({0.01f, 0.001f, -50.0f, -500.0f});
    const int row = at(40, 100).y;
    const auto valueAtRow = [this](int wanted)
    {
        float t = 0;
        float v = 0;
        // Only the value is used. The row is turned back into a value so that the second key can
        // be placed by pixels.
        canvas().clientToWorld(at(60, 0).x, wanted, t, v);
        return double(v);
    };
    const auto leftStrip = [this](const Builder& curve, std::vector<int> selected)
    {
        // View and selection are set after the curve, so that frames of different curves are taken
        // under the same conditions.
        panel().set_curve_builder(curve);
        canvas().setView({0.01f, 0.001f, -50.0f, -500.0f});
        canvas().m_selectedKeys = selected;
        const wxImage image = frame();
        std::vector<int> bright;
        for (int y = 0; y < image.GetHeight(); ++y)
            bright.push_back(brightPixels(image, 0, 40, y, y + 1));
        return bright;
    };
    const std::vector<int> one = leftStrip(curveOf({{40, 100}, {60, 100}}), {0});
    for (const int apart : {10, 11})
    {
        const double second = valueAtRow(row - apart);
        // Guards the rounding of the round trip through floats: one row off would test the wrong
        // distance.
        ASSERT_EQ(at(60, second).y, row - apart);
        const std::vector<int> two = leftStrip(curveOf({{40, 100}, {60, second}}), {0, 1});
        if (apart == 10)
        {
            // The second line is still drawn, but its grey stays below the threshold of
            // `brightPixels`, so equal strips mean equal lettering.
            EXPECT_EQ(two, one) << "the second label is left out";
        }
        else
        {
            EXPECT_NE(two, one) << "both labels are written";
        }
    }
}

} // namespace
