#pragma once

// The style sheets behind the native styling calls: plain text built from a
// widget selector and colours. Colours are always written opaque.

#include <optional>
#include <string>

class wxColour;

namespace TorviKastelworksWidgets::native
{

// "rgb(r,g,b)": the colour without its alpha.
std::string cssColour(const wxColour& colour);

// A flat borderless button in every state, background and title in the given
// colours.
std::string flatButtonSheet(const std::string& selector, const wxColour& background, const wxColour& title);
// A button's background alone, in every state.
std::string buttonBackgroundSheet(const std::string& selector, const wxColour& background);
// A bitmap button without frame, shadow, padding or the theme's hover and
// press looks.
std::string bitmapButtonSheet(const std::string& selector);
// The title of a check box.
std::string checkBoxSheet(const std::string& selector, const wxColour& title);
// A list box (the scrolled window around its tree view): rows in the
// foreground colour, the selected row in the selection colour instead of the
// theme's highlight, and a 1-pixel frame.
std::string listBoxSheet(const std::string& selector, const wxColour& foreground, const wxColour& selection,
                         const wxColour& border);
// A static box: title and a 1-pixel frame in the colour.
std::string staticBoxSheet(const std::string& selector, const wxColour& colour);

// A text field: background and caret always; the text colour when given.
// A multi-line field is the scrolled window around its text view.
struct TextFieldLook
{
    bool multiLine = false;
    // The toolkit's ring round a focused one-line field; off where a frame
    // outside the field shows the focus (the ring would merge with the
    // selected text, which fills the field's height).
    bool focusRing = true;
    std::string background;
    std::string caret;
    std::optional<std::string> text;
};
std::string textFieldSheet(const std::string& selector, const TextFieldLook& look);
// A marked field: a 2-pixel frame of the colour drawn inside its edge, so
// that the layout does not move.
std::string markedFieldSheet(const std::string& selector, const wxColour& colour);

} // namespace TorviKastelworksWidgets::native
