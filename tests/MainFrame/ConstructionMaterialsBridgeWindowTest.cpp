// The construction-materials bridge over a real material editor in a window:
// panel edits reaching the area editor, the material-kind guard, the tools
// and "Erase all materials", the OK of a modify cycle with its apply rows,
// attaching editors, undo ending the modify cycle, and a bridge without an
// editor. Questions are answered through the shared dialog answers; a spy on
// the parent window sees which button events pass on.

#include "AuiArt.h"
#include "ConstructionMaterialsBridgeInst.h"
#include "ButtonInput.h"
#include "GuiTestEnvironment.h"
#include "MaterialsBridgeSection.h"
#include "ModalDialogAnswers.h"

#include "wxTorviColorCtrl/TorviColorPanel.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

namespace materials_bridge_test
{
namespace
{

using Bridge = Veltrin::ConstructionMaterialsBridge;
using Panel = TorviKastelworksWidgets::TorviConstructionMaterialsPanel;

class ConstructionMaterialsBridgeWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "materials bridge");
        panel = new Panel(frame, Veltrin::AuiArt::getGraphicLayout(), wxID_ANY, wxDefaultPosition,
                          wxDefaultSize, 0xFF, wxTAB_TRAVERSAL);
        frame->Bind(wxEVT_BUTTON,
                    [this](wxCommandEvent& event)
                    {
                        ++buttonsReachingTheWindow;
                        event.Skip();
                    });
        bridge = boost::make_shared<Bridge>(panel);
        bridge->m_dataModifiedCallback = [this] { ++notified; };
        frame->Show();
        ci::test::processPendingEvents();
    }
    void TearDown() override
    {
        bridge.reset();
        frame->Destroy();
        ci::test::processPendingEvents();
    }

    void attach(MaterialsSection& s)
    {
        s.editor->setCurrentCycleProperties(brick(), false);
        bridge->setGraphManager(s.editor);
        s.graphChanges = 0;
        s.revalidate();
    }
    void click(wxWindow* button) { ci::test::pressButton(*button, false); }
    // The events of the property rows, as they reach the panel.
    void commitField()
    {
        wxFocusEvent event(wxEVT_KILL_FOCUS, wxID_ANY);
        event.SetEventObject(panel);
        panel->ProcessWindowEvent(event);
    }
    void tick()
    {
        wxCommandEvent event(wxEVT_CHECKBOX, wxID_ANY);
        event.SetEventObject(panel);
        panel->ProcessWindowEvent(event);
    }
    void colourChanged()
    {
        wxCommandEvent event(wxEVT_COMMAND_COLOR_PANEL_COLOR_CHANGED, wxID_ANY);
        event.SetEventObject(panel);
        panel->ProcessWindowEvent(event);
    }
    // A kind picked in the kind choice, the panel's own handler passed by.
    void kindChosen(Material::Type kind)
    {
        panel->m_material->m_type = kind;
        wxCommandEvent event(wxEVT_COMBOBOX, panel->m_pTypeChoice->GetId());
        event.SetEventObject(panel->m_pTypeChoice);
        panel->ProcessWindowEvent(event);
    }

    ci::test::ModalDialogAnswers dialogs;
    wxFrame* frame = nullptr;
    Panel* panel = nullptr;
    boost::shared_ptr<Bridge> bridge;
    int notified = 0;
    int buttonsReachingTheWindow = 0;
};

TEST_F(ConstructionMaterialsBridgeWindowTest, PanelEditsReachTheEditorOnlyWhenTheMaterialChanges)
{
    MaterialsSection s("s");
    attach(s);
    EXPECT_EQ(panel->getMaterial(false).m_strName, L"Brick");

    // The same values committed again: nobody is told, results stay valid.
    commitField();
    tick();
    colourChanged();
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(s.graphChanges, 0);
    EXPECT_TRUE(s.resultsValid());

    // The thickness alone, while the left area is modified.
    s.editor->startOperation(AreasGUIManager::OperationModify);
    s.editor->setModifyingCycle(s.left);
    auto& drawing = s.editor->getRenderingDataManager();
    ASSERT_EQ(drawing.findCycleData(s.left), -1);
    panel->m_material->m_dThickness = 0.3;
    commitField();
    // The modified area is drawn anew at its new height, no other.
    EXPECT_GE(drawing.findCycleData(s.left), 0);
    EXPECT_EQ(drawing.findCycleData(s.right), -1);
    EXPECT_EQ(notified, 1);
    EXPECT_GE(s.graphChanges, 1);
    EXPECT_FALSE(s.resultsValid());
    EXPECT_EQ(s.left->m_dThickness, 0.3);
    EXPECT_EQ(s.records(), 1u);
    EXPECT_EQ(s.editor->getCurrentCycleProperties().m_dThickness, 0.3);
}

