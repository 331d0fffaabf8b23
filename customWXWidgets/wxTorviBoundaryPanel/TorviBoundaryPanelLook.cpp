// The boundary panel's theme, unit set and feature toggles.

#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"

#include "wxTorviBoundaryPanel/BoundaryFormResources.h"
#include "wxTorviColorCtrl/TorviColorCtrl.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviConstructionMaterialsPanel/TorviUnitsManager.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "wx_utility/ClientData.h"

#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

using boundary_forms::translated;

// Applies the theme to the panel's controls, and does nothing while no layout has been set. It can
// run again after a theme change, since it sets state and creates no controls.
void TorviBoundaryPanel::setGraphicLayout()
{
    if (!m_pGraphicLayout)
        return;
    TorviGraphicLayout& layout = *m_pGraphicLayout;
    layout.initControl(static_cast<wxWindow*>(this));

    // Entries with themedHere false get just their icon name in this loop. The children of the
    // global pages are themed further down.
    const struct
    {
        wxBitmapButton* button;
        const char* icon;
        bool themedHere;
    } buttons[] = {
        {m_assignBoundaryButton, "tiw_tbp_assignBoundaryCondition_48x48.png", true},
        {m_assignBoundaryStripButton, "tiw_tbp_assignBoundaryConditionStrip_48x48.png", true},
        {m_clearAssignedBoundariesButton, "tiw_tbp_removeAllBoundaryConditions_48x48.png", true},
        {m_eyedropperButton, "tiw_tbp_boundaryEyedropper_48x48.png", true},
        {m_addBoundaryButton, "tiw_tbp_boundaryPlus_24x24.png", true},
        {m_removeBoundaryButton, "tiw_tbp_boundaryMinus_24x24.png", true},
        {m_cloneBoundaryButton, "tiw_tbp_boundaryClone_24x24.png", true},
        {m_boundaryUpButton, "tiw_tbp_boundaryUp_24x24.png", true},
        {m_boundaryDownButton, "tiw_tbp_boundaryDown_24x24.png", true},
        {m_addCoupleButton, "tiw_tbp_boundaryPlus_24x24.png", false},
        {m_removeCoupleButton, "tiw_tbp_boundaryMinus_24x24.png", false},
        {m_editCoupleButton, "tiw_tbp_boundaryEdit_24x24.png", false},
        {m_editGroupsButton, "tiw_tbp_boundaryEdit_24x24.png", false},
    };
    for (const auto& entry : buttons)
    {
        // The button takes ownership of the client object and deletes the one it held before, so
        // repeated calls do not pile up.
        entry.button->SetClientObject(new ci::wx::ClientData("original_bitmap_filename", entry.icon));
        if (entry.themedHere)
            layout.initControl(entry.button, true);
    }

    layout.initControl(m_boundariesListBox);
    // Keeps the output text about four lines high: a font size of 10 gives a minimum of 40 pixels.
    // The -1 leaves the width to the sizer.
    m_outputText->SetMinSize(wxSize(-1, 4 * TorviGraphicLayout::getFontSize(this)));
    m_outputPanel->SetBackgroundColour(layout.m_backgroundColor);
    layout.initControl(static_cast<wxWindow*>(m_outputText));
    layout.initControl(m_typeChoice);
    layout.initControl(m_colorPicker);
    for (wxStaticText* label : {m_typeLabel, m_nameLabel, m_colorLabel, m_notesLabel, m_groupLabel})
        label->SetForegroundColour(layout.m_labelForegroundColor);
    layout.initControl(m_variantsNotebook);
    for (const auto& [variant, panel] : m_variantPanels)
        panel->setGraphicLayout();
    layout.initControl(m_libraryButton);
    m_globalHeaderPanel->SetBackgroundColour(layout.m_buttonBackgroundColor);
    layout.initControl(m_globalNotebook);
    // The casts give the list a single element type, which a braced list in a range-for needs when
    // the pages are of different classes.
    for (wxWindow* page : {static_cast<wxWindow*>(m_couplingPage), static_cast<wxWindow*>(m_groupingPage),
                           static_cast<wxWindow*>(m_timingPage)})
    {
        layout.initControl(page);
        layout.initWindowChildren(page);
    }
    m_biraTitlePanel->SetBackgroundColour(layout.m_buttonBackgroundColor);
    for (TorviComboBox* choice : {m_biraToleranceChoice, m_biraIntBoundaryChoice, m_biraIntIncreasedChoice,
                                  m_biraIntCavitiesIncreasedChoice, m_biraExtBoundaryChoice,
                                  m_biraExtCavitiesIncreasedChoice, m_biraExtRsbIncreasedChoice})
        layout.initControl(choice);
}

