#pragma once

#include <boost/shared_ptr.hpp>

#include <wx/colour.h>
#include <wx/string.h>

#include <vector>

class wxAuiManager;
class wxFrame;
class wxWindow;

namespace TorviKastelworksWidgets
{
class TorviGraphicLayout;
}

namespace Veltrin
{

// One colour scheme: 29 entries, indexed as AuiArt::Entry names them. Entries
// 17 to 19, 23 and 24 carry a number in their red channel, not a colour.
using ColorScheme = std::vector<wxColour>;

// Fill `scheme` (resized to 29 entries) with the dark or the light colours.
void initDarkColorScheme(ColorScheme& scheme);
void initLightColorScheme(ColorScheme& scheme);

// The program's own look: the dark and light colour schemes, the colours that
// windows and art providers read from the current one, the theming of AUI
// managers, frames and their children, and the one graphic layout shared by
// every widget. Static members only. GUI thread only: nothing here is locked;
// the scheme index is fixed once start-up has called init.
class AuiArt
{
public:
    enum Entry
    {
        Background = 0,
        ScrollBarThumb = 1,
        ScrollBarTrack = 2,
        DisabledText = 3,
        Foreground = 4,
        LabelForeground = 5,
        Selection = 6,
        Hover = 7,
        ToolBarBg = 8,
        ToolBarTool = 9,
        ToolBarToolDisabled = 10,
        ToolBarToolStroke = 11,
        Sash = 12,
        ThumbUnselected = 13,
        ThumbSelected = 14,
        ThumbType = 15,
        ThumbTypeSelected = 16,
        ButtonBgLightness = 17,
        ButtonCheckedLightness = 18,
        ButtonDisabledLightness = 19,
        TextControlBg = 20,
        SliderTrack = 21,
        SliderThumb = 22,
        ButtonFilterFloat = 23,
        ButtonFilterInt = 24,
        TabBg = 25,
        ButtonStroke = 26,
        ButtonGlyph = 27,
        ButtonGlyphKey = 28,
        EntryCount = 29
    };

    enum Scheme
    {
        Dark = 0,
        Light = 1
    };

    // Selects the scheme (1 light; 0, and every other index, dark) and builds
    // both tables, dark first.
    static void init(int scheme);
    // Releases the shared graphic layout; a later getGraphicLayout makes a new one.
    static void cleanup();
    static int getColorScheme();

    // A new dock art for the manager (which owns it), with sash and pane
    // border in the sash colour, the background colour and the sash size.
    static void initManager(wxAuiManager* manager);
    // Background and foreground on the frame, then initChildControl on its
    // children that are neither dialogs nor frames.
    static void initControl(wxFrame* frame);
    // The foreground on the window and, recursively, on its children that are
    // neither dialogs nor frames; backgrounds are left alone.
    static void initChildControl(wxWindow* window);

    static wxColour getBackgroundColor();
    static wxColour getSelectionColor();
    static wxColour getHoverColor();
    static wxColour getDisabledTextColor();
    static wxColour getForegroundColor();
    static wxColour getLabelForegroundColor();
    static wxColour getToolBarBgColor();
    static wxColour getToolBarToolColor();
    static wxColour getToolBarToolStrokeColor();
    static wxColour getSashColor();
    static wxColour getThumbUnselectedColor();
    static wxColour getThumbSelectedColor();
    static wxColour getThumbTypeColor();
    static wxColour getThumbTypeSelectedColor();
    static wxColour getTabBgColor();
    // Arguments of wxColour::ChangeLightness (100 leaves a colour as it is).
    static int getButtonBgColorLightness();
    static int getButtonCheckedColorLightness();
    static int getButtonDisabledColorLightness();
    static int getSashSize();
    // An entry of the current scheme (a copy); an invalid colour for an
    // index outside the table.
    static wxColour getEntry(int entry);

    // The graphic layout of the whole program, made on the first call from
    // the current scheme; later calls return the same object.
    static boost::shared_ptr<TorviKastelworksWidgets::TorviGraphicLayout> getGraphicLayout();

    // The resource folder whose "Icons" the graphic layout searches. Start-up
    // sets it before the first window; until then the working folder, which
    // the application keeps at the resource folder, stands in.
    static void setApplicationFolder(const wxString& folder);

    // Channel-wise a * (1 - t) + b * t, truncated and clamped to 0..255; opaque.
    static wxColour interpolate(const wxColour& a, const wxColour& b, double t);

private:
    static const ColorScheme& currentScheme();

    static std::vector<ColorScheme> m_colorSchemes;
    static int m_iColorScheme;
    static boost::shared_ptr<TorviKastelworksWidgets::TorviGraphicLayout> m_pGraphicLayout;
    static wxString m_strApplicationFolder;
};

} // namespace Veltrin
