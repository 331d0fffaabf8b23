#include "FormParts.h"

#include "FormResources.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviScrollBar/TorviScrollBar.h"

#include <wx/bmpbuttn.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace Veltrin::formparts
{

using TorviKastelworksWidgets::TorviComboBox;
using TorviKastelworksWidgets::TorviParamsPanel;
using TorviKastelworksWidgets::TorviScrollBar;

wxPanel* titleBar(wxWindow* parent)
{
    auto* bar = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    bar->SetBackgroundColour(wxColour(80, 80, 80));
    return bar;
}

wxStaticText* titleText(wxPanel* bar, const char* english, long style)
{
    wxStaticText* text = label(bar, english, style);
    text->SetForegroundColour(wxColour(255, 255, 255));
    return text;
}

wxBitmapButton* featureToggle(wxPanel* bar, FeatureToggle feature)
{
    struct Look
    {
        const char* bitmap;
        const char* tooltip;
    };
    static constexpr Look looks[] = {
        {"Icons/VeltrinFeatureAdvanced.png", "Toggle advanced features"},
        {"Icons/VeltrinFeatureDynamic.png", "Toggle dynamic features"},
        {"Icons/VeltrinFeatureMold.png", "Toggle Mold and Condensation features"},
        {"Icons/VeltrinFeatureGlaser.png", "Toggle Glaser features"},
    };
    const Look& look = looks[static_cast<int>(feature)];
    return bitmapButton(bar, look.bitmap, look.tooltip, wxBU_AUTODRAW | wxBORDER_NONE);
}

wxStaticText* label(wxWindow* parent, const char* english, long style, const wxSize& size)
{
    auto* text =
        new wxStaticText(parent, wxID_ANY, translated(english), wxDefaultPosition, size, style, "staticText");
    text->Wrap(-1);
    return text;
}

wxBitmapButton* bitmapButton(wxWindow* parent, const char* bitmap, const char* tooltip, long style)
{
    auto* button = new wxBitmapButton(parent, wxID_ANY, formBitmap(bitmap), wxDefaultPosition, wxDefaultSize,
                                      style, wxDefaultValidator, "button");
    if (tooltip)
        button->SetToolTip(translated(tooltip));
    return button;
}

wxPanel* separator(wxWindow* parent)
{
    return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, 2), wxTAB_TRAVERSAL);
}

TorviComboBox* choice(wxWindow* parent, bool readOnly)
{
    return new TorviComboBox(parent, readOnly, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
}

TorviParamsPanel* paramsPanel(wxWindow* parent, long options, int orientation, int subPanelsMode, int border,
                              int subPanelsBorder, const wxSize& size)
{
    return new TorviParamsPanel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL, options,
                                orientation, subPanelsMode, border, subPanelsBorder, "TorviParamsPanel",
                                TorviKastelworksWidgets::ParamDescriptorGUIStyle(),
                                TorviKastelworksWidgets::ParamDescriptorGUI::ButtonCallback());
}

namespace
{

// Without the toolkit's vertical scrolling the scrolled layout fills only the
// visible height: content taller than the column was squeezed into it, its
// rows drawn over each other and nothing left to scroll. The sizer is laid
// out over the whole scrolled extent instead.
// A window without either scroll style gets the toolkit's vertical bar.
constexpr long columnStyle = wxHSCROLL | wxCLIP_CHILDREN;

// The extent of the column is the height of its content, and its view never
// lies beyond it. GTK's scroll helper lets the view start go on to the
// extent's last unit, past the content, and when a later extent leaves the
// start out of range it puts the start back without scrolling the window: the
// rows stayed drawn where the old start had them, above the view, while the
// start, the painted bar and every later layout took the column for
// unscrolled, so that no tab switch or resize brought them back. Every start
// asked for is therefore held to the content, and before an extent is taken
// the view is scrolled into it through the window's own scrolling.
class ScrolledArea : public wxScrolledWindow
{
public:
    explicit ScrolledArea(wxWindow* parent)
        : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, columnStyle, "panel")
    {
    }

    bool Layout() override
    {
        wxSizer* sizer = GetSizer();
        if (sizer == nullptr)
            return wxScrolledWindow::Layout();
        // Rows shown, hidden or resized since the last layout change the
        // content's height without a resize.
        if (m_virtualSize.y != sizer->GetMinSize().y)
            SetVirtualSize(wxSize(-1, sizer->GetMinSize().y));
        else
            keepViewWithin(m_virtualSize.y);
        int x = 0;
        int y = 0;
        CalcScrolledPosition(0, 0, &x, &y);
        sizer->SetDimension(wxPoint(x, y), GetVirtualSize());
        return true;
    }

protected:
    // Never further than the last start at which the content fills the
    // view (GTK's scroll helper goes on to the extent's last unit).
    void DoScroll(int x, int y) override
    {
        const int last = lastStart(GetVirtualSize().y);
        if (y > last)
            y = last;
        wxScrolledWindow::DoScroll(x, y);
    }

    void DoSetVirtualSize(int x, int y) override
    {
        if (wxSizer* sizer = GetSizer())
            y = sizer->GetMinSize().y;
        keepViewWithin(y);
        wxScrolledWindow::DoSetVirtualSize(x, y);
    }

private:
    // The last view start, in scroll units, of an extent of `height` pixels.
    int lastStart(int height) const
    {
        int unitX = 0;
        int unitY = 0;
        GetScrollPixelsPerUnit(&unitX, &unitY);
        if (unitY <= 0)
            return 0;
        const int beyond = std::max(0, height - GetClientSize().y);
        return (beyond + unitY - 1) / unitY;
    }

    // Scrolls up, through the window's own scrolling, as far as an extent of
    // `height` pixels needs.
    void keepViewWithin(int height)
    {
        int startX = 0;
        int startY = 0;
        GetViewStart(&startX, &startY);
        if (startY > lastStart(height))
            Scroll(-1, lastStart(height));
    }
};

} // namespace

wxScrolledWindow* scrolledArea(wxWindow* parent, bool wholeExtent)
{
    wxScrolledWindow* area = wholeExtent ? new ScrolledArea(parent)
                                         : new wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                                columnStyle, "panel");
    // Never sideways: the column is as wide as its content (its best width
    // follows the content only in a direction it does not scroll). The
    // toolkit's bar across stays in the style with no rate, so that the
    // toolkit adds no bar of its own beside the painted one.
    area->SetScrollRate(0, scrollStep);
    return area;
}

wxBoxSizer* scrolledBodyRow(wxWindow* parent, wxScrolledWindow* area, TorviScrollBar** bar)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(area, 1, wxEXPAND, 5);
    *bar = new TorviScrollBar(parent, TorviScrollBar::Vertical, area, true, wxID_ANY, wxDefaultPosition,
                              wxSize(8, -1), 0, "scrollBar");
    row->Add(*bar, 0, wxEXPAND | wxLEFT | wxRIGHT, 1);
    return row;
}

void layOutAndFit(wxWindow* window, wxSizer* sizer)
{
    window->SetSizer(sizer);
    window->Layout();
    sizer->Fit(window);
}

} // namespace Veltrin::formparts
