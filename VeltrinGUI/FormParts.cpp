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
        const wxSize extent = GetVirtualSize();
        if (extent.y < sizer->GetMinSize().y)
            SetVirtualSize(wxSize(-1, sizer->GetMinSize().y));
        int x = 0;
        int y = 0;
        CalcScrolledPosition(0, 0, &x, &y);
        sizer->SetDimension(wxPoint(x, y), GetVirtualSize());
        return true;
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
