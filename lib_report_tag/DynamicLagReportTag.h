#pragma once

// The tag of the periodic results of a dynamic run: in a report up to four
// charts (Z11, Z12, Z21, Z22) as framed pictures, then the table of the
// periodic characteristics; in a label the table only. The table is the
// parameter-map tag over the results' own map.

#include "LabelReportTag.h"

namespace Veltrin
{

// The cache of a label drawing is the table tag.
class DynamicLagReportTag : public CacheHoldingReportTag<ReportTag, ValueReportTag<DynamicLagReportTag>>
{
public:
    using CacheHoldingReportTag::CacheHoldingReportTag;

    void toRichText(wxRichTextCtrl* control, const ReportTagOptions& options) const override;
    void renderGL(const ReportTagOptions& options, double currentTime, float x, float y, float z,
                  const ReportTagFont& font, double scale) const override;
    void getRenderSize(const ReportTagOptions& options, const ReportTagFont& font, double scale, float a,
                       float b, float& width, float& height) const override;
    void getOptionsParamDescriptors(ci::DescriptorList& descriptors, bool forReport) const override;

    static ci::ParameterMap getResultsDescriptor();
    // Makes the table tag of the label drawing; false without results.
    bool initCache() const;

    const boost::shared_ptr<ReportTag>& getTableTag() const { return m_cache; }

private:
    boost::shared_ptr<ReportTag> makeTableTag() const;
    // The table tag in the tag's colours, made when missing or invalidated;
    // false without results.
    bool tableTagReady() const;
};

} // namespace Veltrin
