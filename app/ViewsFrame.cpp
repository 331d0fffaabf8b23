#include "ViewsFrame.h"

#include "FormResources.h"

#include <wx/listbox.h>

namespace Veltrin
{

ViewsFrame::ViewsFrame(wxWindow* parent)
    : ViewsFrameBase(parent, wxID_ANY, translated("Views"), wxDefaultPosition, wxSize(300, 560),
                     wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxTAB_TRAVERSAL)
{
}

int ViewsFrame::getSelectionViewIdx() const
{
    const int selection = m_viewsListBox ? m_viewsListBox->GetSelection() : wxNOT_FOUND;
    return selection == wxNOT_FOUND ? -1 : selection;
}

void ViewsFrame::deselectAll()
{
    if (m_viewsListBox)
        m_viewsListBox->SetSelection(wxNOT_FOUND);
}

void ViewsFrame::OnClose(wxCloseEvent& event)
{
    if (!event.CanVeto())
    {
        event.Skip();
        return;
    }
    event.Veto();
    Hide();
}

} // namespace Veltrin
