/*
 * Builds the boundary panel as one vertical column of controls and routes their events to virtual
 * handlers. The constructor makes the main sizer, then runs build steps that create controls,
 * store them in members and append them to that sizer, so call order is screen order. Binding
 * comes last because it needs the pointers those steps set, and the destructor undoes it through
 * the same function. The unnamed-namespace helpers give buttons, labels, titles and notebook pages
 * a common look. Controls belong to their parent windows, and sizers to the window or sizer that
 * takes them, so nothing is deleted here.
 */
#include "wxTorviBoundaryPanel/TorviBoundaryPanelGUI.h"

#include "wxTorviBoundaryPanel/BoundaryFormResources.h"
#include "wxTorviBoundaryPanel/BoundaryFormBuilding.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

using boundary_forms::connectOne;
using boundary_forms::formIcon;
using boundary_forms::translated;

namespace
{

// Shared by the combo boxes of this form, so that a change of border or keyboard traversal reaches
// them together.
constexpr long formComboStyle = wxTAB_TRAVERSAL | wxBORDER_NONE;

// `toolTip` may be null, which leaves the button without a tip; the edit buttons on the notebook
// pages use this. Otherwise it is the English text, translated here, so callers pass it
// untranslated.
wxBitmapButton* iconButton(wxWindow* parent, const char* icon, long style, const char* toolTip)
{
    auto* button =
        new wxBitmapButton(parent, wxID_ANY, formIcon(icon), wxDefaultPosition, wxDefaultSize, style);
    if (toolTip != nullptr)
        button->SetToolTip(translated(toolTip));
    return button;
}

// `english` is the untranslated text; callers that need no alignment or other style leave `style`
// at 0.
wxStaticText* label(wxWindow* parent, const char* english, long style = 0)
{
    return new wxStaticText(parent, wxID_ANY, translated(english), wxDefaultPosition, wxDefaultSize, style);
}

// A panel of one vertical sizer holding a centred title.
wxPanel* titlePanel(wxWindow* parent, const char* english, wxStaticText** text)
{
    // The text becomes a child of this new panel rather than of `parent`, so it lies on the
    // panel's own background colour. It is handed back through `text`, which must not be null.
    auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    panel->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    *text = label(panel, english, wxALIGN_CENTRE_HORIZONTAL);
    // The border width of 5 has no effect here: a sizer applies it only on sides named by flags
    // such as wxLEFT or wxALL. The same holds for the other Add calls in this form that name no
    // side.
    sizer->Add(*text, 0, wxALIGN_CENTER, 5);
    boundary_forms::fitPanel(panel, sizer);
    return panel;
}

// Gives the grouping and timing pages identically configured parameter panels, with a
// default-constructed style and button callback.
TorviParamsPanel* parametersPanel(wxWindow* parent)
{
    auto* panel = new TorviParamsPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, 15, 0,
                                       0, 5, 5, "TorviParamsPanel", ParamDescriptorGUIStyle(),
                                       ParamDescriptorGUI::ButtonCallback());
    panel->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    return panel;
}

// The page is created as a child of the notebook, as wxWidgets book controls expect of a window
// later passed to AddPage.
wxPanel* notebookPage(wxWindow* notebook)
{
    auto* page = new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    // Limits the width only; -1 leaves the height without a maximum.
    page->SetMaxSize(wxSize(380, -1));
    return page;
}

// The column of a parameters page of the global notebook, opened with a
// stretching spacer above the page's centred parameter panel.
wxBoxSizer* openParametersPage(wxWindow* notebook, wxPanel** page, TorviParamsPanel** panel)
{
    *page = notebookPage(notebook);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Proportion 1 makes this a spring. With the equal one that closePage adds, 100 spare pixels
    // become 50 above and 50 below, which keeps the content centred vertically.
    sizer->Add(0, 0, 1, wxEXPAND, 5);
    *panel = parametersPanel(*page);
    sizer->Add(*panel, 0, wxALIGN_CENTER | wxALL, 5);
    return sizer;
}

// Ends a page of the global notebook with a stretching spacer and fits it.
void closePage(wxPanel* page, wxBoxSizer* sizer)
{
    // Must be added after the page's last control, since sizer items are laid out in the order
    // they are added.
    sizer->Add(0, 0, 1, wxEXPAND, 5);
    boundary_forms::fitPanel(page, sizer);
}

} // namespace

