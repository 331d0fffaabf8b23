#include "NativeStyleSheets.h"

#include <wx/colour.h>

namespace TorviKastelworksWidgets::native
{

namespace
{

// Every look of the theme that would show through a flat control.
const char flatDeclarations[] = "background-image: none; border-style: none; border-width: 0; "
                                "border-radius: 0; box-shadow: none; text-shadow: none; "
                                "-gtk-icon-shadow: none; outline-style: none; transition: none;";

// The theme fades colours between states; a styled control shows its colour
// at once.
const char noFade[] = " transition: none;";

} // namespace

std::string cssColour(const wxColour& colour)
{
    return "rgb(" + std::to_string(colour.Red()) + "," + std::to_string(colour.Green()) + "," +
           std::to_string(colour.Blue()) + ")";
}

std::string flatButtonSheet(const std::string& selector, const wxColour& background, const wxColour& title)
{
    const std::string titleColour = cssColour(title);
    return selector + " { background-color: " + cssColour(background) + "; color: " + titleColour + "; " +
           flatDeclarations + " }\n" + selector + " label { color: " + titleColour + "; text-shadow: none; }\n";
}

std::string buttonBackgroundSheet(const std::string& selector, const wxColour& background)
{
    return selector + " { background-color: " + cssColour(background) + "; background-image: none;" + noFade +
           " }\n";
}

std::string bitmapButtonSheet(const std::string& selector)
{
    // The themed button is as wide as its picture (its maximum size): the
    // theme's padding would leave a sliver of the picture inside it.
    return selector + " { " + flatDeclarations + " padding: 0; min-width: 0; min-height: 0; }\n";
}

std::string checkBoxSheet(const std::string& selector, const wxColour& title)
{
    const std::string colour = cssColour(title);
    return selector + " { color: " + colour + "; }\n" + selector + " label { color: " + colour + "; }\n";
}

std::string listBoxSheet(const std::string& selector, const wxColour& foreground, const wxColour& selection,
                         const wxColour& border)
{
    const std::string text = cssColour(foreground);
    return selector + " { border: 1px solid " + cssColour(border) + "; border-radius: 0; box-shadow: none; }\n" +
           selector + " treeview.view { color: " + text + "; }\n" + selector +
           " treeview.view:selected { color: " + text + "; background-color: " + cssColour(selection) +
           "; background-image: none;" + noFade + " }\n" + selector + " undershoot, " + selector +
           " overshoot { background: none; }\n";
}

std::string staticBoxSheet(const std::string& selector, const wxColour& colour)
{
    const std::string line = cssColour(colour);
    return selector + " > border { border: 1px solid " + line + "; border-radius: 0; box-shadow: none; }\n" +
           selector + " > label, " + selector + " label { color: " + line + "; }\n";
}

std::string textFieldSheet(const std::string& selector, const TextFieldLook& look)
{
    std::string declarations = "background-color: " + look.background + "; background-image: none; caret-color: " +
                               look.caret + "; -gtk-secondary-caret-color: " + look.caret + ";" + noFade;
    if (look.text)
        declarations += " color: " + *look.text + ";";
    if (!look.multiLine)
        return selector + " { " + declarations + " }\n" +
               (look.focusRing ? std::string()
                               : selector + ":focus { box-shadow: none; outline-style: none; }\n");
    return selector + " textview, " + selector + " textview text { " + declarations + " }\n";
}

std::string markedFieldSheet(const std::string& selector, const wxColour& colour)
{
    const std::string c = cssColour(colour);
    return selector + " { box-shadow: inset 0 0 0 2px " + c + "; border-color: " + c + "; }\n";
}

} // namespace TorviKastelworksWidgets::native
