#pragma once

#include "wxTorviParamsPanel/ParamsDlgFormBase.h"

namespace TorviKastelworksWidgets
{

// The layout of the plain parameter dialog: room for the panel above a
// centred OK / Cancel row. The panel is inserted by the dialog as item 1 of
// the main sizer.
class TorviParamsDlgBase : public ParamsDlgFormBase
{
public:
    TorviParamsDlgBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style);
};

} // namespace TorviKastelworksWidgets
