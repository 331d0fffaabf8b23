#pragma once

class wxKeyEvent;
class wxTopLevelWindow;
class wxWindow;

namespace TorviKastelworksWidgets
{

// Escape alone, as the toolkit's dialogs take it: no modifier held.
bool isPlainEscape(const wxKeyEvent& event);

// Whether Escape pressed in `focus` belongs to a control that uses it itself:
// an open in-place editor of a grid, a tree or a list (Escape drops the
// edit), or a combo control whose drop-down is open (Escape closes it).
bool escapeIsTheControls(const wxWindow* focus);

// Makes Escape pressed anywhere in `window` do what its close box does: the
// close request runs the window's own close handling. A dialog presses its
// Cancel button where it has one and otherwise ends with wxID_CANCEL (a
// modeless one is hidden); a tool or result window closes or hides as its
// close box makes it. The toolkit alone maps Escape only onto a shown Cancel
// (or OK) button of a dialog, so a dialog without one and every frame ignore
// the key. The key is caught where it reaches whatever control has the
// focus (grids and panels included), except where that control uses Escape
// itself (escapeIsTheControls). Call it once, from the window's constructor.
void closeOnEscape(wxTopLevelWindow& window);

} // namespace TorviKastelworksWidgets
