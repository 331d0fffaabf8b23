#pragma once

#include <cstddef>

class wxBitmapButton;
class wxCursor;

namespace Veltrin
{

// The mouse cursors of the editors and the canvas.
enum CursorType : int
{
    CURSOR_NORMAL = 0,
    CURSOR_MOVE = 1,
    CURSOR_CREATE = 2,
    CURSOR_REMOVE = 3,
    CURSOR_ZOOM_RECT = 4,
    CURSOR_FILL = 5,
    CURSOR_EYEDROPPER = 6,
    CURSOR_MODIFY = 7,
    CURSOR_RULER = 8,
};

// The cursor file of a type, relative to the resource folder (the working
// folder while the program runs); null for a type without one.
const char* cursorFileName(int type);

// The cursor of a type, loaded from its file on first use and kept for the
// rest of the process. A type without a file, or whose file could not be
// read, gives an invalid cursor; a failed file is tried again on the next
// call. GUI thread only.
const wxCursor& getCursor(CursorType type);

// How many entries the cursor cache holds (it grows to the largest type
// asked for).
std::size_t cachedCursorCount();

// True when the button carries the selection colour of the current scheme,
// which the graphic layout's highlight gives a toggled button.
bool isButtonToggled(const wxBitmapButton* button);

} // namespace Veltrin
