#pragma once

#include <wx/string.h>

class wxWindow;

namespace ci::test
{

// User input delivered straight to the toolkit's own widget of a top-level
// window, including the native message box (which has no wx children), so
// that the window's own handlers decide what it means. Nothing goes through
// the X server: test processes that share one display cannot take it.

// The label of the native message box's button that answers `id` (wxID_OK,
// wxID_CANCEL, wxID_YES, wxID_NO or wxID_HELP); empty when it has none.
wxString nativeDialogButtonLabel(wxWindow& dialog, int id);

// Clicks that button; false (and nothing clicked) when the box has none.
bool clickNativeDialogButton(wxWindow& dialog, int id);

// The Escape key pressed and released in the window.
void pressEscape(wxWindow& window);

// The Return key pressed and released in the window: the window gives it to
// its focused control.
void pressReturn(wxWindow& window);

// A letter key pressed and released in the window with the modifiers
// (wxMOD_CONTROL, wxMOD_SHIFT, wxMOD_ALT) held, as menu accelerators see it.
void pressLetter(wxWindow& window, char letter, int modifiers);

// The close request the window manager sends when its close box is clicked.
void requestClose(wxWindow& window);

} // namespace ci::test
