#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/FloatingDescriptorGUI.h"

namespace TorviKastelworksWidgets
{

// A double parameter. Its value is always a double.
class DoubleDescriptorGUI : public FloatingDescriptorGUI<double>
{
public:
    using FloatingDescriptorGUI::FloatingDescriptorGUI;
};

} // namespace TorviKastelworksWidgets
