#pragma once

// Native styling of the toolkit's standard controls, for what their own colour
// calls cannot reach: flat coloured buttons, coloured titles, list boxes with
// their own selection colour, thin frames and caret colours. Colours are shown
// opaque whatever their alpha. A second call on the same control replaces the
// rules of the first. GUI thread only.

class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxColour;
class wxListBox;
class wxStaticBox;
class wxTextCtrl;
class wxWindow;

namespace TorviKastelworksWidgets
{

// Scroll bars of a scrolled window (a table) that stay in their place at
// their full width, instead of the theme's overlay indicator of two pixels
// that shows only while the pointer is near it.
void TIWGLShowFullScrollBars(wxWindow* scrolled);

// A flat borderless button: background and title in the given colours in
// every state; the theme's hover and press looks do not show.
void TIWGLInitButton(wxButton* button, const wxColour& background, const wxColour& foreground);
// A bitmap button without frame and without the theme's hover and press looks.
void TIWGLInitBitmapButton(wxBitmapButton* button);
// The background of a button styled by TIWGLInitButton (hover and leave).
void TIWGLSetButtonBackgroundColor(wxButton* button, const wxColour& background);
// The title colour of a check box.
void TIWGLInitCheckBox(wxCheckBox* checkBox, const wxColour& foreground);
// Rows in the foreground colour, the selected row in the selection colour
// without the theme's highlight, and a 1-pixel border.
void TIWGLInitListBox(wxListBox* listBox, const wxColour& foreground, const wxColour& selection,
                      const wxColour& border);
// Title and 1-pixel border in the colour.
void TIWGLInitStaticBox(wxStaticBox* box, const wxColour& colour);
// Background and caret colour; for a multi-line control the text colour too
// (a single-line control takes its text colour from SetForegroundColour).
// With `framedByHolder` a one-line control draws no focus ring of its own:
// the holder panel round it shows the focus, outside the selected text.
void TIWGLInitTextCtrl(wxTextCtrl* text, const wxColour& background, const wxColour& foreground,
                       bool framedByHolder = false);

} // namespace TorviKastelworksWidgets
