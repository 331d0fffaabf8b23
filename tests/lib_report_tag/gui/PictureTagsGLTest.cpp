// The picture tags in real controls and GL textures: standard-view and saved-
// view pictures written into a rich-text control through a display host
// without a canvas, their label textures and cache, the colour legend, and
// the section-element charts drawn by the chart's own drawing, as report
// pictures and as stacked textures in a framebuffer object.

#include <GL/glew.h>

#include "FakePictureHost.h"
#include "FramebufferTarget.h"
#include "RichTextPictures.h"
#include "SolidFontGLTest.h"

#include "GradientReportTag.h"
#include "SectionElementResultsReportTag.h"
#include "StandardViewReportTag.h"
#include "ViewReportTag.h"
#include "ViewReportTagUtil.h"

#include "heat_conduction_2d/SectionElementResultsInput.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>

#include <vector>

namespace
{

using ci::test::FramebufferTarget;
using ci::test::picturesIn;
using report_tag_test::FakePictureHost;

// The match is exact, with no tolerance, so a frame pixel that was scaled or blended with its
// neighbours does not count as dark.
bool dark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) == 50 && image.GetGreen(x, y) == 50 && image.GetBlue(x, y) == 50;
}

bool white(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
}

class PictureTagsGLTest : public report_tag_test::SolidFontGLTest
{
protected:
    void SetUp() override
    {
        // The frame owns the control as its child window. TearDown therefore destroys only the
        // frame, and the control must not be deleted on its own.
        m_frame = new wxFrame(nullptr, wxID_ANY, "Report", wxDefaultPosition, wxSize(640, 400));
        m_control = new wxRichTextCtrl(m_frame, wxID_ANY, wxString(), wxDefaultPosition, wxSize(620, 380));
        m_frame->Show();

        // The glyph widths feed the sizes expected below: '1' is 6 wide and '.' is 2 wide, so
        // "1.1" measures 6 + 2 + 6 = 14.
        loadFont(12, {{1, '1', 0.0f, 0.0f, 6.0f, 8.0f, 0.0f, 0.0f, 1.0f, 1.0f},
                      {1, '.', 0.0f, 0.0f, 2.0f, 8.0f, 0.0f, 0.0f, 1.0f, 1.0f}});

        // Two simulations make 0 and 1 the valid indexes, which is why the legend test uses 2 as
        // an index past the end.
        m_host->simulationNames = {L"Steady", L"Dew"};
        m_host->simulationTags = {L"cond_s", L"dew_s"};
        m_host->viewNames = {L"Front"};
    }
    void TearDown() override
    {
        SolidFontGLTest::TearDown();
        m_frame->Destroy();
    }

    // googletest builds a new fixture for each test, so the requests, legends and the busy flag
    // recorded by one test do not reach the next.
    boost::shared_ptr<FakePictureHost> m_host = boost::make_shared<FakePictureHost>();
    wxFrame* m_frame = nullptr;
    wxRichTextCtrl* m_control = nullptr;
};

