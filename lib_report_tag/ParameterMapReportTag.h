#pragma once

// The tag of a parameter map: its sub-parameters as a list, a label ("Name:"
// and four blanks) and the value as the tag of its type shows it. Nested maps
// and grids start below their label. In a label the list is drawn in two
// columns, labels on the left and values on the right.

#include "CachedTextReportTag.h"

#include "math/vec2.h"

#include <vector>

namespace Veltrin
{

struct ParameterMapCache
{
    std::vector<boost::shared_ptr<ReportTag>> tags;
    std::vector<ci::math::vec2<float>> valueSizes;
    std::vector<std::wstring> labels;
    std::vector<ci::math::vec2<float>> labelSizes;
    std::vector<ci::ParameterMap> descriptors;
    float width = 0.0f;
    float height = 0.0f;
    double scale = 0.0;
};

class ParameterMapReportTag : public CachedTextReportTag<ParameterMapReportTag, ParameterMapCache>
{
public:
    using CachedTextReportTag::CachedTextReportTag;

    void toRichText(wxRichTextCtrl* control, const ReportTagOptions& options) const override;
    void renderGL(const ReportTagOptions& options, double currentTime, float x, float y, float padding,
                  const ReportTagFont& font, double scale) const override;
    void getRenderSize(const ReportTagOptions& options, const ReportTagFont& font, double scale, float padding,
                       float extraHeight, float& width, float& height) const override;

    static void getSubDescriptorName(const ci::ParameterMap& subDescriptor, std::wstring& label);
    void initCache(const ReportTagOptions& options, const ReportTagFont& font, double scale, float padding,
                   float minWidth) const;
};

} // namespace Veltrin
