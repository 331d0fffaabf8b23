#include "TorviTextWindow.h"

#include <wx/intl.h>

namespace TorviKastelworksWidgets
{

TorviTextWindow::TorviTextWindow(wxWindow* parent)
    : TorviTextWindowBase(parent, wxID_ANY, wxGetTranslation("Text Window"), wxDefaultPosition, wxSize(489, 414),
                          wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxTAB_TRAVERSAL)
{
}

void TorviTextWindow::OnClose(wxCloseEvent&)
{
    Show(false);
}

} // namespace TorviKastelworksWidgets
