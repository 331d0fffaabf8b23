#pragma once

#include <wx/panel.h>

class wxBoxSizer;
class wxStaticText;

namespace Veltrin
{

// The layout of the time strip of dynamic results: "Time:" and two
// placeholder labels in one row. The time panel inserts its time entry at
// position 1 of the row and its slider at position 3, so the row reads
// "Time:", entry, first label, slider, second label.
class SimulationTimePanelBase : public wxPanel
{
public:
    static constexpr long defaultStyle = wxTAB_TRAVERSAL;
    static wxSize defaultSize() { return wxSize(500, -1); }
    // How many handlers the form connects.
    static constexpr int handlerCount = 1;

    SimulationTimePanelBase(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    ~SimulationTimePanelBase() override;
    SimulationTimePanelBase(const SimulationTimePanelBase&) = delete;
    SimulationTimePanelBase& operator=(const SimulationTimePanelBase&) = delete;

protected:
    wxBoxSizer* m_rowSizer = nullptr;
    wxStaticText* m_timeText = nullptr;
    wxStaticText* m_firstValueText = nullptr;
    wxStaticText* m_secondValueText = nullptr;

    virtual void OnKeyDown(wxKeyEvent& event) { event.Skip(); }
};

} // namespace Veltrin