// Each build step appends to m_mainSizer, so that sizer has to exist before the first call.
// Reordering the calls rearranges the panel and also the keyboard traversal order, which follows
// the creation order of sibling windows.
TorviBoundaryPanelBase::TorviBoundaryPanelBase(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size, long style)
    : BoundaryForm(parent, id, pos, size, style, "panel")
{
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    buildAssignmentBar();
    buildListRow();
    buildOutputArea();
    buildPropertiesColumn();

    m_libraryButton = new wxButton(this, wxID_ANY, translated("Library"));
    m_libraryButton->SetToolTip(translated("Open boundary library"));
    m_mainSizer->Add(m_libraryButton, 0, wxALIGN_CENTER | wxALL, 5);
    m_mainSizer->Add(0, 10, 0, wxEXPAND, 5);

    buildGlobalProperties();
    m_mainSizer->Add(0, 10, 0, wxEXPAND, 5);
    buildIncreasedResistance();

    // Fitting waits until every section has been added, so that the size takes them all into
    // account.
    boundary_forms::fitPanel(this, m_mainSizer);

    // The handlers are virtual, so a binding made here through a base-class member pointer still
    // reaches the derived override once the object is fully constructed.
    connectHandlers(true);
}

TorviBoundaryPanelBase::~TorviBoundaryPanelBase()
{
    // Runs in the destructor body because the toolkit's base classes destroy the child controls
    // only afterwards; here the control pointers can still be used to find the bindings.
    removeBindings(this, &TorviBoundaryPanelBase::connectHandlers, bindingCount, "the boundary panel form");
}

void TorviBoundaryPanelBase::buildAssignmentBar()
{
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    m_assignBoundaryButton = iconButton(this, "Icons/assignBoundaryCondition.png", wxBORDER_NONE,
                                        "Assign boundary condition to line");
    // The buttons carry 2 pixels only on sides facing a neighbour, so each gap is 2 + 2 = 4 pixels
    // and the ends add no margin beyond the bar's own 5.
    bar->Add(m_assignBoundaryButton, 0, wxRIGHT, 2);
    m_assignBoundaryStripButton = iconButton(this, "Icons/assignBoundaryConditionStrip.png", wxBORDER_NONE,
                                             "Assign boundary condition to line strip");
    bar->Add(m_assignBoundaryStripButton, 0, wxLEFT | wxRIGHT, 2);
    m_clearAssignedBoundariesButton = iconButton(this, "Icons/removeAllBoundaryConditions.png", wxBORDER_NONE,
                                                 "Clear every assigned boundary condition");
    bar->Add(m_clearAssignedBoundariesButton, 0, wxLEFT | wxRIGHT, 2);
    m_eyedropperButton =
        iconButton(this, "Icons/boundaryEyedropper.png", wxBORDER_NONE, "Get boundary condition");
    bar->Add(m_eyedropperButton, 0, wxLEFT, 2);
    m_mainSizer->Add(bar, 0, wxALIGN_CENTER | wxALL, 5);
}

void TorviBoundaryPanelBase::buildListRow()
{
    m_listSizer = new wxBoxSizer(wxHORIZONTAL);
    m_boundariesListBox =
        new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE | wxBORDER_STATIC);
    // Proportion 1 gives the list the width that the button column leaves over. The row is at
    // least as high as the five stacked buttons, and wxEXPAND stretches the list to that height.
    m_listSizer->Add(m_boundariesListBox, 1, wxEXPAND | wxLEFT, 5);

    m_listButtonsSizer = new wxBoxSizer(wxVERTICAL);
    m_addBoundaryButton = iconButton(this, "Icons/boundaryPlus.png", wxBORDER_NONE, "Add boundary");
    m_removeBoundaryButton = iconButton(this, "Icons/boundaryMinus.png", wxBORDER_NONE, "Remove boundary");
    m_cloneBoundaryButton = iconButton(this, "Icons/boundaryClone.png", wxBORDER_NONE, "Clone boundary");
    m_boundaryUpButton = iconButton(this, "Icons/boundaryUp.png", wxBORDER_NONE, "Move boundary up");
    m_boundaryDownButton = iconButton(this, "Icons/boundaryDown.png", wxBORDER_NONE, "Move boundary down");
    // The order in this list is the order from top to bottom. Flag 0 names no border side, so the
    // buttons stand directly against each other.
    for (wxBitmapButton* button : {m_addBoundaryButton, m_removeBoundaryButton, m_cloneBoundaryButton,
                                   m_boundaryUpButton, m_boundaryDownButton})
        m_listButtonsSizer->Add(button, 0, 0, 5);
    m_listSizer->Add(m_listButtonsSizer, 0, wxEXPAND | wxLEFT, 5);
    m_mainSizer->Add(m_listSizer, 0, wxEXPAND, 5);
}

