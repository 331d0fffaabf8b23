/*
 * Plain integer and time arithmetic behind the combo box: widths, popup placement, hit testing,
 * the mark's colour and the reopen guard. TorviComboBox and TorviComboPopup measure their windows
 * and pass the numbers in; nothing is kept between calls. Lengths are in pixels, and -1 stands for
 * no row or no width limit.
 */
#include "ComboBoxRules.h"

#include <algorithm>

namespace TorviKastelworksWidgets::combo
{

namespace
{

constexpr int kPopupExtraWidth = 4;
constexpr int kScrollBarAllowance = 20;
constexpr int kBottomMargin = 50;
constexpr long kReopenGuardMicroseconds = 100000;

int channel(const wxColour& colour, int index)
{
    if (!colour.IsOk())
        return 0;
    return index == 0 ? colour.Red() : index == 1 ? colour.Green() : colour.Blue();
}

} // namespace

int popupWidth(int fieldWidth, int arrowWidth)
{
    return fieldWidth + arrowWidth + kPopupExtraWidth;
}

PopupFit fitPopup(int listWidth, int rowsHeight, int popupY, int screenHeight)
{
    PopupFit fit{listWidth, rowsHeight, wxSize(), std::nullopt};
    const int halfScreen = screenHeight / 2;
    // The cut comes before the move, which needs the final height. On a screen 1080 high, rows of
    // 700 are cut to 540, and a popup at y 600 moves up to 490 (1080 - 50 - 540).
    if (fit.listHeight > halfScreen)
    {
        fit.listHeight = halfScreen;
        fit.listWidth += kScrollBarAllowance;
    }
    if (popupY + fit.listHeight > screenHeight - kBottomMargin)
        fit.moveY = screenHeight - kBottomMargin - fit.listHeight;
    fit.popupSize = wxSize(fit.listWidth + 2, fit.listHeight + 2);
    return fit;
}

int rowAt(int dy, int row0Y, int row0Height, int rowCount)
{
    // Points above the first row must leave here: integer division would turn -5 / 20 into 0 and
    // hit row 0.
    if (rowCount <= 0 || row0Height <= 0 || dy < row0Y)
        return -1;
    const int row = (dy - row0Y) / row0Height;
    return row < rowCount ? row : -1;
}

wxColour selectionColour(const wxColour& background, const wxColour& highlight)
{
    int mixed[3];
    for (int c = 0; c < 3; ++c)
        mixed[c] = (2 * channel(background, c) + channel(highlight, c)) / 3;
    return wxColour(static_cast<unsigned char>(mixed[0]), static_cast<unsigned char>(mixed[1]),
                    static_cast<unsigned char>(mixed[2]), wxALPHA_OPAQUE);
}

int minimumFieldWidth(std::optional<int> widestText, int pad, int maxWidth)
{
    if (!widestText)
        return -1;
    const int width = *widestText + pad;
    return maxWidth != -1 ? std::min(width, maxWidth) : width;
}

bool pressWithinReopenGuard(const boost::posix_time::ptime& lastShowTime, const boost::posix_time::ptime& now)
{
    // Until the first show the time is not_a_date_time, so the first press opens the list.
    if (lastShowTime.is_special() || now.is_special())
        return false;
    return (now - lastShowTime).total_microseconds() < kReopenGuardMicroseconds;
}

} // namespace TorviKastelworksWidgets::combo
