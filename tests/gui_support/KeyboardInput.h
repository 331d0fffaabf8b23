#pragma once

#include <wx/string.h>

#include <functional>

class wxGrid;
class wxTextCtrl;
class wxWindow;

namespace ci::test
{

// Types the text into the native widget of a text control as key presses
// delivered to it directly, whichever window has the keyboard focus (test
// processes that share one display take the focus from each other). The
// widget handles them as typing: a read-only field refuses them. '\r' and
// '\n' are the Return key.
void typeInto(wxWindow& textControl, const wxString& text);

// The field left as a click elsewhere leaves it: a lost-focus event to its
// own handlers, where entries commit; then pending events run, unless
// `thenRunPending` is false.
void leaveField(wxWindow& field, bool thenRunPending = true);

// The field's text selected, `text` typed over it with typeInto, and the
// field left with leaveField.
void typeAndLeave(wxTextCtrl& field, const wxString& text);

// The keyboard focus put in the field, its text replaced by `text` without a
// text event (as a field that commits only on Return sees a typed value) and
// Return pressed, as its handler of Enter receives it; then pending events run.
void replaceAndEnter(wxTextCtrl& field, const wxString& text);

// Types the text into a cell of a grid through the grid's own editor, as a
// user does: the cell becomes current, its editor opens, takes the text and
// closes, and the grid reports the change; then pending events (a queued
// rebuild) run, unless `thenRunPending` is false. A failed expectation when
// the cell has no text editor.
void typeIntoCell(wxGrid& grid, int row, int col, const wxString& text, bool thenRunPending = true);

// Presses and releases the key (a wxKeyCode or a character) through the
// toolkit's UI-action simulator, that is through the X server as a user's
// keyboard would, with the window's frame raised, the pointer over the window
// and `focus` run first to put the keyboard focus where the test wants it.
// Another test process on the display may take the key: it is tried up to
// four times until `arrived` is true. False when it never arrived.
bool pressKeyWithSimulator(wxWindow& window, int keyCode, const std::function<void()>& focus,
                           const std::function<bool()>& arrived);

} // namespace ci::test
