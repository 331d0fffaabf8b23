// Paints the bridge generator's preview at 1200 x 800 holding a detail of 50
// textured areas (ten by five rectangles, each with its layer number, two
// dimensions and the warning with its button), after
// a first paint that made its brushes, through the window's own paint handler
// as a redraw does (GTK draws the widget into an image surface). The
// reference, in the same run, fills the same 50 polygons with one ready
// pattern brush into a memory device context of the same size.
//
// Run: xvfb-run -a -s '-screen 0 1280x800x24' build/bench/bridge_preview/bridge_preview_bench [picture.png]
// With a file name it also writes the last painted picture there, to look at.

#include "BridgeGeneratorControl.h"
#include "../common/Timing.h"
#include "../common/ToolkitEvents.h"
#include "../common/ToolkitMain.h"
#include "BridgeGeneratorPreviewLayout.h"

#include "image/gl/ImageLibraryOGL.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

constexpr int kWidth = 1200;
constexpr int kHeight = 800;
constexpr int kRuns = 50;

using bench::Clock;
using bench::millisecondsSince;
using bench::median;
using bench::flushEvents;
using Point = Veltrin::BridgeGeneratorOutput::Point;

ci::image::bmp_image texture()
{
    std::vector<unsigned char> bits;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            bits.insert(bits.end(), {static_cast<unsigned char>(4 * x), static_cast<unsigned char>(4 * y), 90});
    ci::image::bmp_image image;
    image.set(ci::image::bmp_image::FORMAT_RGB, ci::image::bmp_image::TYPE_UNSIGNED_BYTE, 64, 64, bits.data());
    return image;
}

Veltrin::BridgeGeneratorOutput detail()
{
    Veltrin::BridgeGeneratorOutput output;
    output.imageLibrary = boost::make_shared<ci::image::ImageLibraryOGL>();
    output.imageLibrary->addImage(texture(), ci::image::ImageID(1, 1, "bench"), true);
    ci::heat_conduction_2d::Material material;
    material.m_iTextureID = 0;
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 10; ++column)
        {
            const double x0 = 0.3 * column, y0 = 0.3 * row, x1 = x0 + 0.3, y1 = y0 + 0.3;
            const std::size_t first = output.lines.size();
            const Point corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            for (int i = 0; i < 4; ++i)
                output.lines.insert(output.lines.end(), {corners[i], corners[(i + 1) % 4]});
            const Point seed((x0 + x1) / 2, (y0 + y1) / 2);
            output.areaMaterials.emplace_back(seed, material);
            output.areaOutlines.push_back({first, 4});
            output.labels.emplace_back(seed, std::to_wstring(output.labels.size() + 1));
        }
    output.dimensionLabels.push_back({3.0, {1.5, -0.15}, 0.0});
    output.dimensionLabels.push_back({1.5, {3.15, 0.75}, 1.5707963267948966});
    output.warnings = L"The width is shorter than the ISO 10211 minimum of 1.08 m";
    return output;
}

// With `pictureFile` the last painted picture is written there too.
int measure(const char* pictureFile)
{
    wxInitAllImageHandlers();

    auto* frame = new wxFrame(nullptr, wxID_ANY, "preview benchmark", wxPoint(0, 0), wxSize(kWidth, kHeight));
    auto* preview = new Veltrin::BridgeGeneratorControl(frame, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, kHeight));
    preview->SetBackgroundColour(*wxWHITE);
    preview->SetForegroundColour(*wxBLACK);
    preview->m_output = detail();
    preview->m_unitsManager = boost::make_shared<ci::UnitsManager>();
    preview->m_unitsManager->setCurrentUnitsSet(L"SI");
    frame->Show();
    flushEvents();

    auto* widget = static_cast<GtkWidget*>(preview->GetHandle());
    const int width = gtk_widget_get_allocated_width(widget);
    const int height = gtk_widget_get_allocated_height(widget);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    auto paint = [&]
    {
        cairo_t* context = cairo_create(surface);
        gtk_widget_draw(widget, context);
        cairo_destroy(context);
        cairo_surface_flush(surface);
    };
    paint(); // makes the pattern brush

    std::vector<double> painted;
    for (int run = 0; run < kRuns; ++run)
    {
        const auto start = Clock::now();
        paint();
        painted.push_back(millisecondsSince(start));
    }
    if (pictureFile != nullptr)
        cairo_surface_write_to_png(surface, pictureFile);
    cairo_surface_destroy(surface);

    // The same polygons where the preview puts them, one ready brush.
    const Veltrin::BridgeGeneratorOutput& output = preview->m_output;
    const Veltrin::BridgeGeneratorPreviewLayout layout =
        Veltrin::BridgeGeneratorPreviewLayout::compute(output, width, height);
    std::vector<std::vector<wxPoint>> polygons;
    for (const auto& outline : output.areaOutlines)
    {
        std::vector<wxPoint> polygon;
        for (std::size_t k = 0; k < 2 * outline.points; ++k)
        {
            const auto p = Veltrin::previewWorldToScreen(output.lines[outline.firstLine + k], layout.scale,
                                                         layout.offsetX, layout.offsetY, height);
            polygon.emplace_back(p.x, p.y);
        }
        polygons.push_back(polygon);
    }
    const ci::image::bmp_image& image = output.imageLibrary->getImage(0);
    wxImage picture(image.getWidth(), image.getHeight(), const_cast<unsigned char*>(image.getBits().data()), true);
    const wxBrush brush{wxBitmap(picture)};
    wxBitmap target(width, height);
    std::vector<double> reference;
    for (int run = 0; run < kRuns + 1; ++run)
    {
        wxMemoryDC dc(target);
        const auto start = Clock::now();
        dc.SetBrush(brush);
        dc.SetPen(*wxBLACK_PEN);
        for (const auto& polygon : polygons)
            dc.DrawPolygon(static_cast<int>(polygon.size()), polygon.data(), 0, 0, wxODDEVEN_RULE);
        dc.SelectObject(wxNullBitmap);
        if (run > 0)
            reference.push_back(millisecondsSince(start));
    }

    const double p = median(painted);
    const double r = median(reference);
    std::printf("%d textured areas at %d x %d, median of %d runs\n", static_cast<int>(polygons.size()), width,
                height, kRuns);
    std::printf("preview paint (after the first):        %8.3f ms\n", p);
    std::printf("reference (50 polygons, one brush):     %8.3f ms\n", r);
    std::printf("ratio preview / reference: %.2f\n", p / r);

    frame->Destroy();
    flushEvents();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const char* picture = argc > 1 ? argv[1] : nullptr;
    return bench::runWithToolkit(argv, [picture] { return measure(picture); });
}
