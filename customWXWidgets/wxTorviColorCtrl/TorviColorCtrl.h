#pragma once

#include "ColorRules.h"

#include <boost/shared_ptr.hpp>

#include <wx/dialog.h>

#include <list>

class wxTimer;
class wxTimerEvent;

namespace TorviKastelworksWidgets
{

class TorviColorPanel;
class TorviGraphicLayout;

// The colour picker window: a small dialog holding one TorviColorPanel with
// the eight common colours and the history shared by every picker. Callers
// place it beside their swatch, load it with setRGB, show it and read getRGB
// on each wxEVT_COMMAND_COLOR_PANEL_COLOR_CHANGED. It closes when it loses
// activation (a click anywhere else); closing records its colour in the
// history.
class TorviColorCtrl : public wxDialog
{
public:
    TorviColorCtrl(wxWindow* parent, const boost::shared_ptr<TorviGraphicLayout>& layout, bool liveUpdate);
    ~TorviColorCtrl() override;

    void setRGB(const color::Rgb& rgb);
    color::Rgb getRGB() const;
    void setGraphicLayout(const wxColour& textForeground, const wxColour& labelForeground,
                          const wxColour& textFrame, const wxColour& sliderTrack,
                          const wxColour& sliderThumb);
    bool SetBackgroundColour(const wxColour& colour) override;
    // Showing loads the history into the panel; hiding a shown picker
    // records its colour there.
    bool Show(bool show = true) override;

    TorviColorPanel* getColorPanel() const { return m_pColorPanel; }

    // The window itself when it is null or top-level, else its first
    // top-level ancestor (the topmost ancestor when there is none).
    static wxWindow* getTopLevelParent(wxWindow* window);

    void OnActivate(wxActivateEvent& event);
    void OnTimer(wxTimerEvent& event);

    // The colours that pickers showed when they closed, oldest first, at most
    // nine; shared by the whole process, GUI thread only.
    static std::list<color::Rgb> m_history;

private:
    TorviColorPanel* m_pColorPanel = nullptr;
    wxTimer* m_pTimer = nullptr;
};

} // namespace TorviKastelworksWidgets
