#include "MessageDlg.h"

#include "FormResources.h"
#include "MessageDlgAnswer.h"
#include "Settings.h"

#include <utility>

namespace Veltrin
{

// The "don't show anymore" button is the native box's help button, so it has
// an answer of its own: Escape and the close box answer wxID_CANCEL, which
// must never count as agreeing.
MessageDlg::MessageDlg(wxWindow* parent, const wxString& message, const wxString& caption,
                       boost::shared_ptr<Settings> settings, std::string key, int style)
    : wxMessageDialog(parent, message, caption, style | wxHELP, wxDefaultPosition), m_iStyle(style),
      m_pSettings(std::move(settings)), m_key(std::move(key))
{
    setLabels();
    m_bDontShowAnymore = m_pSettings && isWarningSilenced(m_pSettings->m_parameters, m_key);
}

void MessageDlg::setLabels()
{
    if (m_iStyle & wxYES_NO)
    {
        SetYesNoLabels(translated("Yes"), translated("No"));
        SetHelpLabel(translated("Yes, don't show anymore"));
    }
    else if (m_iStyle & wxOK)
    {
        SetOKLabel(translated("OK"));
        SetHelpLabel(translated("Don't show anymore"));
    }
}

int MessageDlg::ShowModal()
{
    const bool keepsChoice = m_pSettings && hasWarningsGroup(m_pSettings->m_parameters);
    const MessageDlgAnswer result = messageDlgAnswer(wxMessageDialog::ShowModal(), m_iStyle, keepsChoice);
    if (result.silence && silenceWarning(m_pSettings->m_parameters, m_key))
        m_bDontShowAnymore = true;
    return result.answer;
}

} // namespace Veltrin
