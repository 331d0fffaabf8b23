// The result legend of a real canvas over a results double: the two pictures
// made at construction, the end values in the user's units and the modes and
// simulations that have none.
#include <GL/glew.h>

#include "GLCanvas.h"
#include "GLCanvasUtil.h"

#include "GuiTestEnvironment.h"
#include "ResultDrawingSupport.h"
#include "Settings.h"

#include "units_manager/UnitsManager.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>

#include <string>
#include <vector>

namespace
{

using Veltrin::GLCanvas;
namespace TKW = TorviKastelworksWidgets;
using result_drawing_test::ResultScene;

// Puts a real canvas in a shown frame and wires it to default settings, a units manager and a
// results double. A test first fixes the value ranges with setRanges, then asks the canvas for its
// legend.
struct LegendCanvas
{
    // Read before the constructor body changes the working directory, so the destructor can put
    // the old one back.
    wxString previousFolder = wxGetCwd();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "legend", wxDefaultPosition, wxSize(320, 240));
    GLCanvas* canvas = nullptr;
    ResultScene scene;
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
    // Measured right after creation, so it still tells the font size at construction when a test
    // enlarges the font later.
    int fontSize = 0;

    LegendCanvas()
    {
        // The folder changes before create, because the canvas makes its legend pictures during
        // construction and must already run beside the fonts folder.
        wxSetWorkingDirectory(wxString(VELTRIN_FONTS_DIR) + "/..");
        canvas = GLCanvas::create(frame, wxID_ANY, TKW::kGLDoubleBuffer, 24, 0, wxDefaultPosition,
                                  wxSize(320, 240), 0, "Torvi GL Canvas");
        fontSize = TKW::TorviGraphicLayout::getFontSize(canvas);
        canvas->setSettings(boost::make_shared<Veltrin::Settings>());
        canvas->setResourceFolder(VELTRIN_DEFAULT_RESOURCES);
        canvas->setUnitsManager(units);
        canvas->setResultsManager(scene.editor);
        frame->Show();
        ci::test::processPendingEvents();
    }
    ~LegendCanvas()
    {
        // Destroy only schedules a top-level window for deletion. Processing the pending events
        // then deletes it together with its child canvas, before the working directory changes
        // back.
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
        wxSetWorkingDirectory(previousFolder);
    }

    // The colour range of the temperature, flow and flow-direction records of simulation 0.
    void setRanges(double tLow, double tHigh, double fLow, double fHigh)
    {
        // Requesting the data first gets the records built, so the ranges written below replace
        // the computed ones and not the reverse.
        scene.editor->getTemperatureData(0);
        scene.editor->getFlowData(0);
        scene.editor->getFlowDirectionData(0);
        const auto records = scene.editor->getRenderingDataManager(0, -1);
        // A failed fatal assertion leaves only this function; the calling test records the failure
        // and runs on.
        ASSERT_TRUE(records && records->temperatureData && records->flowData && records->flowDirectionData);
        records->temperatureData->gradientMin = tLow;
        records->temperatureData->gradientMax = tHigh;
        // Both flow records get the same range, which is why the two flow modes expect the same
        // end values.
        for (const auto& flow : {records->flowData, records->flowDirectionData})
        {
            flow->gradientMin = fLow;
            flow->gradientMax = fHigh;
        }
    }
};

wxString fixed(const char* format, double value)
{
    return wxString::Format(format, value);
}

TEST(GLCanvasLegendTest, PicturesStartAtTheRampsFirstColourAndKeepTheirSize)
{
    LegendCanvas shown;
    ASSERT_NE(shown.canvas, nullptr);
    ASSERT_GT(shown.fontSize, 0);
    shown.setRanges(10.0, 20.0, 1.0, 10.0);
    // Fifteen font sizes wide and one high: a font size of 12 gives 180 by 12 pixels.
    const wxSize expected(15 * shown.fontSize, shown.fontSize);

    // The theme's font grows after construction: the pictures do not.
    wxFont larger = shown.canvas->GetFont();
    larger.SetPointSize(larger.GetPointSize() * 2);
    shown.canvas->SetFont(larger);
    // Without a changed font size, the size check below would pass even for pictures made anew on
    // each call.
    ASSERT_NE(TKW::TorviGraphicLayout::getFontSize(shown.canvas), shown.fontSize);

    using Ramps = ci::heat_conduction_2d::SimulationRenderingDataManagerBase<double>;
    for (const int mode : {Veltrin::ViewTemperature, Veltrin::ViewFlow})
    {
        SCOPED_TRACE(mode);
        wxBitmap bitmap;
        wxString low;
        wxString high;
        ASSERT_TRUE(shown.canvas->getGradientInformation(mode, 0, bitmap, low, high));
        EXPECT_EQ(bitmap.GetSize(), expected);
        const wxImage image = bitmap.ConvertToImage();
        const int w = image.GetWidth();
        // Column i of w shows the ramp at i / w, so with 180 columns the last one lies at 179/180,
        // about 0.994, and not at 1.
        for (const auto& [column, t] : std::vector<std::pair<int, double>>{{0, 0.0}, {w - 1, (w - 1.0) / w}})
        {
            ci::math::vec4<float> colour;
            if (mode == Veltrin::ViewTemperature)
                Ramps::getTemperatureGradientColor(t, colour);
            else
                Ramps::getFlowGradientColor(t, colour);
            // The cast cuts off the fraction: 0.5 gives 127.5 and so 127, where rounding would
            // give 128.
            const auto byte = [](float c) { return static_cast<int>(static_cast<double>(c) * 255.0); };
            EXPECT_EQ(image.GetRed(column, 0), byte(colour.x)) << "column " << column;
            EXPECT_EQ(image.GetGreen(column, 0), byte(colour.y)) << "column " << column;
            // Blue is read from the bottom row and the others from the top, so the strip is
            // checked over its full height.
            EXPECT_EQ(image.GetBlue(column, image.GetHeight() - 1), byte(colour.z)) << "column " << column;
        }
    }
    // The last column is one step short of the ramp's end (red for temperatures).
    wxBitmap bitmap;
    wxString low;
    wxString high;
    ASSERT_TRUE(shown.canvas->getGradientInformation(Veltrin::ViewIsotherms, 0, bitmap, low, high));
    // Pure red would have no green at all, so a remainder shows that the ramp's end was not
    // reached.
    EXPECT_GT(bitmap.ConvertToImage().GetGreen(bitmap.GetWidth() - 1, 0), 0);
}

