#pragma once

// The tag of a parameter map: its sub-parameters as a list, a label ("Name:"
// and four blanks) and the value as the tag of its type shows it. Nested maps
// and grids start below their label. In a label the list is drawn in two
// columns, labels on the left and values on the right.

#include "CachedTextReportTag.h"

#include <string>
#include <vector>

namespace Veltrin
{

struct ParameterMapCache : SubTagLayoutCache
{
    std::vector<std::wstring> labels;
    std::vector<ci::math::vec2<float>> labelSizes;
    std::vector<ci::ParameterMap> descriptors;
};

class ParameterMapReportTag : public CachedTextReportTag<ParameterMapReportTag, ParameterMapCache>
{
public:
    using CachedTextReportTag::CachedTextReportTag;

    void toRichText(wxRichTextCtrl* control, const ReportTagOptions& options) const override;
    void renderGL(const ReportTagOptions& options, double currentTime, float x, float y, float padding,
                  const ReportTagFont& font, double scale) const override;

    static void getSubDescriptorName(const ci::ParameterMap& subDescriptor, std::wstring& label);
    void initCache(const ReportTagOptions& options, const ReportTagFont& font, double scale, float padding,
                   float minWidth) const;
};

} // namespace Veltrin
