#pragma once

#include <wx/panel.h>

namespace TorviKastelworksWidgets
{

// A progress bar that paints itself: a rounded bar in the gauge colour and,
// when asked, the percentage centred on the bar while it fits and the gauge
// is not full. Horizontal only.
class TorviGauge : public wxPanel
{
public:
    // The style and the validator are not used: the gauge is always a
    // borderless panel.
    TorviGauge(wxWindow* parent, int id, int range, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0, const wxValidator& validator = wxDefaultValidator,
               const wxString& name = wxPanelNameStr);

    void setGaugeColor(const wxColour& colour);
    void showPercentage(bool show);
    // Stores min(value, range) and refreshes; no lower bound.
    void setValue(int value);
    // Stores max(range, 0); neither refreshes nor changes the value.
    void setRange(int range);
    int getValue() const { return m_iValue; }
    int getRange() const { return m_iRange; }

private:
    void OnPaint(wxPaintEvent& event);

    int m_iValue = 0;
    int m_iRange;
    wxColour m_gaugeColor;
    bool m_bShowPercentage = false;
};

} // namespace TorviKastelworksWidgets
