#pragma once

// A picture of one saved view of the project (its camera, view mode,
// simulation, section, rendering settings and label layers), or of the
// current viewport for an index that names no saved view ("Viewport").

#include "StandardViewReportTag.h"

namespace Veltrin
{

class ViewReportTag : public StandardViewReportTag
{
public:
    ViewReportTag() = default;
    // Named after the view at construction, spaces as "_".
    ViewReportTag(const std::wstring& parentTag, const std::vector<std::wstring>& parentVariants,
                  const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                  const boost::shared_ptr<ViewPictureHost>& host, int viewIndex);
    ~ViewReportTag() override;

    boost::shared_ptr<ReportTag> clone() const override;
    // The saved view's current name; "Viewport" for an index outside the list.
    void getName(std::wstring& name) const override;
    void getOptionsParamDescriptors(ci::DescriptorList& descriptors, bool forReport) const override;
    bool getScreenshot(const ReportTagOptions& options, const ViewReportTagOptions& record,
                       unsigned char** pixels, wxImage& image, int& width, int& height,
                       int* factor) const override;

    int getViewIndex() const { return m_viewIndex; }

protected:
    int writeLegend(const ViewReportTagOptions& record, wxRichTextCtrl* control) const override;

private:
    int m_viewIndex = -1;
    std::wstring m_fallbackName = L"Viewport";
};

// The picture size of a saved view before super-sampling: `width` x `height`
// wanted (0 or less for the record's), the aspect of the wanted size or else
// of the viewport, and the record's ratio rule. A viewport without width or
// height keeps the sizes.
void savedViewPictureSize(const ViewReportTagOptions& record, int wantedWidth, int wantedHeight,
                          int viewportWidth, int viewportHeight, int& width, int& height);

} // namespace Veltrin
