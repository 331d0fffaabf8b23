#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/FloatingDescriptorGUI.h"

namespace TorviKastelworksWidgets
{

// A float parameter. Its value is always a float.
class FloatDescriptorGUI : public FloatingDescriptorGUI<float>
{
public:
    using FloatingDescriptorGUI::FloatingDescriptorGUI;
};

} // namespace TorviKastelworksWidgets
