/*
 * Measures and paints flat notebook tabs. GetTabSize is the one source of a tab's size: DrawTab
 * paints with it and GetBestTabCtrlSize takes the row height from it. Tab fills and outlines are
 * fixed in the constructor and copied by Clone, while text, border and background colours are read
 * from AuiArt at each paint. DrawTab leaves the shortening of the caption to auiChopText and the
 * close button to auiDrawButtons.
 */
#include "AuiTabArt.h"

#include "AuiArt.h"
#include "AuiArtGeometry.h"

#include <wx/aui/auibook.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

namespace Veltrin
{

namespace
{

// The lightness of the tab outlines relative to their fill.
constexpr int outlineLightness = 90;

// An unset bundle counts as 0 x 0 and so adds no button width; without a window the bundle's
// default size stands in for the one scaled to it.
wxSize logicalSize(const wxBitmapBundle& bitmap, wxWindow* wnd)
{
    if (!bitmap.IsOk())
        return wxSize(0, 0);
    return wnd != nullptr ? bitmap.GetPreferredLogicalSizeFor(wnd) : bitmap.GetDefaultSize();
}

wxBitmap bitmapFor(const wxBitmapBundle& bitmap, wxWindow* wnd)
{
    if (!bitmap.IsOk())
        return wxBitmap();
    return wnd != nullptr ? bitmap.GetBitmapFor(wnd) : bitmap.GetBitmap(bitmap.GetDefaultSize());
}

} // namespace

AuiTabArt::AuiTabArt()
{
    const wxColour tab = AuiArt::getTabBgColor();
    const wxColour active = tab.ChangeLightness(AuiArt::getButtonCheckedColorLightness());
    SetColour(tab);
    SetActiveColour(active);
    // Set after SetColour and SetActiveColour, so that these outlines replace any pen the base
    // class picks there.
    m_normalBkPen = wxPen(tab.ChangeLightness(outlineLightness), 1, wxPENSTYLE_SOLID);
    m_selectedBkPen = wxPen(active.ChangeLightness(outlineLightness), 1, wxPENSTYLE_SOLID);
}

AuiTabArt::~AuiTabArt() = default;

wxAuiTabArt* AuiTabArt::Clone()
{
    return new AuiTabArt(*this);
}

void AuiTabArt::DrawBorder(wxDC& dc, wxWindow* wnd, const wxRect& rect)
{
    dc.SetPen(wxPen(AuiArt::getSashColor(), 1, wxPENSTYLE_SOLID));
    wxRect border(rect);
    const int width = GetBorderWidth(wnd);
    for (int i = 0; i < width; ++i)
    {
        dc.DrawRectangle(border);
        border.Deflate(1);
    }
}

void AuiTabArt::DrawBackground(wxDC& dc, wxWindow*, const wxRect& rect)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(AuiArt::getToolBarBgColor(), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(rect);
}

wxSize AuiTabArt::GetTabSize(wxDC& dc, wxWindow* wnd, const wxString& caption, const wxBitmapBundle& bitmap,
                             bool active, int closeButtonState, int* xExtent)
{
    wxSize size = wxAuiSimpleTabArt::GetTabSize(dc, wnd, caption, bitmap, active, closeButtonState, xExtent);
    const wxSize picture = logicalSize(bitmap, wnd);
    // Room for the page picture: 16 x 16 asks for at least 28 x 26.
    size.x = std::max(size.x, picture.x + 12);
    size.y = std::max(size.y, picture.y + 10);
    const wxFont font =
        m_normalFont.IsOk() ? m_normalFont : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    size.y = std::max(size.y, font.GetPixelSize().y + 10);
    // A fixed tab width is a floor: the caption is never cut to it.
    dc.SetFont(m_measuringFont.IsOk() ? m_measuringFont : font);
    const int closeWidth =
        closeButtonState != wxAUI_BUTTON_STATE_HIDDEN ? logicalSize(m_activeCloseBmp, wnd).x : 0;
    // Needs the final height, as that is part of the padding: a 60-pixel caption, height 26 and a
    // 16-pixel button ask for 60 + 26 + 5 + 16 = 107.
    size.x = std::max(size.x, tabWidthForCaption(dc.GetTextExtent(caption).x, size.y, closeWidth));
    // The tabs are flat rectangles side by side: the next one starts where
    // this one ends (the base's slanted tabs overlap by half their height).
    if (xExtent != nullptr)
        *xExtent = size.x;
    return size;
}

int AuiTabArt::GetBestTabCtrlSize(wxWindow* wnd, const wxAuiNotebookPageArray& pages,
                                  const wxSize& requiredBmpSize)
{
    // pages[0] needs a page and the DC needs a window; if either is lacking, the base class
    // answers.
    if (pages.empty() || wnd == nullptr)
        return wxAuiSimpleTabArt::GetBestTabCtrlSize(wnd, pages, requiredBmpSize);
    wxClientDC dc(wnd);
    dc.SetFont(m_measuringFont);
    const wxAuiNotebookPage& first = pages[0];
    int extent = 0;
    return GetTabSize(dc, wnd, first.caption, first.bitmap, true, wxAUI_BUTTON_STATE_HIDDEN, &extent).y;
}

void AuiTabArt::DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect,
                        int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect, int* xExtent)
{
    // An empty caption is measured as "Xj" to get a usual text height; no text is drawn for it.
    const wxString measured = page.caption.empty() ? wxString("Xj") : page.caption;
    wxCoord selectedWidth = 0, selectedHeight = 0, normalWidth = 0, normalHeight = 0;
    dc.SetFont(m_selectedFont);
    dc.GetTextExtent(measured, &selectedWidth, &selectedHeight);
    dc.SetFont(m_normalFont);
    dc.GetTextExtent(measured, &normalWidth, &normalHeight);

    const wxSize tab = GetTabSize(dc, wnd, page.caption, page.bitmap, page.active, closeButtonState, xExtent);
    const int x = inRect.x;
    const int bottom = inRect.y + inRect.height;
    // Tabs stand on the bottom of the row: a 26-pixel tab in a 30-pixel row starts 4 pixels down.
    const int y = bottom - tab.y;

    int textWidth = normalWidth;
    int textHeight = normalHeight;
    if (page.active)
    {
        dc.SetPen(m_selectedBkPen);
        dc.SetBrush(m_selectedBkBrush);
        dc.SetTextForeground(AuiArt::getForegroundColor());
        textWidth = selectedWidth;
        textHeight = selectedHeight;
    }
    else
    {
        dc.SetPen(m_normalBkPen);
        dc.SetBrush(m_normalBkBrush);
        dc.SetTextForeground(AuiArt::getThumbUnselectedColor());
    }
    // Either kind of tab is drawn in the normal font; GetTabSize has left its measuring font in
    // the DC.
    dc.SetFont(m_normalFont);

    dc.SetClippingRegion(inRect);
    const std::array<wxPoint, 6> outline = tabOutline(x, y, tab.x, bottom);
    dc.DrawPolygon(static_cast<int>(outline.size()), outline.data());
    dc.SetPen(*wxTRANSPARENT_PEN);

    const bool closeShown = closeButtonState != wxAUI_BUTTON_STATE_HIDDEN;
    const int closeWidth = closeShown ? logicalSize(m_activeCloseBmp, wnd).x : 0;
    const int textX = tabTextX(x, tab.x, closeWidth, textWidth);
    const int textY = tabTextY(bottom, textHeight);

    // The room runs from the caption's left edge to the close button's width: a 107-pixel tab with
    // textX at 15 and a 16-pixel button leaves 76 pixels.
    if (!page.caption.empty())
        dc.DrawText(auiChopText(dc, page.caption, x + tab.x - textX - closeWidth), textX, textY);

    const wxBitmap picture = bitmapFor(page.bitmap, wnd);
    // 6 and 5 are half of the 12 and 10 pixels that GetTabSize adds around a picture.
    if (picture.IsOk())
        dc.DrawBitmap(picture, x + 6, inRect.y + 5, false);

    if (closeShown)
    {
        // The painted rectangle is also the one reported to the caller; outButtonRect stays
        // untouched while the button is hidden.
        const wxRect button = tabCloseButtonRect(x, y, tab.x, tab.y, closeWidth);
        auiDrawButtons(dc, button, bitmapFor(m_activeCloseBmp, wnd), *wxWHITE, closeButtonState);
        if (outButtonRect != nullptr)
            *outButtonRect = button;
    }

    if (outTabRect != nullptr)
        *outTabRect = wxRect(x, y, tab.x, tab.y);
    // Otherwise later drawing on this DC would stay cut to this rectangle.
    dc.DestroyClippingRegion();
}