TEST_F(PictureTagsGLTest, StandardViewPictureAndItsLegendInTheReport)
{
    const Veltrin::StandardViewReportTag tag(L"", {}, nullptr, m_host, L"Temperatures view", L"Temperatures_view",
                                             5, 1);
    m_control->WriteText(wxT("ab"));
    // The caret stands between the two letters, so text written at the end would be noticed. From
    // 1 it moves by 1 for the picture, which counts as a single position, and by 16 for the
    // legend, to 18.
    m_control->SetInsertionPoint(1);
    tag.toRichText(m_control, {});
    const std::vector<wxImage> images = picturesIn(*m_control);
    ASSERT_EQ(images.size(), 2u);
    // Rendered twice as large for sharpness, shown at the tag's 500 x 350.
    EXPECT_EQ(images[0].GetWidth(), 1000);
    EXPECT_EQ(images[0].GetHeight(), 700);
    EXPECT_EQ(ci::test::pictureSizesShownIn(*m_control).front(), wxSize(500, 350));
    // A page too narrow for it shows it smaller, in its proportions.
    m_control->SetSize(wxSize(300, 380));
    // The 500 x 350 picture has a ratio of 0.7. Shown 280 wide, for example, it would have to be
    // 196 high, and the tolerance of 1 covers rounding to whole pixels.
    const wxSize narrow = ci::test::pictureSizesShownIn(*m_control).front();
    EXPECT_LT(narrow.x, 300);
    EXPECT_NEAR(narrow.y, 0.7 * narrow.x, 1.0);
    // The rest of the test goes on with the same control, so its width from SetUp is put back.
    m_control->SetSize(wxSize(620, 380));
    // Columns 0 and 1 are the frame and column 2 is already inside. At half size this shows as a
    // line one pixel wide.
    EXPECT_TRUE(dark(images[0], 1, 350) && !dark(images[0], 2, 350)) << "a frame of 2 pixels";
    ASSERT_FALSE(m_host->legends.empty());
    EXPECT_EQ(m_host->legends.back(), std::make_pair(5, 1)) << "the legend of the picture's own view";
    // The caret after the picture and the legend: 1 + 5 + 6 + 5.
    EXPECT_EQ(m_control->GetInsertionPoint(), 1 + 1 + 16);

    // A picture that cannot be taken leaves text and caret as they were.
    m_control->Clear();
    m_control->WriteText(wxT("ab"));
    m_control->SetInsertionPoint(1);
    // A busy host refuses to take the picture. The tag has to find that out before it changes the
    // control, or the text or the caret would differ below.
    m_host->busy = true;
    tag.toRichText(m_control, {});
    EXPECT_EQ(m_control->GetValue(), wxT("ab"));
    EXPECT_EQ(m_control->GetInsertionPoint(), 1);
    m_host->busy = false;

    // A saved view writes the legend of the view's own view mode and simulation.
    const Veltrin::ViewReportTag front(L"", {}, nullptr, m_host, 0);
    m_control->Clear();
    front.toRichText(m_control, {});
    // The tag was given only the view's index 0, so the mode 7 and the simulation 1 can only come
    // from what the host says about that view.
    EXPECT_EQ(m_host->legends.back(), std::make_pair(7, 1));
}

TEST_F(PictureTagsGLTest, LegendWritesItsCount)
{
    m_host->low = wxT("12.34");
    m_host->high = wxT("56.78");
    // The result counts the positions written. Two texts of five characters account for 10 of the
    // 15. The calls below return 0 because there is nothing to write: a mode without a scale, an
    // index past the two simulations, and no host.
    EXPECT_EQ(Veltrin::writeGradient(5, 0, m_host.get(), m_control), 15);
    EXPECT_EQ(Veltrin::writeGradient(9, 0, m_host.get(), m_control), 0) << "no scale";
    EXPECT_EQ(Veltrin::writeGradient(5, 2, m_host.get(), m_control), 0) << "no such simulation";
    EXPECT_EQ(Veltrin::writeGradient(5, 0, nullptr, m_control), 0);
}

