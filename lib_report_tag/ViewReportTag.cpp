// The saved-view picture: its name, options and picture.

#include "ViewReportTag.h"

#include "ViewPictureHost.h"
#include "ViewReportTagUtil.h"

#include "parameter/Descriptors.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Veltrin
{

// Works out both sides first and then lets the ratio replace one of them. With a 1600 x 900
// viewport the aspect is 0.5625: ratio 2 keeps a width of 500 and makes the height 281, while
// ratio 3 keeps a height of 350 and makes the width 622. Any other ratio leaves both sides as they
// are.
void savedViewPictureSize(const ViewReportTagOptions& record, int wantedWidth, int wantedHeight,
                          int viewportWidth, int viewportHeight, int& width, int& height)
{
    width = wantedWidth > 0 ? wantedWidth : record.width;
    height = wantedHeight > 0 ? wantedHeight : record.height;
    double aspect = 0.0;
    // The wanted size sets the aspect only when both of its sides are given; one side alone still
    // takes the viewport's aspect.
    if (wantedWidth > 0 && wantedHeight > 0)
        aspect = static_cast<double>(wantedHeight) / wantedWidth;
    else if (viewportWidth > 0 && viewportHeight > 0)
        aspect = static_cast<double>(viewportHeight) / viewportWidth;
    // Without a usable aspect the ratio rules are skipped, which also keeps the division below
    // away from zero.
    if (aspect <= 0.0)
        return;
    if (record.ratio == 2)
        height = std::max(1, static_cast<int>(aspect * width));
    else if (record.ratio == 3)
        width = std::max(1, static_cast<int>(height / aspect));
}

ViewReportTag::ViewReportTag(const std::wstring& parentTag, const std::vector<std::wstring>& parentVariants,
                             const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                             const boost::shared_ptr<ViewPictureHost>& host, int viewIndex)
    : StandardViewReportTag(parentTag, parentVariants, unitsManager, host, std::wstring(), std::wstring(), 15, 0),
      m_viewIndex(viewIndex)
{
    // The base was built with empty names because getName needs m_host and m_viewIndex, which are
    // in place only by now. The tag's name is fixed here, while getName goes on following the list
    // of views.
    std::wstring name;
    getName(name);
    std::replace(name.begin(), name.end(), L' ', L'_');
    initTag(name, parentVariants);
}

ViewReportTag::~ViewReportTag() = default;

boost::shared_ptr<ReportTag> ViewReportTag::clone() const
{
    return boost::make_shared<ViewReportTag>(*this);
}

void ViewReportTag::getName(std::wstring& name) const
{
    // The host can outlive its views manager, so hasViews is asked before the list is counted or
    // read.
    if (m_host && m_host->hasViews() && m_viewIndex >= 0 && m_viewIndex < m_host->getNumViews())
        name = m_host->getViewName(m_viewIndex);
    else
        name = m_fallbackName;
}

void ViewReportTag::getOptionsParamDescriptors(ci::DescriptorList& descriptors, bool forReport) const
{
    getViewReportTagOptionsDescriptors(descriptors, m_host.get(), forReport);
    // A saved view brings its own simulation, and getScreenshot sets none in its request.
    ci::eraseDescriptorByBind("sim", ci::ParameterMapVector(descriptors), std::string());
}

bool ViewReportTag::getScreenshot(const ReportTagOptions&, const ViewReportTagOptions& record,
                                  unsigned char** pixels, wxImage& image, int& width, int& height,
                                  int* factor) const
{
    if (!pictureHostReady(pixels))
        return false;
    int viewportWidth = 0;
    int viewportHeight = 0;
    m_host->getViewportSize(viewportWidth, viewportHeight);
    int w = 0;
    int h = 0;
    // On entry width and height hold the wanted size, 0 or less meaning the record's. The result
    // goes into w and h, so that the wanted values still reach takeFramedPicture unchanged.
    savedViewPictureSize(record, width, height, viewportWidth, viewportHeight, w, h);

    ViewPictureRequest request;
    request.savedView = true;
    request.viewIndex = m_viewIndex;
    request.zoomExtent = record.zoom_ex;
    return takeFramedPicture(record, request, w, h, pixels, image, width, height, factor);
}

int ViewReportTag::writeLegend(const ViewReportTagOptions&, wxRichTextCtrl* control) const
{
    int viewMode = 0;
    int simulation = 0;
    // Reached with an index outside the list too: getViewDisplay then gives false and the canvas's
    // own legend is written instead.
    if (m_host && m_host->getViewDisplay(m_viewIndex, viewMode, simulation))
        return writeGradient(viewMode, simulation, m_host.get(), control);
    // The current viewport: what the canvas shows again after the picture.
    return writeGradient(m_host.get(), control);
}

} // namespace Veltrin
