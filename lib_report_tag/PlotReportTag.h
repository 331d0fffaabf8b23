#pragma once

// The tag of a plot value: an XY chart drawn by the parameter panels' plot
// control, inserted into a report as a framed PNG picture and drawn with
// OpenGL inside a drawing label, with a marker at the current time.

#include "ReportTag.h"

#include <boost/any.hpp>

namespace TorviKastelworksWidgets
{
struct PlotDescriptorGUIControlInput;
struct PlotDescriptorGUIControlPrecomputation;
} // namespace TorviKastelworksWidgets

namespace Veltrin
{

class PlotReportTag : public ReportTag
{
public:
    PlotReportTag(const std::wstring& parentTag, const std::vector<std::wstring>& parentVariants,
                  const boost::shared_ptr<ci::UnitsManager>& unitsManager, const boost::any& value,
                  const ci::ParameterMap& descriptor);
    PlotReportTag(const PlotReportTag& other);
    PlotReportTag& operator=(const PlotReportTag& other);
    ~PlotReportTag() override;

    boost::shared_ptr<ReportTag> clone() const override;
    void toRichText(wxRichTextCtrl* control, const ReportTagOptions& options) const override;
    void getName(std::wstring& name) const override;
    bool renderable() const override;
    void renderGL(const ReportTagOptions& options, double currentTime, float x, float y, float z,
                  const ReportTagFont& font, double scale) const override;
    // The picture size of the options times the scale.
    void getRenderSize(const ReportTagOptions& options, const ReportTagFont& font, double scale, float a,
                       float b, float& width, float& height) const override;
    void getOptionsParamDescriptors(ci::DescriptorList& descriptors, bool forReport) const override;

    const boost::any& getValue() const { return m_value; }
    // How often the parsed input of the label drawing was rebuilt.
    int getCacheBuilds() const { return m_cacheBuilds; }
    bool hasCache() const { return static_cast<bool>(m_cachedInput); }

private:
    boost::any m_value;
    mutable boost::shared_ptr<TorviKastelworksWidgets::PlotDescriptorGUIControlInput> m_cachedInput;
    mutable boost::shared_ptr<TorviKastelworksWidgets::PlotDescriptorGUIControlPrecomputation> m_cachedLayout;
    mutable float m_cachedX = 0.0f;
    mutable float m_cachedY = 0.0f;
    mutable int m_cacheBuilds = 0;
};

} // namespace Veltrin
