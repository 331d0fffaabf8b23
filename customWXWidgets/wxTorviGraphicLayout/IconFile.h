#pragma once

// Reading the pictures of buttons. A missing or damaged icon must never stop a
// form from opening or show the toolkit's message box: its button still works
// and shows its tool tip, so callers stand a blank picture in.

#include <wx/bitmap.h>

#include <optional>

class wxString;
class wxSize;

namespace TorviKastelworksWidgets
{

// The picture in `path`, or nothing when the file is missing or cannot be
// read. The toolkit's own error messages are kept quiet.
std::optional<wxBitmap> loadIconFile(const wxString& path);

// A fully transparent picture of `size`.
wxBitmap blankIcon(const wxSize& size);

} // namespace TorviKastelworksWidgets
