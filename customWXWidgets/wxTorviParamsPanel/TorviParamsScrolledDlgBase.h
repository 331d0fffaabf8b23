#pragma once

#include "wxTorviParamsPanel/ParamsDlgFormBase.h"

class wxScrolledWindow;

namespace TorviKastelworksWidgets
{

class TorviScrollBar;

// The layout of the scrolled parameter dialog: a scrolled area (with the
// themed vertical and horizontal bars beside and below it) above a centred
// OK / Cancel row. The dialog places its panel between the two stretching
// spacers of the area's sizer, which centre it vertically.
class TorviParamsScrolledDlgBase : public ParamsDlgFormBase
{
public:
    TorviParamsScrolledDlgBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style);

    wxScrolledWindow* getScrolledArea() const { return m_pScrolledArea; }
    TorviScrollBar* getVerticalScrollBar() const { return m_pVerticalScrollBar; }
    TorviScrollBar* getHorizontalScrollBar() const { return m_pHorizontalScrollBar; }

protected:
    wxScrolledWindow* m_pScrolledArea = nullptr;
    TorviScrollBar* m_pVerticalScrollBar = nullptr;
    TorviScrollBar* m_pHorizontalScrollBar = nullptr;
};

} // namespace TorviKastelworksWidgets
