// The forms of the monthly dialogs of a boundary value: the heating months,
// the three grids of twelve monthly values and the temperature import from a
// climatic zone.

#include "wxTorviBoundaryPanel/TorviBoundaryPanelGUI.h"

#include "wxTorviBoundaryPanel/BoundaryFormBuilding.h"
#include "wxTorviBoundaryPanel/BoundaryFormResources.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

// The look of the three monthly forms, which differ in their column label,
// a few sizer flags and whether they offer the import.
struct MonthlyLayout
{
    // The derived constructors fill this struct by position in a braced list, so the order of the
    // fields is part of the contract: swapping the two flag fields would still compile and
    // silently exchange their effect. The label is held untranslated and is translated when the
    // grid is built.
    const char* columnLabel;
    int gridFlags;
    int copyAllFlags;
    // Decides whether importButton is created at all. The binding code later tests that pointer
    // instead of this flag, because the look is not kept after construction.
    bool withImport;
    int buttonsProportion;
};

namespace monthly_forms
{

using boundary_forms::translated;

// Calendar order, shared by the grids and the heating check boxes, so index 0 is January and index
// 11 is December. The names are kept untranslated here and go through translated() at each use,
// which lets the static array exist before any language is chosen.
const char* const monthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};

wxStaticText* label(wxWindow* parent, const wxString& text)
{
    return boundary_forms::unwrappedLabel(parent, text);
}

// Builds the grid with one row per month and a single value column. Row numbers follow monthNames,
// so the June value is in row 5, column 0. The grid is a child of parent, which therefore deletes
// it; callers must not.
wxGrid* monthGrid(wxWindow* parent, const char* columnLabel)
{
    auto* grid = new wxGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    // A wxGrid has no table until CreateGrid runs, so this has to come before the calls that set
    // labels and column sizes for existing rows and columns.
    grid->CreateGrid(12, 1, wxGrid::wxGridSelectCells);
    grid->EnableEditing(true);
    grid->EnableGridLines(true);
    grid->EnableDragGridSize(false);
    grid->SetMargins(0, 0);
    grid->SetColSize(0, 150);
    grid->EnableDragColMove(false);
    grid->EnableDragColSize(true);
    grid->SetColLabelSize(30);
    grid->SetColLabelValue(0, translated(columnLabel));
    grid->SetColLabelAlignment(wxALIGN_CENTER, wxALIGN_CENTER);
    grid->EnableDragRowSize(true);
    // The labels must be in place before the label column is autosized below, because the
    // measurement uses their translated text.
    for (int row = 0; row < 12; ++row)
        grid->SetRowLabelValue(row, translated(monthNames[row]));
    // At least 80 pixels, and room for the longest month name in its font.
    grid->SetRowLabelSize(wxGRID_AUTOSIZE);
    // Autosizing leaves the measured width in GetRowLabelSize, so the maximum can be taken from
    // it: a measured 62 becomes 80, while a measured 95 for a longer translation stays 95.
    grid->SetRowLabelSize(std::max(80, grid->GetRowLabelSize()));
    grid->SetRowLabelAlignment(wxALIGN_CENTER, wxALIGN_CENTER);
    grid->SetDefaultCellAlignment(wxALIGN_CENTER, wxALIGN_TOP);
    return grid;
}

// Creates the controls top to bottom and stores them in form, which the dialog then uses for
// binding its handlers. The controls are children of the dialog and form merely points at them. If
// the look has no import, form.importButton is not written, so it must already be null on entry.
void buildMonthlyForm(wxDialog& dialog, const MonthlyLayout& look, MonthlyGridForm& form)
{
    dialog.SetSizeHints(wxDefaultSize, wxDefaultSize);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    form.grid = monthGrid(&dialog, look.columnLabel);
    sizer->Add(form.grid, 0, look.gridFlags, 5);
    sizer->Add(0, 10, 0, wxEXPAND, 5);
    form.copyAllButton = new wxButton(&dialog, wxID_ANY, translated("Copy All"));
    sizer->Add(form.copyAllButton, 0, look.copyAllFlags, 5);
    if (look.withImport)
    {
        // Created between Copy All and the OK row, which also places it there in the tab order,
        // since wxWidgets follows the order in which siblings are created.
        form.importButton = new wxButton(&dialog, wxID_ANY, translated("Import from climatic zone"));
        sizer->Add(form.importButton, 0, wxALIGN_CENTER, 5);
    }
    // Hands back the row's sizer and writes both button pointers through the last two arguments.
    // It must run before handlers are bound, as the OK button does not exist until then.
    form.buttonSizer = boundary_forms::addOkCancelRow(&dialog, sizer, look.buttonsProportion, wxALIGN_CENTER,
                                                      look.withImport ? 20 : 10, &form.okButton,
                                                      &form.cancelButton);
    boundary_forms::fitPanel(&dialog, sizer);
}

} // namespace monthly_forms

