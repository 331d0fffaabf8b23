#include "GasMixtureWindowDriving.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviComboBox/TorviComboPopup.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <boost/make_shared.hpp>

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

namespace gas_mixture_test
{

boost::shared_ptr<TorviKastelworksWidgets::TorviGraphicLayout> darkLayout()
{
    auto layout = boost::make_shared<TorviKastelworksWidgets::TorviGraphicLayout>(false, 1, 1);
    layout->m_backgroundColor = wxColour(30, 32, 34);
    layout->m_foregroundColor = wxColour(230, 231, 232);
    layout->m_labelForegroundColor = wxColour(200, 180, 40);
    layout->m_selectionColor = wxColour(40, 90, 200);
    layout->m_gridColor = wxColour(70, 72, 74);
    layout->m_buttonIconColor = wxColour(250, 250, 250);
    layout->m_buttonIconKeyColor = wxColour(0, 0, 0);
    layout->m_buttonBackgroundColor = wxColour(60, 62, 64);
    layout->m_buttonHoverColor = wxColour(150, 40, 40);
    layout->m_buttonDisabledColor = wxColour(90, 90, 90);
    layout->m_buttonHoverIconColor = wxColour(255, 255, 0);
    layout->m_buttonStrokeColor = wxColour(10, 200, 10);
    layout->m_textFrameColor = wxColour(110, 20, 110);
    layout->m_sliderTrackColor = wxColour(120, 120, 20);
    layout->m_sliderThumbColor = wxColour(20, 120, 120);
    layout->m_notebookBorderColor = wxColour(5, 150, 250);
    layout->m_toolColor = wxColour(220, 220, 220);
    layout->m_toolDisabledColor = wxColour(100, 100, 100);
    layout->m_toolStrokeColor = wxColour(1, 2, 3);
    layout->m_scrollBarThumbColor = wxColour(160, 160, 160);
    layout->m_scrollBarTrackColor = wxColour(50, 50, 50);
    return layout;
}

void typeInCell(wxGrid& grid, int row, int col, const wxString& text, bool thenRunPending)
{
    grid.SetGridCursor(row, col);
    grid.MakeCellVisible(row, col);
    grid.EnableCellEditControl();
    ASSERT_TRUE(grid.IsCellEditControlShown()) << "no editor opened on cell " << row << ", " << col;
    wxGridCellEditor* editor = grid.GetCellEditor(row, col);
    auto* field = dynamic_cast<wxTextCtrl*>(editor->GetControl());
    editor->DecRef();
    ASSERT_NE(field, nullptr);
    field->SetValue(text);
    grid.DisableCellEditControl();
    if (thenRunPending)
        ci::test::processPendingEvents();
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
    spin.SetValue(value);
    wxSpinEvent changed(wxEVT_SPINCTRL, spin.GetId());
    changed.SetEventObject(&spin);
    changed.SetPosition(spin.GetValue());
    spin.ProcessWindowEvent(changed);
    ci::test::processPendingEvents();
}

void pick(TorviKastelworksWidgets::TorviComboBox& comboBox, int row, ci::test::ModalDialogAnswers& answers)
{
    answers.whileShown(
        [row](wxDialog& dialog)
        {
            auto* popup = dynamic_cast<TorviKastelworksWidgets::TorviComboPopup*>(&dialog);
            wxRect rect;
            if (popup == nullptr || !popup->getList()->GetItemRect(row, rect))
            {
                ADD_FAILURE() << "no list row " << row << " to pick";
                dialog.EndModal(wxID_OK);
                return;
            }
            popup->leftDownFunc(rect.GetPosition() + wxPoint(2, rect.height / 2));
        });
    comboBox.showList();
    ci::test::processPendingEvents();
}

} // namespace gas_mixture_test
