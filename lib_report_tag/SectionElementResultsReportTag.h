#pragma once

// The chart of a section element's results: the monthly Glaser diagram
// (EN ISO 13788), the Glaser diagram of one step of a simulation, or the
// sampled temperature or heat-flow profile, by the kind of the record. In a
// report one or twelve framed PNG pictures; in a drawing label the same
// pictures as textures stacked upwards, following the current simulation
// time. A value without a record writes and draws nothing.

#include "LabelReportTag.h"

#include <boost/shared_ptr.hpp>

#include <limits>
#include <vector>

class wxImage;
class wxRichTextAttr;

namespace ci::heat_conduction_2d
{
class SectionElementResultsInput;
}

namespace Veltrin
{

class SectionElementResultsReportTag : public ValueReportTag<SectionElementResultsReportTag>
{
public:
    using Record = ci::heat_conduction_2d::SectionElementResultsInput;

    using ValueReportTag::ValueReportTag;
    // Copies start without textures.
    SectionElementResultsReportTag(const SectionElementResultsReportTag& other);
    SectionElementResultsReportTag& operator=(const SectionElementResultsReportTag& other);
    // Makes no GL call: clearGL releases the textures in their context.
    ~SectionElementResultsReportTag() override;

    void toRichText(wxRichTextCtrl* control, const ReportTagOptions& options) const override;
    // An empty text when the descriptor has no "name".
    void getName(std::wstring& name) const override;
    void renderGL(const ReportTagOptions& options, double currentTime, float x, float y, float z,
                  const ReportTagFont& font, double scale) const override;
    void clearGL() override;
    void getRenderSize(const ReportTagOptions& options, const ReportTagFont& font, double scale, float a,
                       float b, float& width, float& height) const override;
    void getOptionsParamDescriptors(ci::DescriptorList& descriptors, bool forReport) const override;

    // The record of the value; empty for any other content.
    boost::shared_ptr<Record> getInput() const;
    // The "month" option: 0 (the record's choice) unless a decimal value sets it.
    static int getMonth(const ReportTagOptions& options);
    // The picture size: the record's, replaced by "width" and "height", limited to 32 to 2048.
    static void getSize(const Record& record, const ReportTagOptions& options, int& width, int& height);
    // 12 for a monthly record printing every month with month option 0; 1
    // otherwise; 0 without a record.
    int getNumImages(const ReportTagOptions& options) const;
    // Appends the pictures of the record for the size, time and month option.
    void getPrintImages(std::vector<wxImage>& images, const wxRichTextAttr& style, int width, int height,
                        double time, int month) const;
    // Deletes the textures without the children's step.
    void deleteGLTextures();

    std::size_t getTextureCount() const { return m_textures.size(); }
    const std::vector<unsigned int>& getTextures() const { return m_textures; }

private:
    void resetCache();

    mutable boost::shared_ptr<Record> m_cachedInput;
    mutable float m_renderWidth = 0.0f;
    mutable float m_renderHeight = 0.0f;
    mutable double m_cachedTime = std::numeric_limits<double>::lowest();
    mutable int m_cachedMonth = std::numeric_limits<int>::max();
    mutable std::vector<unsigned int> m_textures;
};

// The step of a Glaser simulation record of `steps` steps over `span`
// seconds shown at time `time`: the same fraction of the steps, rounded half
// up and limited to the steps; 0 for a span rounding to 0 or a time that is
// not finite.
int glaserSimulationStep(int steps, double span, double time);

} // namespace Veltrin
