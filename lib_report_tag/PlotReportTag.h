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

class PlotReportTag : public ValueReportTag<PlotReportTag>
{
public:
    using ValueReportTag::ValueReportTag;
    PlotReportTag(const PlotReportTag& other);
    PlotReportTag& operator=(const PlotReportTag& other);
    ~PlotReportTag() override;

    void toRichText(wxRichTextCtrl* control, const ReportTagOptions& options) const override;
    void renderGL(const ReportTagOptions& options, double currentTime, float x, float y, float z,
                  const ReportTagFont& font, double scale) const override;
    // The picture size of the options times the scale.
    void getRenderSize(const ReportTagOptions& options, const ReportTagFont& font, double scale, float a,
                       float b, float& width, float& height) const override;
    void getOptionsParamDescriptors(ci::DescriptorList& descriptors, bool forReport) const override;

    // How often the parsed input of the label drawing was rebuilt.
    int getCacheBuilds() const { return m_cacheBuilds; }
    bool hasCache() const { return static_cast<bool>(m_cachedInput); }

private:
    mutable boost::shared_ptr<TorviKastelworksWidgets::PlotDescriptorGUIControlInput> m_cachedInput;
    mutable boost::shared_ptr<TorviKastelworksWidgets::PlotDescriptorGUIControlPrecomputation> m_cachedLayout;
    mutable float m_cachedX = 0.0f;
    mutable float m_cachedY = 0.0f;
    mutable int m_cacheBuilds = 0;
};

} // namespace Veltrin