void TorviBoundaryPanelBase::buildOutputArea()
{
    m_outputPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // wxST_NO_AUTORESIZE keeps the label from resizing itself when its text changes. Together with
    // the 70 pixel minimum height below, messages of differing length do not shift the controls
    // underneath.
    m_outputText = new wxStaticText(m_outputPanel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 70),
                                    wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    // A negative width means that no wrapping is applied, so only line breaks contained in the
    // text itself split it.
    m_outputText->Wrap(-1);
    m_outputText->SetMinSize(wxSize(-1, 70));
    sizer->Add(m_outputText, 0, wxEXPAND | wxALL, 1);
    boundary_forms::fitPanel(m_outputPanel, sizer);
    m_mainSizer->Add(m_outputPanel, 0, wxEXPAND | wxTOP | wxLEFT, 5);
}

void TorviBoundaryPanelBase::buildPropertiesColumn()
{
    m_propertiesSizer = new wxBoxSizer(wxVERTICAL);

    // The header is a two-column grid: captions in column 0, editors in column 1. Only the type
    // row gets its editor here; column 1 of rows 1 to 4 stays free for a derived class.
    m_headerPanel =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN | wxTAB_TRAVERSAL);
    m_headerSizer = boundary_forms::flexibleGridBag(1, 5);
    m_typeLabel = label(m_headerPanel, "Type:");
    m_headerSizer->Add(m_typeLabel, wxGBPosition(0, 0), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL, 5);
    m_typeChoice = new TorviComboBox(m_headerPanel, true, wxID_ANY, wxDefaultPosition, wxDefaultSize, formComboStyle);
    m_headerSizer->Add(m_typeChoice, wxGBPosition(0, 1), wxGBSpan(1, 1), wxEXPAND, 5);
    m_nameLabel = label(m_headerPanel, "Name:");
    m_colorLabel = label(m_headerPanel, "Color:");
    m_notesLabel = label(m_headerPanel, "Notes:");
    m_groupLabel = label(m_headerPanel, "Group:");
    // Row 0 holds the type, so the captions start at 1: name 1, color 2, notes 3, group 4.
    // Changing the order of the list below moves a caption away from the row its editor is
    // expected in.
    int row = 1;
    for (wxStaticText* text : {m_nameLabel, m_colorLabel, m_notesLabel, m_groupLabel})
        m_headerSizer->Add(text, wxGBPosition(row++, 0), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL, 5);
    boundary_forms::fitPanel(m_headerPanel, m_headerSizer);
    m_propertiesSizer->Add(m_headerPanel, 0, wxALIGN_CENTER | wxALL, 5);

    // Created without pages; the form adds none to it.
    m_variantsNotebook = new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    m_propertiesSizer->Add(m_variantsNotebook, 0, wxEXPAND, 5);
    m_mainSizer->Add(m_propertiesSizer, 0, wxEXPAND, 5);
}

void TorviBoundaryPanelBase::buildGlobalProperties()
{
    m_globalHeaderPanel = titlePanel(this, "Global properties", &m_globalHeaderText);
    m_mainSizer->Add(m_globalHeaderPanel, 0, wxEXPAND | wxBOTTOM, 5);

    m_globalNotebook = new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    // The three page builders need m_globalNotebook as parent, and AddPage needs the page pointers
    // they set, so the notebook comes first and the pages are added last.
    buildCouplingPage();
    buildGroupingPage();
    buildTimingPage();
    // The `true` selects this page, so Coupling is the one shown at first. The order of these
    // calls is the order of the tabs.
    m_globalNotebook->AddPage(m_couplingPage, translated("Coupling"), true);
    m_globalNotebook->AddPage(m_groupingPage, translated("Grouping"), false);
    m_globalNotebook->AddPage(m_timingPage, translated("Timing"), false);
    m_mainSizer->Add(m_globalNotebook, 0, wxEXPAND, 5);
}