TEST_F(ConstructionMaterialsBridgeWindowTest, AnAreaRefusesAnEdgeKindWithAWarning)
{
    MaterialsSection s("s");
    attach(s);
    s.editor->startOperation(AreasGUIManager::OperationModify);
    s.editor->setModifyingCycle(s.middle);
    s.editor->setCurrentCycleProperties(concrete(), false);
    panel->setMaterial(concrete());
    const std::size_t records = s.records();
    notified = 0;

    dialogs.answer(wxID_OK);
    kindChosen(Material::StandardSegment);
    ASSERT_EQ(dialogs.titles().size(), 1u);
    EXPECT_EQ(dialogs.titles()[0], "Warning");
    EXPECT_EQ(dialogs.messages()[0], "Can't set this type of material for selected item. Operation aborted.");
    EXPECT_EQ(panel->getMaterial(false).m_type, Material::Standard);
    EXPECT_EQ(panel->getMaterial(false).m_strName, L"Concrete");
    EXPECT_EQ(s.records(), records);
    EXPECT_EQ(s.middle->m_type, Material::Standard);
    EXPECT_EQ(notified, 0);

    // Another area kind is taken, as one step on the area.
    kindChosen(Material::Adiabatic);
    EXPECT_EQ(dialogs.titles().size(), 1u);
    EXPECT_EQ(s.middle->m_type, Material::Adiabatic);
    EXPECT_EQ(s.records(), records + 1);
    EXPECT_EQ(notified, 1);
}

TEST_F(ConstructionMaterialsBridgeWindowTest, ToolsSetTheModesAndEraseAllAsksFirst)
{
    MaterialsSection s("s");
    attach(s);
    panel->setMaterial(concrete());
    const struct
    {
        wxWindow* button;
        int mode;
    } tools[] = {
        {panel->m_pFillButton, AreasGUIManager::OperationFill},
        {panel->m_pEraseButton, AreasGUIManager::OperationErase},
        {panel->m_pEraseSegmentButton, AreasGUIManager::OperationEraseArchData},
        {panel->m_pModifyButton, AreasGUIManager::OperationModify},
        {panel->m_pEyedropperButton, AreasGUIManager::OperationEyedropper},
    };
    for (const auto& tool : tools)
    {
        click(tool.button);
        EXPECT_EQ(s.editor->getCurrentOperationMode(), tool.mode);
    }
    // The fill tool first took the panel's material.
    EXPECT_EQ(s.editor->getCurrentCycleProperties().m_strName, L"Concrete");
    EXPECT_EQ(buttonsReachingTheWindow, 5);

    notified = 0;
    s.revalidate();
    dialogs.answer(wxID_NO);
    click(panel->m_pEraseAllButton);
    EXPECT_EQ(dialogs.messages().back(),
              "Do you really want to erase all the assigned materials? This operation is not undoable.");
    EXPECT_EQ(s.names(), (std::vector<std::wstring>{L"Brick", L"Concrete", L"Brick"}));
    EXPECT_EQ(s.editor->getCurrentOperationMode(), AreasGUIManager::OperationEyedropper);
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(s.resultsValid());

    dialogs.answer(wxID_YES);
    click(panel->m_pEraseAllButton);
    EXPECT_EQ(notified, 1);
    EXPECT_FALSE(s.resultsValid());
    EXPECT_FALSE(s.editor->canUndo());
    EXPECT_EQ(buttonsReachingTheWindow, 7);
}

TEST_F(ConstructionMaterialsBridgeWindowTest, TheOKOfAModifyCycleAppliesItsRows)
{
    MaterialsSection s("s");
    attach(s);
    // The editor reports a picked area: the panel enters its modify cycle.
    s.editor->getStartModifyingCycleNotifier()();
    EXPECT_TRUE(panel->m_bModifyingCycle);
    EXPECT_EQ(notified, 1);

    Material glazed = brick();
    glazed.m_conductivity = ci::math::vec3<double>(0.9, 0.9, 0.9);
    panel->setMaterial(glazed);
    panel->m_applyBoxes[0]->SetValue(true);
    panel->m_pOKButton->Show();
    click(panel->m_pOKButton);
    EXPECT_EQ(s.left->m_conductivity.x, 0.9);
    EXPECT_EQ(s.right->m_conductivity.x, 0.9);
    EXPECT_EQ(s.middleBottom->material->m_conductivity.x, 0.9);
    EXPECT_EQ(s.middle->m_conductivity.x, 0.7);
    EXPECT_EQ(s.editor->getCurrentOperationMode(), AreasGUIManager::OperationModify);
    EXPECT_FALSE(panel->m_bModifyingCycle);
    // Once for the edited material taken as the fill material, once for the OK.
    EXPECT_EQ(notified, 3);
}

