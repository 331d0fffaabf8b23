#pragma once

// The splash window shown while the start-up runs: the program's picture on a
// black background with a caption band at the bottom.

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

class wxSplashScreen;

namespace Veltrin
{

// The picture of the main window's icon and of the splash, relative to the
// resource folder.
extern const char* const mainFrameIconFileName;

// Where the caption went (for callers that place more on the picture).
struct SplashLayout
{
    wxRect band;
    wxPoint captionPosition;
    wxSize captionSize;
};

// "Loading <product> <version>...", translated.
wxString splashCaption(const wxString& versionText);

// The splash picture: `picture` blended onto black where it is not opaque, a
// band of translucent dark grey at the bottom with a grey line along its top,
// and `caption` in yellow, centred on the picture's middle (cut at both sides
// when it is wider). Null bitmap when the picture holds no pixels.
wxBitmap drawSplashPicture(const wxImage& picture, const wxString& caption, SplashLayout* layout = nullptr);

// Shows the splash for the picture file (an ICO) centred on the screen, on top
// of other windows and painted at once; null when the picture cannot be loaded.
// The caller closes it.
wxSplashScreen* showSplash(const wxString& pictureFile, const wxString& caption);

} // namespace Veltrin
