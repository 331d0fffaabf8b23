#pragma once

class wxButton;
class wxDialog;
class wxKeyEvent;
class wxWindow;

namespace TorviKastelworksWidgets
{

// Return alone, or the keypad's Enter alone: no modifier held.
bool isPlainReturn(const wxKeyEvent& event);

// Whether Return typed into `focus` has a meaning of its own there, which the
// dialog leaves to it: a button presses itself, a multi-line text starts a new
// line, a grid (its cell editor included) ends the edit or moves on, and a
// list or tree control opens its item.
bool keepsReturn(const wxWindow& focus);

// Makes `button` the default button of `dialog`, which Return presses as a
// click does, from whichever control of the dialog has the keyboard focus,
// unless that control keeps Return (keepsReturn); a focused button is pressed
// by the same click, not left to the toolkit. A one-line field that takes
// Enter itself (wxTE_PROCESS_ENTER) gets its Enter event first, as the
// toolkit gives it: its handler commits the typed value and passes the event
// on, or keeps Return by taking it. The focus then moves to the button, as a
// click moves it, so that a field that commits when it loses the focus does.
// A hidden or disabled default button is not pressed. When the dialog is
// active again after a sub-dialog of its own closed, the default button has
// the keyboard, so that Return presses it again. The toolkit's own
// default button stays unset: the toolkit would press it by itself for a
// Return that a grid's cell editor leaves unhandled. Call it once, from the
// dialog's constructor, beside closeOnEscape (DialogEscape.h) where the
// dialog needs that.
void pressDefaultOnReturn(wxDialog& dialog, wxButton& button);

} // namespace TorviKastelworksWidgets
