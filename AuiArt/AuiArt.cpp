/*
 * Holds the two colour tables and the selected index in static members and hands their entries to
 * the windows, managers and art classes that ask. The colour getters go through getEntry to
 * currentScheme, which builds the tables if init has not run yet. Windows and managers receive
 * their colours once, when initControl or initManager is called, and do not follow a later change
 * of scheme. The graphic layout is built from the current scheme on the first request and then
 * cached; setApplicationFolder must precede that request, and only cleanup makes the next one read
 * scheme and folder again.
 */
#include "AuiArt.h"

#include "AuiDockArt.h"
#include "AuiTabArt.h"
#include "AuiToolBarArt.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "wx_utility/gui/ButtonImageFilters.h"

#include <wx/aui/framemanager.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/frame.h>

#include <algorithm>
#include <cmath>

namespace Veltrin
{

std::vector<ColorScheme> AuiArt::m_colorSchemes;
// Holds 0 or 1 only, since init maps other values to Dark, so it can index the two tables
// unchecked.
int AuiArt::m_iColorScheme = AuiArt::Light;
// A shared owner: cleanup drops this reference, while a widget that still holds the layout keeps
// it alive.
boost::shared_ptr<TorviKastelworksWidgets::TorviGraphicLayout> AuiArt::m_pGraphicLayout;
wxString AuiArt::m_strApplicationFolder;

namespace
{

// In pixels; getSashSize gives it both to the dock art's metric and to AuiArtRenderer's splitter
// sash, so the two kinds of sash are equally thick.
constexpr int sashSize = 4;

// The channels of an unset colour count as 0; the toolkit asserts when one is read.
int channel(const wxColour& colour, unsigned char (wxColour::*get)() const)
{
    return colour.IsOk() ? (colour.*get)() : 0;
}

// The sum is cut, not rounded: 10 and 20 at t = 0.25 give 12.5, hence 12. The clamp matters once t
// leaves 0 to 1: 200 and 250 at t = 2 give 300, which becomes 255 instead of wrapping to 44.
unsigned char mixChannel(int a, int b, double t)
{
    const int value = static_cast<int>(a * (1.0 - t) + b * t);
    return static_cast<unsigned char>(std::clamp(value, 0, 255));
}

// Asks the class information; wxDynamicCast would cast to the class before
// asking, which is undefined for every window of another class.
bool isTopLevelChild(const wxWindow* window)
{
    return window->IsKindOf(wxCLASSINFO(wxDialog)) || window->IsKindOf(wxCLASSINFO(wxFrame));
}

} // namespace

void AuiArt::init(int scheme)
{
    // Only the dark and the light tables exist: any other index is the dark one.
    m_iColorScheme = scheme == Light ? Light : Dark;
    // Dark is 0 and Light is 1, so two slots serve both. This empties the old tables, so
    // references to their colours do not survive a second init.
    m_colorSchemes.assign(2, ColorScheme());
    initDarkColorScheme(m_colorSchemes[Dark]);
    initLightColorScheme(m_colorSchemes[Light]);
}

void AuiArt::cleanup()
{
    m_pGraphicLayout.reset();
}

int AuiArt::getColorScheme()
{
    return m_iColorScheme;
}

const ColorScheme& AuiArt::currentScheme()
{
    // Asked before start-up chose a scheme: build the tables, keeping the index.
    if (m_colorSchemes.size() != 2)
        init(m_iColorScheme);
    return m_colorSchemes[m_iColorScheme];
}

wxColour AuiArt::getEntry(int entry)
{
    // Fetched before the range check, because the size of a table that is not built yet would
    // reject every index.
    const ColorScheme& scheme = currentScheme();
    if (entry < 0 || entry >= static_cast<int>(scheme.size()))
        return wxColour();
    return scheme[entry];
}

void AuiArt::initManager(wxAuiManager* manager)
{
    if (manager == nullptr)
        return;
    auto* art = new AuiDockArt;
    // The manager deletes its previous art and owns this one from here on; the pointer stays
    // usable for the settings below because the manager keeps the object.
    manager->SetArtProvider(art);
    art->SetColour(wxAUI_DOCKART_SASH_COLOUR, getSashColor());
    art->SetColour(wxAUI_DOCKART_BORDER_COLOUR, getSashColor());
    art->SetColour(wxAUI_DOCKART_BACKGROUND_COLOUR, getBackgroundColor());
    art->SetMetric(wxAUI_DOCKART_SASH_SIZE, getSashSize());
}

void AuiArt::initControl(wxFrame* frame)
{
    if (frame == nullptr)
        return;
    frame->SetBackgroundColour(getBackgroundColor());
    frame->SetForegroundColour(getForegroundColor());
    for (wxWindow* child : frame->GetChildren())
        if (!isTopLevelChild(child))
            initChildControl(child);
}

void AuiArt::initChildControl(wxWindow* window)
{
    if (window == nullptr)
        return;
    window->SetForegroundColour(getForegroundColor());
    for (wxWindow* child : window->GetChildren())
        if (!isTopLevelChild(child))
            initChildControl(child);
}

wxColour AuiArt::getBackgroundColor()
{
    return getEntry(Background);
}
wxColour AuiArt::getSelectionColor()
{
    return getEntry(Selection);
}
wxColour AuiArt::getHoverColor()
{
    return getEntry(Hover);
}
wxColour AuiArt::getDisabledTextColor()
{
    return getEntry(DisabledText);
}
wxColour AuiArt::getForegroundColor()
{
    return getEntry(Foreground);
}
wxColour AuiArt::getLabelForegroundColor()
{
    return getEntry(LabelForeground);
}
wxColour AuiArt::getToolBarBgColor()
{
    return getEntry(ToolBarBg);
}
wxColour AuiArt::getToolBarToolColor()
{
    return getEntry(ToolBarTool);
}
wxColour AuiArt::getToolBarToolStrokeColor()
{
    return getEntry(ToolBarToolStroke);
}
wxColour AuiArt::getSashColor()
{
    return getEntry(Sash);
}
wxColour AuiArt::getThumbUnselectedColor()
{
    return getEntry(ThumbUnselected);
}
wxColour AuiArt::getThumbSelectedColor()
{
    return getEntry(ThumbSelected);
}
wxColour AuiArt::getThumbTypeColor()
{
    return getEntry(ThumbType);
}
wxColour AuiArt::getThumbTypeSelectedColor()
{
    return getEntry(ThumbTypeSelected);
}
wxColour AuiArt::getTabBgColor()
{
    return getEntry(TabBg);
}

// The number sits in the red channel; an unset entry counts as 0, which ChangeLightness turns into
// black.
int AuiArt::getButtonBgColorLightness()
{
    return channel(getEntry(ButtonBgLightness), &wxColour::Red);
}

int AuiArt::getButtonCheckedColorLightness()
{
    return channel(getEntry(ButtonCheckedLightness), &wxColour::Red);
}

int AuiArt::getButtonDisabledColorLightness()
{
    return channel(getEntry(ButtonDisabledLightness), &wxColour::Red);
}

int AuiArt::getSashSize()
{
    return sashSize;
}

void AuiArt::setApplicationFolder(const wxString& folder)
{
    m_strApplicationFolder = folder;
}

boost::shared_ptr<TorviKastelworksWidgets::TorviGraphicLayout> AuiArt::getGraphicLayout()
{
    using TorviKastelworksWidgets::TorviGraphicLayout;
    if (m_pGraphicLayout)
        return m_pGraphicLayout;

    wxString folder = m_strApplicationFolder.empty() ? wxGetCwd() : m_strApplicationFolder;
    // Trailing slashes go, so that one folder has one spelling for the search below: "data//"
    // leads to "data/Icons". The length test stops at a single "/".
    while (folder.size() > 1 && folder.EndsWith("/"))
        folder.RemoveLast();
    const wxString icons = folder + "/Icons";
    // Made again after cleanup: the folder is searched once.
    const auto& folders = TorviGraphicLayout::m_bitmapFolders;
    if (std::find(folders.begin(), folders.end(), icons) == folders.end())
        TorviGraphicLayout::addBitmapFolder(icons);

    auto layout = boost::shared_ptr<TorviGraphicLayout>(new TorviGraphicLayout(false, 1, 1));
    const ColorScheme& scheme = currentScheme();
    layout->m_backgroundColor = scheme[Background];
    layout->m_foregroundColor = scheme[Foreground];
    layout->m_labelForegroundColor = scheme[LabelForeground];
    layout->m_selectionColor = scheme[Selection];
    layout->m_gridColor = scheme[Sash];
    layout->m_buttonIconColor = scheme[ButtonGlyph];
    layout->m_buttonIconKeyColor = scheme[ButtonGlyphKey];
    layout->m_buttonBackgroundColor = scheme[Background].ChangeLightness(getButtonBgColorLightness());
    layout->m_buttonHoverColor = scheme[Hover];
    layout->m_buttonDisabledColor = scheme[Background].ChangeLightness(getButtonDisabledColorLightness());
    // Derived from the disabled background, which therefore has to be set first.
    layout->m_buttonDisabledIconColor = ci::wx::disabledGlyphColour(layout->m_buttonDisabledColor);
    layout->m_buttonHoverIconColor = scheme[Selection];
    layout->m_buttonStrokeColor = scheme[ButtonStroke];
    layout->m_textFrameColor = scheme[TextControlBg];
    layout->m_sliderTrackColor = scheme[SliderTrack];
    layout->m_sliderThumbColor = scheme[SliderThumb];
    layout->m_notebookBorderColor = scheme[Sash];
    layout->m_toolColor = scheme[ToolBarTool];
    layout->m_toolDisabledColor = scheme[ToolBarToolDisabled];
    layout->m_toolStrokeColor = scheme[ToolBarToolStroke];
    layout->m_scrollBarThumbColor = scheme[ScrollBarThumb];
    layout->m_scrollBarTrackColor = scheme[ScrollBarTrack];
    // Amber on either scheme, darker on the light one to stand off its grey.
    layout->m_warningColor =
        scheme[Background].GetLuminance() < 0.5 ? wxColour(240, 165, 40) : wxColour(200, 110, 0);

    // Two plain numbers kept in red channels, so they are whole and within 0 to 255.
    layout->m_fButtonContrast = static_cast<float>(channel(scheme[ButtonFilterFloat], &wxColour::Red));
    layout->m_iButtonContrastPivot = channel(scheme[ButtonFilterInt], &wxColour::Red);
    layout->m_iButtonCornerStyle = 1;
    layout->m_iButtonStrokeWidth = 0;
    layout->m_iScrollBarSize = 9;
    layout->m_iSliderThumbSize = 10;
    layout->m_iSliderSpinSize = 10;

    // Both constructors read their colours through AuiArt's getters and not through this layout,
    // whose shared pointer is still empty here.
    layout->m_pTabArt.reset(new AuiTabArt);
    layout->m_pToolBarArt.reset(new AuiToolBarArt);
    // Stored only when complete: if anything above throws, the pointer stays empty and the next
    // call starts over.
    m_pGraphicLayout = layout;
    return m_pGraphicLayout;
}

// The alpha of both inputs is ignored, and an unset colour blends as black.
wxColour AuiArt::interpolate(const wxColour& a, const wxColour& b, double t)
{
    return wxColour(mixChannel(channel(a, &wxColour::Red), channel(b, &wxColour::Red), t),
                    mixChannel(channel(a, &wxColour::Green), channel(b, &wxColour::Green), t),
                    mixChannel(channel(a, &wxColour::Blue), channel(b, &wxColour::Blue), t), 255);
}

} // namespace Veltrin
