#pragma once

// The stacking order of the program's top-level windows as the window
// manager keeps it, and a hold that puts it back: the toolkit raises and
// activates a top-level window whenever one of its controls takes the focus
// while another window is active, so code that works in the main window on
// behalf of another (the script console's commands) lifts the main window
// over the windows the user had above it.

#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <vector>

namespace TorviKastelworksWidgets::native
{

// The program's shown top-level windows that lie above `window`, lowest
// first, less those that float on it (its dialogs and tool windows, which
// the window manager keeps above it anyway). Empty when `window` is not
// shown, or without a window manager that publishes the stacking order
// (_NET_CLIENT_LIST_STACKING).
std::vector<wxTopLevelWindow*> windowsAbove(const wxTopLevelWindow& window);

// Asks the window manager to put `window` directly below `sibling`; both
// must be shown top-level windows of the program, or nothing happens.
void restackBelow(wxTopLevelWindow& window, const wxTopLevelWindow& sibling);

// While it lives, the program's windows that lay above `window` when it was
// made may be pushed behind it; when it ends, `window` goes back below the
// lowest of them that is still shown. Nothing changes when none lay above
// it, when `window` is gone, hidden or on its way out, or when the stacking
// order is not known.
class StackingKept
{
public:
    explicit StackingKept(wxTopLevelWindow& window);
    ~StackingKept();
    StackingKept(const StackingKept&) = delete;
    StackingKept& operator=(const StackingKept&) = delete;

private:
    wxWeakRef<wxTopLevelWindow> m_window;
    std::vector<wxWeakRef<wxTopLevelWindow>> m_above;
};

} // namespace TorviKastelworksWidgets::native
