/*
 * Builds a form in stages and ties its buttons and check boxes to virtual handlers. The
 * constructor owns the order: the title strip and the section area add themselves to the main
 * sizer, while the scrolled column is only built by its helper and added by the constructor. The
 * helpers store each widget in a member, and connectHandlers later relies on those members being
 * set. The destructor runs the same connection list backwards in effect, removing what the
 * constructor made.
 */
#include "BoundaryPanelBase.h"

#include "FormBinding.h"
#include "FormParts.h"
#include "FormResources.h"

#include "AuiArt.h"

#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviScrollBar/TorviScrollBar.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Veltrin
{

// The sequence of calls sets the sequence of rows on screen, so moving a call moves its part of
// the form.
BoundaryPanelBase::BoundaryPanelBase(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : wxPanel(parent, id, pos, size, style, "panel")
{
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    buildTitleBar(mainSizer);
    buildSectionArea(mainSizer);
    m_separatorPanel = formparts::separator(this);
    mainSizer->Add(m_separatorPanel, 0, wxEXPAND | wxBOTTOM, 5);
    // Must run before the next line, which passes m_scrolledWindow on; until then that pointer is
    // null.
    buildScrolledArea();
    mainSizer->Add(formparts::scrolledBodyRow(this, m_scrolledWindow, &m_scrollBar), 1, wxEXPAND, 5);
    formparts::layOutAndFit(this, mainSizer);
    // Comes last because it dereferences the four toggles and both check boxes.
    connectHandlers(true);
}

BoundaryPanelBase::~BoundaryPanelBase()
{
    // The child windows still exist at this point, since the base class destroys them only after
    // this body has ended.
    const int removed = connectHandlers(false);
    wxASSERT_MSG(removed == handlerCount, "the Boundary tab form left handlers connected");
    // Keeps builds without assertions from warning about an unused variable.
    wxUnusedVar(removed);
}

void BoundaryPanelBase::buildTitleBar(wxBoxSizer* mainSizer)
{
    using formparts::FeatureToggle;
    m_titlePanel = formparts::titleBar(this);
    m_titleSizer = new wxBoxSizer(wxHORIZONTAL);
    m_titleText = formparts::titleText(m_titlePanel, "Boundary", wxALIGN_CENTRE);
    m_titleSizer->Add(m_titleText, 1, wxALIGN_CENTER, 5);
    m_featuresSizer = new wxBoxSizer(wxHORIZONTAL);
    m_featuresSizer->Add(0, 0, 1, wxEXPAND, 5);
    // Each row holds the address of a member pointer, so the loop can create a button and store it
    // in the right member. The order of the rows is the order from left to right; a new toggle
    // needs a row here and a line in connectHandlers.
    const struct
    {
        wxBitmapButton** button;
        FeatureToggle feature;
    } toggles[] = {
        {&m_featureAdvancedButton, FeatureToggle::advanced},
        {&m_featureDynamicButton, FeatureToggle::dynamic},
        {&m_featureMoldButton, FeatureToggle::mold},
        {&m_featureGlaserButton, FeatureToggle::glaser},
    };
    for (const auto& toggle : toggles)
    {
        *toggle.button = formparts::featureToggle(m_titlePanel, toggle.feature);
        m_featuresSizer->Add(*toggle.button, 0, wxEXPAND, 5);
    }
    // Proportion 0 keeps the toggles at their own width, while the title text with proportion 1
    // fills the rest of the strip.
    m_titleSizer->Add(m_featuresSizer, 0, wxEXPAND, 5);
    formparts::layOutAndFit(m_titlePanel, m_titleSizer);
    mainSizer->Add(m_titlePanel, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);
}

// The choice and the check boxes are children of the form itself. The nested sizers only place
// them: the choice across the full width, the two boxes side by side and centred below it.
void BoundaryPanelBase::buildSectionArea(wxBoxSizer* mainSizer)
{
    m_sectionsSizer = new wxBoxSizer(wxVERTICAL);
    m_sectionsComboBox = formparts::choice(this, true);
    m_sectionsSizer->Add(m_sectionsComboBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    auto* checks = new wxBoxSizer(wxHORIZONTAL);
    m_showMaterialsCheckBox = new wxCheckBox(this, wxID_ANY, translated("Show materials"), wxDefaultPosition,
                                             wxDefaultSize, 0, wxDefaultValidator, "check");
    checks->Add(m_showMaterialsCheckBox, 0, wxALL, 5);
    m_hideAssignedCheckBox = new wxCheckBox(this, wxID_ANY, translated("Hide assigned"), wxDefaultPosition,
                                            wxDefaultSize, 0, wxDefaultValidator, "check");
    checks->Add(m_hideAssignedCheckBox, 0, wxALL, 5);
    m_sectionsSizer->Add(checks, 0, wxALIGN_CENTER, 5);
    mainSizer->Add(m_sectionsSizer, 0, wxEXPAND, 5);
}

// Everything in the column has m_scrolledWindow as its parent, so it scrolls together. The column
// is laid out once its sizer is full; the window itself joins the form in the constructor.
void BoundaryPanelBase::buildScrolledArea()
{
    m_scrolledWindow = formparts::scrolledArea(this, true);
    m_scrolledSizer = new wxBoxSizer(wxVERTICAL);
    m_scrolledSizer->Add(0, 10, 0, wxEXPAND, 5);
    m_boundaryPanel = new TorviKastelworksWidgets::TorviBoundaryPanel(
        m_scrolledWindow, AuiArt::getGraphicLayout(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
        wxTAB_TRAVERSAL, "TorviBoundaryPanel");
    m_scrolledSizer->Add(m_boundaryPanel, 0, wxEXPAND, 5);
    m_innerSeparatorPanel = formparts::separator(m_scrolledWindow);
    m_scrolledSizer->Add(m_innerSeparatorPanel, 0, wxEXPAND, 5);
    // A fixed gap of 5 pixels above the label, on top of the label's own border.
    m_scrolledSizer->Add(0, 5, 0, wxEXPAND, 5);
    m_cavitiesColorsText = formparts::label(m_scrolledWindow, "Detected cavities colors:");
    m_scrolledSizer->Add(m_cavitiesColorsText, 0, wxALL | wxALIGN_CENTER, 5);
    m_cavitiesColorsParamsPanel = formparts::paramsPanel(m_scrolledWindow, 15, 0, 0, 5, 5);
    m_scrolledSizer->Add(m_cavitiesColorsParamsPanel, 0, wxEXPAND, 5);
    formparts::layOutAndFit(m_scrolledWindow, m_scrolledSizer);
}

// Makes 8 connections: four toggles, and for each of the two check boxes one for the click and one
// for the update event. The total must equal handlerCount, which the destructor compares with the
// number removed.
int BoundaryPanelBase::connectHandlers(bool connect)
{
    using Base = BoundaryPanelBase;
    FormConnections<Base> c(connect, this);
    c.button(*m_featureAdvancedButton, &Base::OnFeatureAdvancedButton);
    c.button(*m_featureDynamicButton, &Base::OnFeatureDynamicButton);
    c.button(*m_featureMoldButton, &Base::OnFeatureMoldButton);
    c.button(*m_featureGlaserButton, &Base::OnFeatureGlaserButton);
    c.add(*m_showMaterialsCheckBox, wxEVT_CHECKBOX, &Base::OnBoundarySectionsShowMaterials);
    // wxWidgets raises update events in idle time, not only after a click, so an override runs
    // often and should be quick.
    c.updateUI(*m_showMaterialsCheckBox, &Base::OnBoundarySectionsShowMaterialsUpdateUI);
    c.add(*m_hideAssignedCheckBox, wxEVT_CHECKBOX, &Base::OnBoundarySectionsHideAssigned);
    c.updateUI(*m_hideAssignedCheckBox, &Base::OnBoundarySectionsHideAssignedUpdateUI);
    return c.count();
}

} // namespace Veltrin
