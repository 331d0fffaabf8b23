#include "wxTorviParamsPanel/ParamDescriptorGUI/DoubleDescriptorGUI.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/ValuesProcessor.h"

#include <wx/textctrl.h>

namespace TorviKastelworksWidgets
{

DoubleDescriptorGUI::DoubleDescriptorGUI(const ci::ParameterMap& descriptor,
                                         const ChangedCallback& changedCallback,
                                         const ButtonCallback& buttonCallback,
                                         const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                         int descriptorChoice, bool alignRight)
    : NumericDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, descriptorChoice,
                           alignRight)
{
}

void DoubleDescriptorGUI::checkValue(boost::any& value) const
{
    double number = 0;
    if (!ValuesProcessor::readNumber(value, number))
        number = ValuesProcessor::defaultDouble(m_descriptor);
    value = number;
}

void DoubleDescriptorGUI::set(const boost::any& value)
{
    setHelper<double>(value);
}

void DoubleDescriptorGUI::changed()
{
    // Without its field (a hidden control) the control keeps what it holds.
    if (m_pTextCtrl != nullptr)
        m_value = ValuesProcessor::storedDouble(m_descriptor, m_pTextCtrl->GetValue(), m_unitsManager);
    ParamDescriptorGUI::changed();
}

} // namespace TorviKastelworksWidgets
