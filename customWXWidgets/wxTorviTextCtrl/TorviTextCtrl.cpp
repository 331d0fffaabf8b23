#include "TorviTextCtrl.h"

#include "wxTorviGraphicLayout/NativeRules.h"
#include "wxTorviGraphicLayout/NativeStyleSheets.h"

namespace TorviKastelworksWidgets
{

TorviTextCtrl::TorviTextCtrl(wxWindow* parent, int id, const wxString& value, const wxPoint& pos,
                             const wxSize& size, long style, const wxValidator& validator, const wxString& name)
    : wxTextCtrl(parent, id, value, pos, size, style, validator, name),
      m_bReadOnlyAtDisable((style & wxTE_READONLY) != 0)
{
    Bind(wxEVT_PAINT, &TorviTextCtrl::OnPaint, this);
    Bind(wxEVT_SET_FOCUS, &TorviTextCtrl::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &TorviTextCtrl::OnFocus, this);
    applyOwnLook();
}

TorviTextCtrl::~TorviTextCtrl()
{
    Unbind(wxEVT_SET_FOCUS, &TorviTextCtrl::OnFocus, this);
    Unbind(wxEVT_KILL_FOCUS, &TorviTextCtrl::OnFocus, this);
    if (m_bCustomPaint)
        Unbind(wxEVT_PAINT, &TorviTextCtrl::OnPaint, this);
}

void TorviTextCtrl::setFrameColours(const wxColour& normal, const wxColour& focused)
{
    m_frameColour = normal;
    m_focusedFrameColour = focused;
    showFrame(HasFocus());
}

void TorviTextCtrl::OnFocus(wxFocusEvent& event)
{
    event.Skip();
    showFrame(event.GetEventType() == wxEVT_SET_FOCUS);
}

void TorviTextCtrl::showFrame(bool focused)
{
    wxWindow* holder = GetParent();
    const wxColour& colour = focused ? m_focusedFrameColour : m_frameColour;
    if (holder == nullptr || !colour.IsOk() || holder->GetBackgroundColour() == colour)
        return;
    holder->SetBackgroundColour(colour);
    holder->Refresh();
}

bool TorviTextCtrl::SetBackgroundColour(const wxColour& colour)
{
    const bool result =
        wxWindow::SetBackgroundColour(wxColour(colour.Red(), colour.Green(), colour.Blue(), wxALPHA_TRANSPARENT));
    if (m_bCustomPaint)
        applyOwnLook();
    return result;
}

bool TorviTextCtrl::Enable(bool enable)
{
    const bool editableBefore = IsEditable();
    if (!enable)
    {
        m_bReadOnlyAtDisable = HasFlag(wxTE_READONLY);
        SetEditable(false);
    }
    else if (!m_bReadOnlyAtDisable)
        SetEditable(true);
    return editableBefore != IsEditable();
}

void TorviTextCtrl::setCustomPaint(bool on)
{
    if (on == m_bCustomPaint)
        return;
    m_bCustomPaint = on;
    if (on)
    {
        Bind(wxEVT_PAINT, &TorviTextCtrl::OnPaint, this);
        applyOwnLook();
    }
    else
    {
        Unbind(wxEVT_PAINT, &TorviTextCtrl::OnPaint, this);
        native::clearRules(*this, native::RuleLayer::ownPaint);
    }
}

// The toolkit draws its native text field itself and sends no paint events
// for it; the own look is made with native rules (applyOwnLook). The handler
// stays bound while the look is on, for the toolkits that do paint here.
void TorviTextCtrl::OnPaint(wxPaintEvent& event)
{
    event.Skip();
}

void TorviTextCtrl::applyOwnLook()
{
    native::TextFieldLook look;
    look.multiLine = HasFlag(wxTE_MULTILINE);
    look.background = native::cssColour(GetBackgroundColour());
    look.caret = native::cssColour(*wxWHITE);
    native::setRules(*this, native::RuleLayer::ownPaint,
                     [&](const std::string& selector) { return native::textFieldSheet(selector, look); });
}

} // namespace TorviKastelworksWidgets
