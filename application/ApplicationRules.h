#pragma once

// The application object's decisions that need no toolkit running: where a
// command-line file lies, what an open request of the desktop does, which
// colour scheme the settings choose, and how the recent-files file is read
// and written.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>

class wxFileHistory;

namespace TorviKastelworksWidgets
{

// A command-line path made absolute against the folder the program was
// started in; the start-up changes the current folder to the resources
// afterwards. Empty and absolute paths are returned as they are.
wxString absoluteCommandLinePath(const wxString& path, const wxString& startFolder);

enum class OpenRequest
{
    ignore,      // a start-up file is pending or was given: later requests are ignored
    loadNow,     // the main window exists: it loads the project at once
    keepPending, // no window yet: the file becomes the start-up file
};

OpenRequest openRequestAction(const wxString& pendingStartUpFile, bool mainFrameExists);

// The one file of a request that names exactly one; empty otherwise.
wxString singleRequestedFile(const wxArrayString& files);

// The recent-files list as the text configuration it is stored in: one key
// per place, "file1" to "fileN", each a full path or empty.
std::string fileHistoryText(const wxFileHistory& history);
// Reads the list from that text into `history`, which it empties first. A
// text that is not of that form (a damaged file) leaves the list empty and
// gives false.
bool loadFileHistoryText(const std::string& text, wxFileHistory& history);

} // namespace TorviKastelworksWidgets

namespace Veltrin
{

// "gui"/"color_scheme" to the art providers' scheme index: "dark" 0,
// "light" 1, "grey" 2 only in a future version (else 0), anything else 0.
int colourSchemeIndex(const std::string& value, bool futureVersion);

} // namespace Veltrin
