#pragma once

// The tag of a plot value: an XY chart drawn by the parameter panels' plot
// control, inserted into a report as a framed PNG picture and drawn with
// OpenGL inside a drawing label, with a marker at the current time.

#include "LabelReportTag.h"

namespace TorviKastelworksWidgets
{
struct PlotDescriptorGUIControlInput;
struct PlotDescriptorGUIControlPrecomputation;
} // namespace TorviKastelworksWidgets

namespace Veltrin
{

// What a label drawing of the plot keeps: the parsed input and its layout,
// made for the position they are drawn at.
struct PlotLabelCache
{
    boost::shared_ptr<TorviKastelworksWidgets::PlotDescriptorGUIControlInput> input;
    boost::shared_ptr<TorviKastelworksWidgets::PlotDescriptorGUIControlPrecomputation> layout;
    float x = 0.0f;
    float y = 0.0f;
};

class PlotReportTag : public CacheHoldingReportTag<PlotLabelCache, ValueReportTag<PlotReportTag>>
{
public:
    using CacheHoldingReportTag::CacheHoldingReportTag;

    void toRichText(wxRichTextCtrl* control, const ReportTagOptions& options) const override;
    void renderGL(const ReportTagOptions& options, double currentTime, float x, float y, float z,
                  const ReportTagFont& font, double scale) const override;
    // The picture size of the options times the scale.
    void getRenderSize(const ReportTagOptions& options, const ReportTagFont& font, double scale, float a,
                       float b, float& width, float& height) const override;
    void getOptionsParamDescriptors(ci::DescriptorList& descriptors, bool forReport) const override;

    bool hasCache() const { return static_cast<bool>(m_cache); }
};

} // namespace Veltrin
