#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUI.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIControl.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"

#include "math/vec2.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <wx/gbsizer.h>

#include <algorithm>

namespace TorviKastelworksWidgets
{

namespace plot_host_detail
{

// Window sizes a descriptor may ask for.
constexpr int maxPlotSide = 10000;

wxSize plotSize(const ci::ParameterMap& descriptor)
{
    wxSize size(600, 300);
    ci::math::vec2<int> pair;
    if (!ci::get_param("size", descriptor, size) && ci::get_param("size", descriptor, pair))
        size = wxSize(pair.x, pair.y);
    return wxSize(std::clamp(size.x, 1, maxPlotSide), std::clamp(size.y, 1, maxPlotSide));
}

} // namespace plot_host_detail

PlotDescriptorGUI::PlotDescriptorGUI(const ci::ParameterMap& descriptor,
                                     const ChangedCallback& changedCallback,
                                     const ButtonCallback& buttonCallback,
                                     const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                     int descriptorChoice)
    : ParamDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, descriptorChoice)
{
}

void PlotDescriptorGUI::checkValue(boost::any& /*value*/) const {}

void PlotDescriptorGUI::set(const boost::any& value)
{
    m_value = value;
    if (m_pControl == nullptr)
        return;
    const auto& shown = m_pControl->getInput();
    if (shown)
        if (const auto* map = boost::any_cast<ci::ParameterMap>(&value))
        {
            int seed = 0;
            if (ci::get_param("__seed__", *map, seed) && seed == shown->m_iSeed)
                return;
        }
    m_pControl->setInput(boost::make_shared<PlotDescriptorGUIControlInput>(value));
    m_pControl->Refresh();
}

void PlotDescriptorGUI::getTopLeftCorner(wxPoint& corner) const
{
    if (m_pControl != nullptr)
        corner = m_pControl->GetPosition();
}

void PlotDescriptorGUI::createGUI(wxWindow* parent, wxGridBagSizer* sizer,
                                  const ParamDescriptorGUIStyle& style, int row, int col)
{
    const wxSize size = plot_host_detail::plotSize(m_descriptor);
    m_pControl =
        new PlotDescriptorGUIControl(parent, wxID_ANY, wxPoint(0, -100), size, 0, "PlotDescriptorGUIControl");
    m_pControl->m_pUnitsManager = m_unitsManager;
    m_pControl->SetMinSize(size);
    m_pControl->m_bExpandable = true;
    sizer->Add(m_pControl, wxGBPosition(row, col), wxGBSpan(1, 4), wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL,
               style.border);
    m_iRows = 1;
    m_iCols = 4;
}

void PlotDescriptorGUI::changed() {}

} // namespace TorviKastelworksWidgets
