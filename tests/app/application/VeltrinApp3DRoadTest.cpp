// The 3D road as far as the application's own run takes it here: the
// program's window is the 3D window over a 3D document; a two-layer wall is
// drawn, filled and given its conditions on the first section, the Lines
// tab's clone button makes the second section, the 3D structure tab stacks
// both, and the Boundary tab on "3D" carries the conditions onto the mesh of
// the model, whose two end caps are then the faces still without one.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "BoundaryPanel3D.h"
#include "Camera2DGUIManager.h"
#include "CameraView.h"
#include "GLCanvas.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"
#include "LinesPanel3D.h"
#include "MainFrame3D.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "NB3DPanel.h"
#include "NativeWindowInput.h"
#include "ProjectData3D.h"
#include "VeltrinApp.h"
#include "geometry/graph_extrusion/GraphExtrusionGUIManager.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviConstructionMaterials2/DefaultMaterials.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/listbox.h>

namespace veltrin_app_test
{
namespace
{

using Veltrin::test::findIn;

// The road inside the program's event loop; it ends with the window closed.
void drive(Veltrin::VeltrinApp& running, ci::test::ModalDialogAnswers& dialogs)
{
    const auto close = [&running, &dialogs]
    {
        // The model was never saved: closing asks, and No lets the window go.
        dialogs.answer(wxID_NO);
        ci::test::requestClose(*running.mainFrame());
    };
    struct Closer
    {
        std::function<void()> close;
        ~Closer() { close(); }
    } closer{close};
    auto* frame = dynamic_cast<Veltrin::MainFrame3D*>(running.mainFrame());
    ASSERT_NE(frame, nullptr) << "the program's window is the 3D window";
    ASSERT_TRUE(boost::dynamic_pointer_cast<Veltrin::ProjectData3D>(frame->getProject()));
    ASSERT_EQ(frame->getMainNotebook()->GetPageCount(), 6u);

    using Material = ci::heat_conduction_2d::Material;
    Material standard;
    Material insulation;
    TorviKastelworksWidgets::makeDefaultMaterial(Material::Standard, standard, false);
    TorviKastelworksWidgets::makeDefaultMaterial(Material::Insulation10077, insulation, false);
    drawTwoLayerWall(running, standard, insulation);

    // Lines: "Clone current component" makes section 2, which becomes current.
    selectPage(*frame, Veltrin::ID_LINES_PANEL);
    wxBitmapButton* clone =
        findIn<wxBitmapButton>(frame->getLinesPanel3D(), [](wxBitmapButton& b)
                               { return b.GetToolTipText() == "Clone current component"; });
    ASSERT_NE(clone, nullptr);
    click(*clone);
    Veltrin::test::settleTasks(*frame);
    ASSERT_EQ(frame->getProject()->getNumSections(), 2);
    EXPECT_EQ(frame->getCurrentConstructionLines(), 1);
    EXPECT_EQ(frame->getBoundaryPanel3D()->getSectionChoice()->GetCount(), 3u);

    // 3D structure: two levels, the second on section 2; the model in 3D.
    selectPage(*frame, Veltrin::ID_3D_STRUCTURE_PANEL);
    Veltrin::NB3DPanel* structure = frame->get3DPanel();
    wxCommandEvent add(wxEVT_BUTTON);
    structure->OnAdd3DStructureSection(add);
    structure->setListBoxSingleSelection(-1);
    structure->OnAdd3DStructureSection(add);
    ASSERT_EQ(structure->getSectionsListBox()->GetCount(), 2u);
    structure->setListBoxSingleSelection(1);
    wxCommandEvent listed(wxEVT_LISTBOX);
    structure->On3DStructureSectionsListBox(listed);
    pick(*structure->getSectionChoice(), frame->getLinesPanel3D()->getSectionsComboBox()->GetString(1));
    Veltrin::test::settleTasks(*frame);
    const auto stack = frame->get3DPanel()->getGraphExtrusionManager();
    ASSERT_TRUE(stack);
    const Veltrin::CameraView* view = frame->getGLCanvas()->getCamera()->getCurrentView();
    EXPECT_TRUE(view && view->is3D);

    // Boundary on "3D": the conditions reach the model's mesh; the end caps
    // of the stack have none yet.
    selectPage(*frame, Veltrin::ID_BOUNDARY_PANEL);
    pick(*frame->getBoundaryPanel3D()->getSectionChoice(), "3D");
    Veltrin::test::settleTasks(*frame);
    EXPECT_TRUE(frame->getBoundaryPanel3D()->isIn3D());
    EXPECT_TRUE(frame->getBoundaryPanel3D()->hasUnassignedBoundaryPaths());
    pick(*frame->getBoundaryPanel3D()->getSectionChoice(),
         frame->getLinesPanel3D()->getSectionsComboBox()->GetString(0));
    Veltrin::test::settleTasks(*frame);
    EXPECT_FALSE(frame->getBoundaryPanel3D()->hasUnassignedBoundaryPaths())
        << "the section itself is assigned";
}

TEST(VeltrinApp3DRoadTest, AWallOfTwoSectionsStackedWithItsCapsLeftToAssign)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    leaveTheTemplateChooser(dialogs);
    Veltrin::VeltrinApp* app = startApplication({});
    ASSERT_NE(app, nullptr);
    const int result = runApplication(*app, [&](Veltrin::VeltrinApp& running) { drive(running, dialogs); });
    EXPECT_EQ(result, 0);
}

} // namespace
} // namespace veltrin_app_test