void TorviBoundaryPanelBase::buildCouplingPage()
{
    // This page does not use openParametersPage: it has no parameter panel and no spring at the
    // top, so its content starts at the upper edge and spare height collects below.
    m_couplingPage = notebookPage(m_globalNotebook);
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    wxGridBagSizer* couples = boundary_forms::flexibleGridBag(0, 0);
    m_couplesListBox =
        new wxListBox(m_couplingPage, wxID_ANY, wxDefaultPosition, wxSize(-1, 40), 0, nullptr, wxBORDER_SIMPLE);
    m_couplesListBox->SetMaxSize(wxSize(350, -1));
    // The list spans rows 0 to 2 of column 0, beside the add, remove and edit buttons that take
    // one row each in column 1. A fourth button would need a span of 4.
    couples->Add(m_couplesListBox, wxGBPosition(0, 0), wxGBSpan(3, 1), wxEXPAND, 5);
    m_addCoupleButton = iconButton(m_couplingPage, "Icons/boundaryPlus.png", wxBU_AUTODRAW, nullptr);
    couples->Add(m_addCoupleButton, wxGBPosition(0, 1), wxGBSpan(1, 1), 0, 5);
    m_removeCoupleButton = iconButton(m_couplingPage, "Icons/boundaryMinus.png", wxBU_AUTODRAW, nullptr);
    couples->Add(m_removeCoupleButton, wxGBPosition(1, 1), wxGBSpan(1, 1), 0, 5);
    m_editCoupleButton = iconButton(m_couplingPage, "Icons/boundaryEdit.png", wxBU_AUTODRAW, nullptr);
    couples->Add(m_editCoupleButton, wxGBPosition(2, 1), wxGBSpan(1, 1), 0, 5);
    // Spare width goes to the list's column, while the button column keeps its natural width.
    couples->AddGrowableCol(0);
    sizer->Add(couples, 0, wxEXPAND | wxTOP | wxLEFT, 5);

    m_mainCoupleLabel = label(m_couplingPage, "Main internal/external couple:");
    sizer->Add(m_mainCoupleLabel, 0, wxALL, 5);
    m_mainCoupleChoice =
        new TorviComboBox(m_couplingPage, true, wxID_ANY, wxDefaultPosition, wxDefaultSize, formComboStyle);
    sizer->Add(m_mainCoupleChoice, 0, wxEXPAND, 5);
    m_thirdEnvHeatedCheckBox = new wxCheckBox(m_couplingPage, wxID_ANY, translated("Third environment is heated"));
    sizer->Add(m_thirdEnvHeatedCheckBox, 0, wxALIGN_CENTER | wxALL, 5);
    m_detectedCouplesLabel = label(m_couplingPage, "Detected couples:");
    sizer->Add(m_detectedCouplesLabel, 0, wxALIGN_CENTER | wxALL, 5);

    auto* gridRow = new wxBoxSizer(wxHORIZONTAL);
    m_couplesGrid = boundary_forms::resultGrid(m_couplingPage, wxBORDER_SIMPLE);
    // Reserves 120 pixels of height even while the grid has few rows; the width is left to the
    // sizer.
    m_couplesGrid->SetMinSize(wxSize(-1, 120));
    m_couplesGrid->SetColLabelValue(0, translated("Internal"));
    m_couplesGrid->SetColLabelValue(1, translated("External"));
    gridRow->Add(m_couplesGrid, 1, wxEXPAND, 5);
    sizer->Add(gridRow, 0, wxEXPAND | wxBOTTOM | wxLEFT, 5);
    closePage(m_couplingPage, sizer);
}

