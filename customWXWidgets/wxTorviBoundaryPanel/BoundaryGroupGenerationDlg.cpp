/*
 * Fills a list with boundary names, styles the dialog and, on OK, copies the selection and the
 * typed name into members for the caller to read. List positions serve as boundary numbers, so the
 * entries must stay in the order of the names passed in.
 */
#include "wxTorviBoundaryPanel/BoundaryGroupGenerationDlg.h"

#include "wxTorviBoundaryPanel/BoundaryFormResources.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <wx/listbox.h>
#include <wx/sizer.h>

namespace TorviKastelworksWidgets
{

BoundaryGroupGenerationDlg::BoundaryGroupGenerationDlg(
    wxWindow* parent, const std::vector<std::wstring>& boundaryNames,
    const boost::shared_ptr<TorviGraphicLayout>& graphicLayout)
    : BoundaryGroupGenerationDlgBase(parent, wxID_ANY, boundary_forms::translated("Boundary Group"),
                                     wxDefaultPosition, wxSize(-1, -1),
                                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_boundaryNames(boundaryNames)
{
    // At least ten font heights tall; -1 leaves the width open.
    m_boundariesListBox->SetMinSize(wxSize(-1, 10 * TorviGraphicLayout::getFontSize(this)));
    for (const std::wstring& name : m_boundaryNames)
        m_boundariesListBox->Append(wxString(name));
    if (graphicLayout)
    {
        graphicLayout->initControl(static_cast<wxWindow*>(this));
        graphicLayout->initWindowChildren(this);
        graphicLayout->initWindowChildren(m_buttonsPanel);
    }
    // Follows the styling, which may change the size of controls.
    Layout();
    if (GetSizer())
        GetSizer()->Fit(this);
}

void BoundaryGroupGenerationDlg::OnOK(wxCommandEvent& event)
{
    // Cleared first, so that a repeated OK does not add to an earlier result.
    m_selectedBoundaries.clear();
    for (unsigned int i = 0; i < m_boundariesListBox->GetCount(); ++i)
        if (m_boundariesListBox->IsSelected(static_cast<int>(i)))
            m_selectedBoundaries.push_back(static_cast<int>(i));
    m_groupName = m_nameText->GetValue().ToStdWstring();
    // Lets the dialog's standard OK handling run and close it.
    event.Skip();
}

} // namespace TorviKastelworksWidgets
