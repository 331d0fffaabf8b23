#pragma once

#include <boost/shared_ptr.hpp>

#include <wx/msgdlg.h>

#include <string>

namespace Veltrin
{

class Settings;

// The box of every optional warning and destructive question: the platform's
// message box with an extra "don't show anymore" button, whose choice is kept
// in the settings' "warnings" group under the caller's key. Callers build it,
// take the Yes road without showing it when dontShowAnymore() is true, and
// otherwise go on only when ShowModal() answers wxID_YES (for a notice the
// answer is not needed). Escape and the close box back out: wxID_NO for a
// question, wxID_OK for a notice, and nothing is kept. The settings change
// in memory; they reach the settings file when the application saves them.
class MessageDlg : public wxMessageDialog
{
public:
    // `style`: wxOK for a notice or wxYES_NO for a question, optionally with
    // an icon flag. Null settings behave as settings without "warnings".
    MessageDlg(wxWindow* parent, const wxString& message, const wxString& caption,
               boost::shared_ptr<Settings> settings, std::string key, int style);

    // The button pressed, "don't show anymore" reported as wxID_YES (stored
    // false under the key) or, without a "warnings" group, as wxID_CANCEL.
    int ShowModal() override;

    bool dontShowAnymore() const { return m_bDontShowAnymore; }

private:
    void setLabels();

    int m_iStyle;
    boost::shared_ptr<Settings> m_pSettings;
    std::string m_key;
    bool m_bDontShowAnymore = false;
};

} // namespace Veltrin
