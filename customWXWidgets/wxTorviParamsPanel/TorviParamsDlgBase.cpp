#include "wxTorviParamsPanel/TorviParamsDlgBase.h"

namespace TorviKastelworksWidgets
{

TorviParamsDlgBase::TorviParamsDlgBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                       const wxPoint& pos, const wxSize& size, long style)
    : ParamsDlgFormBase(parent, id, title, pos, size, style)
{
    addButtonRow();
}

} // namespace TorviKastelworksWidgets
