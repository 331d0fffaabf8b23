#include "wxTorviParamsPanel/ParamDescriptorGUI/FloatDescriptorGUI.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/ValuesProcessor.h"

#include <wx/textctrl.h>

namespace TorviKastelworksWidgets
{

FloatDescriptorGUI::FloatDescriptorGUI(const ci::ParameterMap& descriptor,
                                       const ChangedCallback& changedCallback,
                                       const ButtonCallback& buttonCallback,
                                       const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                       int descriptorChoice, bool alignRight)
    : NumericDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, descriptorChoice,
                           alignRight)
{
}

void FloatDescriptorGUI::checkValue(boost::any& value) const
{
    float number = 0;
    if (!ValuesProcessor::readNumber(value, number))
        number = ValuesProcessor::defaultFloat(m_descriptor);
    value = number;
}

void FloatDescriptorGUI::set(const boost::any& value)
{
    setHelper<float>(value);
}

void FloatDescriptorGUI::changed()
{
    // Without its field (a hidden control) the control keeps what it holds.
    if (m_pTextCtrl != nullptr)
        m_value = ValuesProcessor::storedFloat(m_descriptor, m_pTextCtrl->GetValue(), m_unitsManager);
    ParamDescriptorGUI::changed();
}

} // namespace TorviKastelworksWidgets
