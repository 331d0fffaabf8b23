#pragma once

// The control style of the application's parameter dialogs (one control a row, 5-pixel borders,
// controls centred): every dialog built on TorviParamsDlg uses this one record.

#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"

namespace Veltrin
{

inline TorviKastelworksWidgets::ParamDescriptorGUIStyle parameterDialogStyle()
{
    return TorviKastelworksWidgets::ParamDescriptorGUIStyle{0, 0, 0, 5, 5, true, true, true, true};
}

} // namespace Veltrin
