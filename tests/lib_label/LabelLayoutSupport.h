#pragma once

// Fixtures of the label text, layout and drawing tests: a bitmap font whose
// metrics the test writes (no texture unless drawn), report tags of the
// tests, and a label whose "position" is its anchor in window pixels.
//
// The font: size 10, so lines are 15 pixels apart. 'A' is 6 x 8, 'B' 8 x 10
// and a tall 'T' 4 x 20; codes below 'A' and above 'T' lie outside it
// (space, digits, the backslash and lower case are skipped when measuring).

#include "LabelTestKind.h"

#include "ReportTag.h"
#include "ReportTagFactory.h"
#include "TextReportTag.h"

#include "font/OgfTestFont.h"
#include "rendering/OGLText.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>
#include <wx/string.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace label_layout_test
{

using Font = boost::shared_ptr<ci::rendering::OGLText<wchar_t>>;
using Vec2f = ci::math::vec2<float>;
using Vec3f = ci::math::vec3<float>;

// The cells cover the whole texture, so that a drawn glyph is a solid block.
inline ci::test::OgfTestFont testFontFile(std::int32_t size = 10)
{
    ci::test::OgfTestFont file;
    file.size = size;
    file.cells = {
        {1, 'A', 0.0f, 0.0f, 6.0f, 8.0f, 0.0f, 0.0f, 1.0f, 1.0f},
        {1, 'B', 0.0f, 0.0f, 8.0f, 10.0f, 0.0f, 0.0f, 1.0f, 1.0f},
        {1, 'T', 0.0f, 0.0f, 4.0f, 20.0f, 0.0f, 0.0f, 1.0f, 1.0f},
    };
    file.width = 2;
    file.height = 2;
    file.texels = std::string(8, '\xff');
    return file;
}

// The font's tables only: measuring needs no GL.
inline Font testFont(std::int32_t size = 10)
{
    auto font = boost::make_shared<ci::rendering::OGLText<wchar_t>>();
    std::istringstream stream(testFontFile(size).bytes(), std::ios::binary);
    std::vector<unsigned char> texels;
    font->load(stream, texels);
    return font;
}

// A tag that draws itself: a block of its natural size (width x height
// pixels at scale 1) unless a size is asked for. Clones share the counters.
class BlockTag : public Veltrin::ReportTag
{
public:
    struct Counters
    {
        int invalidations = 0;
        int sizeQueries = 0;
        int renders = 0;
        std::vector<Vec2f> renderedAt;
    };

    BlockTag(const std::wstring& name, float width, float height)
        : m_width(width), m_height(height), m_counters(std::make_shared<Counters>())
    {
        initTag(name, {});
    }
    boost::shared_ptr<Veltrin::ReportTag> clone() const override
    {
        return boost::make_shared<BlockTag>(*this);
    }
    void toRichText(wxRichTextCtrl*, const Veltrin::ReportTagOptions&) const override {}
    void getName(std::wstring& name) const override { name = m_tag; }
    bool renderable() const override { return true; }
    void invalidateGL() override { ++m_counters->invalidations; }
    void getRenderSize(const Veltrin::ReportTagOptions&, const Veltrin::ReportTagFont&, double scale, float,
                       float, float& width, float& height) const override
    {
        ++m_counters->sizeQueries;
        if (width <= 0.0f)
            width = m_width * static_cast<float>(scale);
        if (height <= 0.0f)
            height = m_height * static_cast<float>(scale);
    }
    void renderGL(const Veltrin::ReportTagOptions&, double, float x, float y, float,
                  const Veltrin::ReportTagFont&, double) const override
    {
        ++m_counters->renders;
        m_counters->renderedAt.emplace_back(x, y);
    }
    Counters& counters() const { return *m_counters; }

private:
    float m_width;
    float m_height;
    std::shared_ptr<Counters> m_counters;
};

// A text tag that puts its text into the label.
class EchoTag : public Veltrin::TextReportTag
{
public:
    EchoTag(const std::wstring& name, std::wstring text) : m_text(std::move(text)) { initTag(name, {}); }
    boost::shared_ptr<Veltrin::ReportTag> clone() const override
    {
        return boost::make_shared<EchoTag>(*this);
    }
    bool replaceTextOnRender() const override { return true; }
    void getText(wxString& text, const Veltrin::ReportTagOptions&) const override { text = m_text; }

private:
    std::wstring m_text;
};

// A factory that knows "block" (40 x 30), "wide" (20 x 10), "dot" (0 x 0) and
// "echo" (which inserts "<block>", a text that is not searched again).
struct TestTags
{
    TestTags()
        : factory(boost::make_shared<Veltrin::ReportTagFactory>(boost::make_shared<ci::UnitsManager>())),
          block(boost::make_shared<BlockTag>(L"block", 40.0f, 30.0f)),
          wide(boost::make_shared<BlockTag>(L"wide", 20.0f, 10.0f)),
          dot(boost::make_shared<BlockTag>(L"dot", 0.0f, 0.0f)),
          echo(boost::make_shared<EchoTag>(L"echo", L"<block>"))
    {
        factory->generateTags({}, {}, nullptr, L"");
        auto& children = factory->getTags().front()->getChildren();
        children.push_back(block);
        children.push_back(wide);
        children.push_back(dot);
        children.push_back(echo);
    }

    boost::shared_ptr<Veltrin::ReportTagFactory> factory;
    boost::shared_ptr<BlockTag> block;
    boost::shared_ptr<BlockTag> wide;
    boost::shared_ptr<BlockTag> dot;
    boost::shared_ptr<EchoTag> echo;
};

// A label whose "position" (x, y) is its text anchor in window pixels and
// which moves by the pixel movement.
class PixelLabel : public label_test::TestLabel
{
public:
    PixelLabel() { setLabelParam("position", Vec3f(100.0f, 200.0f, 0.0f)); }
    void getTextScreenPosition(const ci::ParameterMap& params, const Veltrin::LabelScreenSettings&,
                               Vec2f& out) const override
    {
        Vec3f p;
        if (ci::get_param("position", params, p))
            out = Vec2f(p.x, p.y) + pan;
    }
    void shiftPosition(const Vec2f& screenMove, const Vec3f& worldMove, int index,
                       const Veltrin::LabelScreenSettings& screen) override
    {
        LabelValidator::shiftPosition(screenMove, worldMove, index, screen);
        Vec3f p;
        ci::get_param("position", getLabelParams(), p);
        setLabelParam("position", Vec3f(p.x + screenMove.x, p.y + screenMove.y, p.z));
        invalidate();
    }
    // A movement of the view: the anchor moves without a parameter change.
    Vec2f pan{0.0f, 0.0f};

    Vec2f anchor() const
    {
        Vec3f p;
        ci::get_param("position", getLabelParams(), p);
        return {p.x, p.y};
    }
};

inline Veltrin::LabelScreenSettings screenOf(int width = 800, int height = 600)
{
    Veltrin::LabelScreenSettings screen;
    screen.m_width = width;
    screen.m_height = height;
    return screen;
}

} // namespace label_layout_test
