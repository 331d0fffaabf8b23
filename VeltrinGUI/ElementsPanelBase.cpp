/*
 * Builds a form of button rows and ties its controls to virtual handlers. The constructor creates
 * m_mainSizer first, and the three build helpers then append their rows to it, so it is the state
 * they share. The helpers use small tables that pair a member pointer with the texts, icons or
 * flags of its button, and loops turn the rows into widgets. When all widgets exist,
 * connectHandlers wires them up; the destructor calls it again to undo the connections and checks
 * the count.
 */
#include "ElementsPanelBase.h"

#include "FormBinding.h"
#include "FormParts.h"
#include "FormResources.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Veltrin
{

namespace
{

// Move, create closed path and remove closed path only; without the group
// and axes tools the palette has no basic/advanced switch.
constexpr long elementsPaletteTools = 0x0C80;

} // namespace

ElementsPanelBase::ElementsPanelBase(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : wxPanel(parent, id, pos, size, style, "panel")
{
    // Must come before the build helpers, which take no sizer argument and add to this member.
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    buildTitleBar();

    // The choice and the rows below have the form itself as parent, with fixed gaps of 10 pixels
    // setting the groups apart.
    m_sectionsComboBox = formparts::choice(this, true);
    m_mainSizer->Add(m_sectionsComboBox, 0, wxEXPAND | wxALL, 5);
    m_mainSizer->Add(0, 10, 0, wxEXPAND, 5);
    buildElementsGroupRow();
    m_mainSizer->Add(0, 10, 0, wxEXPAND, 5);
    buildSectionElementRows();

    // The tool mask limits the palette to the tools named at elementsPaletteTools; a change there
    // changes which tools appear.
    m_graph2DPrimitivesPanel = new TorviKastelworksWidgets::TorviGraph2DPrimitivesPanel(
        this, wxID_ANY, wxDefaultPosition, wxDefaultSize, elementsPaletteTools, wxTAB_TRAVERSAL,
        "TorviGraph2DPrimitivesPanel");
    m_mainSizer->Add(m_graph2DPrimitivesPanel, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 5);

    m_importFromAreasButton = new wxButton(this, wxID_ANY, translated("Import from areas"), wxDefaultPosition,
                                           wxDefaultSize, 0, wxDefaultValidator, "button");
    m_importFromAreasButton->SetToolTip(translated("Import closed paths from areas"));
    // The flags name only the bottom side, so the border of 10 separates the button from what
    // follows and adds nothing above it.
    m_mainSizer->Add(m_importFromAreasButton, 0, wxBOTTOM | wxALIGN_CENTER, 10);
    m_mainSizer->Add(0, 10, 0, wxEXPAND, 5);

    m_elementsGroupParamsPanel = formparts::paramsPanel(this, 7, 0, 0, 5, 5);
    m_mainSizer->Add(m_elementsGroupParamsPanel, 0, wxALL | wxALIGN_CENTER, 5);

    // No row in the main sizer has a proportion above 0, so spare height stays empty below the
    // last row instead of stretching a control.
    formparts::layOutAndFit(this, m_mainSizer);
    // Needs every widget made above, since the pointers to the buttons and the group choice are
    // dereferenced there.
    connectHandlers(true);
}

ElementsPanelBase::~ElementsPanelBase()
{
    // The derived tab is already gone here, but the child windows are not: the base class destroys
    // them later, so their handlers can still be removed.
    const int removed = connectHandlers(false);
    wxASSERT_MSG(removed == handlerCount, "the Elements tab form left handlers connected");
    // Without assertions the count is read nowhere else, and the compiler would warn about it.
    wxUnusedVar(removed);
}

// The toggles go straight into the title sizer. The text before them has proportion 1 and so
// pushes them to the right end of the strip.
void ElementsPanelBase::buildTitleBar()
{
    m_titlePanel = formparts::titleBar(this);
    m_titleSizer = new wxBoxSizer(wxHORIZONTAL);
    m_titleText = formparts::titleText(m_titlePanel, "Elements", wxALIGN_CENTRE);
    m_titleSizer->Add(m_titleText, 1, wxALIGN_CENTER, 5);
    m_featureAdvancedButton = formparts::featureToggle(m_titlePanel, formparts::FeatureToggle::advanced);
    m_titleSizer->Add(m_featureAdvancedButton, 0, wxEXPAND, 5);
    m_featureGlaserButton = formparts::featureToggle(m_titlePanel, formparts::FeatureToggle::glaser);
    m_titleSizer->Add(m_featureGlaserButton, 0, wxEXPAND, 5);
    formparts::layOutAndFit(m_titlePanel, m_titleSizer);
    m_mainSizer->Add(m_titlePanel, 0, wxEXPAND | wxTOP, 5);
}

void ElementsPanelBase::buildElementsGroupRow()
{
    m_elementsGroupSizer = new wxBoxSizer(wxHORIZONTAL);
    m_elementsGroupText = formparts::label(this, "Group:");
    m_elementsGroupSizer->Add(m_elementsGroupText, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // The count 0 with a null array makes an empty list, which is allowed; entries come later.
    m_elementsGroupChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                         wxDefaultValidator, "choice");
    // The choice starts without groups, so there is no first entry to select
    // yet (the toolkit refuses an index past the end); the tab selects one
    // when it fills the list.
    m_elementsGroupSizer->Add(m_elementsGroupChoice, 0, wxALIGN_CENTER_VERTICAL, 5);

    // The table keeps the addresses of the members, so the loop can store each new button where
    // connectHandlers will look for it.
    const struct
    {
        wxButton** button;
        const char* text;
        const char* tooltip;
    } buttons[] = {
        {&m_addElementsGroupButton, "+", "Add elements group"},
        {&m_removeElementsGroupButton, "-", "Remove elements group"},
    };
    for (const auto& entry : buttons)
    {
        *entry.button = new wxButton(this, wxID_ANY, translated(entry.text), wxDefaultPosition, wxDefaultSize,
                                     wxBU_EXACTFIT, wxDefaultValidator, "button");
        (*entry.button)->SetToolTip(translated(entry.tooltip));
        // With flags 0 no side is named, so the border of 5 is not applied and the buttons sit
        // directly next to each other.
        m_elementsGroupSizer->Add(*entry.button, 0, 0, 5);
    }
    m_mainSizer->Add(m_elementsGroupSizer, 0, wxALIGN_CENTER, 5);
}

// Lays out two rows of icon buttons, four for section elements and five for their 3D counterparts.
// Remove, move and modify share icons and tooltips between the rows, but they are separate buttons
// with separate handlers.
void ElementsPanelBase::buildSectionElementRows()
{
    // Which sides of a button get the 2-pixel border. Inner neighbours each add 2, giving gaps of
    // 4, and the outer edges get none, so the four-button row has 3 gaps, 12 pixels in all. A
    // button put at either end must take over the matching flag.
    const int first = wxRIGHT;
    const int middle = wxLEFT | wxRIGHT;
    const int last = wxLEFT;
    // Both tables are declared in one statement because the struct has no name and they share its
    // type. The order of entries is the order from left to right.
    const struct
    {
        wxBitmapButton** button;
        const char* bitmap;
        const char* tooltip;
        int flags;
    } row2D[] =
        {
            {&m_newSectionElementButton, "Icons/VeltrinNewSectionElement.png", "Create new section element",
             first},
            {&m_removeSectionElementButton, "Icons/VeltrinRemoveSectionElement.png", "Remove section element",
             middle},
            {&m_moveSectionElementButton, "Icons/VeltrinMoveSectionElement.png", "Move section element",
             middle},
            {&m_modifySectionElementButton, "Icons/VeltrinModifySectionElement.png", "Modify section element",
             last},
        },
      row3D[] = {
          {&m_newLinearSectionElementButton, "Icons/VeltrinNewLinearSectionElement.png",
           "Create new linear section element", first},
          {&m_newAreaSectionElementButton, "Icons/VeltrinNewAreaSectionElement.png",
           "Create new area section element", middle},
          {&m_remove3DSectionElementButton, "Icons/VeltrinRemoveSectionElement.png", "Remove section element",
           middle},
          {&m_move3DSectionElementButton, "Icons/VeltrinMoveSectionElement.png", "Move section element",
           middle},
          {&m_modify3DSectionElementButton, "Icons/VeltrinModifySectionElement.png", "Modify section element",
           last},
      };

    m_sectionElementSizer = new wxBoxSizer(wxHORIZONTAL);
    // The member is filled before it is added to the sizer, as the sizer takes the pointer's
    // current value.
    for (const auto& entry : row2D)
    {
        *entry.button = formparts::bitmapButton(this, entry.bitmap, entry.tooltip, wxBORDER_NONE);
        m_sectionElementSizer->Add(*entry.button, 0, entry.flags, 2);
    }
    m_mainSizer->Add(m_sectionElementSizer, 0, wxLEFT | wxRIGHT | wxALIGN_CENTER, 5);

    m_sectionElement3DSizer = new wxBoxSizer(wxHORIZONTAL);
    // Works like the loop above, but fills the 3D members and their own sizer, so each row can be
    // handled as a unit.
    for (const auto& entry : row3D)
    {
        *entry.button = formparts::bitmapButton(this, entry.bitmap, entry.tooltip, wxBORDER_NONE);
        m_sectionElement3DSizer->Add(*entry.button, 0, entry.flags, 2);
    }
    m_mainSizer->Add(m_sectionElement3DSizer, 0, wxALL | wxALIGN_CENTER, 5);
}

// Makes 21 connections: 14 button clicks, one choice and 6 update events. handlerCount must follow
// any change, or the assertion in the destructor fires. Both directions use this one list, so a
// connection cannot be added without its removal.
int ElementsPanelBase::connectHandlers(bool connect)
{
    using Base = ElementsPanelBase;
    FormConnections<Base> c(connect, this);
    c.button(*m_featureAdvancedButton, &Base::OnFeatureAdvancedButton);
    c.button(*m_featureGlaserButton, &Base::OnFeatureGlaserButton);
    // The event comes from a selection by the user. Selecting an entry in code with SetSelection
    // does not raise it, so code that does so must do the follow-up work itself.
    c.add(*m_elementsGroupChoice, wxEVT_CHOICE, &Base::OnElementsGroupChoice);
    c.button(*m_addElementsGroupButton, &Base::OnAddElementsGroup);
    c.button(*m_removeElementsGroupButton, &Base::OnRemoveElementsGroup);
    c.button(*m_newSectionElementButton, &Base::OnNewSectionElement);
    c.button(*m_removeSectionElementButton, &Base::OnRemoveSectionElement);
    // Remove, move and modify share one update handler, so an override treats the three alike
    // unless it looks at the event's source. The button for a new element has no update handler.
    c.updateUI(*m_removeSectionElementButton, &Base::OnSetSectionElementUpdateUI);
    c.button(*m_moveSectionElementButton, &Base::OnMoveSectionElement);
    c.updateUI(*m_moveSectionElementButton, &Base::OnSetSectionElementUpdateUI);
    c.button(*m_modifySectionElementButton, &Base::OnModifySectionElement);
    c.updateUI(*m_modifySectionElementButton, &Base::OnSetSectionElementUpdateUI);
    c.button(*m_newLinearSectionElementButton, &Base::OnNewLinearSectionElement);
    c.button(*m_newAreaSectionElementButton, &Base::OnNewAreaSectionElement);
    c.button(*m_remove3DSectionElementButton, &Base::OnRemove3DSectionElement);
    // The 3D row follows the same pattern with its own shared handler, and its two create buttons
    // have none.
    c.updateUI(*m_remove3DSectionElementButton, &Base::OnSet3DSectionElementUpdateUI);
    c.button(*m_move3DSectionElementButton, &Base::OnMove3DSectionElement);
    c.updateUI(*m_move3DSectionElementButton, &Base::OnSet3DSectionElementUpdateUI);
    c.button(*m_modify3DSectionElementButton, &Base::OnModify3DSectionElement);
    c.updateUI(*m_modify3DSectionElementButton, &Base::OnSet3DSectionElementUpdateUI);
    c.button(*m_importFromAreasButton, &Base::OnImportClosedPathFromAreas);
    return c.count();
}

} // namespace Veltrin
