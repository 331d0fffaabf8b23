#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/NumericDescriptorGUI.h"

namespace TorviKastelworksWidgets
{

// An integer parameter (a count, an index, a number of steps). Its value is
// always an int.
class IntDescriptorGUI : public NumericDescriptorGUI
{
public:
    IntDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                     const ButtonCallback& buttonCallback, const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                     int descriptorChoice, bool alignRight);

    // Any arithmetic value becomes an int, truncated toward zero and
    // saturated at the int range, as the parameter maps read ints. A floating
    // value that is not finite, and anything that is not a number, becomes the
    // "default" (0 without one).
    void checkValue(boost::any& value) const override;
    void set(const boost::any& value) override;
    // Stores the integer at the start of the field's text, saturated at the
    // int range (the "default" when the text holds none), then reports.
    void changed() override;
};

} // namespace TorviKastelworksWidgets
