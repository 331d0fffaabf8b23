#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"

#include "wxTorviParamsPanel/ControlsCreator.h"

#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

namespace TorviKastelworksWidgets
{

bool ParamDescriptorGUI::m_bUseCustomControls = false;

ParamDescriptorGUI::ParamDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                                       const ButtonCallback& buttonCallback,
                                       const boost::shared_ptr<ci::UnitsManager>& unitsManager, int descriptorChoice)
    : m_descriptor(descriptor), m_changedCallback(changedCallback), m_buttonCallback(buttonCallback),
      m_unitsManager(unitsManager), m_iDescriptorChoice(descriptorChoice)
{
}

ParamDescriptorGUI::~ParamDescriptorGUI() = default;

const boost::any& ParamDescriptorGUI::get() const
{
    return m_value;
}

void ParamDescriptorGUI::checkValue(boost::any& /*value*/) const {}

void ParamDescriptorGUI::set(const boost::any& value)
{
    m_value = value;
}

void ParamDescriptorGUI::getTopLeftCorner(wxPoint& /*corner*/) const {}

wxWindow* ParamDescriptorGUI::getMainWidget() const
{
    return nullptr;
}

void ParamDescriptorGUI::enableInputs(bool /*enable*/) {}

void ParamDescriptorGUI::showNoValue() {}

void ParamDescriptorGUI::selectInputContent(bool /*select*/) {}

void ParamDescriptorGUI::closeChildWindows() {}

bool ParamDescriptorGUI::hasSubDlgOpen() const
{
    return false;
}

void ParamDescriptorGUI::createGUI(wxWindow* /*parent*/, wxGridBagSizer* /*sizer*/,
                                   const ParamDescriptorGUIStyle& /*style*/, int /*row*/, int /*col*/)
{
}

void ParamDescriptorGUI::changed()
{
    if (m_changedCallback.empty())
        return;
    std::string bind;
    ci::get_param("bind", m_descriptor, bind);
    m_changedCallback(bind);
}

void ParamDescriptorGUI::init(ControlsCreator* creator)
{
    m_pControlsCreator = creator;
}

wxWindow* ParamDescriptorGUI::getParentPanel() const
{
    return m_pControlsCreator != nullptr ? m_pControlsCreator->getParentWindow() : nullptr;
}

} // namespace TorviKastelworksWidgets