using boundary_forms::connectOne;
using monthly_forms::label;
using monthly_forms::translated;

// ---------------------------------------------------------------------------

HeatingDlgBase::HeatingDlgBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : BoundaryOkCancelForm(parent, id, title, pos, size, style)
{
    // The form is assembled in one outer vertical sizer: prompt, twelve check boxes, the Toff row,
    // the explanation and the buttons. fitPanel comes after all of them so that the fitted size
    // covers every row.
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_promptLabel = label(this, translated("Please check the months with heating on:"));
    sizer->Add(m_promptLabel, 0, wxALIGN_CENTER | wxALL, 10);
    auto* months = new wxBoxSizer(wxVERTICAL);
    // The box at index i stands for the month at index i of monthNames, so m_monthCheckBoxes[0] is
    // January and m_monthCheckBoxes[11] is December. Code that reads or sets the boxes relies on
    // that match.
    for (int i = 0; i < 12; ++i)
    {
        m_monthCheckBoxes[i] = new wxCheckBox(this, wxID_ANY, translated(monthly_forms::monthNames[i]));
        months->Add(m_monthCheckBoxes[i], 0, wxALL, 5);
    }
    sizer->Add(months, 0, wxALIGN_CENTER | wxALL, 5);
    sizer->Add(0, 10, 0, wxEXPAND, 5);
    auto* tOff = new wxBoxSizer(wxHORIZONTAL);
    m_tOffLabel = label(this, translated("Toff:"));
    tOff->Add(m_tOffLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    // The call yields two things: the returned holder window, which goes into the sizer, and the
    // text control, written to m_tOffText through the pointer. Adding the text control itself to
    // this sizer would lay out the wrong window.
    m_tOffHolder = TorviGraphicLayout::createTorviTextCtrlStatic(
        this, &m_tOffText, wxTE_PROCESS_ENTER | wxTE_RIGHT, wxDefaultSize);
    tOff->Add(m_tOffHolder, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_tOffUnit = label(this, translated("°C"));
    tOff->Add(m_tOffUnit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    sizer->Add(tOff, 1, wxALIGN_CENTER, 5);
    // A worked case of the rule in this text, with Toff at 18 °C: a heated month uses 20; an
    // unheated month with 10 outside uses 18; an unheated month with 22 outside uses 22. At
    // exactly 18 outside both readings agree. The whole text is one translation key, so changing a
    // single character detaches it from its translations.
    m_explanationLabel = label(
        this,
        translated("The following temperatures will be used:\n- 20 °C when heating is on;\n- Toff when "
                   "heating is off and\nexternal temperature is less than Toff;\n- external temperature "
                   "when heating is off\nand external temperature is greater or equal\nto Toff (see NA.1.2 "
                   "of UNI EN ISO 13788)."));
    sizer->Add(m_explanationLabel, 0, wxALIGN_CENTER | wxALL, 10);
    addOkCancelRow(this, sizer, 0, wxALIGN_CENTER);
    boundary_forms::fitPanel(this, sizer);

    // Binding comes last because connectHandlers uses m_okButton, which addOkCancelRow has to
    // create first.
    connectHandlers(true);
}

// The body runs before the window base class destroys the child controls, so the OK button is
// still there to be unbound. Passing connectHandlers itself means that connecting and
// disconnecting share one list of events.
HeatingDlgBase::~HeatingDlgBase()
{
    removeBindings(this, &HeatingDlgBase::connectHandlers, bindingCount, "the heating form");
}

// Serves both directions: connect is true from the constructor and is passed on to every
// connectOne call. The results are added up so that the total can be compared with the expected
// number, so a handler added here also needs bindingCount raised.
int HeatingDlgBase::connectHandlers(bool connect)
{
    int count = connectOne(connect, this, wxEVT_INIT_DIALOG, &HeatingDlgBase::OnInitDialog, this);
    count += connectOne(connect, m_okButton, wxEVT_BUTTON, &HeatingDlgBase::OnOKButtonClick, this);
    return bindingsDone(connect, count);
}

// ---------------------------------------------------------------------------

MonthlyGridDlgBase::MonthlyGridDlgBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                       const wxPoint& pos, const wxSize& size, long style,
                                       const MonthlyLayout& look)
    : BoundaryDialogForm(parent, id, title, pos, size, style)
{
    // The look is a temporary made in the derived constructor's initializer and is gone once
    // construction ends, so everything needed from it has to be used up in this call.
    monthly_forms::buildMonthlyForm(*this, look, m_form);
    connectHandlers(true);
}

// The number of bindings depends on the variant: three without the import button and four with it.
// The pointer in m_form tells the two apart here, as the look is no longer available.
MonthlyGridDlgBase::~MonthlyGridDlgBase()
{
    removeBindings(this, &MonthlyGridDlgBase::connectHandlers, bindingsOf(m_form.importButton != nullptr),
                   "the monthly form");
}

int MonthlyGridDlgBase::connectHandlers(bool connect)
{
    using Self = MonthlyGridDlgBase;
    int count = connectOne(connect, this, wxEVT_INIT_DIALOG, &Self::OnInitDialog, this);
    count += connectOne(connect, m_form.copyAllButton, wxEVT_BUTTON, &Self::OnCopyAllButtonClick, this);
    // The flow rate form has no import button, and this test has to give the same answer when
    // connecting and when disconnecting. importButton must therefore not change during the life of
    // the dialog.
    if (m_form.importButton)
        count +=
            connectOne(connect, m_form.importButton, wxEVT_BUTTON, &Self::OnImportFromClimaticZone, this);
    count += connectOne(connect, m_form.okButton, wxEVT_BUTTON, &Self::OnOKButtonClick, this);
    return bindingsDone(connect, count);
}

// The three variants add no controls of their own; they pass a different look to the shared base.
// This one centres the grid and offers the import.
PerMonthTemperatureDlgBase::PerMonthTemperatureDlgBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                                       const wxPoint& pos, const wxSize& size, long style)
    : MonthlyGridDlgBase(parent, id, title, pos, size, style,
                         {"Temperature", wxALIGN_CENTER | wxALL, wxALIGN_CENTER_HORIZONTAL | wxALL, true, 0})
{
}

PerMonthHumidityDlgBase::PerMonthHumidityDlgBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : MonthlyGridDlgBase(parent, id, title, pos, size, style,
                         {"Humidity (%)", wxALL, wxALIGN_CENTER | wxALL, true, 1})
{
}

// The false in the look leaves out the import button, so a flow rate dialog binds one handler
// fewer than its two siblings.
PerMonthFlowRateDlgBase::PerMonthFlowRateDlgBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : MonthlyGridDlgBase(parent, id, title, pos, size, style,
                         {"Flow rate", wxALL, wxALIGN_CENTER | wxALL, false, 1})
{
}

// ---------------------------------------------------------------------------

TemperatureImportFromCZDlgBase::TemperatureImportFromCZDlgBase(wxWindow* parent, wxWindowID id,
                                                               const wxString& title, const wxPoint& pos,
                                                               const wxSize& size, long style)
    : BoundaryOkCancelForm(parent, id, title, pos, size, style)
{
    // Shared by the rows of the grid below so that labels and fields line up; a row with its own
    // flags would visibly shift.
    constexpr int labelFlags = wxALIGN_CENTER_VERTICAL | wxLEFT;
    constexpr int fieldFlags = wxALIGN_CENTER_VERTICAL | wxALL | wxEXPAND;
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    // Cells are addressed as row and column. Column 0 holds the labels, column 1 the fields and
    // column 2 the zone button. The rows without a button let their field span columns 1 and 2, so
    // that it ends level with the button above.
    m_gridSizer = boundary_forms::flexibleGridBag(0, 0);
    m_zoneLabel = label(this, translated("Climatic zone:"));
    m_gridSizer->Add(m_zoneLabel, wxGBPosition(0, 0), wxGBSpan(1, 1), labelFlags, 5);
    // The zone is shown read-only and cannot be typed; the button beside it is the control that
    // gets a handler.
    m_zoneHolder = TorviGraphicLayout::createTorviTextCtrlStatic(
        this, &m_zoneText, wxTE_READONLY | wxTE_PROCESS_ENTER, wxDefaultSize);
    m_zoneHolder->SetMinSize(wxSize(150, -1));
    m_gridSizer->Add(m_zoneHolder, wxGBPosition(0, 1), wxGBSpan(1, 1), fieldFlags, 2);
    m_zoneButton = new wxButton(this, wxID_ANY, ">>", wxDefaultPosition, wxSize(-1, 16), wxBU_EXACTFIT);
    m_gridSizer->Add(m_zoneButton, wxGBPosition(0, 2), wxGBSpan(1, 1),
                     wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 2);

    m_ruleLabel = label(this, translated("ISO 13788:2012:"));
    m_gridSizer->Add(m_ruleLabel, wxGBPosition(1, 0), wxGBSpan(1, 1), labelFlags, 5);
    m_ruleChoice = new TorviComboBox(this, true, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxTAB_TRAVERSAL | wxBORDER_NONE);
    // The position in this list is the selection index: None is 0, Ground 1 and Roof (simplified)
    // 2. Inserting an entry in the middle would shift the meaning of later indexes.
    for (const char* rule : {"None", "Ground", "Roof (simplified)"})
        m_ruleChoice->Append(translated(rule));
    m_ruleChoice->SetMaxSize(wxSize(200, -1));
    m_gridSizer->Add(m_ruleChoice, wxGBPosition(1, 1), wxGBSpan(1, 2), fieldFlags, 2);

    m_txLabel = label(this, translated("Tx:"));
    m_gridSizer->Add(m_txLabel, wxGBPosition(2, 0), wxGBSpan(1, 1), labelFlags, 5);
    // No entries are added to this choice here, so it is empty until it is filled from outside
    // this constructor.
    m_txChoice = new TorviComboBox(this, true, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxTAB_TRAVERSAL | wxBORDER_NONE);
    m_txChoice->SetMaxSize(wxSize(200, -1));
    m_gridSizer->Add(m_txChoice, wxGBPosition(2, 1), wxGBSpan(1, 2), fieldFlags, 2);

    m_factorLabel = label(this, translated("ΔT factor:"));
    m_gridSizer->Add(m_factorLabel, wxGBPosition(3, 0), wxGBSpan(1, 1), labelFlags, 5);
    m_factorHolder = TorviGraphicLayout::createTorviTextCtrlStatic(
        this, &m_factorText, wxTE_PROCESS_ENTER | wxTE_RIGHT, wxDefaultSize);
    m_gridSizer->Add(m_factorHolder, wxGBPosition(3, 1), wxGBSpan(1, 2), fieldFlags, 2);
    sizer->Add(m_gridSizer, 1, wxALIGN_CENTER | wxALL, 5);
    sizer->Add(0, 10, 0, wxEXPAND, 5);

    // The formula shown to the user, with numbers: Tx = 20, Te = 0 and a factor of 0.6 give T = 20
    // - 20 * 0.6 = 8. A factor of 1 yields Te itself and a factor of 0 yields Tx, so the factor
    // says how much of the outdoor difference reaches the boundary.
    const struct
    {
        const char* text;
        int width;
        int border;
    } notes[] = {
        {"NOTE: when using ISO 13788 \"ground\" or \"roof\" features, please remember to set boundary type "
         "to "
         "\"boundary temperature\" and not \"environment temperature\".",
         250, 5},
        {"If you set \"Tx\" field, monthly temperatures will be computed as follows:", 250, 5},
        {"T = Tx - (Tx - Te) * ΔTf", 200, 2},
        {"Tx: air temperature of boundary condition specified in \"Tx\" field", 200, 2},
        {"ΔTf: ΔT factor", 200, 2},
        {"Te: climatic zone temperature", 200, 2},
    };
    // The notes never change, so no member keeps them; the dialog owns them as children. Wrap
    // breaks the translated text at the given pixel width, and the minimum width keeps short notes
    // as wide as the long ones of the same group.
    for (const auto& note : notes)
    {
        auto* text = new wxStaticText(this, wxID_ANY, translated(note.text));
        text->Wrap(note.width);
        text->SetMinSize(wxSize(note.width, -1));
        sizer->Add(text, 0, wxALIGN_CENTER | wxALL, note.border);
    }
    addOkCancelRow(this, sizer, 0, wxALIGN_CENTER);
    boundary_forms::fitPanel(this, sizer);

    connectHandlers(true);
}

TemperatureImportFromCZDlgBase::~TemperatureImportFromCZDlgBase()
{
    removeBindings(this, &TemperatureImportFromCZDlgBase::connectHandlers, bindingCount,
                   "the temperature import form");
}

// Binds the zone button alone. The OK and Cancel buttons of this form get no handler in this
// method.
int TemperatureImportFromCZDlgBase::connectHandlers(bool connect)
{
    const int count = connectOne(connect, m_zoneButton, wxEVT_BUTTON,
                                 &TemperatureImportFromCZDlgBase::OnClimaticZone, this);
    return bindingsDone(connect, count);
}

} // namespace TorviKastelworksWidgets
