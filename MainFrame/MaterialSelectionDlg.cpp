#include "MaterialSelectionDlg.h"

#include "AuiArt.h"

#include "Translation.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <wx/arrstr.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

namespace Veltrin
{

MaterialSelectionDlg::MaterialSelectionDlg(wxWindow* parent, const std::vector<std::wstring>& names)
    : MaterialSelectionBaseDlg(parent, wxID_ANY,
                               wxString(ci::Translation::getTranslation("Material selection")),
                               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    const auto layout = AuiArt::getGraphicLayout();
    layout->initControl(static_cast<wxWindow*>(this));
    layout->initControl(m_materialListBox);
    layout->initControl(m_buttonSizer);
    for (const std::wstring& name : names)
        m_materialListBox->Append(wxString(name));
    const int letter = TorviKastelworksWidgets::TorviGraphicLayout::getFontSize(this);
    SetSize(wxSize(20 * letter, 15 * letter));
}

void MaterialSelectionDlg::OnOK(wxCommandEvent& event)
{
    wxArrayInt selections;
    m_materialListBox->GetSelections(selections);
    selections.Sort([](int* a, int* b) { return *a - *b; });
    for (const int index : selections)
        m_selectedNames.push_back(m_materialListBox->GetString(static_cast<unsigned>(index)).ToStdWstring());
    event.Skip();
}

} // namespace Veltrin
