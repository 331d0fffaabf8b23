#pragma once

class wxTopLevelWindow;

namespace ci::wx
{

// Whether hiding a tool window hands the activation back to its parent: only
// when the user was in it (it was shown and active). A tool window that the
// program closes while the user works elsewhere, in the script console for
// one, leaves the keyboard where it is.
bool hidingActivatesParent(bool shown, bool active);

// Hides a tool window that lives as long as its parent, raising the parent
// when hidingActivatesParent says so.
void hideToolWindow(wxTopLevelWindow& window);

} // namespace ci::wx
