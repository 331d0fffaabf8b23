#pragma once

// Where a link clicked in the help window leads: pages of the books stay in
// the help window, web pages, application folders and documents the help
// window cannot show go to the desktop's browser.

#include <wx/string.h>

#include <optional>

namespace Veltrin::help_rules
{

// The address to open in the browser for the link `href` of a help page, or
// nothing when the help window follows the link itself. `applicationFolder`
// and `documentationFolder` are absolute; the documentation folder ends with
// a separator.
//   "http://..." and "https://..."        the address as it stands
//   "/.../" (a folder of the application) the application folder + the address
//   "....pdf", ".shtml", ".skp", ".flv"   the file URL of the documentation folder + the address
std::optional<wxString> browserAddress(const wxString& href, const wxString& applicationFolder,
                                       const wxString& documentationFolder);

} // namespace Veltrin::help_rules
