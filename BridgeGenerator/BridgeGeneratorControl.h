#pragma once

#include "BridgeGeneratorOutput.h"

#include "image/ImageID.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <wx/brush.h>
#include <wx/window.h>

#include <map>
#include <vector>

class wxDC;

namespace ci
{
class UnitsManager;
}
namespace ci::image
{
class ImageLibrary;
}

namespace Veltrin
{

// The preview of the thermal-bridge generator's dialog: draws the last
// generated detail with the toolkit's device context (no OpenGL): its lines,
// its areas in their materials' colours or textures, the layer labels, the
// dimensions in the user's units and the minimum-length warning with a "FIX"
// button. The owner writes the members and repaints after each change.
class BridgeGeneratorControl : public wxWindow
{
public:
    BridgeGeneratorControl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = 0,
                           const wxString& name = "BridgeGeneratorControl");
    ~BridgeGeneratorControl() override;
    BridgeGeneratorControl(const BridgeGeneratorControl&) = delete;
    BridgeGeneratorControl& operator=(const BridgeGeneratorControl&) = delete;

    void onPaint(wxPaintEvent& event);
    // Calls the fix callback when the click is on the "FIX" button; the
    // event goes on to other handlers in every case.
    void onMouseLeftDown(wxMouseEvent& event);

    // World (metres, y upwards) to window pixels (y downwards), with the
    // client height read at each call.
    void worldToScreen(const ci::math::vec2<double>& point, double scale, const ci::math::vec2<int>& offset,
                       wxPoint& out) const;

    // Without it the dimensions are drawn without their texts.
    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
    BridgeGeneratorOutput m_output;
    boost::function<void()> m_fixCallback;
    // Where the last paint drew the "FIX" button; empty when it drew none.
    wxRect m_fixRect;
    bool m_bDrawLabels = true;
    // Where the last paint wrote the texts of the drawing (labels, then
    // dimension texts; those it left out have none), each as measured.
    std::vector<wxRect> m_textRects;

private:
    struct PatternBrush
    {
        // What the brush was made from, to notice an image replaced in its slot.
        ci::image::ImageID image;
        int width = 0;
        int height = 0;
        // Not ok for a texture that cannot be shown.
        wxBrush brush;
    };

    void draw(wxDC& dc, const wxSize& client);
    // The brush of an area's material: its texture when the output's image
    // library holds a usable one, its colour otherwise.
    wxBrush areaBrush(const ci::heat_conduction_2d::Material& material);

    // Pattern brushes by texture id, valid while the output keeps the image
    // library they were made from; a repaint then makes no bitmap.
    std::map<int, PatternBrush> m_patternBrushes;
    const ci::image::ImageLibrary* m_patternLibrary = nullptr;
};

} // namespace Veltrin
