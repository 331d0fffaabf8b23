#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxBitmapButton;
class wxBoxSizer;
class wxPanel;
class wxScrolledWindow;
class wxSizer;
class wxStaticText;
class wxWindow;

namespace TorviKastelworksWidgets
{
class TorviComboBox;
class TorviParamsPanel;
class TorviScrollBar;
} // namespace TorviKastelworksWidgets

// The pieces the tab panel forms share: the dark title strip, labels, flat
// bitmap buttons, separator lines, the choices, the parameter panels and the
// scrolled column with its painted scroll bar.
namespace Veltrin::formparts
{

// The dark strip at the top of a tab page; its title text is white.
wxPanel* titleBar(wxWindow* parent);
wxStaticText* titleText(wxPanel* bar, const char* english, long style);

// The toggles of the title strips, each with its picture and tooltip.
enum class FeatureToggle
{
    advanced,
    dynamic,
    mold,
    glaser,
};
wxBitmapButton* featureToggle(wxPanel* bar, FeatureToggle feature);

// A static text with the form's window name, wrapped at -1.
wxStaticText* label(wxWindow* parent, const char* english, long style = 0,
                    const wxSize& size = wxDefaultSize);

// A flat bitmap button named "button"; no tooltip when `tooltip` is null.
wxBitmapButton* bitmapButton(wxWindow* parent, const char* bitmap, const char* tooltip, long style);

// A two-pixel line that stretches across its column.
wxPanel* separator(wxWindow* parent);

// A choice of the tab pages, empty; with `readOnly` the user can only pick.
TorviKastelworksWidgets::TorviComboBox* choice(wxWindow* parent, bool readOnly);

// An empty parameter panel with the option bits and the four layout
// integers the form gives.
TorviKastelworksWidgets::TorviParamsPanel* paramsPanel(wxWindow* parent, long options, int orientation,
                                                       int subPanelsMode, int border, int subPanelsBorder,
                                                       const wxSize& size = wxDefaultSize);

// The scroll step of the tab pages' scrolled columns and forms, in pixels.
constexpr int scrollStep = 5;

// A column scrolled vertically, in steps of `scrollStep`, by the painted bar
// beside it, and never sideways: its best width is its content's, which the
// window holding it makes room for. With `wholeExtent` its content is
// laid out over the whole scrolled height instead of the visible one, for a
// column whose rows must keep their minimum heights (the Boundary tab's
// property rows): the scrolled height is the content's, followed at each
// layout, and the view never lies beyond it. The other columns share their
// visible height out as before.
wxScrolledWindow* scrolledArea(wxWindow* parent, bool wholeExtent = false);
// The row of a filled scrolled column and its painted vertical bar, a child
// of `parent`, which the row returns through `bar`.
wxBoxSizer* scrolledBodyRow(wxWindow* parent, wxScrolledWindow* area,
                            TorviKastelworksWidgets::TorviScrollBar** bar);

// Lays out a window that carries its own sizer and fits it to its content.
void layOutAndFit(wxWindow* window, wxSizer* sizer);

} // namespace Veltrin::formparts