void TorviBoundaryPanelBase::buildGroupingPage()
{
    // Sets both members through the pointers, so m_groupingPage is ready to be the parent of the
    // controls below. The opening spring and the one from closePage enclose panel, caption and
    // grid as one block.
    wxBoxSizer* sizer = openParametersPage(m_globalNotebook, &m_groupingPage, &m_groupingParamsPanel);
    sizer->Add(0, 10, 0, wxEXPAND, 5);
    m_detectedGroupsLabel = label(m_groupingPage, "Detected groups:");
    sizer->Add(m_detectedGroupsLabel, 0, wxALIGN_CENTER | wxALL, 5);

    auto* gridRow = new wxBoxSizer(wxHORIZONTAL);
    m_groupsGrid = boundary_forms::resultGrid(m_groupingPage, wxBORDER_SIMPLE);
    m_groupsGrid->SetMinSize(wxSize(-1, 120));
    gridRow->Add(m_groupsGrid, 1, wxEXPAND, 5);
    m_editGroupsButton = iconButton(m_groupingPage, "Icons/boundaryEdit.png", wxBU_AUTODRAW, nullptr);
    gridRow->Add(m_editGroupsButton, 0, 0, 5);
    sizer->Add(gridRow, 0, wxEXPAND | wxLEFT, 5);
    closePage(m_groupingPage, sizer);
}

void TorviBoundaryPanelBase::buildTimingPage()
{
    // The page holds nothing but the parameter panel, centred between the two springs.
    wxBoxSizer* sizer = openParametersPage(m_globalNotebook, &m_timingPage, &m_timingParamsPanel);
    closePage(m_timingPage, sizer);
}

void TorviBoundaryPanelBase::buildIncreasedResistance()
{
    m_biraSizer = new wxBoxSizer(wxVERTICAL);
    m_biraTitlePanel = titlePanel(this, "Increased resistance algorithm", &m_biraTitleText);
    m_biraSizer->Add(m_biraTitlePanel, 0, wxEXPAND, 5);
    m_biraSizer->Add(0, 5, 0, wxEXPAND, 5);

    m_biraGrid = boundary_forms::flexibleGridBag(0, 0);
    // Shared by reference with both lambdas, which advance it after each row. The check boxes take
    // rows 0 to 3, the tolerance row 4 and the boundary choices rows 5 to 10, so a row inserted
    // anywhere moves the later ones down by itself.
    int row = 0;
    auto addCheckRow = [this, &row](const char* english)
    {
        m_biraGrid->Add(label(this, english), wxGBPosition(row, 0), wxGBSpan(1, 1),
                        wxALIGN_CENTER_VERTICAL | wxBOTTOM, 5);
        // The box has no text of its own; its caption is a separate label in column 0, which keeps
        // the boxes aligned. Only the box is returned, as the caption is not kept in a member.
        auto* box = new wxCheckBox(this, wxID_ANY, wxEmptyString);
        m_biraGrid->Add(box, wxGBPosition(row, 1), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
        ++row;
        return box;
    };
    m_biraInternalActiveCheckBox = addCheckRow("Internal boundary active");
    m_biraDisableInternalRsbCheckBox = addCheckRow("Disable on internal boundary if rsb");
    m_biraInternalCavitiesCheckBox = addCheckRow("Internal cavities active");
    m_biraExternalCavitiesCheckBox = addCheckRow("External cavities active");

    m_biraGrid->Add(label(this, "Tolerance"), wxGBPosition(row, 0), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL, 5);
    wxArrayString tolerances;
    // The position in this list identifies the level: Low 0, Medium 1, High 2. The texts are
    // translated, so comparing them with the English words would fail in other languages.
    for (const char* english : {"Low", "Medium", "High"})
        tolerances.Add(translated(english));
    m_biraToleranceChoice =
        new TorviComboBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, tolerances, formComboStyle);
    m_biraGrid->Add(m_biraToleranceChoice, wxGBPosition(row, 1), wxGBSpan(1, 1), wxEXPAND | wxLEFT, 5);
    ++row;

    auto addBoundaryRow = [this, &row](const char* english)
    {
        m_biraGrid->Add(label(this, english), wxGBPosition(row, 0), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL, 5);
        auto* choice = new TorviComboBox(this, true, wxID_ANY, wxDefaultPosition, wxDefaultSize, formComboStyle);
        choice->SetMaxSize(wxSize(200, -1));
        // Grid cells stretch their items past a maximum size; a box sizer
        // stops them there, so long boundary names never widen the panel.
        auto* capped = new wxBoxSizer(wxHORIZONTAL);
        capped->Add(choice, 1, wxEXPAND);
        m_biraGrid->Add(capped, wxGBPosition(row, 1), wxGBSpan(1, 1), wxEXPAND | wxLEFT, 5);
        ++row;
        return choice;
    };
    m_biraIntBoundaryChoice = addBoundaryRow("Int. boundary to increase");
    m_biraIntIncreasedChoice = addBoundaryRow("Int. increased boundary");
    m_biraIntCavitiesIncreasedChoice = addBoundaryRow("Int. cavities increased boundary");
    m_biraExtBoundaryChoice = addBoundaryRow("Ex. boundary to increase");
    m_biraExtCavitiesIncreasedChoice = addBoundaryRow("Ex. cavities increased boundary");
    m_biraExtRsbIncreasedChoice = addBoundaryRow("Ex. rsb increased boundary");

    m_biraSizer->Add(m_biraGrid, 0, wxALIGN_CENTER | wxBOTTOM, 5);
    // The only item of the main sizer with proportion 1, so this section receives whatever height
    // the others leave over.
    m_mainSizer->Add(m_biraSizer, 1, wxEXPAND, 5);
}

