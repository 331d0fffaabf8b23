#pragma once

#include "TorviTextWindowBase.h"

namespace TorviKastelworksWidgets
{

// A floating window of running text, titled "Text Window". Closing it only
// hides it, so its text survives until it is shown again; the owner appends
// text through m_textCtrl.
class TorviTextWindow : public TorviTextWindowBase
{
public:
    explicit TorviTextWindow(wxWindow* parent);

protected:
    void OnClose(wxCloseEvent& event) override;
};

} // namespace TorviKastelworksWidgets
