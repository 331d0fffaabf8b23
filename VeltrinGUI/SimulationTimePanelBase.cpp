/*
 * Builds a one-row strip of a caption and two placeholder values, with its key handler bound from
 * the end of construction until destruction.
 */
#include "SimulationTimePanelBase.h"

#include "FormBinding.h"
#include "FormParts.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Veltrin
{

SimulationTimePanelBase::SimulationTimePanelBase(wxWindow* parent, int id, const wxPoint& pos,
                                                 const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, "panel")
{
    m_rowSizer = new wxBoxSizer(wxHORIZONTAL);
    m_timeText = formparts::label(this, "Time:");
    m_rowSizer->Add(m_timeText, 0, wxALIGN_CENTER | wxALL, 5);
    // The loop's order is the row's order: the values become items 1 and 2 after the caption at 0,
    // which later inserts by position count on.
    for (wxStaticText** value : {&m_firstValueText, &m_secondValueText})
    {
        *value = formparts::label(this, "-", wxALIGN_CENTRE, wxSize(60, -1));
        m_rowSizer->Add(*value, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    SetSizer(m_rowSizer);
    Layout();
    bindFormHandler(true, *this, wxEVT_KEY_DOWN, &SimulationTimePanelBase::OnKeyDown, this);
}

SimulationTimePanelBase::~SimulationTimePanelBase()
{
    // Repeats the constructor's event, method and object, so that the same connection is taken
    // off.
    const bool removed =
        bindFormHandler(false, *this, wxEVT_KEY_DOWN, &SimulationTimePanelBase::OnKeyDown, this);
    wxASSERT_MSG(removed, "the time strip form left its key handler connected");
    wxUnusedVar(removed);
}

} // namespace Veltrin
