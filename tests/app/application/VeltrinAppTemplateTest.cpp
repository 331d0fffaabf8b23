// The template chooser of a start without a file, on the real application over the templates the
// program ships (resources/Templates): a click on a preview starts an untitled project from that
// template; "Show this at startup" unticked reaches the running settings. With
// VELTRIN_TEMPLATE_PREVIEWS naming the shipped "PallidorPro" folder, the previews of its templates
// are written from the real window instead (tools/make_templates.sh).

#include "ApplicationTestSupport.h"

#include "GLCanvas.h"
#include "MainFrame.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "MouseInput.h"
#include "ProjectData.h"
#include "Settings.h"
#include "TemplateDlg.h"
#include "VeltrinApp.h"
#include "NativeWindowInput.h"
#include "Graph2DInst.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/validator_graph_def/ValidatorGraph.h"

#include "GuiTestEnvironment.h"
#include "parameter/Parameters.h"
#include "wxTorviComboBox/TorviComboBox.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/filehistory.h>
#include <wx/scrolwin.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>

namespace veltrin_app_template_test
{
using namespace veltrin_app_test;
namespace
{

void paint(Veltrin::GLCanvas& canvas)
{
    for (int i = 0; i < 4; ++i)
    {
        canvas.Refresh(false);
        canvas.Update();
        ci::test::processPendingEvents();
        wxMilliSleep(20);
    }
}

bool startupChooserSetting(const Veltrin::Settings& settings)
{
    bool value = true;
    if (const ci::ParameterMap* gui = ci::pparam("gui", settings.m_parameters))
        ci::get_param("startup_template_selection", *gui, value);
    return value;
}

TEST(VeltrinAppTemplateTest, TheChooserOfAFreshStartLoadsTheClickedTemplate)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    wxArrayString shownCategories;
    std::size_t listed = 0;
    wxString secondTitle;
    dialogs.whileShown(
        [&](wxDialog& dialog)
        {
            auto& chooser = dynamic_cast<Veltrin::TemplateDlg&>(dialog);
            for (unsigned int i = 0; i < chooser.folderChoice()->GetCount(); ++i)
                shownCategories.Add(chooser.folderChoice()->GetString(i));
            listed = chooser.listedTemplates().size();
            ASSERT_GE(listed, 2u);
            secondTitle = chooser.listedTemplates()[1].title;
            wxWindow* preview = chooser.previewWindow()->FindWindow(Veltrin::kTemplatePreviewId + 1);
            ASSERT_NE(preview, nullptr);
            ci::test::sendMouse(*preview, wxEVT_LEFT_DOWN, wxPoint(10, 10));
        });
    Veltrin::VeltrinApp* app = startApplication({});
    ASSERT_NE(app, nullptr);
    const int result = runApplication(
        *app,
        [&](Veltrin::VeltrinApp& running)
        {
            Veltrin::MainFrame& frame = *running.mainFrame();
            Veltrin::test::settleTasks(frame);
            EXPECT_NE(shownCategories.Index("Walls"), wxNOT_FOUND);
            // The template is the project now: drawn, untitled, clean, not among the recent files.
            const auto& project = *frame.getProject();
            const auto lines = boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(
                boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
                    project.getValidatorGraph()->getConstructionLinesValidator(0))
                    ->getGraph());
            ASSERT_TRUE(lines);
            EXPECT_GT(lines->getArches().size(), 4u) << "the template's layers are drawn";
            EXPECT_TRUE(frame.getProjectFile().empty());
            EXPECT_FALSE(project.isDirty());
            EXPECT_EQ(running.getFileHistory().GetCount(), 0u);
            secondTitle.Replace("\n", " - ");
            EXPECT_TRUE(frame.GetTitle().EndsWith(" - " + secondTitle)) << frame.GetTitle();
            EXPECT_FALSE(frame.GetTitle().Contains("(v"));

            // The box unticked in the chooser of File > New reaches the running settings.
            dialogs.whileShown(
                [](wxDialog& dialog)
                {
                    auto& chooser = dynamic_cast<Veltrin::TemplateDlg&>(dialog);
                    EXPECT_TRUE(chooser.showAtStartupBox()->GetValue());
                    chooser.showAtStartupBox()->SetValue(false);
                    chooser.m_bLoadProject = true;
                    chooser.EndModal(wxID_CANCEL);
                });
            frame.loadTemplate();
            EXPECT_FALSE(startupChooserSetting(*running.m_settings));
            ci::test::requestClose(frame);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.titles().size(), 2u);
    EXPECT_EQ(listed, 2u) << "the shipped walls";
}

// Writes a 400 × 300 preview beside every shipped template, from its drawing in the real window.
TEST(VeltrinAppTemplateTest, PreviewsOfTheShippedTemplates)
{
    const char* folder = std::getenv("VELTRIN_TEMPLATE_PREVIEWS");
    if (folder == nullptr)
        GTEST_SKIP() << "VELTRIN_TEMPLATE_PREVIEWS names no template folder";
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    leaveTheTemplateChooser(dialogs);
    std::vector<std::filesystem::path> projects;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".plq")
            projects.push_back(entry.path());
    ASSERT_FALSE(projects.empty());
    Veltrin::VeltrinApp* app = startApplication({});
    ASSERT_NE(app, nullptr);
    const int result = runApplication(
        *app,
        [&](Veltrin::VeltrinApp& running)
        {
            Veltrin::MainFrame& frame = *running.mainFrame();
            Veltrin::test::settleTasks(frame);
            frame.SetSize(0, 0, 1280, 800);
            for (const auto& project : projects)
            {
                running.MacOpenFile(project.string());
                Veltrin::test::settleTasks(frame);
                Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
                canvas.zoomExtent(false, 1.1, true);
                for (int i = 0; i < 10; ++i)
                    paint(canvas);
                wxImage drawing;
                canvas.getScreenshot(drawing, 0, 0);
                ASSERT_TRUE(drawing.IsOk());
                const int side = std::min(drawing.GetWidth() * 3 / 4, drawing.GetHeight());
                const wxImage cut = drawing.GetSubImage(
                    wxRect((drawing.GetWidth() - side * 4 / 3) / 2, (drawing.GetHeight() - side) / 2, side * 4 / 3,
                           side));
                std::filesystem::path preview = project;
                preview.replace_extension(".png");
                EXPECT_TRUE(cut.Scale(400, 300, wxIMAGE_QUALITY_HIGH).SaveFile(preview.string(), wxBITMAP_TYPE_PNG));
            }
            ci::test::requestClose(frame);
        });
    EXPECT_EQ(result, 0);
}

} // namespace
} // namespace veltrin_app_template_test
