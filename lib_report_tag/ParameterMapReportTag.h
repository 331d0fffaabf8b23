#pragma once

// The tag of a parameter map: its sub-parameters as a list, a label ("Name:"
// and four blanks) and the value as the tag of its type shows it. Nested maps
// and grids start below their label. In a label the list is drawn in two
// columns, labels on the left and values on the right.

#include "TextReportTag.h"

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

class ParameterMapReportTag : public TextReportTag
{
public:
    ParameterMapReportTag(const std::wstring& parentTag, const std::vector<std::wstring>& parentVariants,
                          const boost::shared_ptr<ci::UnitsManager>& unitsManager, const boost::any& value,
                          const ci::ParameterMap& descriptor);
    ParameterMapReportTag(const ParameterMapReportTag& other);
    ParameterMapReportTag& operator=(const ParameterMapReportTag& other);
    ~ParameterMapReportTag() override;

    boost::shared_ptr<ReportTag> clone() const override;
    void toRichText(wxRichTextCtrl* control, const ReportTagOptions& options) const override;
    bool renderable() const override;
    void renderGL(const ReportTagOptions& options, double currentTime, float x, float y, float padding,
                  const ReportTagFont& font, double scale) const override;
    void getRenderSize(const ReportTagOptions& options, const ReportTagFont& font, double scale, float padding,
                       float extraHeight, float& width, float& height) const override;
    bool replaceTextOnRender() const override;

    static void getSubDescriptorName(const ci::ParameterMap& subDescriptor, std::wstring& label);
    void initCache(const ReportTagOptions& options, const ReportTagFont& font, double scale, float padding,
                   float minWidth) const;

    const ParameterMapCache* getCache() const { return m_cache.get(); }
    int getCacheBuilds() const { return m_cacheBuilds; }

private:
    mutable boost::shared_ptr<ParameterMapCache> m_cache;
    mutable int m_cacheBuilds = 0;
};

} // namespace Veltrin
