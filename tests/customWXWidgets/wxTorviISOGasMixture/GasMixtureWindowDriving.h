#pragma once

#include "../DarkTestLayout.h"

#include <boost/shared_ptr.hpp>

#include <wx/string.h>

#include <vector>

class wxButton;
class wxGrid;
class wxSpinCtrl;

namespace ci::test
{
class ModalDialogAnswers;
}

namespace TorviKastelworksWidgets
{
class TorviComboBox;
class TorviGraphicLayout;
} // namespace TorviKastelworksWidgets

namespace gas_mixture_test
{

// The widget tests' dark theme.
using widgets_test::makeLayout;

// Types `text` into a cell through the grid's own editor, as a user does:
// the cell becomes current, its editor opens, takes the text and closes,
// and the grid reports the change. Then pending events (the queued rebuild)
// run, unless `thenRunPending` is false.
void typeInCell(wxGrid& grid, int row, int col, const wxString& text, bool thenRunPending = true);

// The texts of one column, top to bottom.
std::vector<wxString> column(const wxGrid& grid, int col);
std::vector<wxString> rowLabels(const wxGrid& grid);

// A click on the button, as the toolkit reports it.
void click(wxButton& button);

// The spin control set to `value` and its change reported.
void spinTo(wxSpinCtrl& spin, int value);

// Opens the themed list and picks the row in its popup, answered through the
// modal hook; pending events (the selection event) run.
void pick(TorviKastelworksWidgets::TorviComboBox& comboBox, int row, ci::test::ModalDialogAnswers& answers);

} // namespace gas_mixture_test
