// The "Curve Editor" on real windows: its unit labels and buttons by curve
// type, the ISO 13788 box, the key editor's time units and conversions, the
// import from a text file with its refusals, and the grid read back in
// pixels from the canvas.

#include "BoundaryPanelTestSupport.h"
#include "CurveEditorTestSupport.h"
#include "CurveLabelInk.h"

#include "GuiTestEnvironment.h"
#include "LayoutCheck.h"
#include "ModalDialogAnswers.h"

#include "wxTorviBoundaryPanel/CurveEditorDlg.h"
#include "wxTorviBoundaryPanel/CurveEditorGLCanvas.h"
#include "wxTorviBoundaryPanel/CurveEditorMainPanel.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <memory>

namespace curve_editor_dlg_test
{

const std::wstring fontFolder = wxString(VELTRIN_FONTS_DIR).ToStdWstring();

using namespace curve_editor_test;
using TorviKastelworksWidgets::CurveEditorDlg;
using TorviKastelworksWidgets::CurveEditorMainPanel;
using TorviKastelworksWidgets::TorviTextCtrl;

class CurveEditorDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = boundary_panel_test::shownFrame("curve editor", wxSize(300, 200));
        layout = boundary_panel_test::testLayout();
        units = boost::make_shared<ci::UnitsManager>();
        units->setCurrentUnitsSet(L"SI");
    }
    void TearDown() override
    {
        frame->Destroy();
        ci::test::processPendingEvents();
    }

    std::unique_ptr<CurveEditorDlg> dialog(CurveEditorDlg::CurveType type, const Builder& curve = Builder(),
                                           const std::wstring& folder = fontFolder)
    {
        return std::make_unique<CurveEditorDlg>(frame, "flows", curve, type, nullptr, layout,
                                                std::vector<ci::ParameterMap>(), ci::ParameterMap(),
                                                ci::ParameterMap(), boost::function<bool(int, int)>(),
                                                boost::function<bool(int)>(), folder, units);
    }

    // Shows the dialog and paints its canvas once.
    static void paint(CurveEditorDlg& dlg)
    {
        dlg.Show();
        ci::test::processPendingEvents();
        auto* canvas = dlg.mainPanel()->canvas();
        canvas->Refresh(false);
        canvas->Update();
        ci::test::processPendingEvents();
    }

    static wxStaticText* valueUnitLabel(CurveEditorDlg& dlg)
    {
        // The first static text of the dialog, left of the key editor.
        for (wxWindow* child : dlg.GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                return text;
        return nullptr;
    }
    static wxStaticText* timeUnitLabel(CurveEditorDlg& dlg)
    {
        std::vector<wxStaticText*> texts;
        for (wxWindow* child : dlg.GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                texts.push_back(text);
        return texts.size() >= 3 ? texts[2] : nullptr;
    }
    static std::vector<TorviTextCtrl*> keyFields(CurveEditorDlg& dlg)
    {
        // The key fields, not the text parts of the choices.
        std::vector<TorviTextCtrl*> fields;
        for (TorviTextCtrl* field : descendants<TorviTextCtrl>(*dlg.mainPanel()))
        {
            bool inChoice = false;
            for (wxWindow* w = field->GetParent(); w && w != dlg.mainPanel(); w = w->GetParent())
                inChoice = inChoice || dynamic_cast<TorviKastelworksWidgets::TorviComboBox*>(w) != nullptr;
            if (!inChoice)
                fields.push_back(field);
        }
        return fields;
    }
    static void typeInto(TorviTextCtrl& field, const wxString& text)
    {
        field.ChangeValue(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, field.GetId());
        enter.SetEventObject(&field);
        field.GetEventHandler()->ProcessEvent(enter);
        ci::test::processPendingEvents();
    }

    wxFrame* frame = nullptr;
    boost::shared_ptr<TorviKastelworksWidgets::TorviGraphicLayout> layout;
    boost::shared_ptr<ci::UnitsManager> units;
};

TEST_F(CurveEditorDlgTest, EachCurveTypeShowsItsUnitsAndItsButtons)
{
    const struct
    {
        CurveEditorDlg::CurveType type;
        const wchar_t* valueUnit;
        const wchar_t* timeUnitBefore;
        bool climaticButton;
    } cases[] = {
        {CurveEditorDlg::TemperatureCurve, L"°C", L"-", true},
        {CurveEditorDlg::HumidityCurve, L"%", L"-", true},
        {CurveEditorDlg::FlowRateCurve, L"W/m²", L"-", false},
        {CurveEditorDlg::XFactorCurve, L"%", L"m", false},
        {CurveEditorDlg::YFactorCurve, L"%", L"m", false},
        {CurveEditorDlg::ZFactorCurve, L"%", L"m", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.type));
        auto dlg = dialog(c.type, curveOf({{0, 0.2}, {36000, 0.5}}));
        EXPECT_EQ(dlg->GetTitle(), "Curve Editor");
        // 900 x 500, wider where its row of buttons needs it.
        EXPECT_GE(dlg->GetSize().x, 900);
        EXPECT_EQ(dlg->GetSize().y, 500);
        EXPECT_GE(dlg->GetSize().x, dlg->GetSizer()->ComputeFittingWindowSize(dlg.get()).x);
        ASSERT_NE(valueUnitLabel(*dlg), nullptr);
        EXPECT_EQ(valueUnitLabel(*dlg)->GetLabel(), wxString(c.valueUnit));
        ASSERT_NE(timeUnitLabel(*dlg), nullptr);
        EXPECT_EQ(timeUnitLabel(*dlg)->GetLabel(), wxString(c.timeUnitBefore));
        wxButton* climatic = buttonLabelled(*dlg, "Import from climatic zone");
        ASSERT_NE(climatic, nullptr);
        EXPECT_EQ(climatic->IsShown(), c.climaticButton);
        for (const char* label : {"Import from boundary", "Import from file", "Compute average"})
            EXPECT_NE(buttonLabelled(*dlg, label), nullptr) << label;

        // Time axes report their unit at the first paint; a length axis keeps "m".
        EXPECT_EQ(dlg->mainPanel()->timeDisplayFactor(), 0.0);
        paint(*dlg);
        EXPECT_EQ(timeUnitLabel(*dlg)->GetLabel(), c.timeUnitBefore == std::wstring(L"m") ? "m" : "h");

        wxCheckBox* box = descendants<wxCheckBox>(*dlg).at(0);
        EXPECT_EQ(box->GetLabel(), "Monthly average with ISO 13788");
        EXPECT_FALSE(dlg->getMonthlyAv13788());
        dlg->setMonthlyAv13788(true);
        EXPECT_TRUE(box->GetValue());
        EXPECT_TRUE(dlg->getMonthlyAv13788());
        EXPECT_EQ(dlg->getCurve(), curveOf({{0, 0.2}, {36000, 0.5}}));
    }
    // An empty curve in gives an empty curve out.
    EXPECT_EQ(dialog(CurveEditorDlg::TemperatureCurve)->getCurve(), Builder());
}

