#include "StartUpMessages.h"

#include <wx/msgdlg.h>

#include <iostream>

namespace TorviKastelworksWidgets
{

StartUpMessages::StartUpMessages(std::ostream* batchStream) : m_batchStream(batchStream ? batchStream : &std::cerr)
{
}

void StartUpMessages::report(const wxString& message, const wxString& caption) const
{
    if (m_batch)
    {
        if (!caption.empty())
            *m_batchStream << caption.utf8_string() << ": ";
        *m_batchStream << message.utf8_string() << std::endl;
        return;
    }
    wxMessageBox(message, caption.empty() ? wxString(wxMessageBoxCaptionStr) : caption, wxOK);
}

std::function<void(const std::wstring&)> StartUpMessages::reporter(const wxString& caption) const
{
    return [this, caption](const std::wstring& message) { report(message, caption); };
}

} // namespace TorviKastelworksWidgets
