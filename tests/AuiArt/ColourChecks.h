#pragma once

#include <wx/colour.h>

#include <cstdlib>
#include <string>

namespace aui_art_test
{

// "(r, g, b)" for failure messages.
inline std::string describe(const wxColour& colour)
{
    if (!colour.IsOk())
        return "unset";
    return "(" + std::to_string(colour.Red()) + ", " + std::to_string(colour.Green()) + ", " +
           std::to_string(colour.Blue()) + ")";
}

// Whether two colours differ by at most `tolerance` in each channel.
inline bool near(const wxColour& a, const wxColour& b, int tolerance = 2)
{
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

} // namespace aui_art_test
