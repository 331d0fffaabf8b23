/*
 * Pressing OK runs a whole import in one call: a file chooser, the parse into a table, one or two
 * column picks in a modal grid, then the conversion of rows into pairs by the curve_import
 * functions. Each stage returns at once on a cancel or a failure, and the result is stored only by
 * the last statement. The texts for rows, scale and time factor are read after the columns are
 * picked and interpreted by curve_import, so this code holds no number parsing.
 */
#include "wxTorviBoundaryPanel/CurveEditorImportFromFileDlg.h"

#include "wxTorviBoundaryPanel/BoundaryFormResources.h"

#include "wxTorviGraphicLayout/OkCancelDialog.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "wx_utility/gui/FileDialogFolders.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <fstream>

namespace TorviKastelworksWidgets
{

using boundary_forms::translated;

CurveEditorImportFromFileDlg::CurveEditorImportFromFileDlg(
    wxWindow* parent, const boost::shared_ptr<TorviGraphicLayout>& layout)
    : CurveEditorImportFromFileDlgBase(parent, wxID_ANY, translated("Import from file"), wxDefaultPosition,
                                       wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    // Hourly data is what the import reads when nothing is chosen; the
    // toolkit would otherwise select the first button of the group, one day.
    m_oneHourRadio->SetValue(true);
    // The layout is optional; without one the controls keep the toolkit's own look.
    if (layout)
    {
        layout->initControl(static_cast<wxWindow*>(this));
        layout->initWindowChildren(this);
    }
}

int CurveEditorImportFromFileDlg::getFormat() const
{
    // The three other buttons are tested in turn and hourly is what remains, so the state of the
    // one-hour button is not read here.
    if (m_oneDayRadio->GetValue())
        return curve_import::daily;
    if (m_oneMonthRadio->GetValue())
        return curve_import::monthly;
    if (m_timeAndValueRadio->GetValue())
        return curve_import::timeAndValue;
    return curve_import::hourly;
}

void CurveEditorImportFromFileDlg::OnOkButtonClick(wxCommandEvent& event)
{
    // The dialog closes with OK whatever the import does.
    event.Skip();
    // importFile returns from many places without touching m_keys, so keys from an earlier OK have
    // to go first.
    m_keys.clear();
    importFile();
}

void CurveEditorImportFromFileDlg::showError(const wxString& message)
{
    wxMessageBox(message, translated("Error"), wxOK, this);
}

void CurveEditorImportFromFileDlg::importFile()
{
    wxFileDialog fileDialog(this, translated("Select a file"), wxEmptyString, wxEmptyString,
                            translated("Comma separated files (*.csv)|*.csv"), wxFD_OPEN);
    if (ci::wx::showFileDialog(fileDialog, ci::wx::file_kind::curveData) != wxID_OK)
        return;
    // Binary mode hands the bytes over untranslated, so readTable sees the byte-order mark and the
    // line ends as they are in the file. A file that cannot be opened ends the import without a
    // message, as does a table with no rows.
    std::ifstream in(fileDialog.GetPath().fn_str(), std::ios::binary);
    if (!in)
        return;
    std::vector<double> monthStarts;
    ci::heat_conduction_2d::BoundarySolver::getMonthsSeconds(monthStarts);
    const curve_import::Table table = curve_import::readTable(in);
    if (table.rows.empty())
        return;

    wxDialog gridDialog(this, wxID_ANY, translated("File to import"), wxDefaultPosition, wxSize(500, 500),
                        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    gridDialog.SetSizeHints(wxSize(300, 300));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(0, 10, 0, 0, 0);
    // The prompt starts empty because each step below sets its own text. This and the other
    // controls belong to gridDialog as their parent, which destroys them at whichever return is
    // taken.
    auto* prompt = new wxStaticText(&gridDialog, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxALIGN_CENTRE_HORIZONTAL);
    sizer->Add(prompt, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    auto* grid = new wxGrid(&gridDialog, wxID_ANY);
    // The grid starts without cells and grows to the table's size. Rows may be shorter than
    // table.width; their remaining cells stay blank.
    grid->CreateGrid(0, 0);
    grid->EnableEditing(false);
    grid->EnableGridLines(true);
    grid->SetMargins(0, 0);
    grid->EnableDragGridSize(false);
    grid->EnableDragRowSize(false);
    grid->EnableDragColMove(false);
    grid->EnableDragColSize(true);
    grid->SetColLabelSize(30);
    grid->SetRowLabelSize(60);
    grid->SetDefaultCellAlignment(wxALIGN_RIGHT, wxALIGN_TOP);
    // A click selects a whole column, which is what GetSelectedCols reports below.
    grid->SetSelectionMode(wxGrid::wxGridSelectColumns);
    grid->AppendCols(static_cast<int>(table.width));
    grid->AppendRows(static_cast<int>(table.rows.size()));
    // Table row r goes to grid row r, whose default label is r + 1, the same count the start and
    // end row fields use. Empty lines are not in the table, so after a blank second line the
    // file's third line is row 2.
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        for (std::size_t c = 0; c < table.rows[r].size(); ++c)
            grid->SetCellValue(static_cast<int>(r), static_cast<int>(c),
                               wxString::FromUTF8(table.rows[r][c]));
    // Each column as wide as its widest cell, so that a header row of the file ("Temperature
    // (°C)") reads whole.
    grid->AutoSizeColumns(false);
    sizer->Add(grid, 1, wxEXPAND, 0);
    sizer->Add(0, 10, 0, 0, 0);
    wxButton* ok = nullptr;
    wxButton* cancel = nullptr;
    wxStdDialogButtonSizer* buttons = newOkCancelButtons(&gridDialog, &ok, &cancel);
    sizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    sizer->Add(0, 10, 0, 0, 0);
    gridDialog.SetSizer(sizer);
    // As large as the table; the window's placement shrinks it to the room
    // below the main window's menu bar, where a longer file scrolls.
    sizer->Fit(&gridDialog);
    const wxSize fitted = gridDialog.GetSize();
    // The fitted size only counts above 500 in each direction: 320 by 900 becomes 500 by 900.
    gridDialog.SetSize(std::max(fitted.x, 500), std::max(fitted.y, 500));

    const int format = getFormat();
    std::vector<const char*> prompts;
    if (format == curve_import::timeAndValue)
    {
        prompts.push_back("STEP 1: please choose the column containing the time values and press OK button");
        prompts.push_back(
            "STEP 2: Please choose the column containing the desired values and press OK button");
    }
    else
        prompts.push_back("Please choose the column containing the desired values and press OK button");

    std::vector<int> columns;
    // The same dialog and grid are shown once for each prompt, so a cancel at either step drops
    // the whole import.
    for (const char* text : prompts)
    {
        // The step's prompt in lines of at most 400 pixels, above the grid.
        prompt->SetLabel(translated(text));
        prompt->Wrap(400);
        gridDialog.Layout();
        if (gridDialog.ShowModal() != wxID_OK)
            return;
        const wxArrayInt selected = grid->GetSelectedCols();
        // No column and several columns are refused alike, since each step needs exactly one
        // index.
        if (selected.size() != 1)
        {
            showError(translated("You have to choose one column of the grid. Operation aborted."));
            return;
        }
        columns.push_back(selected[0]);
    }

    curve_import::Request request;
    request.format = format;
    // With two steps the columns are time, then value. With one step front and back are the same
    // element, and buildPairs does not read timeColumn for those formats.
    request.timeColumn = columns.front();
    request.valueColumn = columns.back();
    request.startRow = m_startRowText->GetValue().ToStdString(wxConvUTF8);
    request.endRow = m_endRowText->GetValue().ToStdString(wxConvUTF8);
    request.valueScale = m_valueScaleText->GetValue().ToStdString(wxConvUTF8);
    request.timeFactor = m_timeFactorText->GetValue().ToStdString(wxConvUTF8);
    curve_import::Pairs keys;
    std::string refusal;
    const curve_import::Outcome outcome =
        curve_import::buildPairs(table, request, monthStarts, keys, &refusal);
    // A bad number is the one outcome with details: the file's path and the cell named by
    // buildPairs follow the general message.
    if (outcome == curve_import::Outcome::badNumber)
    {
        showError(translated(curve_import::outcomeMessage(outcome)) + "\n\"" + fileDialog.GetPath() +
                  "\": " + wxString::FromUTF8(refusal));
        return;
    }
    if (outcome != curve_import::Outcome::done)
    {
        showError(translated(curve_import::outcomeMessage(outcome)));
        return;
    }
    m_keys = std::move(keys);
}

} // namespace TorviKastelworksWidgets
