// The heat-flow chart of a dynamic run on the Simulation tab, in the real
// application object's run: the plane wall with its outside air on a curve of
// steps, ten one-second steps, "Simulate" pressed; the chart shows its curves,
// opens enlarged from its arrow, reads them out under the mouse and exports them through its "Export" button,
// also into a folder that has gone away.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "FileChoice.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "MouseInput.h"
#include "NativeWindowInput.h"
#include "ProjectData.h"
#include "VeltrinApp.h"
#include "WindowCapture.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIControl.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIExpandedDlg.h"

#include "DynamicWallDocument.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filedlg.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace veltrin_app_plot_test
{
namespace
{

using namespace veltrin_app_test;
using TorviKastelworksWidgets::PlotDescriptorGUIControl;
namespace fs = std::filesystem;

std::vector<std::string> linesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

std::string cell(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << static_cast<float>(value);
    return "\"" + out.str() + "\"";
}

int countColour(const wxImage& image, const ci::math::vec4<float>& colour);

bool sameColour(const wxImage& image, int x, int y, const ci::math::vec4<float>& colour)
{
    const auto byte = [](float c) { return static_cast<int>(std::ceil(c * 255.0f - 0.5f)); };
    return image.GetRed(x, y) == byte(colour.x) && image.GetGreen(x, y) == byte(colour.y) &&
           image.GetBlue(x, y) == byte(colour.z);
}

int countColour(const wxImage& image, const ci::math::vec4<float>& colour)
{
    int found = 0;
    for (int y = 1; y + 1 < image.GetHeight(); ++y)
        for (int x = 1; x + 1 < image.GetWidth(); ++x)
            found += sameColour(image, x, y, colour) ? 1 : 0;
    return found;
}

TEST(VeltrinAppPlotTest, TheHeatFlowChartOfADynamicRunShowsReadsOutAndExports)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    const fs::path exported = user.home() / "flows.csv";
    const fs::path gone = user.home() / "gone";
    ci::test::ModalDialogAnswers dialogs;
    const int result = driveTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
        {
            Veltrin::test::DynamicWall wall;
            Veltrin::test::buildDynamicWall(*frame.getProject(), wall);
            Veltrin::test::setDynamicTiming(*frame.getProject(),
                                            {Veltrin::test::TimingUnit::Second, 0.0, 10.0, 0.0, true});
            frame.generateProjectManagers(true, true);
            pressSimulate(frame);

            PlotDescriptorGUIControl* chart = Veltrin::test::findIn<PlotDescriptorGUIControl>(
                &frame, [](PlotDescriptorGUIControl& c) { return c.IsShownOnScreen() && c.getInput(); });
            ASSERT_NE(chart, nullptr) << "no chart among the run's results";
            const auto input = chart->getInput();
            ASSERT_GE(input->m_curves.size(), 2u);
            ASSERT_EQ(input->m_legends.size(), input->m_curves.size());
            EXPECT_NE(input->m_title.find(L"Heat flow"), std::wstring::npos);

            // In the panel the chart shows its frame and the top of its data
            // (the panel scrolls); the curve at the largest flow runs along
            // the top of the plot area.
            const wxImage shown = ci::test::drawnWhenReady(*chart);
            ASSERT_TRUE(shown.IsOk());
            EXPECT_TRUE(sameColour(shown, 0, 40, {0, 0, 0, 1})) << "the chart's frame";
            std::size_t top = 0;
            for (std::size_t c = 1; c < input->m_curves.size(); ++c)
                if (input->m_curves[c].m_points.at(0).y > input->m_curves[top].m_points.at(0).y)
                    top = c;
            EXPECT_GT(countColour(shown, input->m_curves[top].m_color), 20);

            // The arrow at the top right opens the enlarged chart, which shows
            // every curve in its colour.
            int s = 0;
            int cx = 0;
            int cy = 0;
            PlotDescriptorGUIControl::getExpandArrowInfo(wxRect(wxPoint(0, 0), chart->GetClientSize()), s, cx,
                                                         cy);
            std::vector<int> counts;
            dialogs.whileShown(
                [&](wxDialog& dialog)
                {
                    auto* expanded =
                        dynamic_cast<TorviKastelworksWidgets::PlotDescriptorGUIExpandedDlg*>(&dialog);
                    if (expanded != nullptr)
                    {
                        const wxImage big = ci::test::drawnWhenReady(*expanded->getControl());
                        for (const auto& curve : input->m_curves)
                            counts.push_back(big.IsOk() ? countColour(big, curve.m_color) : 0);
                    }
                    dialog.EndModal(wxID_CANCEL);
                });
            ci::test::sendMouse(*chart, wxEVT_LEFT_DOWN, wxPoint(cx, cy));
            ASSERT_EQ(counts.size(), input->m_curves.size()) << "the enlarged chart did not open";
            for (const int count : counts)
                EXPECT_GT(count, 100);

            // The readout under the mouse, halfway along the chart.
            ci::test::sendMouse(*chart, wxEVT_MOTION, wxPoint(chart->GetClientSize().x / 2, 100));
            EXPECT_FALSE(chart->getSampleValues().empty());

            // "Export", the chooser answered with a file in the user's home.
            wxString label;
            wxPoint position;
            wxSize size;
            int margin = 0;
            chart->getExportButtonInfo(nullptr, label, position, size, margin);
            EXPECT_EQ(label, "Export");
            const wxPoint button(position.x + size.x / 2, position.y + size.y / 2);
            dialogs.chooseFile(wxString(exported.string()));
            ci::test::sendMouse(*chart, wxEVT_LEFT_DOWN, button);
            const auto lines = linesOf(exported);
            ASSERT_GE(lines.size(), 2u);
            for (const auto& legend : input->m_legends)
            {
                const std::string name = wxString(legend.m_value).utf8_string();
                EXPECT_NE(lines[0].find("\"" + name + " X\",\"" + name + " Y\""), std::string::npos)
                    << lines[0];
            }
            std::string first;
            for (const auto& curve : input->m_curves)
                first += (first.empty() ? "" : ",") + cell(curve.m_points.at(0).x) + "," +
                         cell(curve.m_points.at(0).y);
            EXPECT_EQ(lines[1], first);
            EXPECT_EQ(input->m_curves[0].m_points.at(0).x, 0.0f) << "the first time of the series";

            // A folder that went away between the choice and the writing.
            fs::create_directories(gone);
            const wxString missing((gone / "flows.csv").string());
            dialogs.answer(ci::test::fileChoice(missing, [&] { fs::remove_all(gone); }));
            dialogs.answer(wxID_OK);
            ci::test::sendMouse(*chart, wxEVT_LEFT_DOWN, button);
            ASSERT_FALSE(dialogs.messages().empty());
            EXPECT_EQ(dialogs.messages().back(), "The file could not be written: " + missing);
            EXPECT_FALSE(fs::exists(gone));
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace
} // namespace veltrin_app_plot_test
