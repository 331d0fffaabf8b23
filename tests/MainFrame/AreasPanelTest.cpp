// The Areas tab in the real main window under Xvfb: the tool cursors and
// where button events stop, the queued fill of the glazing window, the tab
// without a current areas set, the feature toggles, the project materials of
// the material library, the image libraries, and carrying the user materials
// library over from the previous version.

#include "AreasPanel.h"
#include "AreasPanelRules.h"
#include "Camera2DGUIManager.h"
#include "GLCanvas.h"
#include "GLCanvasUtil.h"
#include "ButtonInput.h"
#include "GuiTestEnvironment.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "PreviousVersionLibrary.h"
#include "LibraryCarryOver.h"
#include "ProcessLog.h"
#include "Util.h"
#include "ValidatorGraphInst.h"

#include "CyclicRenderingSupport.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "heat_conduction_2d/algorithm_validator/UsedMaterialsAlgorithmValidatorBase.h"
#include "image/gl/ImageLibraryOGL.h"
#include "support/ScratchFolder.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DBridge.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <gtest/gtest.h>

#include <boost/pointer_cast.hpp>

#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/filefn.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using namespace Veltrin;
using ci::geometry::AreasGUIManager;
using Material = ci::heat_conduction_2d::Material;
using Vec = ci::math::vec2<double>;

