#pragma once

// The text of one tag occurrence, what stands between "<" and ">": a tag name,
// optionally "?" and options separated by ":", each "key=value" (split at the
// first "=") or a bare word. There is no escaping.

#include "ReportTag.h"

#include <string>

namespace Veltrin
{

// The name is the text before the last "?" (the whole text when there is none
// or it is the first character). Options are appended to `options` in the
// order of the text; a bare word gets an empty key; a final ":" adds nothing,
// two ":" in a row add an empty pair.
void parseReportTagOccurrence(const std::wstring& text, std::wstring& name, ReportTagOptions& options);

} // namespace Veltrin
