#pragma once

// The one form of a failed read or write as the user reads it: what failed
// (translated, usually ending in "Operation aborted."), then on a line of its
// own the file in double quotes and why it failed.

#include <wx/string.h>

namespace Veltrin
{

// `headline`, a line break, "\"" + path + "\"" and, when there is a reason,
// ": " and the reason.
wxString failureMessage(const wxString& headline, const wxString& path, const wxString& reason);

} // namespace Veltrin