wxString auiChopText(wxDC& dc, const wxString& text, int maxWidth)
{
    if (dc.GetTextExtent(text).x <= maxWidth)
        return text;
    // The empty prefix stands when none fits: "..." is drawn even when it
    // does not fit itself.
    size_t fitting = 0;
    // With 10 pixels a character, 30 for the dots and a limit of 65, "Settings" becomes "Set...":
    // 60 fits, 70 does not. The full length is left out, as it was found too wide above.
    for (size_t length = 1; length < text.length(); ++length)
    {
        if (dc.GetTextExtent(text.Left(length) + "...").x > maxWidth)
            break;
        fitting = length;
    }
    return text.Left(fitting) + "...";
}

void auiDrawButtons(wxDC& dc, const wxRect& rect, const wxBitmap&, const wxColour&, int state)
{
    // 0 means no background: a state other than exactly hover or pressed gets the cross alone.
    int lightness = 0;
    if (state == wxAUI_BUTTON_STATE_HOVER)
        lightness = AuiArt::getButtonBgColorLightness();
    else if (state == wxAUI_BUTTON_STATE_PRESSED)
        lightness = AuiArt::getButtonCheckedColorLightness();
    if (lightness != 0)
    {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(AuiArt::getSelectionColor().ChangeLightness(lightness), wxBRUSHSTYLE_SOLID));
        dc.DrawRoundedRectangle(rect, artCornerRadius);
    }
    dc.SetPen(wxPen(*wxWHITE, 1, wxPENSTYLE_SOLID));
    dc.DrawLine(rect.x + 4, rect.y + rect.height - 4, rect.x + rect.width - 5, rect.y + 4);
    dc.DrawLine(rect.x + 4, rect.y + 4, rect.x + rect.width - 5, rect.y + rect.height - 4);
}

} // namespace Veltrin
