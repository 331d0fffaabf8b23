#pragma once

#include <wx/textctrl.h>

namespace TorviKastelworksWidgets
{

// The text field of every panel, created inside a holder panel by the graphic
// layout. Disabling it makes it read-only and never greys it. Until the theme
// switches it off (setCustomPaint(false)), it keeps a look of its own: its
// background colour made opaque and a white caret.
class TorviTextCtrl : public wxTextCtrl
{
public:
    TorviTextCtrl(wxWindow* parent, int id, const wxString& value = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                  const wxValidator& validator = wxDefaultValidator, const wxString& name = wxTextCtrlNameStr);
    ~TorviTextCtrl() override;

    // Sets the colour with alpha 0 on the toolkit side, where the holder panel
    // shows through; the native look shows it opaque. Returns the toolkit's
    // result.
    bool SetBackgroundColour(const wxColour& colour) override;

    // false: read-only, keeping its colours; true: editable again unless it
    // was read-only when last disabled (or created read-only). Returns whether
    // editability changed.
    bool Enable(bool enable = true) override;

    // Switches the control's own look on or off.
    void setCustomPaint(bool on);
    bool customPaint() const { return m_bCustomPaint; }

    // The colours of the holder panel round the field, its frame: `focused`
    // while the field has the keyboard focus, `normal` otherwise. Unset (the
    // default), the holder keeps its colour.
    void setFrameColours(const wxColour& normal, const wxColour& focused);

private:
    void OnPaint(wxPaintEvent& event);
    void OnFocus(wxFocusEvent& event);
    void applyOwnLook();
    void showFrame(bool focused);

    bool m_bCustomPaint = true;
    bool m_bReadOnlyAtDisable = false;
    wxColour m_frameColour;
    wxColour m_focusedFrameColour;
};

} // namespace TorviKastelworksWidgets
