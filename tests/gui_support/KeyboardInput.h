#pragma once

#include <wx/string.h>

class wxWindow;

namespace ci::test
{

// Types the text into the native widget of a text control as key presses
// delivered to it directly, whichever window has the keyboard focus (test
// processes that share one display take the focus from each other). The
// widget handles them as typing: a read-only field refuses them. '\r' and
// '\n' are the Return key.
void typeInto(wxWindow& textControl, const wxString& text);

} // namespace ci::test
