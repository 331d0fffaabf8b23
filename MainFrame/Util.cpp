#include "Util.h"

#include "AuiArt.h"

#include <wx/bmpbuttn.h>
#include <wx/cursor.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>

#include <deque>

namespace Veltrin
{

namespace
{

// The process-wide cursor cache, indexed by cursor type; GUI thread only, so
// it needs no lock. A deque grows at its end without moving its entries, so
// the references handed out stay valid when a larger type is asked for.
std::deque<wxCursor>& cursorCache()
{
    static std::deque<wxCursor> cursors;
    return cursors;
}

// A cursor from its file with the file's own hot spot; invalid when the file
// is missing or cannot be read.
wxCursor loadCursor(const char* file)
{
    if (!wxFileExists(file))
        return wxCursor();
    wxLogNull quiet; // a damaged file is tried again, not reported each time
    wxImage image;
    if (!image.LoadFile(file, wxBITMAP_TYPE_CUR, -1) || !image.IsOk())
        return wxCursor();
    return wxCursor(image);
}

} // namespace

const char* cursorFileName(int type)
{
    static const char* const files[] = {
        "Cursors/normal.cur",     "Cursors/move.cur",     "Cursors/create.cur",
        "Cursors/remove.cur",     "Cursors/zoomRect.cur", "Cursors/fill.cur",
        "Cursors/eyeDropper.cur", "Cursors/modify.cur",   "Cursors/ruler.cur",
    };
    const int count = static_cast<int>(sizeof(files) / sizeof(files[0]));
    return type >= 0 && type < count ? files[type] : nullptr;
}

const wxCursor& getCursor(CursorType type)
{
    // A negative value has no entry: it shares the invalid cursor.
    static const wxCursor none;
    if (static_cast<int>(type) < 0)
        return none;
    std::deque<wxCursor>& cursors = cursorCache();
    const auto index = static_cast<std::size_t>(type);
    if (index >= cursors.size())
        cursors.resize(index + 1);
    wxCursor& cursor = cursors[index];
    const char* file = cursorFileName(type);
    if (!cursor.IsOk() && file)
        cursor = loadCursor(file);
    return cursor;
}

std::size_t cachedCursorCount()
{
    return cursorCache().size();
}

bool isButtonToggled(const wxBitmapButton* button)
{
    return button != nullptr && button->GetBackgroundColour() == AuiArt::getSelectionColor();
}

} // namespace Veltrin
