#pragma once

// Whether a window is laid out in full: what a user would find cut off,
// hidden sideways, drawn over or squeezed in it, for the window tests of the
// program's dialogs and panels. Only the windows shown on screen count.

#include <gtest/gtest.h>

#include <string>
#include <vector>

class wxWindow;

namespace ci::test
{

// The layout faults below `top` (and of `top` itself), one line each, naming
// the window by its class, its name and its text:
// - a child whose rectangle leaves its parent's client area; inside a
//   scrolled window the child may reach below the visible part (the window
//   scrolls vertically) but not beyond its right edge;
// - two sibling labels, check boxes, radio buttons or buttons that overlap,
//   and two tabs of a notebook that overlap;
// - a button, label, check box or radio button narrower than its best size
//   (a label that ellipsizes its text is let off);
// - a one-line text field whose text is wider than the field's text area;
// - a grid's row or column label wider than the room its grid gives it;
// - a top-level window that leaves the display's client area or is too
//   narrow for its own title.
std::vector<std::string> layoutProblems(wxWindow& top);

// The assertion form: fails with the problems listed.
::testing::AssertionResult laidOutInFull(wxWindow& top);

// How many tool tips the toolkit shows on screen for this process.
int shownToolTips();

// A top-level window brought to `width` x `height` (within the display) and
// laid out, its pending events handled: the sizes the window tests check at.
void resizeAndLayOut(wxWindow& top, int width, int height);

} // namespace ci::test
