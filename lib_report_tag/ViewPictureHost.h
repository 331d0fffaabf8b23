#pragma once

// What the picture tags need of the display they take their pictures on: the
// main canvas and the saved-views manager of the Simulation tab, which live
// in the application. The application hands one host to the tags it makes for
// the tag tree; the host holds the saved-views manager weakly, so that a tag
// kept after the manager has gone draws and writes nothing instead of failing.
//
// takePicture switches the display to the request's view, renders off screen
// and gives the user's display back exactly as it was, also when rendering
// fails. GUI thread only; the canvas's context must be current for the label
// forms of the pictures.

#include <string>

class wxBitmap;
class wxImage;
class wxString;

namespace Veltrin
{

// One off-screen picture: a standard view mode (savedView false) or a saved
// view (savedView true; an index outside the list is the current viewport).
struct ViewPictureRequest
{
    bool savedView = false;
    int viewIndex = -1;
    int viewMode = 0;
    int simulation = 0;
    // The section to show; the number of sections is the 3D view.
    int section = 0;
    // Fit leaving out adiabatic and insulation panels (standard views).
    bool minimalZoom = true;
    // Enlargement of the fitted extents (standard views).
    double zoom = 1.0;
    // Fit the saved view's camera with a 5 % margin.
    bool zoomExtent = false;
    double textScale = 1.0;
    bool labels = true;
    // Pixel size of the picture, super-sampling included.
    int width = 0;
    int height = 0;
};

class ViewPictureHost
{
public:
    virtual ~ViewPictureHost();

    // False once the saved-views manager has gone, or when there never was one.
    virtual bool hasViews() const = 0;
    // True while a picture is being taken: a nested request takes none.
    virtual bool isPictureBusy() const = 0;
    // The largest picture the canvas can render.
    virtual void getScreenshotMaxResolution(int& width, int& height) const = 0;
    // The viewport size of the canvas's camera.
    virtual void getViewportSize(int& width, int& height) const = 0;

    virtual int getNumSimulations() const = 0;
    virtual std::wstring getSimulationName(int simulation) const = 0;
    virtual std::wstring getSimulationTag(int simulation) const = 0;
    // -1 when no simulation has the tag.
    virtual int getSimulationByTag(const std::wstring& tag) const = 0;

    virtual int getNumSections() const = 0;
    virtual std::wstring getSectionName(int section) const = 0;
    virtual int getCurrentSection() const = 0;

    virtual int getNumViews() const = 0;
    virtual std::wstring getViewName(int view) const = 0;
    // The view mode and simulation a saved view shows; false outside the list.
    virtual bool getViewDisplay(int view, int& viewMode, int& simulation) const = 0;

    // The colour legend of a view mode for a simulation; false, outputs
    // untouched, for a mode without a colour scale or a simulation that does
    // not exist.
    virtual bool getGradientInformation(int viewMode, int simulation, wxBitmap& bitmap, wxString& low,
                                        wxString& high) const = 0;
    // The same for what the canvas shows.
    virtual bool getGradientInformation(wxBitmap& bitmap, wxString& low, wxString& high) const = 0;

    // Renders the request into a new RGBA buffer of width x height pixels,
    // rows from the bottom (pixels not null, released with delete[]), or into
    // `image`. False, with nothing delivered, when the canvas gave no frame.
    virtual bool takePicture(const ViewPictureRequest& request, unsigned char** pixels, wxImage* image) = 0;
};

} // namespace Veltrin
