/*
 * Builds the window of the materials browser, a notebook of three library trees and two catalogue
 * pages above a shared results area, and the small dialog that asks for a humidity condition. The
 * constructor creates the pages in tab order, then the results area, and connects the events last,
 * once every event source exists. The handlers here just pass their events on, and since they are
 * bound as virtual members, an override in a derived class receives the event without binding
 * again. The destructors take back the same bindings while the child windows still exist.
 */
#include "wxTorviConstructionMaterials2/TorviConstructionMaterialsWidgetBase.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"
#include "wxTorviGraphicLayout/DialogReturn.h"

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

namespace
{
// The root is hidden, so its children look like top-level entries. Several nodes can be selected
// at once and labels can be edited in place, so code working on these trees must expect a multiple
// selection.
constexpr long kLibraryTreeStyle = wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_MULTIPLE | wxTR_EDIT_LABELS |
                                   wxTR_HIDE_ROOT | wxTR_FULL_ROW_HIGHLIGHT;
// Without wxTE_PROCESS_ENTER a text control sends no wxEVT_TEXT_ENTER, and Enter in a field would
// go to dialog navigation instead.
constexpr long kFieldStyle = wxTE_RIGHT | wxTE_PROCESS_ENTER;

// For captions that stay as they are: wxST_NO_AUTORESIZE keeps the first size, so a longer text
// set later would be cut. The text is read as UTF-8 because captions hold characters such as ρ, ψ
// and ³, and that same text is the key looked up in the translations.
wxStaticText* label(wxWindow* parent, const char* text)
{
    return new wxStaticText(parent, wxID_ANY, wxGetTranslation(wxString::FromUTF8(text)), wxDefaultPosition,
                            wxDefaultSize, wxST_NO_AUTORESIZE);
}

// A label whose text the pages change: it takes the size of each new text,
// and the page is laid out again after the change.
wxStaticText* changingLabel(wxWindow* parent, const char* text)
{
    return new wxStaticText(parent, wxID_ANY, wxGetTranslation(wxString::FromUTF8(text)));
}

// Gives back two windows: the returned holder panel, which goes into the sizer, and through out
// the text control, which is what code reads and writes. Adding the control itself to the page's
// sizer would bypass its holder.
wxPanel* field(wxWindow* parent, TorviTextCtrl** out)
{
    return TorviGraphicLayout::createTorviTextCtrlStatic(parent, out, kFieldStyle, wxDefaultSize);
}

// Makes one tab holding a library tree that fills it. A notebook page must be a child of the
// notebook, so the tree panel sits inside a plain page window. The caller gets the tree panel, not
// the page, so looking up the returned pointer among the notebook's pages finds nothing.
MaterialTreeLibraryPanel* libraryPage(wxAuiNotebook* notebook, const char* title, bool select)
{
    auto* page = new wxPanel(notebook, wxID_ANY);
    auto* panel = new MaterialTreeLibraryPanel(page, -1, false, wxDefaultPosition, wxDefaultSize,
                                               wxTAB_TRAVERSAL, kLibraryTreeStyle, "TorviTreeLibraryPanel");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    page->SetSizer(sizer);
    notebook->AddPage(page, wxGetTranslation(title), select);
    return panel;
}
} // namespace

// The order of the calls fixes the tab indices: 0 Personal, 1 EN 10077-2, 2 PHI, 3 EN 1745, 4 EN
// 10351. These differ from the library numbers, where 0 is EN 10077-2 and 1 is Personal, so moving
// a page changes what an index means to code that uses it.
TorviConstructionMaterialsWidgetBase::TorviConstructionMaterialsWidgetBase(wxWindow* parent, int id,
                                                                           const wxPoint& pos,
                                                                           const wxSize& size, long style)
{
    // The base panel was default-constructed, so its window comes into being here. This must come
    // before the first child, which needs an existing parent.
    wxPanel::Create(parent, id, pos, size, style, "panel");
    m_pMainSizer = new wxBoxSizer(wxVERTICAL);
    m_pNotebook =
        new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_NB_SCROLL_BUTTONS);
    // The results area below has proportion 0 and keeps its height, so the notebook absorbs every
    // change of the window's height. This minimum enters the sizer's own minimum and keeps the
    // lists usable.
    m_pNotebook->SetMinSize(wxSize(500, 400));
    m_pPersonalPanel = libraryPage(m_pNotebook, "Personal", true);
    m_pDefaultLibraryPanel = libraryPage(m_pNotebook, "EN 10077-2", false);
    m_pPhiPanel = libraryPage(m_pNotebook, "PHI", false);
    build1745Page();
    build10351Page();
    m_pMainSizer->Add(m_pNotebook, 1, wxEXPAND);
    buildResults();
    SetSizer(m_pMainSizer);
    Layout();
    // Comes last because connect dereferences controls of both catalogue pages and of the results
    // area. It also means that page or size events raised during construction reach no handler of
    // this class.
    connect(true);
}

