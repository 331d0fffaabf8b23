/*
 * Paints tool bars: background, separators and tools. DrawButton first measures, then places
 * picture and label, then paints the state background, the picture and the label in that order,
 * each over the one before. Flags, font and text orientation come from members of the base class;
 * the highlight colour is taken from the scheme once, in the constructor, and the other scheme
 * colours at each paint. The ToolBackground helper hides whether a graphics context or the DC does
 * the filling.
 */
#include "AuiToolBarArt.h"

#include "AuiArt.h"
#include "AuiArtGeometry.h"

#include <wx/dc.h>
#include <wx/graphics.h>

#include <algorithm>
#include <memory>

namespace Veltrin
{

namespace
{

constexpr int checkedHoverLightness = 150;

// Channels stop at 0: 10 less 20 would otherwise wrap to 246 in the cast.
wxColour darker(const wxColour& colour, int amount)
{
    return wxColour(static_cast<unsigned char>(std::max(colour.Red() - amount, 0)),
                    static_cast<unsigned char>(std::max(colour.Green() - amount, 0)),
                    static_cast<unsigned char>(std::max(colour.Blue() - amount, 0)));
}

// The rounded tool background, through a graphics context where one can be
// made (smooth corners), else through the DC.
class ToolBackground
{
public:
    // CreateFromUnknownDC returns null for a DC it cannot serve; the methods below then draw on
    // m_dc.
    explicit ToolBackground(wxDC& dc) : m_dc(dc), m_gc(wxGraphicsContext::CreateFromUnknownDC(dc)) {}

    void fill(const wxRect& rect, const wxColour& colour, bool outlined)
    {
        if (m_gc)
        {
            m_gc->SetPen(outlined ? wxPen(colour, 1, wxPENSTYLE_SOLID) : *wxTRANSPARENT_PEN);
            m_gc->SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
            m_gc->DrawRectangle(rect.x, rect.y, rect.width, rect.height);
        }
        else
        {
            m_dc.SetPen(outlined ? wxPen(colour, 1, wxPENSTYLE_SOLID) : *wxTRANSPARENT_PEN);
            m_dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
            m_dc.DrawRectangle(rect);
        }
    }

    void setTransparentPen()
    {
        if (m_gc)
            m_gc->SetPen(*wxTRANSPARENT_PEN);
        else
            m_dc.SetPen(*wxTRANSPARENT_PEN);
    }

    // Sets only the brush, so fill or setTransparentPen has to run first to choose the outline.
    void rounded(const wxRect& rect, const wxColour& colour)
    {
        if (m_gc)
        {
            m_gc->SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
            m_gc->DrawRoundedRectangle(rect.x, rect.y, rect.width, rect.height, artCornerRadius);
        }
        else
        {
            m_dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
            m_dc.DrawRoundedRectangle(rect, artCornerRadius);
        }
    }

private:
    wxDC& m_dc;
    std::unique_ptr<wxGraphicsContext> m_gc;
};

} // namespace

AuiToolBarArt::AuiToolBarArt()
{
    m_highlightColour = AuiArt::getHoverColor();
}

AuiToolBarArt::~AuiToolBarArt() = default;

wxAuiToolBarArt* AuiToolBarArt::Clone()
{
    return new AuiToolBarArt(*this);
}

void AuiToolBarArt::DrawBackground(wxDC& dc, wxWindow*, const wxRect& rect)
{
    const wxColour background = AuiArt::getToolBarBgColor();
    dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(darker(background, 20), 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(rect);
}

void AuiToolBarArt::DrawSeparator(wxDC& dc, wxWindow*, const wxRect& rect)
{
    dc.SetBrush(wxBrush(AuiArt::getSashColor(), wxBRUSHSTYLE_SOLID));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(toolBarSeparatorRect(rect, (m_flags & wxAUI_TB_VERTICAL) != 0));
}

void AuiToolBarArt::DrawButton(wxDC& dc, wxWindow* wnd, const wxAuiToolBarItem& item, const wxRect& rect)
{
    const bool showText = (m_flags & wxAUI_TB_TEXT) != 0;
    int textWidth = 0;
    int textHeight = 0;
    if (showText)
    {
        dc.SetFont(m_font);
        // The height comes from a fixed sample, so labels with and without descenders line up; the
        // width is then replaced by the label's own.
        dc.GetTextExtent("ABCDHgj", &textWidth, &textHeight);
        textWidth = dc.GetTextExtent(item.GetLabel()).x;
    }

    const int state = item.GetState();
    const bool disabled = (state & wxAUI_BUTTON_STATE_DISABLED) != 0;
    const wxBitmap bitmap = disabled ? item.GetDisabledBitmapFor(wnd) : item.GetBitmapFor(wnd);
    const int bitmapWidth = bitmap.IsOk() ? bitmap.GetLogicalWidth() : 0;
    const int bitmapHeight = bitmap.IsOk() ? bitmap.GetLogicalHeight() : 0;

    wxPoint bitmapAt(0, 0);
    wxPoint textAt(0, 0);
    if (m_textOrientation == wxAUI_TBTOOL_TEXT_RIGHT)
    {
        // In a tool 24 high, a 16-pixel picture sits at x + 3, y + 4 and the label starts at x +
        // 22.
        bitmapAt = wxPoint(rect.x + 3, rect.y + rect.height / 2 - bitmapHeight / 2);
        textAt = wxPoint(rect.x + 3 + bitmapWidth + 3, rect.y + rect.height / 2 - textHeight / 2);
    }
    else if (m_textOrientation == wxAUI_TBTOOL_TEXT_BOTTOM)
    {
        // textHeight is 0 when labels are off, which centres the picture in the whole tool. With a
        // 13-pixel label in a 40 x 40 tool, a 16-pixel picture lies at x + 12, y + 5, above the
        // label at y + 26.
        bitmapAt = wxPoint(rect.x + rect.width / 2 - bitmapWidth / 2,
                           rect.y + (rect.height - textHeight) / 2 - bitmapHeight / 2);
        textAt = wxPoint(rect.x + rect.width / 2 - textWidth / 2 + 1, rect.y + rect.height - textHeight - 1);
    }

    if (!disabled)
    {
        // Lives only in this block: the graphics context is destroyed, and with it flushed, before
        // the DC draws the picture and label on top.
        ToolBackground background(dc);
        const bool pressed = (state & wxAUI_BUTTON_STATE_PRESSED) != 0;
        const bool checked = (state & wxAUI_BUTTON_STATE_CHECKED) != 0;
        const bool hover = (state & wxAUI_BUTTON_STATE_HOVER) != 0;
        if (pressed || checked)
            background.fill(rect, AuiArt::getSelectionColor(), true);
        else
            background.setTransparentPen();
        // Pressed wins over hover, and hover over checked. A pressed or checked tool already has
        // the square selection fill, which shows at the corners that the rounded highlight leaves
        // free.
        if (pressed)
            background.rounded(rect, m_highlightColour);
        else if (hover || item.IsSticky())
            background.rounded(rect, checked ? m_highlightColour.ChangeLightness(checkedHoverLightness)
                                             : m_highlightColour);
        else if (checked)
            background.rounded(rect, m_highlightColour);
    }

    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, bitmapAt.x, bitmapAt.y, true);

    dc.SetTextForeground(disabled ? AuiArt::getDisabledTextColor() : *wxBLACK);
    if (showText && !item.GetLabel().empty())
        dc.DrawText(item.GetLabel(), textAt.x, textAt.y);
}

} // namespace Veltrin
