/*
 * Builds the Lines form as one vertical column and wires its controls to handler methods. The
 * constructor appends to `m_mainSizer` from top to bottom, so the order of its calls is the order
 * on screen. The labelled button rows come from two tables: `rows` in the constructor picks ranges
 * out of the button table in `buildButtonRow`. Once the controls exist, the column is laid out and
 * `connectHandlers` binds the events; the destructor runs the same method to unbind them.
 */
#include "LinesPanelBase.h"

#include "FormBinding.h"
#include "FormParts.h"
#include "FormResources.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Veltrin
{

namespace
{

// Every drawing tool but the two closed-path tools.
constexpr long linesPaletteTools = 0x73FF;

} // namespace

LinesPanelBase::LinesPanelBase(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : ScrollingForm(parent, id, pos, size, style)
{
    // Must exist before the two build calls, since both append to it. The window takes it over
    // only in `layOutAndFit`, while the controls belong to their parent window from creation.
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    buildTitleBar();
    buildComponentRow();
    m_mainSizer->Add(0, 10, 0, wxEXPAND, 5);

    m_graph2DPrimitivesPanel = new TorviKastelworksWidgets::TorviGraph2DPrimitivesPanel(
        this, wxID_ANY, wxDefaultPosition, wxDefaultSize, linesPaletteTools, wxTAB_TRAVERSAL,
        "TorviGraph2DPrimitivesPanel");
    m_mainSizer->Add(m_graph2DPrimitivesPanel, 0, wxEXPAND, 5);
    m_mainSizer->Add(0, 5, 0, wxEXPAND, 5);

    // `text` and `row` are addresses of members, because the loop below creates what they point
    // to. `firstButton` and `buttonCount` select entries 0 to 3, 4 to 7 and 8 to 13 of the table
    // in `buildButtonRow`; an entry inserted there shifts the ranges behind it, so both tables
    // have to change together.
    const struct
    {
        wxStaticText** text;
        const char* english;
        long style;
        wxBoxSizer** row;
        int firstButton;
        int buttonCount;
        bool spacerAfter;
    } rows[] = {
        {&m_flowHintText, "Heat flow direction:", wxALIGN_CENTRE, &m_flowHintSizer, 0, 4, true},
        {&m_cavitiesFlowText, "Default cavities flow direction:", wxALIGN_CENTRE, &m_cavitiesFlowSizer, 4, 4,
         false},
        {&m_gravityText, "Please choose a gravity vector:", 0, &m_gravitySizer, 8, 6, true},
    };
    for (const auto& row : rows)
    {
        *row.text = formparts::label(this, row.english, row.style);
        m_mainSizer->Add(*row.text, 0, wxALL | wxALIGN_CENTER, 5);
        *row.row = buildButtonRow(row.firstButton, row.buttonCount);
        m_mainSizer->Add(*row.row, 0, wxALIGN_CENTER, 5);
        // The cavities row has no spacer, so only the borders of 5 pixels around the gravity label
        // and row set it apart from what follows.
        if (row.spacerAfter)
            m_mainSizer->Add(0, 5, 0, wxEXPAND, 5);
    }

    m_settingsButton = new wxButton(this, wxID_ANY, translated("Settings"), wxDefaultPosition, wxDefaultSize,
                                    0, wxDefaultValidator, "button");
    m_mainSizer->Add(m_settingsButton, 0, wxALL | wxALIGN_CENTER, 5);
    m_useDefaultDirectionsFor3DCheckBox =
        new wxCheckBox(this, wxID_ANY, translated("Use for 3D simulation"), wxDefaultPosition, wxDefaultSize,
                       0, wxDefaultValidator, "check");
    m_mainSizer->Add(m_useDefaultDirectionsFor3DCheckBox, 0, wxALL | wxALIGN_CENTER, 5);
    m_autoAdiabaticAreasCheckBox =
        new wxCheckBox(this, wxID_ANY, translated("Automatically generate adiabatic areas"),
                       wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
    // Hidden before the layout, so the sizer leaves no room for it. It is still created, added and
    // bound, so showing it later takes only `Show` and a new layout.
    m_autoAdiabaticAreasCheckBox->Hide();
    m_mainSizer->Add(m_autoAdiabaticAreasCheckBox, 0, wxALL | wxALIGN_CENTER, 5);

    formparts::layOutAndFit(this, m_mainSizer);
    // Comes after all the controls are created, because the handler tables dereference their
    // pointers.
    connectHandlers(true);
}

LinesPanelBase::~LinesPanelBase()
{
    // Runs while the child controls still exist, as the window base class destroys them after this
    // body. The call stands outside the assertion so that unbinding also happens in builds where
    // assertions expand to nothing.
    const int removed = connectHandlers(false);
    wxASSERT_MSG(removed == handlerCount, "the Lines tab form left handlers connected");
    wxUnusedVar(removed);
}

// The text and the toggle are children of the strip, not of the form, because the strip's own
// sizer places them. The text has the only proportion, which pushes the toggle to the right end.
void LinesPanelBase::buildTitleBar()
{
    m_titlePanel = formparts::titleBar(this);
    m_titleSizer = new wxBoxSizer(wxHORIZONTAL);
    m_titleText = formparts::titleText(m_titlePanel, "Lines", wxALIGN_CENTRE);
    m_titleSizer->Add(m_titleText, 1, wxALIGN_CENTER_VERTICAL, 5);
    m_featureAdvancedButton = formparts::featureToggle(m_titlePanel, formparts::FeatureToggle::advanced);
    m_titleSizer->Add(m_featureAdvancedButton, 0, wxEXPAND, 5);
    formparts::layOutAndFit(m_titlePanel, m_titleSizer);
    m_mainSizer->Add(m_titlePanel, 0, wxEXPAND | wxTOP, 5);
}

void LinesPanelBase::buildComponentRow()
{
    m_componentSizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const struct
    {
        wxBitmapButton** button;
        const char* bitmap;
        const char* tooltip;
        int flags;
    } buttons[] = {
        {&m_addSectionButton, "Icons/VeltrinAddSection.png", "Create new component", wxALIGN_CENTER_VERTICAL},
        {&m_removeSectionButton, "Icons/VeltrinRemoveSection.png", "Delete current component",
         wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT},
        {&m_cloneSectionButton, "Icons/VeltrinCloneSection.png", "Clone current component",
         wxALIGN_CENTER_VERTICAL | wxRIGHT},
    };
    // The border of 2 applies only on the sides named in `flags`: none for the first button, left
    // and right for the second, right for the third. That leaves one gap of 2 pixels after each
    // button.
    for (const auto& entry : buttons)
    {
        *entry.button = formparts::bitmapButton(this, entry.bitmap, entry.tooltip, wxBORDER_NONE);
        row->Add(*entry.button, 0, entry.flags, 2);
    }

    auto* combos = new wxBoxSizer(wxVERTICAL);
    m_sectionsComboBox = formparts::choice(this, false); // a new component name can be typed in
    combos->Add(m_sectionsComboBox, 0, wxEXPAND, 5);
    m_snapSectionComboBox = formparts::choice(this, true);
    combos->Add(m_snapSectionComboBox, 0, wxEXPAND, 5);
    row->Add(combos, 1, wxALIGN_CENTER_VERTICAL, 1);

    m_componentSizer->Add(row, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    m_mainSizer->Add(m_componentSizer, 0, wxEXPAND | wxTOP, 5);
}

// Creates the buttons of one range and returns their row, which the caller must add to a sizer.
// The range has to lie within the 14 table entries, and each entry belongs to one call, since a
// second would overwrite the member pointer.
wxBoxSizer* LinesPanelBase::buildButtonRow(int firstButton, int buttonCount)
{
    const struct
    {
        wxBitmapButton** button;
        const char* bitmap;
        const char* tooltip;
        bool hidden;
    } buttons[] = {
        {&m_flowHintDownButton, "Icons/VeltrinHeatFlowDown.png",
         "Set heat flow direction hint from top to bottom", false},
        {&m_flowHintUpButton, "Icons/VeltrinHeatFlowUp.png",
         "Set heat flow direction hint from bottom to top", false},
        {&m_flowHintLeftButton, "Icons/VeltrinHeatFlowLeft.png",
         "Set heat flow direction hint from right to left", false},
        {&m_flowHintRightButton, "Icons/VeltrinHeatFlowRight.png",
         "Set heat flow direction hint from left to right", false},
        {&m_cavitiesFlowHorizontalButton, "Icons/VeltrinCavityFlowHorizontal.png",
         "Set cavities default flow direction to horizontal", false},
        {&m_cavitiesFlowUpwardsButton, "Icons/VeltrinCavityFlowUpwards.png",
         "Set cavities default flow direction to upwards", false},
        {&m_cavitiesFlowDownwardsButton, "Icons/VeltrinCavityFlowDownwards.png",
         "Set cavities default flow direction to downwards", false},
        {&m_cavitiesFlowAutoButton, "Icons/VeltrinCavityFlowAuto.png",
         "Autodetect cavities flow direction depending on gravity vector", false},
        {&m_gravityLeftButton, "Icons/VeltrinGLeft.png", "Set gravity vector to left", true},
        {&m_gravityRightButton, "Icons/VeltrinGRight.png", "Set gravity vector to right", true},
        {&m_gravityUpButton, "Icons/VeltrinGUp.png", "Set gravity vector to up", true},
        {&m_gravityDownButton, "Icons/VeltrinGDown.png", "Set gravity vector to down", false},
        {&m_gravityIntoScreenButton, "Icons/VeltrinGIntoScreen.png", "Set gravity vector to into screen",
         false},
        {&m_gravityOutOfScreenButton, "Icons/VeltrinGOutOfScreen.png", "Set gravity vector to out of screen",
         true},
    };
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (int i = firstButton; i < firstButton + buttonCount; ++i)
    {
        *buttons[i].button =
            formparts::bitmapButton(this, buttons[i].bitmap, buttons[i].tooltip, wxBORDER_NONE);
        // Hidden buttons stay in the row but take no space, so the gravity row starts with two of
        // its six showing: down and into screen.
        if (buttons[i].hidden)
            (*buttons[i].button)->Hide();
        row->Add(*buttons[i].button, 0, wxALL, 2);
    }
    return row;
}

// One list serves both directions, so what is unbound matches what was bound. It makes 22
// connections: the key handler, 19 buttons and two check boxes. A control added or dropped here
// changes the total that the destructor compares with `handlerCount`.
int LinesPanelBase::connectHandlers(bool connect)
{
    using Base = LinesPanelBase;
    FormConnections<Base> connections(connect, this);
    // Key events do not travel up from a focused child, so this handler gets only those sent to
    // the form itself.
    connections.add(*this, wxEVT_KEY_DOWN, &Base::OnKeyDown);
    // Unlike the tables that create controls, this one copies the pointers themselves. The four
    // cavity buttons share one handler and the six gravity buttons another, so these must tell the
    // pressed button from the event.
    const struct
    {
        wxWindow* source;
        void (Base::*handler)(wxCommandEvent&);
    } buttons[] = {
        {m_featureAdvancedButton, &Base::OnFeatureAdvancedButton},
        {m_addSectionButton, &Base::OnAddSection},
        {m_removeSectionButton, &Base::OnRemoveSection},
        {m_cloneSectionButton, &Base::OnCloneSection},
        {m_flowHintDownButton, &Base::OnFlowDirectionHintDown},
        {m_flowHintUpButton, &Base::OnFlowDirectionHintUp},
        {m_flowHintLeftButton, &Base::OnFlowDirectionHintLeft},
        {m_flowHintRightButton, &Base::OnFlowDirectionHintRight},
        {m_cavitiesFlowHorizontalButton, &Base::OnCavitiesDefaultFlowDir},
        {m_cavitiesFlowUpwardsButton, &Base::OnCavitiesDefaultFlowDir},
        {m_cavitiesFlowDownwardsButton, &Base::OnCavitiesDefaultFlowDir},
        {m_cavitiesFlowAutoButton, &Base::OnCavitiesDefaultFlowDir},
        {m_gravityLeftButton, &Base::OnGravityDirection},
        {m_gravityRightButton, &Base::OnGravityDirection},
        {m_gravityUpButton, &Base::OnGravityDirection},
        {m_gravityDownButton, &Base::OnGravityDirection},
        {m_gravityIntoScreenButton, &Base::OnGravityDirection},
        {m_gravityOutOfScreenButton, &Base::OnGravityDirection},
        {m_settingsButton, &Base::OnSettings},
    };
    for (const auto& button : buttons)
        connections.button(*button.source, button.handler);
    connections.add(*m_useDefaultDirectionsFor3DCheckBox, wxEVT_CHECKBOX, &Base::OnUseDefaultDirectionsFor3D);
    connections.add(*m_autoAdiabaticAreasCheckBox, wxEVT_CHECKBOX, &Base::OnAutoAdiabaticAreas);
    return connections.count();
}

} // namespace Veltrin
