#pragma once

// The dock art's header needs the manager's declarations first.
#include <wx/aui/framemanager.h>

#include <wx/aui/dockart.h>

namespace Veltrin
{

// The dock art of the program's AUI managers: the background in the scheme's
// background colour, outlined in the sash colour. Everything else is the
// default art, coloured by AuiArt::initManager.
class AuiDockArt : public wxAuiDefaultDockArt
{
public:
    AuiDockArt();
    ~AuiDockArt() override;

    void DrawBackground(wxDC& dc, wxWindow* window, int orientation, const wxRect& rect) override;
};

} // namespace Veltrin
