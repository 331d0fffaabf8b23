#include "ViewsFrame.h"

#include "AuiArt.h"
#include "FormResources.h"

#include <wx/listbox.h>

namespace Veltrin
{

ViewsFrame::ViewsFrame(wxWindow* parent)
    : ViewsFrameBase(parent, wxID_ANY, translated("Views"), wxDefaultPosition, wxSize(300, 560),
                     wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxTAB_TRAVERSAL)
{
}

void ViewsFrame::initAui()
{
    AuiArt::initControl(this);
}

int ViewsFrame::getSelectionViewIdx() const
{
    // The list takes several views at once; the first selected one counts.
    wxArrayInt selections;
    if (!m_viewsListBox || m_viewsListBox->GetSelections(selections) == 0)
        return -1;
    return selections[0];
}

void ViewsFrame::deselectAll()
{
    if (m_viewsListBox)
        m_viewsListBox->DeselectAll();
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