TEST_F(ConstructionMaterialsBridgeWindowTest, ThicknessToAllIsOneUndoStepThatMakesResultsStale)
{
    MaterialsSection s("s");
    attach(s);
    static_cast<Material&>(*s.middle).m_dThickness = 0.5;
    Material thick = brick();
    thick.m_dThickness = 0.35;
    panel->setMaterial(thick);
    panel->m_applyBoxes[2]->SetValue(true);
    notified = 0;
    click(panel->m_pOKButton);

    for (const Cycle* cycle : {s.left, s.middle, s.right})
        EXPECT_EQ(cycle->m_dThickness, 0.35);
    EXPECT_EQ(s.middle->m_strName, L"Concrete");
    EXPECT_FALSE(s.resultsValid());
    EXPECT_GE(notified, 1);
    ASSERT_EQ(s.records(), 1u);

    s.revalidate();
    ASSERT_TRUE(s.resultsValid());
    bridge->undo();
    EXPECT_EQ(s.left->m_dThickness, 0.2);
    EXPECT_EQ(s.middle->m_dThickness, 0.5);
    EXPECT_EQ(s.right->m_dThickness, 0.2);
    EXPECT_FALSE(s.resultsValid());

    // Nothing to change, nothing recorded.
    bridge->redo();
    s.revalidate();
    notified = 0;
    bridge->applyThicknessToAll();
    EXPECT_EQ(s.records(), 1u);
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(s.resultsValid());

    // Called by itself, it is the only thing that makes the results stale.
    panel->m_material->m_dThickness = 0.4;
    bridge->applyThicknessToAll();
    EXPECT_EQ(s.records(), 2u);
    EXPECT_EQ(notified, 1);
    EXPECT_FALSE(s.resultsValid());
    EXPECT_EQ(s.middle->m_dThickness, 0.4);
}

TEST_F(ConstructionMaterialsBridgeWindowTest, TheFirstEditorShowsItsMaterialLaterOnesKeepThePanels)
{
    MaterialsSection first("first");
    MaterialsSection second("second");
    attach(first);
    EXPECT_EQ(panel->getMaterial(false).m_strName, L"Brick");
    panel->setMaterial(concrete());

    second.editor->setCurrentCycleProperties(material(L"Steel", {0, 0, 1, 1}), false);
    bridge->setGraphManager(second.editor);
    EXPECT_EQ(panel->getMaterial(false).m_strName, L"Concrete");
    EXPECT_EQ(first.editor->getCurrentCycleProperties().m_strName, L"Concrete");

    // Attached again, as after a regeneration, the editor is left as it is.
    second.editor->startOperation(AreasGUIManager::OperationModify);
    second.editor->setModifyingCycle(second.left);
    bridge->setGraphManager(second.editor);
    EXPECT_EQ(second.records(), 0u);
    EXPECT_EQ(second.left->m_strName, L"Brick");
    EXPECT_EQ(panel->getMaterial(false).m_strName, L"Concrete");

    // The attached editor's eyedropper shows its pick in the panel.
    second.editor->getEyedropperNotifier()(material(L"Steel", {0, 0, 1, 1}));
    EXPECT_EQ(panel->getMaterial(false).m_strName, L"Steel");

    // Detached, the panel keeps its material and undo is off.
    bridge->applyMaterialToSameNameMaterials(brick(), false);
    ASSERT_TRUE(bridge->canUndo());
    bridge->setGraphManager(nullptr);
    EXPECT_EQ(panel->getMaterial(false).m_strName, L"Steel");
    EXPECT_FALSE(bridge->canUndo());

    // Callbacks left on an editor outlive the bridge harmlessly.
    bridge.reset();
    second.editor->getEyedropperNotifier()(brick());
    second.editor->getStartModifyingCycleNotifier()();
    EXPECT_EQ(panel->getMaterial(false).m_strName, L"Steel");
    EXPECT_FALSE(panel->m_bModifyingCycle);
}

TEST_F(ConstructionMaterialsBridgeWindowTest, AnUndoThatChangesTheAreaUnderModificationEndsTheModifyCycle)
{
    MaterialsSection s("s");
    attach(s);
    s.editor->eraseCycle(s.right);
    bridge->applyMaterialToSameNameMaterials(concrete(), false);
    s.editor->startOperation(AreasGUIManager::OperationModify);
    s.editor->setModifyingCycle(s.left);
    panel->startModifyingCycle();
    notified = 0;

    bridge->undo(); // the areas of the same name: the left area stays under modification
    EXPECT_TRUE(panel->m_bModifyingCycle);
    EXPECT_EQ(notified, 0);
    bridge->undo(); // the erasure
    EXPECT_FALSE(panel->m_bModifyingCycle);
    EXPECT_EQ(notified, 1);
}

TEST_F(ConstructionMaterialsBridgeWindowTest, WithoutAnEditorEventsOnlyPassOn)
{
    MaterialsSection s("s");
    const Material before = panel->getMaterial(false);
    panel->m_material->m_dThickness = 0.9;
    commitField();
    tick();
    colourChanged();
    kindChosen(Material::StandardSegment);
    for (wxWindow* button :
         {static_cast<wxWindow*>(panel->m_pFillButton), static_cast<wxWindow*>(panel->m_pEraseAllButton),
          static_cast<wxWindow*>(panel->m_pModifyButton)})
        click(button);
    EXPECT_EQ(buttonsReachingTheWindow, 3);
    EXPECT_TRUE(dialogs.titles().empty());
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(s.editor->getCurrentOperationMode(), AreasGUIManager::OperationIdle);
    EXPECT_EQ(s.names(), (std::vector<std::wstring>{L"Brick", L"Concrete", L"Brick"}));
    EXPECT_FALSE(before == panel->getMaterial(false)); // the panel's own edit stays in the panel
}

} // namespace
} // namespace materials_bridge_test