// The new units go into the shared manager before the controls are refreshed, because the values
// shown depend on them. The parent is laid out last, as changed texts may need different room.
void TorviBoundaryPanel::setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager)
{
    m_pUnitsManager->setUnitsManager(unitsManager);
    m_pUnitsManager->update();
    updateControls(false);
    if (wxWindow* parent = GetParent())
        parent->Layout();
}

// Goes one way: the flag is set and passed to each variant panel, and there is no argument to turn
// it off again.
void TorviBoundaryPanel::PHILayout()
{
    m_bPassiveHouse = true;
    for (const auto& [variant, panel] : m_variantPanels)
        panel->PHILayout();
}

void TorviBoundaryPanel::enableFeatureDynamic(bool on)
{
    m_bDynamic = on;
    for (const auto& [variant, panel] : m_variantPanels)
        panel->enableFeatureDynamic(on);
    // The page index tells whether the timing page is in the notebook at present. Comparing it
    // with the request makes a repeated call harmless: the page is neither added twice nor removed
    // twice.
    const int page = m_globalNotebook->GetPageIndex(m_timingPage);
    if (page != wxNOT_FOUND && !on)
    {
        m_timingPage->Hide();
        // RemovePage detaches the page without deleting it, so m_timingPage stays valid and can be
        // added again later. DeletePage would leave the pointer dangling.
        m_globalNotebook->RemovePage(static_cast<size_t>(page));
        // With the advanced features on, the notebook stays visible for its other pages.
        if (m_globalNotebook->IsShown() && !m_bAdvanced)
            m_globalNotebook->Hide();
    }
    else if (page == wxNOT_FOUND && on)
    {
        m_timingPage->Show();
        if (!m_globalNotebook->IsShown())
            m_globalNotebook->Show();
        // The last argument selects the page, so switching the feature on brings the timing
        // settings to the front.
        m_globalNotebook->AddPage(m_timingPage, translated("Timing"), true);
    }
    generateControls();
}

void TorviBoundaryPanel::showIncreasedResistance(bool show)
{
    // The final true makes the search descend into nested sizers, so the block is found even if it
    // is not a direct item of the main sizer.
    m_mainSizer->Show(m_biraSizer, show, true);
}

void TorviBoundaryPanel::enableFeatureAdvanced(bool on)
{
    m_bAdvanced = on;
    for (const auto& [variant, panel] : m_variantPanels)
        panel->enableFeatureAdvanced(on);
    m_groupLabel->Show(on);
    m_groupHolder->Show(on);
    // Acting on a real change only keeps the user's chosen page when the feature is switched on a
    // second time; otherwise each call would jump back to the first page.
    if (m_globalHeaderPanel->IsShown() != on)
    {
        m_globalHeaderPanel->Show(on);
        m_globalNotebook->Show(on);
        // ChangeSelection, unlike SetSelection, sends no page-change events. The count is tested
        // because an empty notebook has no page 0.
        if (on && m_globalNotebook->GetPageCount() > 0)
            m_globalNotebook->ChangeSelection(0);
    }
    if (m_mainSizer->IsShown(m_biraSizer) != on)
        showIncreasedResistance(on);
    generateControls();
}

// Adds or removes the pages of the second and third variant panels; the first variant's page is
// not touched. All the panels still get the flag, including those whose page is not showing.
void TorviBoundaryPanel::enableFeatureMold(bool on)
{
    m_bMold = on;
    for (const auto& [variant, panel] : m_variantPanels)
        panel->enableFeatureMold(on);
    const struct
    {
        BoundaryPropertiesPanel* panel;
        size_t index;
        const char* title;
    } pages[] = {{m_variantPanels[1].second, 1, "Surf. cond."}, {m_variantPanels[2].second, 2, "Mold"}};
    for (const auto& page : pages)
    {
        const int shown = m_variantsNotebook->GetPageIndex(page.panel);
        if (!on && shown != wxNOT_FOUND)
        {
            // The panel survives its removal and remains a window, so it is hidden explicitly;
            // otherwise it could stay visible outside any page.
            m_variantsNotebook->RemovePage(static_cast<size_t>(shown));
            page.panel->Hide();
        }
        else if (on && shown == wxNOT_FOUND)
        {
            // The wanted position is limited to the page count, as inserting past the end is not
            // allowed. With one page present, the second variant goes in at min(1, 1) = 1 and the
            // third at min(2, 2) = 2, which restores the original order.
            m_variantsNotebook->InsertPage(std::min(page.index, m_variantsNotebook->GetPageCount()),
                                           page.panel, translated(page.title), false);
        }
    }
    generateControls();
}

// Unlike the mold and dynamic switches, this one changes no notebook page: the flag goes to the
// variant panels and the controls are generated anew.
void TorviBoundaryPanel::enableFeatureGlaser(bool on)
{
    m_bGlaser = on;
    for (const auto& [variant, panel] : m_variantPanels)
        panel->enableFeatureGlaser(on);
    generateControls();
}

} // namespace TorviKastelworksWidgets
