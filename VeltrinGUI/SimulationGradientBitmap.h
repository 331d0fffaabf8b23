#pragma once

#include <wx/statbmp.h>

class wxPaintEvent;

namespace Veltrin
{

// The colour legend of the Simulation tab: the scale bar of the shown result
// with its minimum, current and maximum texts, painted by the control itself.
// Without a result it has no bitmap and empty texts and paints only its
// background.
class SimulationGradientBitmap : public wxStaticBitmap
{
public:
    SimulationGradientBitmap(wxWindow* parent, int id, const wxBitmap& bitmap, const wxPoint& pos,
                             const wxSize& size, long style, const wxString& name);
    ~SimulationGradientBitmap() override;
    SimulationGradientBitmap(const SimulationGradientBitmap&) = delete;
    SimulationGradientBitmap& operator=(const SimulationGradientBitmap&) = delete;

    const wxString& getMinText() const { return m_minText; }
    const wxString& getValueText() const { return m_valueText; }
    const wxString& getMaxText() const { return m_maxText; }

private:
    void OnPaint(wxPaintEvent& event);

    wxString m_minText;
    wxString m_valueText;
    wxString m_maxText;
};

} // namespace Veltrin