// A curve over a year, as a monthly import makes it, is shown in days: "Unit:" reads "d" in full,
// as wide as its text, and the "°C" of the values stays beside the canvas.
TEST_F(CurveEditorDlgTest, TheTimeUnitOfAYearLongCurveReadsInFull)
{
    constexpr double day = 86400.0;
    auto dlg =
        dialog(CurveEditorDlg::TemperatureCurve, curveOf({{0, 1.5}, {182 * day, 21.0}, {364 * day, 2.0}}));
    dlg->SetSize(1000, 560);
    paint(*dlg);
    wxStaticText* unit = timeUnitLabel(*dlg);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetLabel(), "d");
    EXPECT_GE(unit->GetSize().x, unit->GetBestSize().x) << "the label is cut";
    EXPECT_EQ(valueUnitLabel(*dlg)->GetLabel(), wxString::FromUTF8("°C"));
    EXPECT_TRUE(ci::test::laidOutInFull(*dlg));
}

TEST_F(CurveEditorDlgTest, KeyTimesAndValuesAreShownAndTypedInTheShownUnits)
{
    auto dlg = dialog(CurveEditorDlg::TemperatureCurve, curveOf({{0, 5}, {7200, 20}, {36000, -3}}));
    CurveEditorMainPanel* panel = dlg->mainPanel();
    // Before the first paint times are seconds.
    EXPECT_DOUBLE_EQ(panel->processKeyTime(7200, false), 7200);
    paint(*dlg);
    EXPECT_DOUBLE_EQ(panel->timeDisplayFactor(), 1.0 / 3600);
    EXPECT_EQ(timeUnitLabel(*dlg)->GetLabel(), "h");

    panel->canvas()->m_selectedKeys.assign(1, 1);
    panel->canvas()->updateKeyControls();
    const auto fields = keyFields(*dlg);
    ASSERT_GE(fields.size(), 2u);
    EXPECT_EQ(fields[0]->GetValue(), "2.0000");
    EXPECT_EQ(fields[1]->GetValue(), "20.0000");
    typeInto(*fields[0], "3");
    EXPECT_DOUBLE_EQ(dlg->getCurve().keys[1].time, 10800);
    // A number that is no number leaves the time as it was.
    typeInto(*fields[0], "abc");
    EXPECT_DOUBLE_EQ(dlg->getCurve().keys[1].time, 10800);

    // With a US unit set values show and are typed in °F.
    units->setCurrentUnitsSet(L"US");
    panel->canvas()->updateKeyControls();
    EXPECT_EQ(fields[1]->GetValue(), "68.0000");
    typeInto(*fields[1], "32");
    EXPECT_NEAR(dlg->getCurve().keys[1].value, 0.0, 1e-9);

    // Humidity values are fractions shown in percent.
    units->setCurrentUnitsSet(L"SI");
    auto humidity = dialog(CurveEditorDlg::HumidityCurve, curveOf({{0, 0.65}, {3600, 0.7}}));
    EXPECT_DOUBLE_EQ(humidity->mainPanel()->processKeyValue(0.65, false), 65.0);
    EXPECT_DOUBLE_EQ(humidity->mainPanel()->processKeyValue(70, true), 0.7);
}

