/*
 * Builds the widgets of a form and ties its toggle buttons to virtual handlers. The constructor
 * works from top to bottom, and the order in which rows join the main sizer is their order on
 * screen. Widgets in the title strip and in the scrolled column have those windows as parents, not
 * the form itself. Handlers are connected last and removed first in the destructor, both through
 * connectHandlers, so one list serves both directions.
 */
#include "AreasPanelBase.h"

#include "FormBinding.h"
#include "FormParts.h"

#include "AuiArt.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviScrollBar/TorviScrollBar.h"

#include <wx/bmpbuttn.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Veltrin
{

namespace
{

// Every kind of material, from "Standard" to "10077 r.s.b. segment".
constexpr long allMaterialKinds = 0xFF;

} // namespace

AreasPanelBase::AreasPanelBase(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, "panel")
{
    using formparts::FeatureToggle;
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);

    m_titlePanel = formparts::titleBar(this);
    m_titleSizer = new wxBoxSizer(wxHORIZONTAL);
    m_titleText = formparts::titleText(m_titlePanel, "Areas", wxALIGN_CENTRE);
    // The text has proportion 1 and the toggles' sizer 0, so the text takes the spare width and
    // the toggles keep to the right. A border of 5 has an effect only where a side flag such as
    // wxTOP is given, which is not so here.
    m_titleSizer->Add(m_titleText, 1, wxALIGN_CENTER_VERTICAL, 5);
    m_featuresSizer = new wxBoxSizer(wxHORIZONTAL);
    m_featuresSizer->Add(0, 0, 1, wxEXPAND, 5);
    m_featureAdvancedButton = formparts::featureToggle(m_titlePanel, FeatureToggle::advanced);
    m_featuresSizer->Add(m_featureAdvancedButton, 0, wxEXPAND, 5);
    m_featureDynamicButton = formparts::featureToggle(m_titlePanel, FeatureToggle::dynamic);
    m_featuresSizer->Add(m_featureDynamicButton, 0, wxEXPAND, 5);
    m_featureGlaserButton = formparts::featureToggle(m_titlePanel, FeatureToggle::glaser);
    m_featuresSizer->Add(m_featureGlaserButton, 0, wxEXPAND, 5);
    m_titleSizer->Add(m_featuresSizer, 0, wxEXPAND, 5);
    formparts::layOutAndFit(m_titlePanel, m_titleSizer);
    mainSizer->Add(m_titlePanel, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);

    m_sectionsComboBox = formparts::choice(this, true);
    mainSizer->Add(m_sectionsComboBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    m_snapSectionComboBox = formparts::choice(this, true);
    mainSizer->Add(m_snapSectionComboBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    m_separatorPanel = formparts::separator(this);
    mainSizer->Add(m_separatorPanel, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);

    m_scrolledWindow = formparts::scrolledArea(this, true);
    m_scrolledSizer = new wxBoxSizer(wxVERTICAL);
    m_scrolledSizer->Add(0, 10, 0, wxEXPAND, 5);
    // The scrolled window is the parent, so the editor moves with the column. A child of the form
    // would stay in place.
    m_constructionMaterialsPanel = new TorviKastelworksWidgets::TorviConstructionMaterialsPanel(
        m_scrolledWindow, AuiArt::getGraphicLayout(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
        allMaterialKinds, wxTAB_TRAVERSAL, "TorviConstructionMaterialsPanel");
    m_scrolledSizer->Add(m_constructionMaterialsPanel, 0, wxEXPAND, 5);
    m_innerSeparatorPanel = formparts::separator(m_scrolledWindow);
    m_scrolledSizer->Add(m_innerSeparatorPanel, 0, wxEXPAND, 5);
    m_boundaryAlgorithmParamsPanel = formparts::paramsPanel(m_scrolledWindow, 15, 0, 0, 5, 5);
    m_scrolledSizer->Add(m_boundaryAlgorithmParamsPanel, 0, wxEXPAND, 5);
    formparts::layOutAndFit(m_scrolledWindow, m_scrolledSizer);

    // This is the only row with proportion 1, so it takes the height the others leave. The call
    // also gets the address of m_scrollBar, which no other line here sets.
    mainSizer->Add(formparts::scrolledBodyRow(this, m_scrolledWindow, &m_scrollBar), 1, wxEXPAND, 5);
    formparts::layOutAndFit(this, mainSizer);
    // Must come after the toggles are created, because connectHandlers dereferences their
    // pointers.
    connectHandlers(true);
}

// Runs after the derived tab's own destructor but before the wxPanel base destroys the child
// windows, so the buttons can still be dereferenced.
AreasPanelBase::~AreasPanelBase()
{
    const int removed = connectHandlers(false);
    wxASSERT_MSG(removed == handlerCount, "the Areas tab form left handlers connected");
    // wxASSERT_MSG expands to nothing when assertions are off, and the variable would then count
    // as unused.
    wxUnusedVar(removed);
}

// A pointer to a virtual member calls the override of the object's real class, so naming the base
// handlers here still reaches those of the derived tab. A line added or dropped must be matched in
// handlerCount, now 3, or the destructor's assertion fires.
int AreasPanelBase::connectHandlers(bool connect)
{
    using Base = AreasPanelBase;
    FormConnections<Base> c(connect, this);
    c.button(*m_featureAdvancedButton, &Base::OnFeatureAdvancedButton);
    c.button(*m_featureDynamicButton, &Base::OnFeatureDynamicButton);
    c.button(*m_featureGlaserButton, &Base::OnFeatureGlaserButton);
    return c.count();
}

} // namespace Veltrin
