/*
 * Defines the simulator event's type and copying, and queues filled events on a handler.
 */
#include "SimulatorEvent.h"

namespace Veltrin
{

wxDEFINE_EVENT(SIMULATOR_EVT, SimulatorEvent);

SimulatorEvent::SimulatorEvent(Command command, wxEventType eventType, int winId)
    : wxCommandEvent(eventType, winId), m_command(command)
{
}

// The base copy knows nothing of these fields, so a newly added field must be listed here or
// clones lose it.
SimulatorEvent::SimulatorEvent(const SimulatorEvent& other)
    : wxCommandEvent(other), m_command(other.m_command), m_strText(other.m_strText.Clone()),
      m_strKeyText(other.m_strKeyText.Clone()), m_iValue(other.m_iValue), m_bResult(other.m_bResult)
{
}

wxEvent* SimulatorEvent::Clone() const
{
    return new SimulatorEvent(*this);
}

void queueSimulatorEvent(wxEvtHandler* target, SimulatorEvent::Command command, int value, bool result,
                         const wxString& text)
{
    // Tested before the allocation, so a dropped event leaves nothing to delete.
    if (!target)
        return;
    auto* event = new SimulatorEvent(command, SIMULATOR_EVT, 0);
    event->m_iValue = value;
    event->m_bResult = result;
    event->m_strText = text.Clone();
    target->QueueEvent(event);
}

} // namespace Veltrin
