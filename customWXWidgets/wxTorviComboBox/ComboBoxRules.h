#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <boost/date_time/posix_time/ptime.hpp>

#include <optional>

// The geometry and timing rules of the combo box and its popup list, apart
// from any window.
namespace TorviKastelworksWidgets::combo
{

// The popup opens as wide as the field and the arrow together, plus 4 pixels.
int popupWidth(int fieldWidth, int arrowWidth);

// Size and place of a filled popup.
struct PopupFit
{
    int listWidth;            // the list inside the popup's 1-pixel frame
    int listHeight;           // all rows, at most half the screen
    wxSize popupSize;         // list plus the frame on every side
    std::optional<int> moveY; // the popup's new screen y, when its bottom came too low
};

// `listWidth`: the list's width before filling; `rowsHeight`: the height of
// all rows; `popupY`: the popup's screen y. A list higher than half the screen
// is cut there and widened by 20 pixels for its scroll bar; a popup whose list
// would end less than 50 pixels above the screen's bottom moves up.
PopupFit fitPopup(int listWidth, int rowsHeight, int popupY, int screenHeight);

// The row under a point `dy` pixels below the list's top, all rows as high as
// the first (at `row0Y`, `row0Height` high); -1 for none.
int rowAt(int dy, int row0Y, int row0Height, int rowCount);

// The popup's mark of the combo box's current item: per channel
// (2 * background + highlight) / 3, opaque. An unset colour counts as black.
wxColour selectionColour(const wxColour& background, const wxColour& highlight);

// The field's minimum width: the widest item text plus `pad`, no more than
// `maxWidth` when that is not -1; -1 without items.
int minimumFieldWidth(std::optional<int> widestText, int pad, int maxWidth);

// Whether a press on the field is taken as the click that closed the popup
// (less than 100 ms after it was last shown or hidden) and ignored.
bool pressWithinReopenGuard(const boost::posix_time::ptime& lastShowTime, const boost::posix_time::ptime& now);

} // namespace TorviKastelworksWidgets::combo
