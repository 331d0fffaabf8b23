#pragma once

#include <boost/shared_ptr.hpp>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxBitmap;
class wxImage;

namespace TorviKastelworksWidgets
{

// The hue ring of the colour picker drawn in memory: at each screen angle,
// clockwise from the positive x axis, the hue of that many degrees at full
// saturation and value, between 0.76 and 1 times half the width; transparent
// elsewhere. tools/draw_hue_wheel_images.py draws the installed files by the
// same rule.
wxImage drawHueWheel(wxSize size);

// The hue image from `fileName` (relative to the working folder), or drawn
// in memory when the file is missing, unreadable or of another size, so that
// the picker never shows an empty wheel.
boost::shared_ptr<wxBitmap> loadHueWheel(const wxString& fileName, wxSize size);

} // namespace TorviKastelworksWidgets
