#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterVectorDescriptorGUI.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/MultiMapRules.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterVectorRows.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "parameter/Parameters.h"

#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <vector>

namespace TorviKastelworksWidgets
{

ParameterVectorDescriptorGUI::ParameterVectorDescriptorGUI(const ci::ParameterMap& descriptor,
                                                           const ChangedCallback& changedCallback,
                                                           const ButtonCallback& buttonCallback,
                                                           const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                                           const wxString& folder)
    : ParamDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, -1), m_folder(folder)
{
}

ParameterVectorDescriptorGUI::~ParameterVectorDescriptorGUI()
{
    if (auto* subPanel = dynamic_cast<TorviParamsPanel*>(m_subPanel.get()))
        subPanel->setParamsChangedCallback({});
}

void ParameterVectorDescriptorGUI::checkValue(boost::any& value) const
{
    TorviKastelworksWidgets::checkValue<std::vector<boost::any>>(value, m_descriptor, {});
}

ci::ParameterMap ParameterVectorDescriptorGUI::rowDescriptor() const
{
    ci::ParameterMap row;
    ci::get_param("parameter_map", m_descriptor, row);
    return row;
}

void ParameterVectorDescriptorGUI::set(const boost::any& value)
{
    boost::any checked = value;
    checkValue(checked);
    const auto& rows = boost::any_cast<const std::vector<boost::any>&>(checked);
    const ci::ParameterMap row = rowDescriptor();
    if (const auto* shown = boost::any_cast<std::vector<boost::any>>(&m_value);
        shown != nullptr && sameVectorRows(*shown, rows, row))
        return;
    if (m_pSubPanel != nullptr)
    {
        std::vector<ci::ParameterMap> descriptors;
        ci::ParameterMap values;
        vectorRowDescriptors(rows, row, descriptors, values);
        m_pSubPanel->setDescriptors(descriptors, values);
    }
    m_value = std::move(checked);
}

void ParameterVectorDescriptorGUI::getTopLeftCorner(wxPoint& corner) const
{
    if (m_pSubPanel != nullptr)
        corner = m_pSubPanel->GetPosition();
}

void ParameterVectorDescriptorGUI::enableInputs(bool enable)
{
    if (m_pSubPanel != nullptr)
        m_pSubPanel->enableInputs(enable);
}

void ParameterVectorDescriptorGUI::createGUI(wxWindow* parent, wxGridBagSizer* sizer,
                                             const ParamDescriptorGUIStyle& style, int row, int col)
{
    wxSize size = wxDefaultSize;
    ci::get_param("size", m_descriptor, size);
    bool centre = style.centerHorizontal;
    ci::get_param("center_horizontal", m_descriptor, centre);

    m_pSubPanel = new TorviParamsPanel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL, 0,
                                       style.orientation, style.subPanelsMode, style.border, style.subPanelsBorder,
                                       "TorviParamsPanel", style, m_buttonCallback);
    m_subPanel = m_pSubPanel;
    m_pSubPanel->SetBackgroundColour(parent->GetBackgroundColour());
    if (auto* enclosing = dynamic_cast<TorviParamsPanel*>(parent))
        m_pSubPanel->setParentParamsPanel(enclosing);
    m_pSubPanel->setPanelText(m_folder);
    m_pSubPanel->setParamsChangedCallback([this] { changed(); });
    m_pSubPanel->setUnitsManager(m_unitsManager);
    m_pSubPanel->setDescriptors({}, ci::ParameterMap());

    std::string frame = "static_box";
    ci::get_param("parameter_map_style", m_descriptor, frame);
    wxBoxSizer* box = nullptr;
    if (frame == "static_box")
    {
        std::wstring name;
        ci::get_param("name", m_descriptor, name);
        auto* framed = new wxStaticBoxSizer(wxVERTICAL, parent, wxString(name));
        if (m_pControlsCreator != nullptr && m_pControlsCreator->getGraphicLayout())
            m_pControlsCreator->getGraphicLayout()->initControl(framed->GetStaticBox());
        box = framed;
    }
    else
        box = new wxBoxSizer(wxVERTICAL);

    sizer->Add(box, wxGBPosition(row, col), wxGBSpan(1, 4),
               centre ? wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL : wxEXPAND | wxALL,
               style.border);
    box->Add(m_pSubPanel, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, style.border);
    m_iRows = 1;
    m_iCols = 4;
}

void ParameterVectorDescriptorGUI::changed()
{
    if (m_pSubPanel != nullptr)
        m_value = vectorRowValues(m_pSubPanel->getParameters(false));
    ParamDescriptorGUI::changed();
}

} // namespace TorviKastelworksWidgets