TEST(AreasPanelRulesTest, ToolCursors)
{
    const struct
    {
        MaterialTool tool;
        int cursor;
    } cases[] = {
        {MaterialTool::fill, CURSOR_FILL},
        {MaterialTool::erase, CURSOR_REMOVE},
        {MaterialTool::eraseSegment, CURSOR_REMOVE},
        {MaterialTool::modify, CURSOR_MODIFY},
        {MaterialTool::eyedropper, CURSOR_EYEDROPPER},
        {MaterialTool::none, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(materialToolCursor(c.tool), c.cursor) << static_cast<int>(c.tool);
}

TEST(AreasPanelRulesTest, PreviousVersionFolder)
{
    const struct
    {
        const char* folder;
        const char* executable;
        const char* suffix;
        const char* expected;
    } cases[] = {
        {"/home/u/.local/share/Maker/veltrin-key", "veltrin", "", "/home/u/.local/share/Maker/veltri3-key"},
        {"/home/u/.config/Maker/veltrin-key/Data/it_IT", "veltrin", "",
         "/home/u/.config/Maker/veltri3-key/Data/it_IT"},
        {"/home/veltrin/veltrin-key", "veltrin", "", "/home/veltrin/veltri3-key"},
        {"/data/veltrinPro-key", "veltrin", "Pro", "/data/veltri3-key"},
        {"/data/veltrin-key-old", "veltrin", "", "/data/veltrin-key-old"},
        {"/data/veltrin-key", "", "", "/data/veltrin-key"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(previousVersionFolder(c.folder, c.executable, c.suffix), c.expected) << c.folder;
}

class AreasPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The cursors are read relative to the working folder, the resource folder of a running program.
        previousFolder = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
        frame = shared.newWindow();
        frame->init(wxEmptyString, wxEmptyString);
        frame->Bind(wxEVT_BUTTON,
                    [this](wxCommandEvent& event)
                    {
                        ++buttonsReachingTheWindow;
                        event.Skip();
                    });
        frame->Show();
        ci::test::processPendingEvents();
        tab = frame->getAreasPanel();
        panel = tab->getConstructionMaterialsPanel();
        frame->getMainNotebook()->SetSelection(static_cast<std::size_t>(frame->pagePosition(ID_AREAS_PANEL)));
        frame->getGLCanvas()->setViewMode(ViewAreas, false);
        tab->updateGUIManager();
        ci::test::processPendingEvents();
    }
    void TearDown() override
    {
        test::destroyWindow(frame);
        wxSetWorkingDirectory(previousFolder);
    }

    boost::shared_ptr<AreasGUIManager> editor() const
    {
        return boost::dynamic_pointer_cast<AreasGUIManager>(tab->getCurrentAreasManager());
    }
    void click(wxWindow* button) { ci::test::pressButton(*button, false); }
    bool undoEnabled()
    {
        wxUpdateUIEvent event(ID_UNDO);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        return event.GetEnabled();
    }
    bool cursorIs(CursorType type) const
    {
        return frame->getGLCanvas()->GetCursor().IsSameAs(getCursor(type));
    }

    test::SharedObjects shared;
    ci::test::ModalDialogAnswers dialogs;
    wxString previousFolder;
    MainFrame* frame = nullptr;
    AreasPanel* tab = nullptr;
    TorviKastelworksWidgets::TorviConstructionMaterialsPanel* panel = nullptr;
    int buttonsReachingTheWindow = 0;
};

TEST_F(AreasPanelTest, ToolsSetTheirCursorsStopTheCanvasAndEndAtTheTab)
{
    ASSERT_TRUE(editor());
    GLCanvas* canvas = frame->getGLCanvas();
    const struct
    {
        wxWindow* button;
        CursorType cursor;
    } tools[] = {
        {panel->m_pFillButton, CURSOR_FILL},
        {panel->m_pEraseButton, CURSOR_REMOVE},
        {panel->m_pEraseSegmentButton, CURSOR_REMOVE},
        {panel->m_pModifyButton, CURSOR_MODIFY},
        {panel->m_pEyedropperButton, CURSOR_EYEDROPPER},
    };
    for (const auto& tool : tools)
    {
        canvas->SetCursor(getCursor(CURSOR_RULER));
        canvas->getCamera()->startOperation(Camera2DGUIManager::OperationPan);
        click(tool.button);
        EXPECT_TRUE(getCursor(tool.cursor).IsOk());
        EXPECT_TRUE(cursorIs(tool.cursor)) << tool.cursor;
        EXPECT_EQ(canvas->getCamera()->getOperationMode(), Camera2DGUIManager::OperationNone);
    }
    EXPECT_EQ(editor()->getCurrentOperationMode(), AreasGUIManager::OperationEyedropper);

    canvas->SetCursor(getCursor(CURSOR_RULER));
    canvas->getCamera()->startOperation(Camera2DGUIManager::OperationPan);
    dialogs.answer(wxID_NO);
    click(panel->m_pEraseAllButton);
    EXPECT_EQ(dialogs.titles().size(), 1u);
    EXPECT_TRUE(cursorIs(CURSOR_RULER));
    EXPECT_EQ(canvas->getCamera()->getOperationMode(), Camera2DGUIManager::OperationPan);
    canvas->getCamera()->startOperation(Camera2DGUIManager::OperationNone);

    EXPECT_EQ(buttonsReachingTheWindow, 0);
}

TEST_F(AreasPanelTest, SetFillMaterialQueuesOneClickOnTheFillTool)
{
    ASSERT_TRUE(editor());
    int fillClicks = 0;
    tab->Bind(wxEVT_BUTTON,
              [&fillClicks, this](wxCommandEvent& event)
              {
                  if (event.GetId() == panel->m_pFillButton->GetId())
                      ++fillClicks;
                  event.Skip();
              });
    Material glazing;
    glazing.m_strName = L"Glazing system";
    glazing.m_type = Material::Transparent;
    tab->setFillMaterial(glazing);
    // Nothing runs before the current event ends.
    EXPECT_EQ(fillClicks, 0);
    EXPECT_EQ(panel->getMaterial(false).m_strName, L"Glazing system");
    EXPECT_NE(editor()->getCurrentOperationMode(), AreasGUIManager::OperationFill);

    ci::test::processPendingEvents();
    EXPECT_EQ(fillClicks, 1);
    EXPECT_EQ(editor()->getCurrentOperationMode(), AreasGUIManager::OperationFill);
    EXPECT_EQ(editor()->getCurrentCycleProperties().m_strName, L"Glazing system");
    EXPECT_TRUE(cursorIs(CURSOR_FILL));
    EXPECT_EQ(buttonsReachingTheWindow, 0);
}

TEST_F(AreasPanelTest, WithoutACurrentAreasSetNothingIsAttachedAndUndoIsOff)
{
    const auto current = editor();
    ASSERT_TRUE(current);
    GLCanvas* canvas = frame->getGLCanvas();
    EXPECT_EQ(canvas->getCurrentGraphManager(), tab->getCurrentAreasManager());
    ASSERT_TRUE(current->addClosedPath({Vec(0, 0), Vec(1, 0), Vec(1, 1)}));
    EXPECT_TRUE(undoEnabled());

    frame->setCurrentAreas(-1);
    tab->updateGUIManager();
    EXPECT_FALSE(tab->getCurrentAreasManager());
    EXPECT_FALSE(canvas->getCurrentGraphManager());
    EXPECT_FALSE(tab->getConstructionMaterialsBridge()->canUndo());
    EXPECT_FALSE(undoEnabled());
    // An areas set past the section's editors is none either.
    frame->setCurrentAreas(1);
    tab->updateGUIManager();
    EXPECT_FALSE(tab->getCurrentAreasManager());
    EXPECT_FALSE(undoEnabled());

    frame->setCurrentAreas(0);
    tab->updateGUIManager();
    EXPECT_TRUE(undoEnabled());
}

TEST_F(AreasPanelTest, FeaturesShowAndHideTheirRows)
{
    TorviKastelworksWidgets::TorviParamsPanel* parameters = tab->getBoundaryAlgorithmParamsPanel();
    tab->enableFeature(FEATURE_ADVANCED, false);
    EXPECT_FALSE(parameters->IsShown());
    EXPECT_FALSE(panel->m_bFeatureAdvanced);
    wxWindow* separator = parameters->GetPrevSibling();
    ASSERT_TRUE(separator);
    EXPECT_FALSE(separator->IsShown());
    tab->enableFeature(FEATURE_ADVANCED, true);
    EXPECT_TRUE(parameters->IsShown());
    EXPECT_TRUE(separator->IsShown());
    EXPECT_TRUE(panel->m_bFeatureAdvanced);

    tab->enableFeature(FEATURE_DYNAMIC, false);
    EXPECT_FALSE(panel->m_bDynamicLayout);
    tab->enableFeature(FEATURE_DYNAMIC, true);
    EXPECT_TRUE(panel->m_bDynamicLayout);
    tab->enableFeature(FEATURE_GLASER, false);
    EXPECT_FALSE(panel->m_bFeatureGlaser);
    tab->enableFeature(FEATURE_GLASER, true);
    EXPECT_TRUE(panel->m_bFeatureGlaser);
    EXPECT_TRUE(tab->isFeatureEnabled(FEATURE_GLASER));
}

TEST_F(AreasPanelTest, ProjectMaterialsAreTheUsedMaterialsEachOnce)
{
    const auto areasEditor = editor();
    ASSERT_TRUE(areasEditor);
    const auto node =
        boost::dynamic_pointer_cast<ci::heat_conduction_2d::UsedMaterialsAlgorithmValidatorBase>(
            shared.project->getValidatorGraph()->getUsedMaterialsValidator(0, 0));
    ASSERT_TRUE(node);
    // Upstream valid first, so that only the used-materials step recomputes
    // from the areas placed below.
    node->validate();
    auto& areas = *areasEditor->getGraphCyclic();
    const auto place = [&areas](double x, const wchar_t* name)
    {
        auto* cycle = areas.addCycle({Vec(x, 0), Vec(x + 1, 0), Vec(x + 1, 1), Vec(x, 1)}, nullptr);
        ASSERT_NE(cycle, nullptr);
        Material& m = *cycle;
        m = Material();
        m.m_strName = name;
    };
    place(0, L"Brick");
    place(1, L"Concrete");
    place(2, L"Brick");
    node->invalidate();

    std::vector<Material> materials(5);
    tab->getProjectMaterialsForLibrary(materials, false);
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_TRUE(materials[0] < materials[1]);
    std::vector<std::wstring> names{materials[0].m_strName, materials[1].m_strName};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Brick", L"Concrete"}));

    // The material library's callback is the same list.
    std::vector<Material> fromPanel{Material()};
    panel->m_projectMaterialsCallback(fromPanel, true);
    EXPECT_EQ(fromPanel.size(), 2u);
}

TEST_F(AreasPanelTest, OnlyTheDefaultLibraryImagesRefuseImages)
{
    ci::image::bmp_image picture;
    const std::vector<unsigned char> bits(4 * 3, 128);
    picture.set(ci::image::bmp_image::FORMAT_RGB, ci::image::bmp_image::TYPE_UNSIGNED_BYTE, 2, 2,
                bits.data());
    const ci::image::ImageID id(1, 12, "brick.png");
    EXPECT_EQ(tab->getDefaultLibraryImages()->addImage(picture, id, true), -1);
    EXPECT_GE(tab->getUserLibraryImages()->addImage(picture, id, true), 0);
    EXPECT_GE(tab->getPhiLibraryImages()->addImage(picture, id, true), 0);
    EXPECT_EQ(tab->getProjectImageLibrary(), shared.project->getImageLibrary());
}

TEST_F(AreasPanelTest, TheUserLibraryIsCarriedOverFromThePreviousVersionOnce)
{
    namespace fs = std::filesystem;
    const std::vector<test::LibraryCarryOverCase> cases = {
        {"a first start copies the old library", "veltrin-key", true, nullptr, "old", "old", 0},
        {"an existing library is never replaced", "veltrin-key", true, "mine", "old", "mine", 0},
        {"no old library copies nothing", "veltrin-key", true, nullptr, nullptr, nullptr, 0},
        {"an unwritable user folder logs one line", "veltrin-key", false, nullptr, "old", nullptr, 1},
    };
    tab->setApplicationFolderNames("veltrin", "");
    for (const test::LibraryCarryOverCase& c : cases)
    {
        test::checkCarryOver(
            c, "customMaterials.bin",
            [this](const fs::path& user)
            {
                tab->applySettings(VELTRIN_RESOURCE_DIR, VELTRIN_RESOURCE_DIR, wxString(user.wstring()),
                                   VELTRIN_RESOURCE_DIR, false);
            },
            [] { return errorLogText(); },
            // The stand-in libraries are no real library files: the line the page logs for each does
            // not count here, only those of the carry-over.
            [](const std::string& logged)
            {
                std::istringstream lines(logged);
                int count = 0;
                for (std::string line; std::getline(lines, line);)
                    count += line.rfind("Tree library:", 0) != 0;
                return count;
            },
            test::SecondStart::LeavesTheLibrary);
    }
    EXPECT_TRUE(dialogs.titles().empty());
}

} // namespace