TEST_F(PictureTagsGLTest, LabelTexturesFollowTheOptionsOnly)
{
    Veltrin::StandardViewReportTag tag(L"", {}, nullptr, m_host, L"Areas view", L"Areas_view", 10, 0);
    const Veltrin::ReportTagOptions small{{L"width", L"100"}, {L"height", L"80"}};
    float w = 0.0f;
    float h = 0.0f;
    tag.getRenderSize(small, m_font, 1.0, 0.0f, 0.0f, w, h);
    EXPECT_EQ(w, 100.0f);
    EXPECT_EQ(h, 80.0f);
    FramebufferTarget target(200, 200);
    ASSERT_TRUE(target.complete());
    tag.renderGL(small, 0.0, 0.0f, 0.0f, 0.0f, m_font, 1.0);
    tag.renderGL(small, 0.0, 0.0f, 0.0f, 0.0f, m_font, 1.0);
    // One size query and two drawings with equal options lead to a single request to the host, so
    // the texture of the first drawing serves the second.
    EXPECT_EQ(m_host->requests.size(), 1u) << "the same options render once";
    EXPECT_EQ(m_host->requests.back().width, 200) << "super-sampling 2";
    const GLuint first = tag.getTexture();
    EXPECT_TRUE(glIsTexture(first));
    // The option list is copied and extended, which leaves "small" as it is for the next variant.
    // "section" does not change the picture, so it must not be part of what the cache compares.
    Veltrin::ReportTagOptions sectioned = small;
    sectioned.emplace_back(L"section", L"1");
    tag.renderGL(sectioned, 0.0, 0.0f, 0.0f, 0.0f, m_font, 1.0);
    EXPECT_EQ(m_host->requests.size(), 1u) << "another section alone does not render again";
    Veltrin::ReportTagOptions wider = small;
    // "width" now stands in the list twice, 100 and then 120. The second request expected below
    // depends on the later entry being noticed.
    wider.emplace_back(L"width", L"120");
    tag.renderGL(wider, 0.0, 0.0f, 0.0f, 0.0f, m_font, 1.0);
    EXPECT_EQ(m_host->requests.size(), 2u) << "a new width renders again";
    // The replaced texture has to be deleted, or each change of options would leave one behind.
    // glIsTexture asks about the name, so the check also fails if the new texture is given the old
    // name.
    EXPECT_FALSE(glIsTexture(first));

    // Drawn inside another picture: no texture, and the next drawing takes it.
    m_host->busy = true;
    // Without this call the cached texture would still match "wider" and the busy host would not
    // be asked. The failed attempt must not be remembered as a result either: the same options
    // have to produce a texture once the host is free.
    tag.invalidateGL();
    tag.renderGL(wider, 0.0, 0.0f, 0.0f, 0.0f, m_font, 1.0);
    EXPECT_EQ(tag.getTexture(), 0u);
    m_host->busy = false;
    tag.renderGL(wider, 0.0, 0.0f, 0.0f, 0.0f, m_font, 1.0);
    const GLuint last = tag.getTexture();
    EXPECT_TRUE(glIsTexture(last));

    tag.clearGL();
    EXPECT_FALSE(glIsTexture(last));
    EXPECT_EQ(tag.getTexture(), 0u);
    // OpenGL keeps an error until it is queried, so one check at the end also covers the earlier
    // calls of the test.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(PictureTagsGLTest, GradientLabelReadsItsLegendOnce)
{
    Veltrin::GradientReportTag tag(L"", {}, nullptr, L"Temperatures gradient", L"Temperatures_gradient", 5, m_host);
    FramebufferTarget target(400, 100);
    ASSERT_TRUE(target.complete());
    // The texts are set before the first drawing because the tag reads its legend then and keeps
    // it. Later changes in the host would not show.
    m_host->low = wxT("1.1");
    m_host->high = wxT("11.11");
    tag.renderGL({}, 0.0, 10.0f, 10.0f, 0.0f, m_font, 1.0);
    EXPECT_EQ(tag.getLegendWidth(), 240);
    EXPECT_EQ(tag.getLegendHeight(), 16);
    const GLuint texture = tag.getTexture();
    EXPECT_TRUE(glIsTexture(texture));
    float w = 0.0f;
    float h = 0.0f;
    tag.getRenderSize({{L"sim", L"1"}}, m_font, 2.0, 0.0f, 0.0f, w, h);
    // 240 + "1.1" (6 + 2 + 6) + 5 + "11.11" (6 + 6 + 2 + 6 + 6) + 5, and the line height 18, times 2.
    EXPECT_EQ(w, (240.0f + 14.0f + 5.0f + 26.0f + 5.0f) * 2.0f);
    EXPECT_EQ(h, 18.0f * 2.0f);
    // The count is taken after the first drawing and the size query, so the comparisons below
    // concern only reads that happen from here on.
    const std::size_t reads = m_host->legends.size();
    tag.renderGL({{L"sim", L"1"}}, 0.0, 10.0f, 10.0f, 0.0f, m_font, 1.0);
    EXPECT_EQ(m_host->legends.size(), reads) << "another simulation later keeps the first legend";
    EXPECT_EQ(tag.getMinimumText(), wxT("1.1"));

    // clearGL gives up the texture but not the legend's contents, so the next drawing can rebuild
    // the texture without asking the host.
    tag.clearGL();
    EXPECT_FALSE(glIsTexture(texture));
    tag.renderGL({}, 0.0, 10.0f, 10.0f, 0.0f, m_font, 1.0);
    EXPECT_EQ(m_host->legends.size(), reads) << "a new texture from the legend read before";
    const GLuint again = tag.getTexture();
    tag.clearGL();
    EXPECT_FALSE(glIsTexture(again));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// --- section-element charts ---

Veltrin::SectionElementResultsReportTag chartTag(const boost::any& value)
{
    // The map takes values of different types, so each literal is wrapped in the string type to be
    // stored: narrow for the type, wide for the tag and the name.
    ci::ParameterMap d;
    d["type"] = std::string("section_line_result_dlg");
    d["__tag__"] = std::wstring(L"glaser");
    d["name"] = std::wstring(L"Glaser");
    return Veltrin::SectionElementResultsReportTag(L"", {}, nullptr, value, d);
}

// A print_month of -1 stands for all months and gives twelve pictures. The "month" option
// overrides it and narrows them to one.
boost::shared_ptr<ci::heat_conduction_2d::SectionElementResultsInputGlaser13788> monthly(int printMonth)
{
    auto record = boost::make_shared<ci::heat_conduction_2d::SectionElementResultsInputGlaser13788>();
    record->print_month = printMonth;
    record->print_size = {500, 250};
    return record;
}

TEST_F(PictureTagsGLTest, ChartPicturesInTheReport)
{
    struct Case
    {
        const char* what;
        // boost::any keeps the exact pointer type. The rows thus hold pointers to two derived
        // records and a null pointer to their base, and the tag must cope with each of them.
        boost::any value;
        Veltrin::ReportTagOptions options;
        std::size_t pictures;
        int width, height;
    };
    // The month counts from 1, so 13 is the first value past December: it still yields a picture,
    // but an empty one. The sample row goes beyond both size limits, so a width of 10 is raised to
    // 32 and a height of 5000 is cut to 2048.
    const Case cases[] = {
        {"every month", monthly(-1), {}, 12, 500, 250},
        {"one month", monthly(-1), {{L"month", L"3"}}, 1, 500, 250},
        {"month above December", monthly(-1), {{L"month", L"13"}}, 1, 500, 250},
        {"sample", boost::make_shared<ci::heat_conduction_2d::SectionElementResultsInputSample>(),
         {{L"width", L"10"}, {L"height", L"5000"}}, 1, 32, 2048},
        {"no record", boost::shared_ptr<ci::heat_conduction_2d::SectionElementResultsInput>(), {}, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        m_control->Clear();
        const Veltrin::SectionElementResultsReportTag tag = chartTag(c.value);
        tag.toRichText(m_control, c.options);
        const std::vector<wxImage> images = picturesIn(*m_control);
        ASSERT_EQ(images.size(), c.pictures) << c.what;
        // Each picture takes one position, so twelve pictures in an emptied control leave the
        // caret at 12. Any text written between them would move it further.
        EXPECT_EQ(m_control->GetInsertionPoint(), static_cast<long>(c.pictures)) << c.what;
        for (const wxImage& image : images)
        {
            EXPECT_EQ(image.GetWidth(), c.width) << c.what;
            EXPECT_EQ(image.GetHeight(), c.height) << c.what;
            EXPECT_TRUE(dark(image, 0, c.height / 2) && dark(image, c.width - 1, 0) && dark(image, 3, c.height - 1))
                << c.what;
        }
        // "what" is a plain character pointer, and comparing it directly would compare addresses.
        // The text also selects this check, so renaming the case means changing it here too.
        if (std::string(c.what) == "month above December")
        {
            EXPECT_TRUE(white(images[0], c.width / 2, c.height / 2)) << "nothing drawn inside the frame";
        }
    }
}

TEST_F(PictureTagsGLTest, ChartTexturesStackAndAreMadeOncePerKey)
{
    Veltrin::SectionElementResultsReportTag tag = chartTag(monthly(-1));
    float w = 0.0f;
    float h = 1000.0f;
    // The height goes in as well as out: 1000 is the largest of 1000, 12 x 40 = 480 and 30 x 12 =
    // 360, so it stays. Shared by twelve pictures it gives 83 pixels each, the height the probes
    // below rely on.
    tag.getRenderSize({{L"height", L"40"}}, m_font, 1.0, 0.0f, 0.0f, w, h);
    EXPECT_EQ(w, 500.0f);
    EXPECT_EQ(h, 1000.0f) << "the height asked for wins over 12 x 40 and 30 font sizes";

    // Twelve pictures of 83 pixels end at 996, so a height of 1100 leaves rows above them that
    // must stay untouched.
    FramebufferTarget target(600, 1100);
    ASSERT_TRUE(target.complete());
    target.clear();
    tag.renderGL({}, 5.0, 0.0f, 0.0f, 0.0f, m_font, 1.0);
    ASSERT_EQ(tag.getTextureCount(), 12u);
    const std::vector<unsigned int> first = tag.getTextures();
    tag.renderGL({}, 5.0, 0.0f, 0.0f, 0.0f, m_font, 1.0);
    EXPECT_EQ(tag.getTextures(), first) << "the same record, time and month";
    // The pixels are fetched after the drawing and before the first probe, because the probes look
    // at what was read here.
    target.read();
    // Pictures 83 pixels high stacked from y = 0: each one's frame rows at
    // its bottom and top, white inside.
    const auto red = [&](int x, int y) { return target.rgb(x, y)[0]; };
    // The last picture, i = 11, is probed at rows 913, 995 and 954. The limits 100 and 200 leave
    // room around the frame's 50 and the white 255, since scaling a picture into 83 rows can blend
    // its lines.
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_LT(red(250, 83 * i), 100) << "the frame at the bottom of picture " << i;
        EXPECT_LT(red(250, 83 * i + 82), 100) << "the frame at the top of picture " << i;
        EXPECT_GT(red(250, 83 * i + 41), 200) << "inside picture " << i;
    }
    EXPECT_EQ(red(250, 83 * 12 + 5), 0) << "nothing above the twelfth picture";

    // Only the time differs from the drawings before, so it alone must cause new textures and the
    // deletion of the old ones.
    tag.renderGL({}, 6.0, 0.0f, 0.0f, 0.0f, m_font, 1.0);
    EXPECT_FALSE(glIsTexture(first.front())) << "a new time makes them again";
    const std::vector<unsigned int> second = tag.getTextures();
    tag.clearGL();
    for (const unsigned int texture : second)
        EXPECT_FALSE(glIsTexture(texture));
    EXPECT_EQ(tag.getTextureCount(), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // An empty value is a valid state: the tag reports no images, and drawing it creates no
    // texture.
    const Veltrin::SectionElementResultsReportTag empty = chartTag(boost::any());
    EXPECT_EQ(empty.getNumImages({}), 0);
    empty.renderGL({}, 0.0, 0.0f, 0.0f, 0.0f, m_font, 1.0);
    EXPECT_EQ(empty.getTextureCount(), 0u);
}

} // namespace