// The child windows are destroyed later, by the wxWindow base destructor, so the pointers used for
// unbinding are still valid here. The derived part is already gone by now, so a derived class must
// release its own bindings in its own destructor.
TorviConstructionMaterialsWidgetBase::~TorviConstructionMaterialsWidgetBase()
{
    connect(false);
}

// Fills the EN 1745 page from top to bottom: type list, choice of P, then a grid with density and
// moisture. The list has proportion 1 and takes the spare height, while the rows below it keep
// theirs.
void TorviConstructionMaterialsWidgetBase::build1745Page()
{
    m_p1745Page = new wxPanel(m_pNotebook, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_p1745TypeTitle = label(m_p1745Page, "Material type");
    sizer->Add(m_p1745TypeTitle, 0, wxALL, 5);
    m_p1745TypeList =
        new wxListBox(m_p1745Page, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    sizer->Add(m_p1745TypeList, 1, wxALL | wxEXPAND, 5);
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP starts a new group and the next radio button joins it, so the two exclude each
    // other. Both have an empty caption and a separate text beside them. A click on that text does
    // not reach the button, which is why the texts have mouse handlers of their own.
    m_p1745P50 =
        new wxRadioButton(m_p1745Page, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_p1745P50Text = label(m_p1745Page, "P = 50%");
    m_p1745P90 = new wxRadioButton(m_p1745Page, wxID_ANY, wxString());
    m_p1745P90Text = label(m_p1745Page, "P = 90%");
    // The page starts on P = 90%. As both buttons are in one group, this also leaves P = 50%
    // unselected.
    m_p1745P90->SetValue(true);
    // The casts give the braced list a single element type, which it cannot deduce from two
    // different pointer types.
    for (wxWindow* window : {static_cast<wxWindow*>(m_p1745P50), static_cast<wxWindow*>(m_p1745P50Text),
                             static_cast<wxWindow*>(m_p1745P90), static_cast<wxWindow*>(m_p1745P90Text)})
        radios->Add(window, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    sizer->Add(radios, 0, wxALL, 5);
    sizer->AddSpacer(10);
    auto* grid = new wxGridBagSizer(5, 5);
    grid->Add(label(m_p1745Page, "Density (ρ):"), wxGBPosition(0, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
    m_p1745MassHolder = field(m_p1745Page, &m_p1745Mass);
    grid->Add(m_p1745MassHolder, wxGBPosition(0, 1));
    grid->Add(label(m_p1745Page, "kg/m³"), wxGBPosition(0, 2), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
    // A dash stands here until a range is written. The label resizes itself with its text, but the
    // grid column follows only after a new layout of the page.
    m_p1745RangeLabel = changingLabel(m_p1745Page, "-");
    grid->Add(m_p1745RangeLabel, wxGBPosition(0, 3), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
    grid->Add(label(m_p1745Page, "Moisture content (ψ/u):"), wxGBPosition(1, 0), wxDefaultSpan,
              wxALIGN_CENTER_VERTICAL);
    m_p1745HumidityHolder = field(m_p1745Page, &m_p1745Humidity);
    grid->Add(m_p1745HumidityHolder, wxGBPosition(1, 1));
    grid->Add(label(m_p1745Page, "%"), wxGBPosition(1, 2), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
    m_p1745ComputeHumidityButton =
        new wxButton(m_p1745Page, wxID_ANY, wxGetTranslation("Compute with ISO 10456"));
    grid->Add(m_p1745ComputeHumidityButton, wxGBPosition(1, 3));
    sizer->Add(grid, 0, wxALL, 5);
    m_p1745Page->SetSizer(sizer);
    m_pNotebook->AddPage(m_p1745Page, wxGetTranslation("EN 1745"), false);
}

// Fills the EN 10351 page: type and sub-type lists side by side, a note, the density and moisture
// grid, and the usage choice.
void TorviConstructionMaterialsWidgetBase::build10351Page()
{
    m_p10351Page = new wxPanel(m_pNotebook, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* lists = new wxFlexGridSizer(2, 2, 5, 5);
    lists->AddGrowableCol(0);
    lists->AddGrowableCol(1);
    // Row 1 holds the lists and row 0 their captions, so extra height goes to the lists alone. The
    // two growable columns share extra width equally.
    lists->AddGrowableRow(1);
    lists->Add(label(m_p10351Page, "Material type"));
    lists->Add(label(m_p10351Page, "Sub-type"));
    m_p10351TypeList =
        new wxListBox(m_p10351Page, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    m_p10351SubTypeList =
        new wxListBox(m_p10351Page, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    lists->Add(m_p10351TypeList, 1, wxEXPAND);
    lists->Add(m_p10351SubTypeList, 1, wxEXPAND);
    sizer->Add(lists, 1, wxALL | wxEXPAND, 5);
    m_p10351Note = label(m_p10351Page, "* please see UNI EN 10351 for more detailed information");
    sizer->Add(m_p10351Note, 0, wxALL, 5);
    // This sizer has no explicit positions: cells fill from left to right in the order of the Add
    // calls. The eight items fill the 2 by 4 grid exactly, so one inserted in the middle would
    // shift those after it and exceed the fixed size.
    auto* grid = new wxFlexGridSizer(2, 4, 5, 5);
    grid->Add(label(m_p10351Page, "Density (ρ):"), 0, wxALIGN_CENTER_VERTICAL);
    m_p10351MassHolder = field(m_p10351Page, &m_p10351Mass);
    grid->Add(m_p10351MassHolder);
    grid->Add(label(m_p10351Page, "kg/m³"), 0, wxALIGN_CENTER_VERTICAL);
    m_p10351RangeLabel = changingLabel(m_p10351Page, "-");
    grid->Add(m_p10351RangeLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(label(m_p10351Page, "Moisture content (ψ/u):"), 0, wxALIGN_CENTER_VERTICAL);
    m_p10351HumidityHolder = field(m_p10351Page, &m_p10351Humidity);
    grid->Add(m_p10351HumidityHolder);
    grid->Add(label(m_p10351Page, "%"), 0, wxALIGN_CENTER_VERTICAL);
    // Created without wxST_NO_AUTORESIZE, so that it can take the size of a note set later.
    m_p10351HumidityNote = new wxStaticText(m_p10351Page, wxID_ANY, wxString());
    grid->Add(m_p10351HumidityNote, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(grid, 0, wxALL, 5);
    auto* usage = new wxBoxSizer(wxHORIZONTAL);
    usage->Add(label(m_p10351Page, "Usage:"), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_p10351UsageChoice = new TorviComboBox(m_p10351Page, true, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                            wxNO_BORDER | wxTAB_TRAVERSAL);
    usage->Add(m_p10351UsageChoice, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    sizer->Add(usage, 0, wxEXPAND);
    m_p10351Page->SetSizer(sizer);
    m_pNotebook->AddPage(m_p10351Page, wxGetTranslation("EN 10351"), false);
}

// These fields are children of the browser itself, not of a page, so they stay visible whichever
// tab is open.
void TorviConstructionMaterialsWidgetBase::buildResults()
{
    m_pResultsSizer = new wxGridBagSizer(5, 5);
    // Puts one line into the grid: title in column 0, field in column 1, and the unit in column 2
    // if there is one. Two items may not share a cell of a wxGridBagSizer. The name's span of (1,
    // 2) covers columns 1 and 2, so it has to come with a null unit.
    const auto row = [this](int r, const char* title, wxPanel* holder, const char* unit, wxGBSpan span)
    {
        m_pResultsSizer->Add(label(this, title), wxGBPosition(r, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
        m_pResultsSizer->Add(holder, wxGBPosition(r, 1), span, wxEXPAND);
        if (unit)
            m_pResultsSizer->Add(label(this, unit), wxGBPosition(r, 2), wxDefaultSpan,
                                 wxALIGN_CENTER_VERTICAL);
    };
    m_pNameHolder = field(this, &m_pNameCtrl);
    row(0, "Name:", m_pNameHolder, nullptr, wxGBSpan(1, 2));
    m_pBaseConductivityHolder = field(this, &m_pBaseConductivityCtrl);
    row(1, "Base conductivity:", m_pBaseConductivityHolder, "W/mK", wxDefaultSpan);
    m_pCorrectionHolder = field(this, &m_pCorrectionCtrl);
    row(2, "Conductivity correction factor:", m_pCorrectionHolder, "%", wxDefaultSpan);
    m_pEmissivityHolder = field(this, &m_pEmissivityCtrl);
    row(3, "Emissivity:", m_pEmissivityHolder, nullptr, wxDefaultSpan);
    m_pVapourDiffusionHolder = field(this, &m_pVapourDiffusionCtrl);
    row(4, "Vapour diffusion factor(μ):", m_pVapourDiffusionHolder, nullptr, wxDefaultSpan);
    m_pDryCheck = new wxCheckBox(this, wxID_ANY, wxGetTranslation("Dry"));
    // Takes the unit cell of row 4, which is free because the vapour diffusion factor was added
    // with a null unit.
    m_pResultsSizer->Add(m_pDryCheck, wxGBPosition(4, 2), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
    m_pMainSizer->Add(m_pResultsSizer, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// One list serves both directions. Unbind finds a binding by the same event type, method and
// handler object that Bind was given, so a line added here is released as well. The density and
// moisture fields and the usage choice are not connected here.
void TorviConstructionMaterialsWidgetBase::connect(bool bind)
{
    const auto link = [bind, this](wxEvtHandler* source, auto type, auto handler)
    {
        if (bind)
            source->Bind(type, handler, this);
        else
            source->Unbind(type, handler, this);
    };
    using Self = TorviConstructionMaterialsWidgetBase;
    link(this, wxEVT_INIT_DIALOG, &Self::OnInitDialog);
    link(this, wxEVT_SIZE, &Self::OnSize);
    link(m_pNotebook, wxEVT_AUINOTEBOOK_PAGE_CHANGED, &Self::OnNotebookPageChanged);
    link(m_p1745TypeList, wxEVT_LISTBOX, &Self::On1745TypeListBox);
    link(m_p1745P50, wxEVT_RADIOBUTTON, &Self::On1745P50);
    // Mouse events do not travel up to parent windows as command events do, so this must be bound
    // to the text itself.
    link(m_p1745P50Text, wxEVT_LEFT_DOWN, &Self::On1745P50LeftDown);
    link(m_p1745P90, wxEVT_RADIOBUTTON, &Self::On1745P90);
    link(m_p1745P90Text, wxEVT_LEFT_DOWN, &Self::On1745P90LeftDown);
    link(m_p1745ComputeHumidityButton, wxEVT_BUTTON, &Self::On1745ComputeHumidityButton);
    link(m_p10351TypeList, wxEVT_LISTBOX, &Self::On10351TypeListBox);
    link(m_p10351SubTypeList, wxEVT_LISTBOX, &Self::On10351SubTypeListBox);
    link(m_pDryCheck, wxEVT_CHECKBOX, &Self::OnVapourDiffusionDry);
}

void TorviConstructionMaterialsWidgetBase::OnInitDialog(wxInitDialogEvent& event)
{
    // Skipping lets the default wxWindow handling run, which transfers data to the controls. An
    // override that does not skip suppresses it.
    event.Skip();
}
void TorviConstructionMaterialsWidgetBase::OnSize(wxSizeEvent& event)
{
    // The skip matters for the layout: handlers added with Bind run before the window's own size
    // handling, which arranges the sizer's children again. An override must skip too, or call
    // Layout itself.
    event.Skip();
}
void TorviConstructionMaterialsWidgetBase::OnNotebookPageChanged(wxAuiNotebookEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsWidgetBase::On1745TypeListBox(wxCommandEvent& event)
{
    // A skipped command event continues to the parent windows, so an enclosing window can still
    // see a selection that no override consumed. The same holds for the other command handlers
    // below.
    event.Skip();
}
void TorviConstructionMaterialsWidgetBase::On1745P50(wxCommandEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsWidgetBase::On1745P50LeftDown(wxMouseEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsWidgetBase::On1745P90(wxCommandEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsWidgetBase::On1745P90LeftDown(wxMouseEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsWidgetBase::On1745ComputeHumidityButton(wxCommandEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsWidgetBase::On10351TypeListBox(wxCommandEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsWidgetBase::On10351SubTypeListBox(wxCommandEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsWidgetBase::OnVapourDiffusionDry(wxCommandEvent& event)
{
    event.Skip();
}

// Builds the dialog in two steps like the panel, then stacks title, two conditions and buttons.
// The size passed in lasts only until the final Fit, which shrinks or grows the dialog to its
// contents.
HumidityUNI10456Dlg::HumidityUNI10456Dlg(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                                         const wxSize& size, long style)
{
    wxDialog::Create(parent, id, title, pos, size, style, "dialog");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddSpacer(10);
    m_pTitle = label(this, "Please select the proper conditions:");
    sizer->Add(m_pTitle, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    // Makes one radio button with its text and returns both through the pointers. Its style
    // parameter hides the dialog's own: it is the radio button's style, wxRB_GROUP for the first
    // condition to open the group and 0 for the second to join it.
    const auto condition =
        [this, sizer](wxRadioButton** radio, wxStaticText** text, const char* caption, long style)
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        *radio = new wxRadioButton(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, style);
        *text = label(this, caption);
        row->Add(*radio, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        row->Add(*text, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        sizer->Add(row, 0, wxLEFT | wxRIGHT, 10);
    };
    condition(&m_pCondition23_50, &m_pCondition23_50Text, "Air temperature 23°C, relative humidity 50%",
              wxRB_GROUP);
    condition(&m_pCondition23_80, &m_pCondition23_80Text, "Air temperature 23°C, relative humidity 80%", 0);
    sizer->AddSpacer(20);
    auto* buttons = new wxStdDialogButtonSizer();
    m_pOKButton = new wxButton(this, wxID_OK);
    TorviKastelworksWidgets::pressDefaultOnReturn(*this, *m_pOKButton);
    m_pCancelButton = new wxButton(this, wxID_CANCEL);
    buttons->AddButton(m_pOKButton);
    buttons->AddButton(m_pCancelButton);
    // Realize arranges the buttons in the platform's usual order, going by their standard ids, so
    // it has to follow both AddButton calls.
    buttons->Realize();
    sizer->Add(buttons, 0, wxALL | wxEXPAND, 5);
    sizer->AddSpacer(10);
    SetSizer(sizer);
    sizer->Fit(this);
    m_pCondition23_50Text->Bind(wxEVT_LEFT_DOWN, &HumidityUNI10456Dlg::OnCondition23_50LeftDown, this);
    m_pCondition23_80Text->Bind(wxEVT_LEFT_DOWN, &HumidityUNI10456Dlg::OnCondition23_80LeftDown, this);
    m_pOKButton->Bind(wxEVT_BUTTON, &HumidityUNI10456Dlg::OnOK, this);
}

// Mirrors the three Bind calls of the constructor, while the child controls still exist.
HumidityUNI10456Dlg::~HumidityUNI10456Dlg()
{
    m_pCondition23_50Text->Unbind(wxEVT_LEFT_DOWN, &HumidityUNI10456Dlg::OnCondition23_50LeftDown, this);
    m_pCondition23_80Text->Unbind(wxEVT_LEFT_DOWN, &HumidityUNI10456Dlg::OnCondition23_80LeftDown, this);
    m_pOKButton->Unbind(wxEVT_BUTTON, &HumidityUNI10456Dlg::OnOK, this);
}

// Leaves the radio buttons as they are; a derived class that wants the text to act as part of its
// button must select it in an override.
void HumidityUNI10456Dlg::OnCondition23_50LeftDown(wxMouseEvent& event)
{
    event.Skip();
}
void HumidityUNI10456Dlg::OnCondition23_80LeftDown(wxMouseEvent& event)
{
    event.Skip();
}
void HumidityUNI10456Dlg::OnOK(wxCommandEvent& event)
{
    // Skipping passes the click on to wxDialog, which validates, transfers the data and closes the
    // dialog with wxID_OK. An override that does not skip keeps the dialog open unless it ends it
    // itself. Cancel has no handler here and relies on the same standard handling.
    event.Skip();
}

} // namespace TorviKastelworksWidgets