TEST(GLCanvasLegendTest, EndValuesInTheUsersUnits)
{
    LegendCanvas shown;
    // Both ends round to 20.00 °C, yet they are 67.9928 and 68.0072 °F, shown as 67.99 and 68.01.
    // Rounding before the conversion would give 68.00 twice.
    shown.setRanges(19.996, 20.004, 1.0, 10.0);
    // 1 Btu/(h·ft²) = 3.154591 W/m²; °F = 1.8 °C + 32.
    constexpr double btuPerHourSquareFoot = 3.154591;
    const struct
    {
        const wchar_t* set;
        int mode;
        wxString low, high;
    } cases[] = {
        {L"SI", Veltrin::ViewTemperature, "20.00", "20.00"},
        {L"SI", Veltrin::ViewIsotherms, "20.00", "20.00"},
        {L"SI", Veltrin::ViewFlow, "1.000", "10.000"},
        {L"SI", Veltrin::ViewFlowDirection, "1.000", "10.000"},
        {L"US", Veltrin::ViewTemperature, fixed("%.2f", 19.996 * 1.8 + 32), fixed("%.2f", 20.004 * 1.8 + 32)},
        {L"US", Veltrin::ViewFlow, fixed("%.3f", 1.0 / btuPerHourSquareFoot),
         fixed("%.3f", 10.0 / btuPerHourSquareFoot)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString(c.set) + " mode " + std::to_string(c.mode));
        // The units change on the live canvas, so the texts must follow the manager at every call
        // and cannot be fixed at construction.
        shown.units->setCurrentUnitsSet(c.set);
        wxBitmap bitmap;
        wxString low;
        wxString high;
        ASSERT_TRUE(shown.canvas->getGradientInformation(c.mode, 0, bitmap, low, high));
        EXPECT_EQ(low, c.low);
        EXPECT_EQ(high, c.high);
        EXPECT_TRUE(bitmap.IsOk());
    }
    // The short form uses the canvas's mode and the current simulation.
    shown.units->setCurrentUnitsSet(L"SI");
    shown.canvas->setViewMode(Veltrin::ViewFlow, false);
    wxBitmap bitmap;
    wxString low;
    wxString high;
    ASSERT_TRUE(shown.canvas->getGradientInformation(bitmap, low, high));
    // Only the flow range ends in this text; the temperature range would give 20.00.
    EXPECT_EQ(high, "10.000");
}

TEST(GLCanvasLegendTest, ModesWithoutGradientAndMissingSimulationsLeaveTheCallersValues)
{
    LegendCanvas shown;
    shown.setRanges(10.0, 20.0, 1.0, 10.0);
    struct Case
    {
        int mode;
        int simulation;
    };
    std::vector<Case> cases;
    // This relies on the gradient modes being consecutive values; a mode without gradient placed
    // between them would escape the test.
    for (int mode = 0; mode < Veltrin::viewModeCount; ++mode)
        if (mode < Veltrin::ViewTemperature || mode > Veltrin::ViewFlowDirection)
            cases.push_back({mode, 0});
    // The temperature mode does have a gradient, so here only the simulation index can cause the
    // refusal: one below zero, the first past the end and one far beyond.
    for (const int simulation : {-1, 1, 7})
        cases.push_back({Veltrin::ViewTemperature, simulation});
    // A 3 by 2 picture cannot be mistaken for a legend strip, which is fifteen times as wide as it
    // is high.
    const wxBitmap mine(3, 2);
    for (const Case& c : cases)
    {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " simulation " + std::to_string(c.simulation));
        wxBitmap bitmap = mine;
        wxString low = "low";
        wxString high = "high";
        EXPECT_FALSE(shown.canvas->getGradientInformation(c.mode, c.simulation, bitmap, low, high));
        EXPECT_EQ(bitmap.GetSize(), wxSize(3, 2));
        EXPECT_EQ(low, "low");
        EXPECT_EQ(high, "high");
    }
}

} // namespace
