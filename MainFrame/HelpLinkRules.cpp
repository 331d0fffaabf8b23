#include "HelpLinkRules.h"

#include <wx/filename.h>
#include <wx/filesys.h>

namespace Veltrin::help_rules
{

namespace
{

// Documents of the books that the help window cannot show.
const wxChar* const browserDocuments[] = {wxT(".shtml"), wxT(".skp"), wxT(".pdf"), wxT(".flv")};

} // namespace

std::optional<wxString> browserAddress(const wxString& href, const wxString& applicationFolder,
                                       const wxString& documentationFolder)
{
    // The help window has no secure transport: a secure page is the browser's
    // as much as a plain one.
    if (href.StartsWith(wxT("http://")) || href.StartsWith(wxT("https://")))
        return href;
    if (href.length() > 1 && href.StartsWith(wxT("/")) && href.EndsWith(wxT("/")))
        return applicationFolder + href;
    for (const wxChar* suffix : browserDocuments)
        if (href.EndsWith(suffix))
            // A file URL of the absolute path, with the characters a URL
            // cannot hold (blanks, accents) escaped.
            return wxFileSystem::FileNameToURL(wxFileName(documentationFolder + href));
    return std::nullopt;
}

} // namespace Veltrin::help_rules
