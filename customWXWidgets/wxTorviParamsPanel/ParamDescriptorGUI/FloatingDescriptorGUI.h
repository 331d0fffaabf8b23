#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/NumericDescriptorGUI.h"

#include <type_traits>

namespace TorviKastelworksWidgets
{

// A floating-point parameter (a conductivity, a thickness, a temperature...),
// stored in its internal unit and shown in the current unit set. Its value is
// always a T: the float and double controls are the same control over their
// own value type, read, defaulted and converted back in that type's
// precision.
template <class T> class FloatingDescriptorGUI : public NumericDescriptorGUI
{
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>, "a float or double parameter");

public:
    using NumericDescriptorGUI::NumericDescriptorGUI;

    // Any arithmetic value becomes a T; anything else the "default".
    void checkValue(boost::any& value) const override;
    void set(const boost::any& value) override;
    // Stores the number at the start of the field's text, converted back
    // from the display unit in T's precision (the "default" when the text
    // holds none), then reports.
    void changed() override;
};

extern template class FloatingDescriptorGUI<float>;
extern template class FloatingDescriptorGUI<double>;

} // namespace TorviKastelworksWidgets
