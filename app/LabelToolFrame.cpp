#include "LabelToolFrame.h"

#include "FormResources.h"

namespace Veltrin
{

LabelToolFrame::LabelToolFrame(wxWindow* parent)
    : LabelToolFrameBase(parent, wxID_ANY, translated("Label tool"), wxDefaultPosition, wxSize(300, 560),
                         wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxTAB_TRAVERSAL)
{
}

void LabelToolFrame::OnClose(wxCloseEvent& event)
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
