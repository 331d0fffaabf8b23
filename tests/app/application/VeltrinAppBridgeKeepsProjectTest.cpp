// The thermal-bridge generator over an open project, as a user meets it in the real application:
// the example wall opened, one of its areas filled with another material (the project is modified),
// then Edit > "Generate bridge...". "No" to saving and Cancel in the generator give the example back
// as it was: its file and title, the filled area, the modified mark, the results of its run and the
// Undo that takes the fill back. "Yes" saves the edit into the example's own ".plq"
// without a file dialog before the generator comes up, and the project then counts as saved.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "AreasPanel.h"
#include "BridgeGeneratorDlg.h"
#include "BridgeGeneratorDlgDriving.h"
#include "GLCanvas.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "ProjectData.h"
#include "TabPanel.h"
#include "VeltrinApp.h"

#include "GuiTestEnvironment.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace veltrin_app_bridge_keeps_project_test
{
using namespace veltrin_app_test;
namespace
{

using Areas = ci::geometry::AreasGUIManager;

std::string bytesOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

boost::shared_ptr<Areas> areasEditor(Veltrin::MainFrame& frame)
{
    return boost::dynamic_pointer_cast<Areas>(frame.getAreasPanel()->getCurrentAreasManager());
}

// The area around `at` filled with a material of its own through the Areas tab's fill tool; the
// name the area had before.
std::wstring fillAnArea(Veltrin::MainFrame& frame, const Vec2& at, const std::wstring& name)
{
    selectPage(frame, Veltrin::ID_AREAS_PANEL);
    Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
    paint(canvas);
    const auto areas = areasEditor(frame);
    const Areas::cycle_t* area = areas ? areaAround(*areas, at) : nullptr;
    if (area == nullptr)
    {
        ADD_FAILURE() << "no area at " << at.x << ", " << at.y;
        return {};
    }
    const std::wstring before = area->m_strName;
    ci::heat_conduction_2d::Material material = defaultWallMaterials().insulation;
    material.m_strName = name;
    frame.getAreasPanel()->setFillMaterial(material);
    ci::test::processPendingEvents();
    clickAt(canvas, at);
    return before;
}

std::wstring nameOfTheAreaAt(Veltrin::MainFrame& frame, const Vec2& at)
{
    const auto areas = areasEditor(frame);
    const Areas::cycle_t* area = areas ? areaAround(*areas, at) : nullptr;
    return area ? area->m_strName : std::wstring();
}

std::vector<std::map<int, bool>> toggles(const Veltrin::MainFrame& frame)
{
    std::vector<std::map<int, bool>> states;
    for (const Veltrin::TabPanel* tab : frame.getTabPanels())
        states.push_back(tab->featureStates());
    return states;
}

const std::wstring filled = L"Road test fill";

TEST(VeltrinAppBridgeKeepsProjectTest, CancelAfterNoGivesTheExampleBackWithItsEdit)
{
    roadTestOnTheExampleWall(
        [](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            pressSimulate(frame);
            const auto results = [&frame] {
                return ci::pparam("simulation_1", frame.getCurrentSimulatorValidator()->getParameterMap()) !=
                       nullptr;
            };
            ASSERT_TRUE(results()) << "the example's run";
            const auto areas = areasEditor(frame);
            ASSERT_TRUE(areas);
            const Vec2 at = middleOfTheFirstArea(*areas);
            const std::wstring original = fillAnArea(frame, at, filled);
            ASSERT_EQ(nameOfTheAreaAt(frame, at), filled);
            ASSERT_TRUE(frame.getProject()->isDirty());
            const wxString file = frame.getProjectFile();
            const wxString title = frame.GetTitle();
            const auto togglesBefore = toggles(frame);
            const std::size_t drawn = arches(frame);
            ASSERT_TRUE(results()) << "the run's results kept through the fill";

            dialogs.answer(wxID_NO); // "Project has been modified. Do you want to save its changes?"
            dialogs.whileShown(
                [&](wxDialog& shown)
                {
                    auto& generator = dynamic_cast<Veltrin::BridgeGeneratorDlg&>(shown);
                    // Behind the generator the window still shows the example.
                    EXPECT_EQ(frame.GetTitle(), title);
                    EXPECT_EQ(frame.getProjectFile(), file);
                    EXPECT_TRUE(Veltrin::test::bridge_dialog::typeLength(generator, "left_width", "1500"));
                    dialogs.answer(wxID_YES); // "Do you really want to exit Bridge Generator Tool?"
                    Veltrin::test::bridge_dialog::press(*generator.getCancelButton());
                });
            command(frame, menuItem(frame, "Edit", "Generate bridge..."));
            ASSERT_EQ(dialogs.messages().size(), 2u);
            EXPECT_EQ(dialogs.messages()[0], "Project has been modified. Do you want to save its changes?");

            EXPECT_EQ(frame.getProjectFile(), file);
            EXPECT_EQ(frame.GetTitle(), title);
            EXPECT_TRUE(frame.getProject()->isDirty()) << "the modified mark";
            EXPECT_EQ(toggles(frame), togglesBefore);
            EXPECT_EQ(arches(frame), drawn);
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            EXPECT_EQ(nameOfTheAreaAt(frame, at), filled);

            EXPECT_TRUE(results());

            // The fill's Undo is still there.
            command(frame, Veltrin::ID_UNDO);
            EXPECT_EQ(nameOfTheAreaAt(frame, at), original);
        });
}

TEST(VeltrinAppBridgeKeepsProjectTest, YesSavesTheOpenPlqWithoutAFileDialog)
{
    roadTestOnTheExampleWall(
        [](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            const std::filesystem::path file(frame.getProjectFile().ToStdWstring());
            ASSERT_EQ(file.extension(), ".plq");
            const std::string before = bytesOf(file);
            ASSERT_FALSE(before.empty());
            const auto areas = areasEditor(frame);
            ASSERT_TRUE(areas);
            const Vec2 at = middleOfTheFirstArea(*areas);
            fillAnArea(frame, at, filled);
            ASSERT_TRUE(frame.getProject()->isDirty());
            const wxString title = frame.GetTitle();

            bool generatorShown = false;
            bool savedBeforeTheGenerator = false;
            dialogs.answer(wxID_YES); // "Project has been modified. Do you want to save its changes?"
            dialogs.whileShown(
                [&](wxDialog& shown)
                {
                    auto& generator = dynamic_cast<Veltrin::BridgeGeneratorDlg&>(shown);
                    generatorShown = true;
                    savedBeforeTheGenerator = bytesOf(file) != before && !frame.getProject()->isDirty();
                    dialogs.answer(wxID_YES); // "Do you really want to exit Bridge Generator Tool?"
                    Veltrin::test::bridge_dialog::press(*generator.getCancelButton());
                });
            command(frame, menuItem(frame, "Edit", "Generate bridge..."));

            EXPECT_TRUE(generatorShown);
            EXPECT_TRUE(savedBeforeTheGenerator);
            EXPECT_TRUE(dialogs.startFolders().empty()) << "a file dialog showed";
            for (const wxString& shownClass : dialogs.classes())
                EXPECT_FALSE(shownClass.Contains("FileDialog")) << shownClass;
            EXPECT_EQ(dialogs.messages().size(), 2u) << "no warning about saving one component";
            EXPECT_EQ(frame.getProjectFile(), wxString(file.wstring()));
            EXPECT_EQ(frame.GetTitle(), title);
            EXPECT_FALSE(frame.getProject()->isDirty());

            // What the file holds now: the example with the filled area.
            dialogs.chooseFile(wxString(file.wstring()));
            command(frame, Veltrin::ID_OPEN_PROJECT);
            Veltrin::test::settleTasks(frame);
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            EXPECT_EQ(nameOfTheAreaAt(frame, at), filled);
            EXPECT_FALSE(frame.getProject()->isDirty());
        });
}

} // namespace
} // namespace veltrin_app_bridge_keeps_project_test
