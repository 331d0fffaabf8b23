#pragma once

// The pictures of the descriptor controls' buttons. They are found without
// changing the process's working directory, which stays the application's
// resource folder for everything that runs meanwhile (tasks, paints).

#include <wx/string.h>

#include <boost/shared_ptr.hpp>

class wxBitmap;
class wxBitmapButton;

namespace TorviKastelworksWidgets
{

// "<folder>/Icons/<name>" when `folder` is not empty and holds that file;
// otherwise "Icons/<name>", relative to the working directory, which the
// application makes its resource folder at start-up.
wxString controlIconPath(const wxString& folder, const wxString& name);

// The picture at controlIconPath; a transparent 16 x 16 picture when the file
// is missing or unreadable, so that its button still works.
wxBitmap loadControlIcon(const wxString& folder, const wxString& name);

class TorviGraphicLayout;

// A glyph button of a control (its picture `icon` drawn white, the glyph key, on transparency)
// themed as every glyph: by `layout` when there is one, in the system's button text colour
// otherwise, so that the glyph reads on the button in either case.
void themeGlyphButton(wxBitmapButton& button, const char* icon, const boost::shared_ptr<TorviGraphicLayout>& layout);

} // namespace TorviKastelworksWidgets