TEST_F(CurveEditorDlgTest, WithoutAUnitsManagerNothingIsConverted)
{
    CurveEditorMainPanel panel(frame, 16);
    EXPECT_DOUBLE_EQ(panel.processKeyValue(0.65, false), 0.65);
    EXPECT_DOUBLE_EQ(panel.processKeyTime(3.5, true), 3.5);
    panel.setUnitsManager(nullptr, L"%", L"m");
    EXPECT_DOUBLE_EQ(panel.processKeyValue(0.65, true), 0.65);
    EXPECT_DOUBLE_EQ(panel.processKeyTime(3.5, false), 3.5);
    // Another abscissa never changes the time factor, so nobody is told.
    int told = 0;
    panel.m_timeUnitChangedCallback = [&told](const std::wstring&) { ++told; };
    EXPECT_FALSE(panel.preRenderCallback(1000));
    EXPECT_EQ(told, 0);
    // A time axis reports each change once.
    panel.setUnitsManager(nullptr, L"%", L"s");
    EXPECT_TRUE(panel.preRenderCallback(100));
    EXPECT_FALSE(panel.preRenderCallback(110));
    EXPECT_TRUE(panel.preRenderCallback(120));
    EXPECT_EQ(told, 2);
}

// Where the canvas draws: the grey grid lines at the month starts and the
// white labels beside them, and nothing of the labels without the font.
TEST_F(CurveEditorDlgTest, TheCanvasDrawsMonthLinesAndTheirLabels)
{
    for (const bool withFont : {true, false})
    {
        SCOPED_TRACE(withFont);
        auto dlg = dialog(CurveEditorDlg::TemperatureCurve, curveOf({{0, 0}, {31536000, 0}}),
                          withFont ? fontFolder : std::wstring(L"/nonexistent"));
        paint(*dlg);
        auto* canvas = dlg->mainPanel()->canvas();
        wxImage image;
        canvas->getScreenshot(image, 0, 0);
        ASSERT_TRUE(image.IsOk());
        const int height = image.GetHeight();
        // The line of 1 April, away from the curve, the labels and the value lines.
        const double april = canvas->monthStarts()[3];
        int x = 0, y = 0;
        canvas->worldToClient(float(april), 0.0f, x, y);
        const int row = height / 3 + 7;
        ASSERT_GT(x, 0);
        ASSERT_LT(x, image.GetWidth());
        EXPECT_NEAR(image.GetRed(x, row), 77, 3) << "x " << x;
        EXPECT_EQ(image.GetRed(x, row), image.GetBlue(x, row));
        // Between two months there is no line.
        int may = 0;
        canvas->worldToClient(float(canvas->monthStarts()[4]), 0.0f, may, y);
        EXPECT_EQ(image.GetRed((x + may) / 2, row), 0);

        // April (month 3, parity 0 + 3 odd) is labelled along the bottom edge,
        // to the right of its line: some white there with the font, none without.
        int bright = 0;
        for (int px = x + 1; px < std::min(may, x + 60); ++px)
            for (int py = height - 16; py < height; ++py)
                if (image.GetRed(px, py) > 150 && image.GetGreen(px, py) > 150)
                    ++bright;
        if (withFont)
            EXPECT_GT(bright, 5);
        else
            EXPECT_EQ(bright, 0);
    }
}

