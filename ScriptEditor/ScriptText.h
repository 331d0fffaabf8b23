#pragma once

#include <wx/string.h>

#include <optional>
#include <string>

namespace ScriptEditor
{

// A place in a script named by a row of a Python traceback.
struct TracebackLocation
{
    std::string scriptName;
    // As the traceback counts, from 1.
    int line = 0;
};

// Reads a traceback row such as `  File "results.py", line 12, in <module>`
// (UTF-8). Nothing for a row of another form or a line number that does not
// fit an int.
std::optional<TracebackLocation> parseTracebackRow(const std::string& row);

// Every occurrence of `search` in `text` replaced by `replacement`, left to
// right without overlaps, matching case exactly; the text as it was for an
// empty `search`.
wxString replaceAllOccurrences(const wxString& text, const wxString& search, const wxString& replacement);

// The text of a UTF-8 script file (a leading byte-order mark dropped), or
// nothing when the file cannot be read or is not valid UTF-8.
std::optional<wxString> readScriptFile(const wxString& path);

// Writes `text` as UTF-8 without byte-order mark. The text goes to a new file
// beside `path` first, which replaces `path` only once it is completely
// written, so a failure leaves any file at `path` as it was. False on failure.
bool writeScriptFile(const wxString& path, const wxString& text);

} // namespace ScriptEditor
