#pragma once

// The colour legend of a result view (minimum, colour bar, maximum) of one
// simulation: text and a PNG picture in reports, the label's font and a
// texture in drawing labels. The label form reads the legend once per tag
// object, for the simulation named then.

#include "LabelReportTag.h"

#include <boost/shared_ptr.hpp>

#include <wx/image.h>

namespace Veltrin
{

class ViewPictureHost;

class GradientReportTag : public HostViewReportTag<GradientReportTag>
{
public:
    GradientReportTag(const std::wstring& parentTag, const std::vector<std::wstring>& parentVariants,
                      const boost::shared_ptr<ci::UnitsManager>& unitsManager, const std::wstring& displayName,
                      const std::wstring& tagName, int viewMode, const boost::shared_ptr<ViewPictureHost>& host);
    // Copies keep the legend read so far but not the texture.
    GradientReportTag(const GradientReportTag& other);
    GradientReportTag& operator=(const GradientReportTag& other);
    // Makes no GL call: clearGL releases the texture in its context.
    ~GradientReportTag() override;

    void toRichText(wxRichTextCtrl* control, const ReportTagOptions& options) const override;
    void renderGL(const ReportTagOptions& options, double currentTime, float x, float y, float z,
                  const ReportTagFont& font, double scale) const override;
    void clearGL() override;
    void getRenderSize(const ReportTagOptions& options, const ReportTagFont& font, double scale, float a,
                       float b, float& width, float& height) const override;
    void getOptionsParamDescriptors(ci::DescriptorList& descriptors, bool forReport) const override;

    // The "sim" option: 0 unless a decimal value sets it (the last one wins).
    static int parseOptions(const ReportTagOptions& options);
    // The legend of the tag's view mode for `simulation`, the bar scaled to
    // 240 x 16; false, outputs untouched, when the canvas has none.
    bool getInfo(int simulation, wxImage& bar, wxString& low, wxString& high) const;

    unsigned int getTexture() const { return m_texture; }
    const wxString& getMinimumText() const { return m_low; }
    const wxString& getMaximumText() const { return m_high; }
    int getLegendWidth() const { return m_bar.IsOk() ? m_bar.GetWidth() : 0; }
    int getLegendHeight() const { return m_bar.IsOk() ? m_bar.GetHeight() : 0; }

private:
    // Reads the legend once per tag object.
    void readLegend(int simulation) const;
    void initTexture(int simulation) const;

    mutable unsigned int m_texture = 0;
    mutable bool m_read = false;
    mutable wxImage m_bar;
    mutable wxString m_low;
    mutable wxString m_high;
};

} // namespace Veltrin
