// Road test of the 3D tabs in the test frame with the real canvas: from a
// one-section project of a drawn rectangle, the Lines tab's clone button
// makes section 2; on the structure tab two clicks on the add button, the
// second section chosen for the second level and 0.5 m typed as its
// extrusion give two levels, which the canvas's graph-extrusion view shows
// in their fill colours; the render styles change the picture and an undo
// through the extrusion bridge takes the extrusion back.

#include <GL/glew.h>

#include "Tabs3DTestFrame.h"

#include "GraphExtrusionBridge.h"
#include "ModalDialogAnswers.h"
#include "NB3DPanelRules.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <gtest/gtest.h>

#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace tabs_3d_test
{
namespace
{

bool reddish(const Rgba& c)
{
    return c[0] > 120 && c[1] < 90 && c[2] < 90;
}
bool bluish(const Rgba& c)
{
    return c[2] > 120 && c[0] < 90 && c[1] < 90;
}

// Gives the section's areas one region of `colour` over the unit square.
void fillSection(const ProjectData3D& project, int section, const ci::math::vec4<float>& colour, double size)
{
    const auto areas =
        graphAt<ci::geometry::AreasGraph2D>(project.getValidatorGraph()->getAreasValidator(section, 0));
    ASSERT_TRUE(areas);
    auto* cycle =
        areas->addCycle(std::list<Vec>{Vec(0, 0), Vec(size, 0), Vec(size, size), Vec(0, size)}, nullptr);
    ASSERT_NE(cycle, nullptr);
    cycle->m_color = colour;
    cycle->m_dThickness = 1.0;
}

// A real click of the pointer on a window.
bool pointerClick(wxWindow* window)
{
    wxUIActionSimulator pointer;
    const wxPoint centre = window->GetScreenRect().GetPosition() + window->GetSize() / 2;
    pointer.MouseMove(centre);
    ci::test::processPendingEvents();
    int clicks = 0;
    const auto count = [&clicks](wxCommandEvent& event)
    {
        ++clicks;
        event.Skip();
    };
    window->Bind(wxEVT_BUTTON, count);
    pointer.MouseClick();
    for (int i = 0; i < 100 && clicks == 0; ++i)
    {
        ci::test::processPendingEvents();
        wxMilliSleep(5);
    }
    window->Unbind(wxEVT_BUTTON, count);
    return clicks == 1;
}

TEST(RoadTabs3DTest, CloneStackTypeSeeAndUndo)
{
    Tabs3DFrame window;
    window.frame->Raise();
    ci::test::processPendingEvents();
    auto& levels = stack(*window.project);
    while (levels.size() > 0)
        levels.removeGraphID(0);
    window.regenerate();

    // Lines: clone the drawn section.
    if (!pointerClick(window.lines->cloneButton()))
        click(window.lines->cloneButton());
    ASSERT_EQ(window.project->getNumSections(), 2);
    EXPECT_EQ(linePoints(*window.project, 1), linePoints(*window.project, 0));

    // Structure: two levels, the second on section 2, 0.5 m deep.
    for (int i = 0; i < 2; ++i)
    {
        window.structure->setListBoxSingleSelection(-1);
        if (!pointerClick(window.structure->addButton()))
            click(window.structure->addButton());
    }
    ASSERT_EQ(levels.size(), 2);
    ASSERT_EQ(window.structure->getListBoxSingleSelection(), 1);
    window.structure->getSectionChoice()->SetSelection(1);
    wxCommandEvent choice(wxEVT_COMBOBOX, window.structure->getSectionChoice()->GetId());
    choice.SetEventObject(window.structure->getSectionChoice());
    window.structure->getSectionChoice()->ProcessWindowEvent(choice);
    ASSERT_EQ(levels.getGraphIDs()[1], 1u);

    auto* text = dynamic_cast<wxTextCtrl*>(
        window.structure->getSectionParamsPanel()->getControls().at("extrusion")->getMainWidget());
    ASSERT_NE(text, nullptr);
    text->SetFocus();
    text->SetValue("500");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, text->GetId());
    enter.SetEventObject(text);
    text->ProcessWindowEvent(enter);
    ci::test::processPendingEvents();
    EXPECT_DOUBLE_EQ(levelExtrusion(levels.getGraphParams(1)), 0.5);
    wxListBox& list = *window.structure->getSectionsListBox();
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.GetString(0), wxString("Wall (100mm)"));
    EXPECT_EQ(list.GetString(1), wxString("Component 2 (500mm)"));

    // The canvas: section 1 red (level 0, z 0 to 0.1), section 2 blue above it.
    fillSection(*window.project, 0, {1, 0, 0, 1}, 1.0);
    fillSection(*window.project, 1, {0, 0, 1, 1}, 1.0);
    window.structureEditor()->invalidateRenderingData();
    window.structure->updateGUIManager();
    window.canvas->setViewMode(ViewGraphExtrusion, false);
    window.canvas->enable3DView(true, false);
    window.canvas->zoomExtent(false, 1.0, false);
    window.paint();
    const wxPoint background(4, 4);
    // Seen from the front camera the top level's face and the lower one lie
    // side by side; sample the middle of each level's depth on its side face.
    const auto image = window.shot();
    ASSERT_FALSE(image.empty());
    const Rgba empty = Tabs3DFrame::pixelIn(image, background);
    const Rgba lower = Tabs3DFrame::pixelIn(image, window.pixelOf({0.5, 0.5, 0.05}));
    const Rgba upper = Tabs3DFrame::pixelIn(image, window.pixelOf({0.5, 0.5, 0.35}));
    EXPECT_NE(lower, empty);
    EXPECT_NE(upper, empty);
    EXPECT_TRUE(reddish(lower) || bluish(lower)) << lower[0] << "," << lower[1] << "," << lower[2];
    EXPECT_TRUE(bluish(upper) || reddish(upper)) << upper[0] << "," << upper[1] << "," << upper[2];
    EXPECT_NE(lower, upper) << "the two levels show their own colours";

    // Wire and x-ray draw the same model differently from fill.
    const auto fill = window.shot();
    click(window.structure->wireButton());
    const auto wire = window.shot();
    click(window.structure->xrayButton());
    const auto xray = window.shot();
    EXPECT_NE(wire, fill);
    EXPECT_NE(xray, fill);
    click(window.structure->fillButton());
    EXPECT_EQ(window.shot(), fill);

    // Undo through the bridge takes the typed extrusion back.
    ASSERT_TRUE(window.structure->getGraphExtrusionBridge()->canUndo());
    window.structure->getGraphExtrusionBridge()->undo();
    EXPECT_DOUBLE_EQ(levelExtrusion(levels.getGraphParams(1)), 0.1);
    EXPECT_EQ(list.GetString(1), wxString("Component 2 (100mm)"));
}

} // namespace
} // namespace tabs_3d_test
