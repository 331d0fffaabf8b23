#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>

namespace TorviKastelworksWidgets::boundary_forms
{

// A user-visible text of the forms in the user's language (English is the key).
wxString translated(const char* english);

// An icon of the forms, read with any image handler from a path relative to
// the working folder (the resource folder while the program runs), such as
// "Icons/boundaryPlus.png". A missing or damaged file is reported in the error
// log and a transparent 24 x 24 picture stands in, so that no toolkit error
// box ever shows.
wxBitmap formIcon(const char* path);

} // namespace TorviKastelworksWidgets::boundary_forms