// Making and removing run through this one list, so the two cannot drift apart. A line added or
// dropped here must be matched in `bindingCount`, or the assertion in removeBindings fires; it now
// stands at 17 single bindings plus 4 from the loop, 21 in all. Calling it with true while already
// bound would bind the handlers again.
int TorviBoundaryPanelBase::connectHandlers(bool connect)
{
    using Self = TorviBoundaryPanelBase;
    int count = 0;
    count += connectOne(connect, m_assignBoundaryButton, wxEVT_BUTTON, &Self::OnAssignBoundary, this);
    count += connectOne(connect, m_assignBoundaryStripButton, wxEVT_BUTTON, &Self::OnAssignBoundaryStrip, this);
    count +=
        connectOne(connect, m_clearAssignedBoundariesButton, wxEVT_BUTTON, &Self::OnClearAssignedBoundaries, this);
    count += connectOne(connect, m_eyedropperButton, wxEVT_BUTTON, &Self::OnEyedropper, this);
    // Mouse events do not travel up to parent windows as command events do, so this one is bound
    // on the list itself. It also arrives for a click that leaves the selection as it was.
    count += connectOne(connect, m_boundariesListBox, wxEVT_LEFT_UP, &Self::OnBoundariesListBoxLeftUp, this);
    count += connectOne(connect, m_boundariesListBox, wxEVT_LISTBOX, &Self::OnBoundariesListBox, this);
    count += connectOne(connect, m_addBoundaryButton, wxEVT_BUTTON, &Self::OnAddBoundary, this);
    count += connectOne(connect, m_removeBoundaryButton, wxEVT_BUTTON, &Self::OnRemoveBoundary, this);
    count += connectOne(connect, m_cloneBoundaryButton, wxEVT_BUTTON, &Self::OnCloneBoundary, this);
    count += connectOne(connect, m_boundaryUpButton, wxEVT_BUTTON, &Self::OnBoundaryUp, this);
    count += connectOne(connect, m_boundaryDownButton, wxEVT_BUTTON, &Self::OnBoundaryDown, this);
    count += connectOne(connect, m_libraryButton, wxEVT_BUTTON, &Self::OnBoundaryLibrary, this);
    count += connectOne(connect, m_addCoupleButton, wxEVT_BUTTON, &Self::OnAddBoundaryCouple, this);
    count += connectOne(connect, m_removeCoupleButton, wxEVT_BUTTON, &Self::OnRemoveBoundaryCouple, this);
    count += connectOne(connect, m_editCoupleButton, wxEVT_BUTTON, &Self::OnEditBoundaryCouple, this);
    count += connectOne(connect, m_thirdEnvHeatedCheckBox, wxEVT_CHECKBOX, &Self::OnThirdEnvHeatedCheckBox, this);
    count += connectOne(connect, m_editGroupsButton, wxEVT_BUTTON, &Self::OnEditGroups, this);
    // The four boxes share one handler, so an override has to read their states or the event's
    // source to learn what changed.
    for (wxCheckBox* box : {m_biraInternalActiveCheckBox, m_biraDisableInternalRsbCheckBox,
                            m_biraInternalCavitiesCheckBox, m_biraExternalCavitiesCheckBox})
        count += connectOne(connect, box, wxEVT_CHECKBOX, &Self::OnBIRAParameters, this);
    // Records the new state, so that after a removal by a derived class the destructor finds
    // nothing left to do.
    return bindingsDone(connect, count);
}

} // namespace TorviKastelworksWidgets
