#include "wxTorviParamsPanel/ParamDescriptorGUI/IntDescriptorGUI.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/ValuesProcessor.h"

#include "parameter/Parameters.h"

#include <boost/type_traits/integral_constant.hpp>

#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace TorviKastelworksWidgets
{

namespace
{

// NaN and the infinities convert to 0 and to the int limits (the latter being
// the "no value" mark); neither is a count a user entered.
bool isNonFiniteFloating(const boost::any& value)
{
    if (const auto* f = boost::any_cast<float>(&value))
        return !std::isfinite(*f);
    if (const auto* d = boost::any_cast<double>(&value))
        return !std::isfinite(*d);
    if (const auto* l = boost::any_cast<long double>(&value))
        return !std::isfinite(*l);
    return false;
}

} // namespace

IntDescriptorGUI::IntDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                                   const ButtonCallback& buttonCallback,
                                   const boost::shared_ptr<ci::UnitsManager>& unitsManager, int descriptorChoice,
                                   bool alignRight)
    : NumericDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, descriptorChoice, alignRight)
{
}

void IntDescriptorGUI::checkValue(boost::any& value) const
{
    int converted = 0;
    if (!isNonFiniteFloating(value) && ci::get_param(value, converted, boost::true_type()))
    {
        value = converted;
        return;
    }
    int fallback = 0;
    ci::get_param("default", m_descriptor, fallback);
    value = fallback;
}

void IntDescriptorGUI::set(const boost::any& value)
{
    setHelper<int>(value);
}

void IntDescriptorGUI::changed()
{
    // Without its field (a hidden control) the control keeps what it holds.
    if (m_pTextCtrl != nullptr)
    {
        long number = 0;
        ci::get_param("default", m_descriptor, number);
        ValuesProcessor::parseInteger(m_pTextCtrl->GetValue(), number);
        m_value = static_cast<int>(
            std::clamp<long>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    ParamDescriptorGUI::changed();
}

} // namespace TorviKastelworksWidgets
