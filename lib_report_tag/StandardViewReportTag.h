#pragma once

// A picture of the model as the main canvas draws it in one of its view
// modes: in a report a PNG picture (and the colour legend after it), in a
// drawing label a texture. The picture is taken off screen through the
// display host, which switches to the tag's view mode, simulation and section
// and gives the user's display back afterwards. The label editor tells every
// such picture to take itself again (invalidateGL) when what the views show
// may have changed.

#include "LabelReportTag.h"

#include <boost/shared_ptr.hpp>

class wxImage;

namespace Veltrin
{

class ViewPictureHost;
struct ViewPictureRequest;
struct ViewReportTagOptions;

class StandardViewReportTag : public HostViewReportTag<StandardViewReportTag>
{
public:
    // A tag without a display: it writes and draws nothing.
    StandardViewReportTag();
    StandardViewReportTag(const std::wstring& parentTag, const std::vector<std::wstring>& parentVariants,
                          const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                          const boost::shared_ptr<ViewPictureHost>& host, const std::wstring& displayName,
                          const std::wstring& tagName, int viewMode, int simulation);
    // Copies start without texture and with fresh cached options.
    StandardViewReportTag(const StandardViewReportTag& other);
    StandardViewReportTag& operator=(const StandardViewReportTag& other);
    // Makes no GL call: clearGL releases the texture in its context.
    ~StandardViewReportTag() override;

    void toRichText(wxRichTextCtrl* control, const ReportTagOptions& options) const override;
    void renderGL(const ReportTagOptions& options, double currentTime, float x, float y, float z,
                  const ReportTagFont& font, double scale) const override;
    void clearGL() override;
    void invalidateGL() override;
    void getRenderSize(const ReportTagOptions& options, const ReportTagFont& font, double scale, float a,
                       float b, float& width, float& height) const override;
    void getOptionsParamDescriptors(ci::DescriptorList& descriptors, bool forReport) const override;

    // Takes the picture into a new RGBA buffer (rows from the bottom,
    // released with delete[]) when `pixels` is not null, else into `image`.
    // `width` and `height`: the wanted size before super-sampling (0 or less
    // for the record's), then the pixel size of the picture; `factor`, when
    // given, receives how many times the size it stands for on a page the
    // picture was rendered at (the super-sampling, lowered where the host's
    // largest picture asked it). False, with nothing delivered and the sizes
    // untouched, when no picture was taken (another picture in progress, no
    // display, or the canvas refused).
    virtual bool getScreenshot(const ReportTagOptions& options, const ViewReportTagOptions& record,
                               unsigned char** pixels, wxImage& image, int& width, int& height,
                               int* factor) const;

    int getSimulation() const { return m_simulation; }
    unsigned int getTexture() const { return m_texture; }

protected:
    // The options record of an occurrence, `sim` preset to the tag's own.
    ViewReportTagOptions parse(const ReportTagOptions& options, int simulation) const;
    // Writes the legend of what the picture shows; the number of positions written.
    virtual int writeLegend(const ViewReportTagOptions& record, wxRichTextCtrl* control) const;
    // Whether the host can take a picture now (it has views and takes no
    // other picture); `pixels`, when given, is emptied first.
    bool pictureHostReady(unsigned char** pixels) const;
    // Takes the picture of `request` at `wantedWidth` x `wantedHeight` before
    // super-sampling, fitted into the host's largest picture, and frames it:
    // the rest of getScreenshot once the request says what to show.
    bool takeFramedPicture(const ViewReportTagOptions& record, ViewPictureRequest& request, int wantedWidth,
                           int wantedHeight, unsigned char** pixels, wxImage& image, int& width, int& height,
                           int* factor) const;

    int m_simulation = 0;

private:
    void deleteTexture() const;

    mutable unsigned int m_texture = 0;
    mutable boost::shared_ptr<ViewReportTagOptions> m_cachedOptions;
    mutable double m_renderWidth = 0.0;
    mutable double m_renderHeight = 0.0;
};

} // namespace Veltrin
