#pragma once

// The pictures of the descriptor controls' buttons. They are found without
// changing the process's working directory, which stays the application's
// resource folder for everything that runs meanwhile (tasks, paints).

#include <wx/string.h>

class wxBitmap;

namespace TorviKastelworksWidgets
{

// "<folder>/Icons/<name>" when `folder` is not empty and holds that file;
// otherwise "Icons/<name>", relative to the working directory, which the
// application makes its resource folder at start-up.
wxString controlIconPath(const wxString& folder, const wxString& name);

// The picture at controlIconPath; a transparent 16 x 16 picture when the file
// is missing or unreadable, so that its button still works.
wxBitmap loadControlIcon(const wxString& folder, const wxString& name);

} // namespace TorviKastelworksWidgets
