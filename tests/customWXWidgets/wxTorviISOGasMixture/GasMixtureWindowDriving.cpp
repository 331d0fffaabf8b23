/*
 * Acts on grids, buttons, spin controls and themed lists as a user would, and reads grid texts
 * back for comparison. Clicks and spins are built as events and handed straight to the control's
 * own handlers, so they finish before the helper returns. Work those handlers queue runs only once
 * pending events are processed, which a click leaves to its caller.
 */
#include "GasMixtureWindowDriving.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "ModalDialogAnswers.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviComboBox/TorviComboPopup.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

namespace gas_mixture_test
{

void typeInCell(wxGrid& grid, int row, int col, const wxString& text, bool thenRunPending)
{
    ci::test::typeIntoCell(grid, row, col, text, thenRunPending);
}

std::vector<wxString> column(const wxGrid& grid, int col)
{
    std::vector<wxString> texts;
    for (int row = 0; row < grid.GetNumberRows(); ++row)
        texts.push_back(grid.GetCellValue(row, col));
    return texts;
}

std::vector<wxString> rowLabels(const wxGrid& grid)
{
    std::vector<wxString> labels;
    for (int row = 0; row < grid.GetNumberRows(); ++row)
        labels.push_back(grid.GetRowLabelValue(row));
    return labels;
}

void click(wxButton& button)
{
    wxCommandEvent pressed(wxEVT_BUTTON, button.GetId());
    pressed.SetEventObject(&button);
    button.ProcessWindowEvent(pressed);
}

void spinTo(wxSpinCtrl& spin, int value)
{
    // SetValue alone sends no event, so the change is reported by hand, with the value read back
    // from the control.
    spin.SetValue(value);
    wxSpinEvent changed(wxEVT_SPINCTRL, spin.GetId());
    changed.SetEventObject(&spin);
    changed.SetPosition(spin.GetValue());
    spin.ProcessWindowEvent(changed);
    ci::test::processPendingEvents();
}

void pick(TorviKastelworksWidgets::TorviComboBox& comboBox, int row, ci::test::ModalDialogAnswers& answers)
{
    // The answer must be queued before the list opens, since the popup is modal and blocks until
    // it is closed.
    answers.whileShown(
        [row](wxDialog& dialog)
        {
            auto* popup = dynamic_cast<TorviKastelworksWidgets::TorviComboPopup*>(&dialog);
            wxRect rect;
            if (popup == nullptr || !popup->getList()->GetItemRect(row, rect))
            {
                ADD_FAILURE() << "no list row " << row << " to pick";
                // Closes the dialog even on failure; otherwise its modal loop would keep the test
                // waiting.
                dialog.EndModal(wxID_OK);
                return;
            }
            popup->leftDownFunc(rect.GetPosition() + wxPoint(2, rect.height / 2));
        });
    comboBox.showList();
    ci::test::processPendingEvents();
}

} // namespace gas_mixture_test
