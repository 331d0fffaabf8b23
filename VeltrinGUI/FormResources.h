#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>

namespace Veltrin
{

// A user-visible text of a form in the user's language (English is the key).
wxString translated(const char* english);

// A picture of a form, read with any image handler from a path relative to
// the working folder (the resource folder while the program runs), such as
// "Icons/VeltrinSaveProject.png". A missing or unreadable file is checked for
// here, so that it never surfaces as the toolkit's error box: the toolkit's
// "missing image" picture of `fallbackSize` stands in.
wxBitmap formBitmap(const wxString& path, const wxSize& fallbackSize = wxSize(24, 24));

} // namespace Veltrin
