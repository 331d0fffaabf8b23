#pragma once

// The option vocabulary of the picture tags (standard views and saved views):
// the parsed record with every limit applied, the descriptors of the option
// editor, the dark frame around a picture, the colour legend written after
// it, and the pixel size a picture is finally rendered at.

#include "ReportTag.h"

#include "parameter/ParameterMap.h"

class wxImage;
class wxRichTextCtrl;

namespace Veltrin
{

class ViewPictureHost;

struct ViewReportTagOptions
{
    int sim = 0;
    int width = 500;
    int height = 350;
    int super_sampling = 2;
    int border = 1;
    bool gradient = true;
    bool zoom_ex = false;
    bool labels = true;
    double zoom = 1.0;
    // 0 not set, 1 "report", 2 "viewport_x", 3 "viewport_y".
    int ratio = 0;
    // 0 "center", 1 "top", 2 "bottom", 3 "left", 4 "right", 5 "top_left",
    // 6 "bottom_left", 7 "bottom_right", 8 "top_right".
    int align = 0;

    bool operator==(const ViewReportTagOptions& other) const;
    bool operator!=(const ViewReportTagOptions& other) const { return !(*this == other); }
};

// Reads the options into `record`; the caller sets `sim` and `zoom` before.
// The host gives the canvas's largest picture and the simulation tags; without
// one the largest picture is 2048 x 2048 and a "sim" tag names nothing.
void parseViewReportTagOptions(const ReportTagOptions& options, const ViewPictureHost* host,
                               ViewReportTagOptions& record);

// The ten option descriptors of a picture tag (simulation, width, height,
// border, gradient, zoom extent, labels, super sampling, ratio, align).
void getViewReportTagOptionsDescriptors(ci::DescriptorList& descriptors, const ViewPictureHost* host,
                                        bool forReport);

// Paints a frame of `thickness` pixels in (50, 50, 50): into an RGBA buffer
// (the fourth byte kept) or an image.
void drawBorder(unsigned char* pixels, int width, int height, int thickness);
void drawBorder(wxImage& image, int thickness);

// Writes "\n\n", the minimum, a space, the colour bar, a space and the maximum
// at the insertion point of the control: for what the canvas shows, or for a
// view mode and simulation. Gives the number of positions written, 0 when the
// canvas has no legend for them.
int writeGradient(const ViewPictureHost* host, wxRichTextCtrl* control);
int writeGradient(int viewMode, int simulation, const ViewPictureHost* host, wxRichTextCtrl* control);

// The pixel size and text scale a picture is rendered at.
struct PictureSize
{
    int width = 0;
    int height = 0;
    int superSampling = 1;
};

// `width` x `height` before super-sampling, rendered `superSampling` times
// larger; where that would pass the canvas's largest picture the factor is
// lowered as far as needed (to 1) and the size then limited to it.
PictureSize fitPictureSize(int width, int height, int superSampling, int maxWidth, int maxHeight);

} // namespace Veltrin