// Every month label is text on the canvas's background: inside the box its
// glyphs cover there are lit pixels of the glyphs and dark pixels between
// them, not one filled rectangle.
TEST_F(CurveEditorDlgTest, EveryMonthLabelShowsGlyphsNotABox)
{
    auto dlg = dialog(CurveEditorDlg::TemperatureCurve, curveOf({{0, 0}, {31536000, 0}}));
    paint(*dlg);
    auto* canvas = dlg->mainPanel()->canvas();
    wxImage image;
    canvas->getScreenshot(image, 0, 0);
    const std::vector<LabelInk> labels = monthLabelInk(*canvas, image, fontFolder + L"/font1.ogf");
    ASSERT_GE(labels.size(), 6u);
    for (const LabelInk& label : labels)
    {
        SCOPED_TRACE(std::string(wxString(label.text).ToUTF8()));
        EXPECT_GT(label.lit, 3) << "no glyph pixels";
        EXPECT_GT(label.dark, label.lit / 2) << "the label is a filled box";
    }
}

TEST_F(CurveEditorDlgTest, AFileImportReplacesTheCurveAsOneUndoStep)
{
    TemporaryFolder folder;
    const auto monthly = folder.write("monthly.csv", "month;t\n1;-1,5\n2;0,5\n3;4\n4;9\n");
    const auto single = folder.write("single.csv", "21.5\n");
    const auto repeated = folder.write("pairs.csv", "2,10\n0,11\n1,12\n1,13\n");
    const auto empty = folder.write("empty.csv", "\n\n");
    const auto gone = folder.path() / "gone.csv";
    const Builder before = curveOf({{0, 1}, {3600, 2}});

    const struct
    {
        const char* name;
        ImportSteps steps;
        std::vector<std::pair<double, double>> keys;
        const char* message;
    } cases[] = {
        {"monthly from row 2", {2, "2", "0", "1", "1", monthly.string(), {{1}}, 0},
         {{0, -1.5}, {2678400, 0.5}, {5097600, 4}, {7776000, 9}}, nullptr},
        {"one key", {1, "1", "0", "1", "1", single.string(), {{0}}, 0}, {{0, 21.5}}, nullptr},
        {"unsorted and repeated hours", {3, "1", "0", "2", "3600", repeated.string(), {{0}, {1}}, 0},
         {{0, 22}, {3600, 24}, {7200, 20}}, nullptr},
        {"file dialog cancelled", {1, "1", "0", "1", "1", "", {{0}}, 0}, {}, nullptr},
        {"file gone before it is read", {1, "1", "0", "1", "1", gone.string(), {}, 0, true}, {}, nullptr},
        {"empty file", {1, "1", "0", "1", "1", empty.string(), {}, 0}, {}, nullptr},
        {"grid cancelled", {1, "1", "0", "1", "1", monthly.string(), {{-1}}, 0}, {}, nullptr},
        {"second grid prompt cancelled", {3, "1", "0", "1", "1", monthly.string(), {{0}, {-1}}, 0}, {}, nullptr},
        {"no column", {1, "1", "0", "1", "1", monthly.string(), {{}}, 1}, {},
         "You have to choose one column of the grid. Operation aborted."},
        {"two columns", {1, "1", "0", "1", "1", monthly.string(), {{0, 1}}, 1}, {},
         "You have to choose one column of the grid. Operation aborted."},
        {"start row", {1, "9", "0", "1", "1", monthly.string(), {{1}}, 1}, {},
         "Incorrect start row. Operation aborted."},
        {"end row", {1, "3", "2", "1", "1", monthly.string(), {{1}}, 1}, {},
         "Incorrect end row. Operation aborted."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto dlg = dialog(CurveEditorDlg::TemperatureCurve, before);
        if (c.steps.removeChosenFile)
            folder.write("gone.csv", "1\n2\n");
        ci::test::ModalDialogAnswers dialogs;
        queueImport(dialogs, c.steps);
        pressButton(*buttonLabelled(*dlg, "Import from file"));
        EXPECT_EQ(dialogs.pending(), 0u);
        if (c.message)
        {
            ASSERT_FALSE(dialogs.messages().empty());
            EXPECT_EQ(dialogs.messages().back(), c.message);
        }
        const Builder& curve = dlg->getCurve();
        if (c.keys.empty())
        {
            EXPECT_EQ(curve, before);
            continue;
        }
        ASSERT_EQ(curve.keys.size(), c.keys.size());
        for (std::size_t i = 0; i < c.keys.size(); ++i)
        {
            EXPECT_DOUBLE_EQ(curve.keys[i].time, c.keys[i].first);
            EXPECT_DOUBLE_EQ(curve.keys[i].value, c.keys[i].second);
            EXPECT_GT(curve.keys[i].in_weight, 0.0);
            EXPECT_GT(curve.keys[i].out_weight, 0.0);
        }
        if (c.keys.size() == 1)
        {
            EXPECT_DOUBLE_EQ(curve.keys[0].in_weight, 0.2);
            EXPECT_DOUBLE_EQ(curve.keys[0].out_weight, 0.2);
        }
        // One undo step brings the curve before the import back.
        ASSERT_TRUE(dlg->mainPanel()->canUndo());
        dlg->mainPanel()->undo();
        EXPECT_EQ(dlg->getCurve(), before);
    }
}

TEST_F(CurveEditorDlgTest, TheImportDialogOpensOnHourlyData)
{
    auto dlg = dialog(CurveEditorDlg::TemperatureCurve);
    ci::test::ModalDialogAnswers dialogs;
    bool hourly = false;
    wxString title;
    dialogs.whileShown(
        [&](wxDialog& import)
        {
            title = import.GetTitle();
            const auto radios = descendants<wxRadioButton>(import);
            hourly = radios.size() == 4 && radios[1]->GetValue() && !radios[0]->GetValue();
            import.EndModal(wxID_CANCEL);
        });
    pressButton(*buttonLabelled(*dlg, "Import from file"));
    EXPECT_EQ(title, "Import from file");
    EXPECT_TRUE(hourly);
    EXPECT_EQ(dlg->getCurve(), Builder());
}

} // namespace curve_editor_dlg_test
