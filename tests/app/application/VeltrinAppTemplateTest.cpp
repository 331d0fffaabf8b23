// The template chooser of a start without a file, on the real application over the templates the
// program ships (resources/Templates): a click on a preview starts an untitled project from that
// template; "Show this at startup" unticked reaches the running settings. With
// VELTRIN_TEMPLATE_PREVIEWS naming the shipped "PallidorPro" folder, the previews of its templates
// are written from the real window instead (tools/make_templates.sh).

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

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
#include <fstream>
#include <iterator>
#include <string>

namespace veltrin_app_template_test
{
using namespace veltrin_app_test;
namespace
{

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
            dialogs.answer(wxID_CANCEL); // the Open dialog of "Load project"
            frame.loadTemplate();
            EXPECT_FALSE(startupChooserSetting(*running.m_settings));

            // A second window started over those settings shows no chooser: a modal dialog without
            // a queued answer would fail here.
            Veltrin::test::SharedObjects objects;
            objects.settings = running.m_settings;
            Veltrin::MainFrame* second = objects.newWindow();
            second->init(wxEmptyString, wxEmptyString);
            ci::test::processPendingEvents();
            EXPECT_EQ(dialogs.titles().size(), 3u);
            second->Destroy();
            ci::test::processPendingEvents();
            ci::test::requestClose(frame);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.titles().size(), 3u);
    EXPECT_EQ(listed, 2u) << "the shipped walls";
}

// A template whose file was cut short: the click gives the load road's box with its reason, and the
// empty project of the start stays.
TEST(VeltrinAppTemplateTest, ACutTemplateGivesTheLoadBoxAndLeavesTheEmptyProject)
{
    ScratchResources resources({"Templates"});
    const auto shipped = buildResources() / "Templates" / "PallidorPro" / "en_US" / "Walls";
    const auto walls = resources.path() / "Templates" / "PallidorPro" / "en_US" / "Walls";
    std::filesystem::create_directories(walls);
    std::filesystem::copy_file(shipped / "masonry_wall.png", walls / "cut_wall.png");
    {
        std::ifstream in(shipped / "masonry_wall.plq", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 200u);
        std::ofstream out(walls / "cut_wall.plq", std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
    }
    ci::test::writeText(walls / "cut_wall.txt", "title,Cut wall\ndefault,1\n");
    if (!inOwnProcess(resources.path()))
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    dialogs.whileShown(
        [](wxDialog& dialog)
        {
            auto& chooser = dynamic_cast<Veltrin::TemplateDlg&>(dialog);
            ASSERT_EQ(chooser.listedTemplates().size(), 1u);
            wxWindow* preview = chooser.previewWindow()->FindWindow(Veltrin::kTemplatePreviewId);
            ASSERT_NE(preview, nullptr);
            ci::test::sendMouse(*preview, wxEVT_LEFT_DOWN, wxPoint(10, 10));
        });
    dialogs.answer(wxID_OK);
    Veltrin::VeltrinApp* app = startApplication({});
    ASSERT_NE(app, nullptr);
    const int result = runApplication(
        *app,
        [&](Veltrin::VeltrinApp& running)
        {
            Veltrin::MainFrame& frame = *running.mainFrame();
            Veltrin::test::settleTasks(frame);
            ASSERT_EQ(dialogs.titles().size(), 2u);
            EXPECT_EQ(dialogs.classes()[1], "wxMessageDialog");
            ASSERT_FALSE(dialogs.messages().empty());
            EXPECT_TRUE(dialogs.messages().back().Contains("Operation aborted")) << dialogs.messages().back();
            const auto lines = boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(
                boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
                    frame.getProject()->getValidatorGraph()->getConstructionLinesValidator(0))
                    ->getGraph());
            ASSERT_TRUE(lines);
            EXPECT_TRUE(lines->getArches().empty()) << "the empty project stays";
            EXPECT_TRUE(frame.getProjectFile().empty());
            EXPECT_FALSE(frame.GetTitle().Contains("Cut wall")) << frame.GetTitle();
            ci::test::requestClose(frame);
        });
    EXPECT_EQ(result, 0);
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
