#include "wxTorviParamsPanel/ParamDescriptorGUI/FloatingDescriptorGUI.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/ValuesProcessor.h"

#include <wx/textctrl.h>

namespace TorviKastelworksWidgets
{

template <class T> void FloatingDescriptorGUI<T>::checkValue(boost::any& value) const
{
    T number = 0;
    if (!ValuesProcessor::readNumber(value, number))
    {
        if constexpr (std::is_same_v<T, float>)
            number = ValuesProcessor::defaultFloat(m_descriptor);
        else
            number = ValuesProcessor::defaultDouble(m_descriptor);
    }
    value = number;
}

template <class T> void FloatingDescriptorGUI<T>::set(const boost::any& value)
{
    setHelper<T>(value);
}

template <class T> void FloatingDescriptorGUI<T>::changed()
{
    // Without its field (a hidden control) the control keeps what it holds.
    if (m_pTextCtrl != nullptr)
    {
        const wxString text = m_pTextCtrl->GetValue();
        if constexpr (std::is_same_v<T, float>)
            m_value = ValuesProcessor::storedFloat(m_descriptor, text, m_unitsManager);
        else
            m_value = ValuesProcessor::storedDouble(m_descriptor, text, m_unitsManager);
    }
    ParamDescriptorGUI::changed();
}

template class FloatingDescriptorGUI<float>;
template class FloatingDescriptorGUI<double>;

} // namespace TorviKastelworksWidgets
