/*
 * Fills the import dialog with its start values, translates the controls into import options and
 * guards the OK button. The accessors read the controls afresh on each call and fall back to a
 * default for unusable text, so they give a result even if OK was never pressed. The number rules
 * come from ImportDXFRules, and the units manager converts the weld size between metres and the
 * shown unit in both directions.
 */
#include "wxTorviImportDXFDlg/TorviImportDXFDlg.h"

#include "wxTorviImportDXFDlg/ImportDXFRules.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "units_manager/UnitsManager.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

TorviImportDXFDlg::TorviImportDXFDlg(wxWindow* parent, boost::shared_ptr<ci::UnitsManager> units,
                                     boost::shared_ptr<TorviGraphicLayout> layout, bool autoFillEnabled)
    : TorviImportDXFDlgBase(parent, wxID_ANY, wxGetTranslation("Import"), wxDefaultPosition, wxDefaultSize,
                            wxDEFAULT_DIALOG_STYLE),
      m_unitsManager(std::move(units))
{
    // autoFillMode reads this disabled state as mode 0, so no separate flag is stored.
    if (!autoFillEnabled)
        m_pFillModeChoice->Enable(false);
    if (m_unitsManager)
        m_pUnitLabel->SetLabel(m_unitsManager->getCurrentUnit(L"mm"));
    if (layout)
    {
        layout->initControl(static_cast<wxWindow*>(this));
        layout->initWindowChildren(this);
    }
    // ChangeValue sets the text without sending a text event. The weld field is left empty, which
    // means the default until setWeldSize or the user fills it.
    m_pScaleField->ChangeValue("0.001");
    m_pFillModeChoice->SetSelection(0);
    // Bound to the button itself, so OnOK runs before the dialog's own handling of wxID_OK and can
    // hold it back.
    m_pOkButton->Bind(wxEVT_BUTTON, &TorviImportDXFDlg::OnOK, this);
}

bool TorviImportDXFDlg::createNewProject() const
{
    return m_pNewProjectBox->GetValue();
}

void TorviImportDXFDlg::setCreateNewProject(bool create)
{
    m_pNewProjectBox->SetValue(create);
}

bool TorviImportDXFDlg::centerProject() const
{
    return m_pCenterBox->GetValue();
}

double TorviImportDXFDlg::scaleFactor() const
{
    return importScale(m_pScaleField->GetValue());
}

int TorviImportDXFDlg::autoFillMode() const
{
    // IsThisEnabled looks at the control's own state and ignores a disabled parent, which would
    // otherwise turn the chosen mode into 0.
    if (!m_pFillModeChoice->IsThisEnabled())
        return 0;
    const int selection = m_pFillModeChoice->GetSelection();
    // No selection (wxNOT_FOUND, -1) also ends up as 0.
    return selection == 1 || selection == 2 ? selection : 0;
}

double TorviImportDXFDlg::weldSize() const
{
    return importWeldSize(m_pWeldField->GetValue(), m_unitsManager.get());
}

void TorviImportDXFDlg::setWeldSize(double metres)
{
    const double shown = m_unitsManager ? m_unitsManager->get(metres, L"mm") : metres;
    // weldSize later reads this text, so what comes back is rounded to four decimals of the shown
    // unit.
    m_pWeldField->ChangeValue(wxString::Format("%.4f", shown));
}

void TorviImportDXFDlg::OnOK(wxCommandEvent& event)
{
    const char* problem = importFieldProblem(m_pScaleField->GetValue(), m_pWeldField->GetValue());
    if (!problem)
    {
        // Skipping passes the click on to wxDialog, which then closes with wxID_OK. The path below
        // does not skip, so the dialog stays open.
        event.Skip();
        return;
    }
    wxMessageBox(wxGetTranslation(problem), wxGetTranslation("Error"), wxOK | wxICON_ERROR | wxCENTRE, this);
    // The scale is checked first: when it is at fault, the message names it.
    TorviTextCtrl* field =
        importFieldProblem(m_pScaleField->GetValue(), wxEmptyString) ? m_pScaleField : m_pWeldField;
    // Focus and selection let the user type over the bad text at once. With scale "1" and weld
    // size "-2" this is the weld field.
    field->SetFocus();
    field->SelectAll();
}

} // namespace TorviKastelworksWidgets
