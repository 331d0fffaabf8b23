#pragma once

#include <wx/window.h>

namespace Veltrin
{

// The preview of the thermal-bridge generator's dialog. It paints itself
// (the background style is application-painted) and takes the focus on a
// click. Until the generator produces a detail it shows the empty preview:
// its background colour only.
class BridgeGeneratorControl : public wxWindow
{
public:
    BridgeGeneratorControl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = 0,
                           const wxString& name = "BridgeGeneratorControl");
    ~BridgeGeneratorControl() override;
    BridgeGeneratorControl(const BridgeGeneratorControl&) = delete;
    BridgeGeneratorControl& operator=(const BridgeGeneratorControl&) = delete;

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
};

} // namespace Veltrin
