#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/NumericDescriptorGUI.h"

namespace TorviKastelworksWidgets
{

// A float parameter (a conductivity, a thickness, a temperature...), stored in
// its internal unit and shown in the current unit set. Its value is always a
// float.
class FloatDescriptorGUI : public NumericDescriptorGUI
{
public:
    FloatDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                       const ButtonCallback& buttonCallback,
                       const boost::shared_ptr<ci::UnitsManager>& unitsManager, int descriptorChoice,
                       bool alignRight);

    // Any arithmetic value becomes a float; anything else the "default".
    void checkValue(boost::any& value) const override;
    void set(const boost::any& value) override;
    // Stores the number at the start of the field's text, converted back
    // from the display unit in float precision (the "default" when the text
    // holds none), then reports.
    void changed() override;
};

} // namespace TorviKastelworksWidgets
