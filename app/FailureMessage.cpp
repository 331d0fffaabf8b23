#include "FailureMessage.h"

namespace Veltrin
{

wxString failureMessage(const wxString& headline, const wxString& path, const wxString& reason)
{
    wxString message = headline + wxT("\n\"") + path + wxT("\"");
    if (!reason.empty())
        message += wxT(": ") + reason;
    return message;
}

} // namespace Veltrin
