// The sample record that the driver's post-analysis writes for a section
// element across the plane three-layer wall with its temperature analysis
// active, drawn into a report bitmap: one band per material in the wall's
// colours and a red profile falling from the warm room to the cold outside.

#include "ChartPixels.h"
#include "ChartRecords.h"
#include "SpecialElementsProjectFixture.h"

#include "GuiTestEnvironment.h"
#include "WindowTestSupport.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsControl.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsDlg.h"
#include "wxTorviSlider/TorviSlider.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

namespace section_lines_test
{

using TorviKastelworksWidgets::TorviSectionLinesResultsControl;

namespace driver_chart_detail
{
// Where the red profile crosses column x, the topmost red row; -1 when it does not.
int redRow(const wxImage& image, int x)
{
    for (int y = 0; y < image.GetHeight(); ++y)
        if (reddish(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)))
            return y;
    return -1;
}

// The record of a section element across the plane three-layer wall, with its
// temperature analysis active, as the driver's post-analysis writes it; null
// when the run fails.
void driverWallRecord(boost::shared_ptr<hc::SectionElementResultsInputSample>& record)
{
    using namespace special_elements_project;
    DriverProject project;
    PlaneWall wall;
    wall.layers[0].colour = {0.8f, 0.4f, 0.2f, 1.0f};
    wall.layers[1].colour = {1.0f, 1.0f, 0.0f, 1.0f};
    wall.layers[2].colour = {0.6f, 0.6f, 1.0f, 1.0f};
    wall.build(project);
    const double d = wall.thickness();
    const SectionElementPtr element = sectionElement(Vec(d / 2, 0.3), Vec(d / 2, 0.7), d + 0.1);
    element->m_parameterMap["name"] = std::wstring(L"Wall");
    boost::any_cast<ParameterMap&>(element->m_parameterMap.at("temperature_analysis"))["active"] = true;
    setGroupKind(project, kSectionElementsKind);
    setSectionElements(project, {element});
    useGroupModes(project, {1});
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastErrorString;

    const ParameterMap* group = groupOutput(project.lastRun().output);
    ASSERT_NE(group, nullptr);
    const ParameterMap* result = ci::pparam("element_0", *group);
    ASSERT_NE(result, nullptr);
    const ParameterMap* analysis = ci::pparam("temperature_analysis", *result);
    ASSERT_NE(analysis, nullptr);
    record = boost::any_cast<boost::shared_ptr<hc::SectionElementResultsInputSample>>(
        analysis->at("show_results"));
}

} // namespace driver_chart_detail
using namespace driver_chart_detail;

TEST(SectionLinesChartDriverTest, TheDriversPlaneWallProfileDrawsItsBandsAndAFallingTemperature)
{
    boost::shared_ptr<hc::SectionElementResultsInputSample> record;
    driverWallRecord(record);
    ASSERT_TRUE(record);
    // The cut holds the three materials between the two surfaces, each surface a
    // layer of thickness 0 of its own.
    ASSERT_EQ(record->thicknesses.size(), 5u);
    ASSERT_EQ(record->samples.size(), 5u) << "one profile list per layer";

    wxBitmap bitmap(600, 400, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false));
        TorviSectionLinesResultsControl::render(dc, kRect, record.get(), nullptr, hc::GlaserWidthDefault,
                                                hc::GlaserLabelTemperature, 0);
        dc.SelectObject(wxNullBitmap);
    }
    const wxImage image = bitmap.ConvertToImage();

    // Predicted in the bitmap's font, whose texts size the value axis.
    RecordingSurface prediction(
        wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false));
    TorviSectionLinesResultsControl::render(prediction, kRect, record.get(), nullptr, hc::GlaserWidthDefault,
                                            hc::GlaserLabelTemperature, 0);
    // The bands span the graph's rows but three font sizes at either end.
    const auto plot = prediction.plotArea();
    ASSERT_TRUE(plot);
    ASSERT_NE(prediction.findText(L"Temperature"), nullptr);
    std::vector<RecordedRectangle> bands;
    for (const auto& r : prediction.rectangles)
        if (r.y == plot->y + 30 && r.height == plot->height - 61)
            bands.push_back(r);
    ASSERT_EQ(bands.size(), 5u) << "one band per material and surface";
    const ChartColour expected[] = {{204, 102, 51}, {255, 255, 0}, {153, 153, 255}};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(bands[i + 1].brush, expected[i]) << "wall layer " << i;
    // The three wall layers share the graph by thickness between the surfaces.
    EXPECT_GT(bands[1].width, bands[2].width);
    EXPECT_GT(bands[2].width, bands[3].width);
    EXPECT_EQ(checkStructure(image, prediction, 10), std::vector<std::string>{});
    EXPECT_EQ(prediction.textClashes({kRect.x, kRect.y, kRect.width, kRect.height}),
              std::vector<std::string>{});

    // Warm on the room's side, cold outside: the profile falls from left to right
    // across the three wall layers (the surfaces' single values draw no segment).
    const int left = redRow(image, bands[1].x + 5);
    const int middle = redRow(image, bands[2].x + bands[2].width / 4);
    const int right = redRow(image, bands[3].x + 3);
    ASSERT_GE(left, 0);
    ASSERT_GE(right, 0);
    EXPECT_LT(left, middle);
    EXPECT_LT(middle, right);
    ASSERT_GE(record->samples[1].size(), 2u);
    ASSERT_GE(record->samples[3].size(), 2u);
    EXPECT_GT(record->samples[1].front(), record->samples[3].back());
}

TEST(SectionLinesChartDriverTest, TheDriversRecordOpensInTheResultsDialogWithItsChart)
{
    boost::shared_ptr<hc::SectionElementResultsInputSample> record;
    driverWallRecord(record);
    ASSERT_TRUE(record);

    widgets_test::TestFrame frame;
    TorviKastelworksWidgets::TorviSectionLinesResultsDlg dialog(frame.get(), record.get(), nullptr,
                                                                widgets_test::makeLayout());
    int redColumns = -1;
    bool choicesShown = true;
    ci::test::runModal(dialog,
                       [&]
                       {
                           choicesShown =
                               dialog.m_widthTypeChoice->IsShown() || dialog.m_monthChoice->IsShown() ||
                               dialog.m_labelTypeChoice->IsShown() || dialog.m_timeSlider->IsShown();
                           widgets_test::settle(*dialog.m_resultsControl);
                           const wxImage image = widgets_test::drawnImage(*dialog.m_resultsControl);
                           redColumns = 0;
                           for (int x = 0; x < image.GetWidth(); ++x)
                               redColumns += redRow(image, x) >= 0 ? 1 : 0;
                           dialog.EndModal(wxID_OK);
                       });
    EXPECT_FALSE(choicesShown) << "a sample profile shows the chart alone";
    // The profile runs across the wall's layers, a third of the chart or more.
    EXPECT_GT(redColumns, dialog.m_resultsControl->GetClientSize().x / 3);
}

} // namespace section_lines_test
