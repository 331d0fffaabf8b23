/*
 * Builds the 3D structure tab form in two steps and ties its controls to virtual handlers. The
 * constructor makes the title strip, then the scrolled area with its rows, and joins both in one
 * vertical sizer before any event is connected. One routine, connectHandlers, both binds and
 * unbinds, so the constructor and the destructor walk the same list. The control pointers filled
 * by the build steps are the shared state: binding dereferences them, so it has to come after
 * building.
 */
#include "NB3DPanelBase.h"

#include "FormBinding.h"
#include "FormParts.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviScrollBar/TorviScrollBar.h"

#include <wx/bmpbuttn.h>
#include <wx/gbsizer.h>
#include <wx/listbox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <initializer_list>
#include <utility>

namespace Veltrin
{

using namespace formparts;

// The order matters: buildScrolledArea sets m_scrolledWindow, which scrolledBodyRow then takes to
// place it next to the scroll bar. The header has proportion 0 and the body row 1, so extra height
// goes to the scrolled part.
NB3DPanelBase::NB3DPanelBase(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
    auto* tabSizer = new wxBoxSizer(wxVERTICAL);
    buildHeader(*tabSizer);
    buildScrolledArea();
    tabSizer->Add(scrolledBodyRow(this, m_scrolledWindow, &m_scrollBar), 1, wxEXPAND, 5);
    layOutAndFit(this, tabSizer);

    // Comes last because connectHandlers dereferences controls that the two build steps create. A
    // pointer to a virtual member still dispatches to the override, so binding here in the base
    // class reaches the handlers of the derived tab.
    connectHandlers(true);
}

// Unbinds while the child controls still exist; the window base class destroys them only after
// this body has run. A count that differs from handlerCount means the list in connectHandlers and
// the constant no longer agree, or that an unbinding failed.
NB3DPanelBase::~NB3DPanelBase()
{
    const int removed = connectHandlers(false);
    wxASSERT_MSG(removed == handlerCount, "the 3D structure tab form left handlers connected");
    // wxASSERT_MSG expands to nothing when asserts are disabled, which would leave the variable
    // without a use and bring a compiler warning.
    wxUnusedVar(removed);
}

// The title has proportion 1 and takes all the width the toggle leaves, which keeps the toggle at
// the right end. A sizer border counts only on the sides named in the flags, so the 5 passed for
// these two items adds no space, while the strip itself gets 5 pixels above and below.
void NB3DPanelBase::buildHeader(wxBoxSizer& tabSizer)
{
    m_headerPanel = titleBar(this);
    auto* headerSizer = new wxBoxSizer(wxHORIZONTAL);
    m_titleStaticText = titleText(m_headerPanel, "3D Structure", wxALIGN_CENTRE);
    headerSizer->Add(m_titleStaticText, 1, wxALIGN_CENTER, 5);
    m_featureAdvancedButton = featureToggle(m_headerPanel, FeatureToggle::advanced);
    headerSizer->Add(m_featureAdvancedButton, 0, wxEXPAND, 5);
    layOutAndFit(m_headerPanel, headerSizer);
    tabSizer.Add(m_headerPanel, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);
}

void NB3DPanelBase::buildScrolledArea()
{
    // Laid out over its whole scrolled height, as the other tabs' columns: a
    // low screen scrolls the rows instead of drawing them over each other.
    m_scrolledWindow = scrolledArea(this, true);
    // Parent of every control below. They must be children of the scrolled window, not of the
    // form, to move with the scrolled content and to be placed by its sizer.
    wxScrolledWindow* const area = m_scrolledWindow;
    auto* areaSizer = new wxBoxSizer(wxVERTICAL);

    auto* sectionsSizer = new wxBoxSizer(wxHORIZONTAL);
    // The list starts empty. wxLB_EXTENDED allows several sections to be selected at once with
    // Shift and Ctrl, so handlers must expect more than one selected row.
    m_3DStructureSectionsListBox = new wxListBox(area, wxID_ANY, wxDefaultPosition, wxSize(-1, 200), 0,
                                                 nullptr, wxLB_EXTENDED | wxBORDER_STATIC);
    sectionsSizer->Add(m_3DStructureSectionsListBox, 1, wxEXPAND | wxBOTTOM | wxRIGHT | wxLEFT, 5);
    auto* sectionButtons = new wxBoxSizer(wxVERTICAL);
    // Each pair holds the address of a member and its bitmap path, so the loop can fill the
    // members in top-to-bottom order. std::pair deduces const char* for the paths whatever their
    // length, which gives all the entries the one type the braced list needs.
    for (auto [member, bitmap] : {std::pair{&m_deselectAllButton, "Icons/VeltrinDeselect3DSections.png"},
                                  std::pair{&m_addSectionButton, "Icons/boundaryPlus.png"},
                                  std::pair{&m_removeSectionButton, "Icons/boundaryMinus.png"},
                                  std::pair{&m_moveUpSectionButton, "Icons/boundaryUp.png"},
                                  std::pair{&m_moveDownSectionButton, "Icons/boundaryDown.png"}})
    {
        *member = bitmapButton(area, bitmap, nullptr, wxBU_AUTODRAW | wxBORDER_NONE);
        // Equal proportions divide the column's height among the five buttons. The list row is 200
        // + 5 = 205 pixels high, so each button gets 41 as long as none needs more.
        sectionButtons->Add(*member, 1, 0, 5);
    }
    sectionsSizer->Add(sectionButtons, 0, wxEXPAND, 5);
    areaSizer->Add(sectionsSizer, 0, wxEXPAND, 5);

    m_3DStructureSectionChoice = choice(area, true);
    areaSizer->Add(m_3DStructureSectionChoice, 0, wxEXPAND | wxLEFT, 5);

    // The section and transformation panels start empty; the tab fills them.
    m_3DSectionParamsPanel = paramsPanel(area, 10, 0, 0, 2, 0);
    areaSizer->Add(m_3DSectionParamsPanel, 0, wxALIGN_CENTER | wxALL, 5);

    // A grid of two columns: captions in row 0, parameter panels in row 1, start on the left and
    // end on the right. Sharing a column keeps each caption over its own panel when the two panels
    // differ in width.
    m_transformationSizer = new wxGridBagSizer(0, 0);
    m_transformationSizer->SetFlexibleDirection(wxBOTH);
    m_transformationSizer->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    m_startTransStaticText = label(area, "Start transformation:");
    m_transformationSizer->Add(m_startTransStaticText, wxGBPosition(0, 0), wxGBSpan(1, 1),
                               wxTOP | wxRIGHT | wxLEFT, 5);
    m_endTransStaticText = label(area, "End transformation:");
    m_transformationSizer->Add(m_endTransStaticText, wxGBPosition(0, 1), wxGBSpan(1, 1),
                               wxTOP | wxRIGHT | wxLEFT, 5);
    m_3DSectionStartTransParamsPanel = paramsPanel(area, 10, 0, 0, 2, 0);
    m_transformationSizer->Add(m_3DSectionStartTransParamsPanel, wxGBPosition(1, 0), wxGBSpan(1, 1), wxALL,
                               5);
    m_3DSectionEndTransParamsPanel = paramsPanel(area, 10, 0, 0, 2, 0);
    m_transformationSizer->Add(m_3DSectionEndTransParamsPanel, wxGBPosition(1, 1), wxGBSpan(1, 1), wxALL, 5);
    areaSizer->Add(m_transformationSizer, 0, wxALIGN_CENTER, 5);

    m_separatorPanel = separator(area);
    areaSizer->Add(m_separatorPanel, 0, wxEXPAND, 5);

    // A caption, then a centred row of three buttons.
    auto addButtonRow =
        [area, areaSizer](const char* caption, wxStaticText*& captionText,
                          std::initializer_list<std::pair<wxBitmapButton**, const char*>> buttons)
    {
        // The caption arrives as a reference to a member pointer and the buttons as addresses of
        // member pointers, so one call fills four members. All of them must be set before
        // connectHandlers runs.
        captionText = label(area, caption);
        areaSizer->Add(captionText, 0, wxALIGN_CENTER | wxALL, 5);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        for (auto [member, bitmap] : buttons)
        {
            *member = bitmapButton(area, bitmap, nullptr, wxBORDER_NONE);
            row->Add(*member, 0, wxALL, 2);
        }
        areaSizer->Add(row, 0, wxALIGN_CENTER, 5);
    };
    addButtonRow("Render style:", m_renderStyleStaticText,
                 {{&m_renderStyleFillButton, "Icons/VeltrinRenderStyleFill.png"},
                  {&m_renderStyleWireButton, "Icons/VeltrinRenderStyleWire.png"},
                  {&m_renderStyleXRayButton, "Icons/VeltrinRenderStyleXRay.png"}});
    addButtonRow("Move:", m_moveStaticText,
                 {{&m_moveButton, "Icons/VeltrinMove3DSection.png"},
                  {&m_moveXButton, "Icons/VeltrinMove3DSectionX.png"},
                  {&m_moveYButton, "Icons/VeltrinMove3DSectionY.png"}});

    // Done after the last row is added, so that the fitted size covers the whole content.
    layOutAndFit(area, areaSizer);
}

// The same calls serve both directions, so a handler added here is also removed in the destructor.
// Adding or dropping a line requires the same change to handlerCount.
int NB3DPanelBase::connectHandlers(bool connect)
{
    int count = 0;
    // A failed binding is not reported here; it only leaves the total short, which the
    // destructor's assertion then shows.
    auto add = [&count](bool done) { count += done ? 1 : 0; };
    using Self = NB3DPanelBase;

    add(bindFormHandler(connect, *m_featureAdvancedButton, wxEVT_BUTTON, &Self::OnFeatureAdvancedButton,
                        this));
    add(bindFormHandler(connect, *m_3DStructureSectionsListBox, wxEVT_LISTBOX,
                        &Self::On3DStructureSectionsListBox, this));
    add(bindFormHandler(connect, *m_deselectAllButton, wxEVT_BUTTON, &Self::OnDeselectAll3DStructure, this));
    add(bindFormHandler(connect, *m_addSectionButton, wxEVT_BUTTON, &Self::OnAdd3DStructureSection, this));
    add(bindFormHandler(connect, *m_removeSectionButton, wxEVT_BUTTON, &Self::OnRemove3DStructureSection,
                        this));
    // The remove, move-up and move-down buttons have a second connection for wxEVT_UPDATE_UI,
    // through which the derived tab can enable or disable them. Each counts separately toward the
    // 18.
    add(bindFormHandler(connect, *m_removeSectionButton, wxEVT_UPDATE_UI,
                        &Self::OnRemove3DStructureSectionUpdateUI, this));
    add(bindFormHandler(connect, *m_moveUpSectionButton, wxEVT_BUTTON, &Self::OnMoveUp3DStructureSection,
                        this));
    add(bindFormHandler(connect, *m_moveUpSectionButton, wxEVT_UPDATE_UI,
                        &Self::OnMoveUp3DStructureSectionUpdateUI, this));
    add(bindFormHandler(connect, *m_moveDownSectionButton, wxEVT_BUTTON, &Self::OnMoveDown3DStructureSection,
                        this));
    add(bindFormHandler(connect, *m_moveDownSectionButton, wxEVT_UPDATE_UI,
                        &Self::OnMoveDown3DStructureSectionUpdateUI, this));
    add(bindFormHandler(connect, *m_3DSectionStartTransParamsPanel, wxEVT_UPDATE_UI,
                        &Self::On3DSectionStartTransParamsPanelUpdateUI, this));
    add(bindFormHandler(connect, *m_3DSectionEndTransParamsPanel, wxEVT_UPDATE_UI,
                        &Self::On3DSectionEndTransParamsPanelUpdateUI, this));
    add(bindFormHandler(connect, *m_renderStyleFillButton, wxEVT_BUTTON, &Self::OnRenderStyleFill, this));
    add(bindFormHandler(connect, *m_renderStyleWireButton, wxEVT_BUTTON, &Self::OnRenderStyleWire, this));
    add(bindFormHandler(connect, *m_renderStyleXRayButton, wxEVT_BUTTON, &Self::OnRenderStyleXRay, this));
    add(bindFormHandler(connect, *m_moveButton, wxEVT_BUTTON, &Self::OnMove, this));
    add(bindFormHandler(connect, *m_moveXButton, wxEVT_BUTTON, &Self::OnMoveX, this));
    add(bindFormHandler(connect, *m_moveYButton, wxEVT_BUTTON, &Self::OnMoveY, this));
    return count;
}

} // namespace Veltrin
