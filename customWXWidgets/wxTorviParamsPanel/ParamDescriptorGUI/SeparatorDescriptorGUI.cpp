#include "wxTorviParamsPanel/ParamDescriptorGUI/SeparatorDescriptorGUI.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUIUtil.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "parameter/Parameters.h"

#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/statline.h>

namespace TorviKastelworksWidgets
{

SeparatorDescriptorGUI::SeparatorDescriptorGUI(const ci::ParameterMap& descriptor,
                                               const ChangedCallback& changedCallback,
                                               const ButtonCallback& buttonCallback,
                                               const boost::shared_ptr<ci::UnitsManager>& unitsManager)
    : ParamDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, -1)
{
}

void SeparatorDescriptorGUI::checkValue(boost::any& /*value*/) const {}

void SeparatorDescriptorGUI::set(const boost::any& /*value*/) {}

void SeparatorDescriptorGUI::getTopLeftCorner(wxPoint& corner) const
{
    if (m_pLine != nullptr)
        corner = m_pLine->GetPosition();
}

void SeparatorDescriptorGUI::createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style,
                                       int row, int col)
{
    wxGBSpan span(1, 1);
    getSpan(m_descriptor, span);
    wxSize size = wxDefaultSize;
    ci::get_param("size", m_descriptor, size);

    const boost::shared_ptr<TorviGraphicLayout> layout =
        m_pControlsCreator != nullptr ? m_pControlsCreator->getGraphicLayout() : boost::shared_ptr<TorviGraphicLayout>();
    if (m_bUseCustomControls && layout)
    {
        auto* line = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, 2), wxTAB_TRAVERSAL | wxBORDER_NONE,
                                 "panel");
        line->SetBackgroundColour(layout->m_gridColor);
        m_pLine = line;
    }
    else
        m_pLine = new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, size, wxLI_HORIZONTAL, "staticLine");
    sizer->Add(m_pLine, wxGBPosition(row, col), span, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, style.border);
    m_iRows = span.GetRowspan();
    m_iCols = span.GetColspan();
}

} // namespace TorviKastelworksWidgets
