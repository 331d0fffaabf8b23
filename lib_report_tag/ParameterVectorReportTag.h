#pragma once

// The tag of a parameter vector: its elements in list order, each under the
// title "Vector - Element" and shown by the tag of the element descriptor's
// type; in a label drawn one below the other.

#include "CachedTextReportTag.h"

#include <string>
#include <vector>

namespace Veltrin
{

struct ParameterVectorCache : SubTagLayoutCache
{
    std::vector<std::wstring> titles;
    std::vector<ci::math::vec2<float>> titleSizes;
    ci::ParameterMap elementDescriptor;
};

class ParameterVectorReportTag : public CachedTextReportTag<ParameterVectorReportTag, ParameterVectorCache>
{
public:
    using CachedTextReportTag::CachedTextReportTag;

    void toRichText(wxRichTextCtrl* control, const ReportTagOptions& options) const override;
    void renderGL(const ReportTagOptions& options, double currentTime, float x, float y, float padding,
                  const ReportTagFont& font, double scale) const override;

    // "Vector - Element", or the element's name alone for a vector without one.
    std::wstring elementTitle(const ci::ParameterMap& element) const;
    ci::ParameterMap elementDescriptor() const;
    void initCache(const ReportTagOptions& options, const ReportTagFont& font, double scale, float padding,
                   float minWidth) const;
};

} // namespace Veltrin
