// The picture tags' option rules as tables: the parser's limits and
// fallbacks, the option editor's descriptors, the frame, the rendered size
// and the saved-view aspect rules; the section-element chart's month, size
// and step rules. No display: the display host is a fake.

#include "FakePictureHost.h"

#include "ReportTagFactory.h"
#include "SectionElementResultsReportTag.h"
#include "StandardViewReportTag.h"
#include "ViewReportTag.h"
#include "ViewReportTagUtil.h"

#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "parameter/Descriptors.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/image.h>

#include <string>
#include <vector>

namespace
{

using Options = Veltrin::ReportTagOptions;
using report_tag_test::FakePictureHost;

// Keeps the list's order, so the comparisons against literal vectors below check the order of the
// editor's fields as well as their presence.
std::vector<std::string> binds(const ci::DescriptorList& descriptors)
{
    std::vector<std::string> out;
    for (const ci::ParameterMap& d : descriptors)
        out.push_back(ci::descriptorText(d, "bind"));
    return out;
}

// The result refers into the given list, so it must be used before that list is filled again. If
// two entries had the same bind, the first would win.
const ci::ParameterMap& byBind(const ci::DescriptorList& descriptors, const std::string& bind)
{
    for (const ci::ParameterMap& d : descriptors)
        if (ci::descriptorText(d, "bind") == bind)
            return d;
    // Static because the function returns a reference: a local map would be gone by the time the
    // caller reads it. ADD_FAILURE does not end the test, so something must still be returned.
    static const ci::ParameterMap none;
    ADD_FAILURE() << "no descriptor " << bind;
    return none;
}

// The two limits differ, so a width limited by the height's maximum would show up: width 100000
// must give 1500 and height 5000 must give 1200. Names and tags run in parallel, so "dew_s" is
// simulation 1.
FakePictureHost twoSimulations()
{
    FakePictureHost host;
    host.maxWidth = 1500;
    host.maxHeight = 1200;
    host.simulationNames = {L"Steady", L"Dew point"};
    host.simulationTags = {L"cond_s", L"dew_s"};
    return host;
}

TEST(ViewReportTagOptionsTest, EmptyOptionsKeepTheCallersSimulationAndZoom)
{
    const FakePictureHost host = twoSimulations();
    Veltrin::ViewReportTagOptions record;
    // The record starts with values that are not the fallbacks. sim and zoom must come through an
    // empty option list unchanged, while width, border and align must be overwritten; leaving them
    // at their defaults would not tell "kept" from "reset".
    record.sim = 3;
    record.zoom = 2.5;
    record.width = 1;
    record.border = 7;
    record.align = 4;
    Veltrin::parseViewReportTagOptions({}, &host, record);
    EXPECT_EQ(record.sim, 3);
    EXPECT_EQ(record.zoom, 2.5);
    EXPECT_EQ(record.width, 500);
    EXPECT_EQ(record.height, 350);
    EXPECT_EQ(record.super_sampling, 2);
    EXPECT_EQ(record.border, 1) << "the parser's fallback, not the editor's 0";
    EXPECT_TRUE(record.gradient);
    EXPECT_TRUE(record.labels);
    EXPECT_FALSE(record.zoom_ex);
    EXPECT_EQ(record.ratio, 1) << "an unset ratio is \"report\", not the editor's \"viewport_x\"";
    EXPECT_EQ(record.align, 0);

    // Ratio follows another rule than align: align went from 4 back to 0 above, but a ratio that
    // is already set survives a second parse without options.
    record.ratio = 3;
    Veltrin::parseViewReportTagOptions({}, &host, record);
    EXPECT_EQ(record.ratio, 3) << "a set ratio stays";
}

TEST(ViewReportTagOptionsTest, ValuesAreLimitedAndUnreadableValuesFallBack)
{
    const FakePictureHost host = twoSimulations();
    // Each row gives the whole expected record, so a change to one option must leave the others at
    // 500 x 350, super-sampling 2, border 1. Width "-5" is read and raised to 64, but "x" and
    // "12.5" are not whole numbers and give 500. With width 800 and then 300 the last one counts.
    // Names and words are case-sensitive: "Width" is ignored, and for the gradient "Yes" and "1"
    // both mean off.
    struct Case
    {
        Options options;
        // A number given for sim is taken as it stands: "2" gives 2 although the host lists only
        // simulations 0 and 1. A tag is looked up, so "dew_s" gives 1, and an unknown tag leaves
        // the record's 9.
        int width, height, superSampling, border, sim;
        double zoom;
        bool gradient;
        int ratio;
    };
    // The record starts each case with sim 9 and zoom 1.0.
    const Case cases[] = {
        {{{L"width", L"10"}}, 64, 350, 2, 1, 9, 1.0, true, 1},
        {{{L"width", L"100000"}}, 1500, 350, 2, 1, 9, 1.0, true, 1},
        {{{L"width", L"-5"}}, 64, 350, 2, 1, 9, 1.0, true, 1},
        {{{L"width", L"x"}}, 500, 350, 2, 1, 9, 1.0, true, 1},
        {{{L"width", L"12.5"}}, 500, 350, 2, 1, 9, 1.0, true, 1},
        {{{L"height", L"5000"}}, 500, 1200, 2, 1, 9, 1.0, true, 1},
        {{{L"width", L"800"}, {L"width", L"300"}}, 300, 350, 2, 1, 9, 1.0, true, 1},
        {{{L"super_sampling", L"0"}}, 500, 350, 1, 1, 9, 1.0, true, 1},
        {{{L"super_sampling", L"9"}}, 500, 350, 6, 1, 9, 1.0, true, 1},
        {{{L"border", L"-3"}}, 500, 350, 2, 0, 9, 1.0, true, 1},
        {{{L"border", L"250"}}, 500, 350, 2, 100, 9, 1.0, true, 1},
        {{{L"zoom", L"0.5"}}, 500, 350, 2, 1, 9, 1.0, true, 1},
        {{{L"zoom", L"250"}}, 500, 350, 2, 1, 9, 100.0, true, 1},
        {{{L"zoom", L"1.05"}}, 500, 350, 2, 1, 9, 1.05, true, 1},
        {{{L"zoom", L"nan"}}, 500, 350, 2, 1, 9, 1.0, true, 1},
        {{{L"sim", L"2"}}, 500, 350, 2, 1, 2, 1.0, true, 1},
        {{{L"sim", L"dew_s"}}, 500, 350, 2, 1, 1, 1.0, true, 1},
        {{{L"sim", L"unknown"}}, 500, 350, 2, 1, 9, 1.0, true, 1},
        {{{L"gradient", L"Yes"}}, 500, 350, 2, 1, 9, 1.0, false, 1},
        {{{L"gradient", L"1"}}, 500, 350, 2, 1, 9, 1.0, false, 1},
        {{{L"gradient", L"yes"}}, 500, 350, 2, 1, 9, 1.0, true, 1},
        {{{L"ratio", L"Report"}}, 500, 350, 2, 1, 9, 1.0, true, 1},
        {{{L"ratio", L"viewport_y"}}, 500, 350, 2, 1, 9, 1.0, true, 3},
        {{{L"", L"bare"}, {L"Width", L"800"}}, 500, 350, 2, 1, 9, 1.0, true, 1},
    };
    for (const Case& c : cases)
    {
        Veltrin::ViewReportTagOptions record;
        // 9 is no index of the host's two simulations, so a kept value cannot be mistaken for a
        // looked-up one. A new record is needed for each case because sim, zoom and ratio carry
        // over from one parse to the next.
        record.sim = 9;
        Veltrin::parseViewReportTagOptions(c.options, &host, record);
        // Needs at least one option in every row, as front() on an empty list is undefined. A row
        // with several options is labelled by its first one only, so the doubled width appears as
        // "width=800".
        const std::wstring what = c.options.front().first + L"=" + c.options.front().second;
        SCOPED_TRACE(std::string(what.begin(), what.end()));
        EXPECT_EQ(record.width, c.width);
        EXPECT_EQ(record.height, c.height);
        EXPECT_EQ(record.super_sampling, c.superSampling);
        EXPECT_EQ(record.border, c.border);
        EXPECT_EQ(record.sim, c.sim);
        EXPECT_DOUBLE_EQ(record.zoom, c.zoom);
        EXPECT_EQ(record.gradient, c.gradient);
        EXPECT_EQ(record.ratio, c.ratio);
    }
}

TEST(ViewReportTagOptionsTest, FlagsAndAlignment)
{
    Veltrin::ViewReportTagOptions record;
    // These options are parsed with a null host; none of them needs the simulation list. The
    // alignments are applied in order: "bottom_right" sets 7, then "Middle" is not recognised and
    // changes nothing.
    Veltrin::parseViewReportTagOptions(
        {{L"zoom_ex", L"yes"}, {L"labels", L"no"}, {L"align", L"bottom_right"}, {L"align", L"Middle"}}, nullptr,
        record);
    EXPECT_TRUE(record.zoom_ex);
    EXPECT_FALSE(record.labels);
    EXPECT_EQ(record.align, 7) << "an unknown alignment keeps the last known one";
    Veltrin::ViewReportTagOptions other = record;
    EXPECT_EQ(other, record);
    // A difference of 1e-7 is far below anything visible, and a comparison with a tolerance would
    // call the two records equal.
    other.zoom = 1.0000001;
    EXPECT_NE(other, record) << "the cache compares the zoom exactly";
}

TEST(ViewReportTagOptionsTest, DescriptorsOfTheOptionEditor)
{
    const FakePictureHost host = twoSimulations();
    ci::DescriptorList list;
    // The same list is passed to each call below, and each call has to replace its content. If
    // entries were appended, byBind would find the older ones first and the later checks would
    // read stale defaults.
    Veltrin::getViewReportTagOptionsDescriptors(list, &host, true);
    EXPECT_EQ(binds(list), (std::vector<std::string>{"sim", "width", "height", "border", "gradient", "zoom_ex",
                                                     "labels", "super_sampling", "ratio", "align"}));
    // any_cast needs the exact stored type and throws on another one, so these lines also fix the
    // type the editor receives. A choice pairs the wide name shown to the user with the narrow tag
    // that gets written.
    const auto choices = boost::any_cast<ci::ChoiceList>(byBind(list, "sim").at("choices"));
    EXPECT_EQ(choices, (ci::ChoiceList{{L"Steady", "cond_s"}, {L"Dew point", "dew_s"}}));
    EXPECT_EQ(ci::descriptorText(byBind(list, "sim"), "default"), "cond_s");
    // Not interchangeable with the parser's fallback: an absent border option is parsed as 1,
    // while the editor proposes 0.
    EXPECT_EQ(boost::any_cast<int>(byBind(list, "border").at("default")), 0);
    EXPECT_EQ(boost::any_cast<int>(byBind(list, "super_sampling").at("default")), 2);
    EXPECT_EQ(ci::descriptorText(byBind(list, "ratio"), "default"), "viewport_x");
    EXPECT_EQ(boost::any_cast<ci::ChoiceList>(byBind(list, "align").at("choices")).size(), 9u);

    // Only the last argument changes, and with it the proposed super-sampling drops from 2 to 1.
    Veltrin::getViewReportTagOptionsDescriptors(list, &host, false);
    EXPECT_EQ(boost::any_cast<int>(byBind(list, "super_sampling").at("default")), 1) << "labels";

    // A host without simulations still gets a "sim" entry, with no choices and an empty default,
    // so the editor's set of fields does not depend on the project.
    const FakePictureHost empty;
    Veltrin::getViewReportTagOptionsDescriptors(list, &empty, true);
    EXPECT_TRUE(boost::any_cast<ci::ChoiceList>(byBind(list, "sim").at("choices")).empty());
    EXPECT_EQ(ci::descriptorText(byBind(list, "sim"), "default"), "");
}

TEST(ViewReportTagOptionsTest, StandardAndSavedViewDescriptorLists)
{
    const auto host = boost::make_shared<FakePictureHost>(twoSimulations());
    // The last argument is the tag's simulation: 1 selects "dew_s" as the default, where the
    // general descriptors propose the first simulation. The argument before it is the view mode
    // that ends up in the picture request.
    const Veltrin::StandardViewReportTag dew(L"", {}, nullptr, host, L"Sup. cond. view", L"Dew_view", 9, 1);
    ci::DescriptorList list;
    dew.getOptionsParamDescriptors(list, true);
    EXPECT_EQ(binds(list), (std::vector<std::string>{"sim", "width", "height", "border", "gradient", "labels",
                                                     "super_sampling", "zoom", "minimal_zoom"}));
    EXPECT_EQ(ci::descriptorText(byBind(list, "sim"), "default"), "dew_s") << "the tag's own simulation";
    EXPECT_DOUBLE_EQ(boost::any_cast<double>(byBind(list, "zoom").at("default")), 1.05);

    // The tag already exists when the host changes, so the section names must be read at each call
    // and not at construction. "section" then comes before "minimal_zoom", with "current" ahead of
    // the zero-based indices written as text.
    host->sectionNames = {L"North", L"South"};
    dew.getOptionsParamDescriptors(list, true);
    EXPECT_EQ(binds(list), (std::vector<std::string>{"sim", "width", "height", "border", "gradient", "labels",
                                                     "super_sampling", "zoom", "section", "minimal_zoom"}));
    EXPECT_EQ(boost::any_cast<ci::ChoiceList>(byBind(list, "section").at("choices")),
              (ci::ChoiceList{{L"Current", "current"}, {L"North", "0"}, {L"South", "1"}}));
    host->sectionNames = {L"Only"};
    dew.getOptionsParamDescriptors(list, true);
    EXPECT_EQ(list.size(), 9u) << "one section offers no choice";

    // A saved view offers neither a simulation, a zoom factor nor a section; in exchange it has
    // zoom_ex, ratio and align, which the standard view above lacks.
    const Veltrin::ViewReportTag saved(L"", {}, nullptr, host, 0);
    saved.getOptionsParamDescriptors(list, true);
    EXPECT_EQ(binds(list), (std::vector<std::string>{"width", "height", "border", "gradient", "zoom_ex", "labels",
                                                     "super_sampling", "ratio", "align"}));
}

// A round trip: the tag writes the editor's values as text, the loop splits that text into
// options, and the parser must read the same zoom back. Losing the decimals on the way would give
// 1 instead of 1.05.
TEST(ViewReportTagOptionsTest, EditorWrittenZoomArrivesWithItsDecimals)
{
    const auto host = boost::make_shared<FakePictureHost>(twoSimulations());
    const Veltrin::StandardViewReportTag tag(L"", {}, nullptr, host, L"Temperatures view", L"Temperatures_view", 5,
                                             0);
    ci::ParameterMap values;
    values["zoom"] = 1.05;
    std::string text;
    tag.optionsParamsToString(values, true, text);
    Options options;
    std::wstring rest(text.begin(), text.end());
    // Splits at ':' and then at the first '=' of each part. Parts without '=' are dropped, which
    // also covers empty ones. After the last part find() returns npos, min() turns it into the
    // text's length, and start becomes length + 1, which ends the loop.
    for (std::size_t start = 0; start <= rest.size();)
    {
        const std::size_t end = std::min(rest.find(L':', start), rest.size());
        const std::wstring part = rest.substr(start, end - start);
        const std::size_t eq = part.find(L'=');
        if (eq != std::wstring::npos)
            options.emplace_back(part.substr(0, eq), part.substr(eq + 1));
        start = end + 1;
    }
    Veltrin::ViewReportTagOptions record;
    Veltrin::parseViewReportTagOptions(options, host.get(), record);
    EXPECT_DOUBLE_EQ(record.zoom, 1.05) << text;
}

TEST(ViewReportTagOptionsTest, FramePaintsMinOfThicknessAndSide)
{
    struct Case
    {
        int width, height, thickness, painted;
    };
    // The painted counts follow from the area left inside. For 6 x 6 with thickness 2 a 2 x 2 core
    // stays, so 36 - 4 = 32; for 5 x 4 with thickness 1 it is 3 x 2, so 20 - 6 = 14. At 4 x 4 with
    // 3 and 3 x 8 with 2 the sides meet and every pixel is painted once. Zero and negative
    // thicknesses paint nothing.
    const Case cases[] = {{4, 4, 3, 16}, {4, 4, 0, 0}, {4, 4, -2, 0}, {5, 4, 1, 14}, {6, 6, 2, 32}, {3, 8, 2, 24}};
    for (const Case& c : cases)
    {
        // Both pictures start at 200 in every channel, so a pixel reading 50 can only come from
        // the frame. The raw buffer has four bytes per pixel, while wxImage keeps three colour
        // bytes.
        std::vector<unsigned char> pixels(static_cast<std::size_t>(c.width * c.height * 4), 200);
        Veltrin::drawBorder(pixels.data(), c.width, c.height, c.thickness);
        wxImage image(c.width, c.height);
        image.SetRGB(wxRect(0, 0, c.width, c.height), 200, 200, 200);
        Veltrin::drawBorder(image, c.thickness);
        int painted = 0;
        for (int i = 0; i < c.width * c.height; ++i)
        {
            const unsigned char* p = &pixels[static_cast<std::size_t>(i * 4)];
            const bool dark = p[0] == 50 && p[1] == 50 && p[2] == 50;
            painted += dark;
            EXPECT_EQ(p[3], 200) << "the fourth byte stays";
            // The frame is symmetric, so this comparison holds whichever way the rows of the raw
            // buffer run; it says nothing about their direction.
            EXPECT_EQ(image.GetRed(i % c.width, i / c.width) == 50, dark) << "both forms agree";
        }
        EXPECT_EQ(painted, c.painted) << c.width << "x" << c.height << " t" << c.thickness;
    }
}

TEST(ViewReportTagOptionsTest, RenderedSizeNeverPassesTheCanvasLimit)
{
    struct Case
    {
        int width, height, superSampling, maxWidth, maxHeight;
        int outWidth, outHeight, outFactor;
    };
    // The factor falls to the largest whole number at which both sides fit. 1000 x 500 at 6 within
    // 4096 gives 4, as 5000 is too wide and 4000 fits; 600 x 300 within 4096 x 1000 gives 3
    // because of the height. Once the factor is 1, a side that is still too long is cut by itself:
    // 3000 x 100 becomes 2048 x 100, and the aspect is not kept.
    const Case cases[] = {
        {500, 350, 2, 2048, 2048, 1000, 700, 2},   {500, 350, 1, 2048, 2048, 500, 350, 1},
        {2048, 2048, 6, 2048, 2048, 2048, 2048, 1}, {1000, 500, 6, 4096, 4096, 4000, 2000, 4},
        {600, 300, 6, 4096, 1000, 1800, 900, 3},    {3000, 100, 2, 2048, 2048, 2048, 100, 1},
    };
    for (const Case& c : cases)
    {
        const Veltrin::PictureSize size =
            Veltrin::fitPictureSize(c.width, c.height, c.superSampling, c.maxWidth, c.maxHeight);
        EXPECT_EQ(size.width, c.outWidth) << c.width << "x" << c.height << " ss" << c.superSampling;
        EXPECT_EQ(size.height, c.outHeight) << c.width << "x" << c.height << " ss" << c.superSampling;
        EXPECT_EQ(size.superSampling, c.outFactor) << c.width << "x" << c.height << " ss" << c.superSampling;
    }
}

TEST(ViewReportTagOptionsTest, SavedViewAspectRules)
{
    struct Case
    {
        int ratio, recordWidth, recordHeight, wantedWidth, wantedHeight, viewportWidth, viewportHeight;
        int width, height;
    };
    // Ratio 2 keeps the width and derives the height, 600 * 500 / 1000 = 300; ratio 3 keeps the
    // height and derives the width, 200 * 1000 / 500 = 400. A wanted size of 0 x 0 means none is
    // given. In the last row the wanted 400 x 100 replaces both the record's width and the
    // viewport's aspect, which would have given a height of 200.
    const Case cases[] = {
        {2, 600, 350, 0, 0, 1000, 500, 600, 300}, // viewport_x
        {3, 500, 200, 0, 0, 1000, 500, 400, 200}, // viewport_y
        {1, 600, 350, 0, 0, 1000, 500, 600, 350}, // report
        {2, 600, 350, 0, 0, 0, 500, 600, 350},    // a viewport without width keeps the sizes
        {2, 600, 350, 400, 100, 1000, 500, 400, 100}, // a label's wanted size gives the aspect
    };
    for (const Case& c : cases)
    {
        Veltrin::ViewReportTagOptions record;
        record.ratio = c.ratio;
        record.width = c.recordWidth;
        record.height = c.recordHeight;
        int width = 0;
        int height = 0;
        Veltrin::savedViewPictureSize(record, c.wantedWidth, c.wantedHeight, c.viewportWidth, c.viewportHeight,
                                      width, height);
        EXPECT_EQ(width, c.width) << "ratio " << c.ratio;
        EXPECT_EQ(height, c.height) << "ratio " << c.ratio;
    }
}

TEST(ViewPictureTagTest, PictureRequestsCarryTheOptions)
{
    const auto host = boost::make_shared<FakePictureHost>(twoSimulations());
    host->sectionNames = {L"A", L"B", L"C"};
    host->currentSection = 1;
    const Veltrin::StandardViewReportTag tag(L"", {}, nullptr, host, L"Temperatures view", L"Temperatures_view", 5,
                                             0);
    struct Case
    {
        Options options;
        int section;
        bool minimalZoom;
        double zoom;
    };
    // Without a section option, or with "current", the host's current section 1 is used. Numbers
    // are limited to 0 up to the number of sections, both included: with three sections "7" gives
    // 3 and "-1" gives 0. The last two rows swap the options to show that their order does not
    // matter.
    const Case cases[] = {
        {{}, 1, true, 1.0},
        {{{L"section", L"current"}}, 1, true, 1.0},
        {{{L"section", L"7"}}, 3, true, 1.0},
        {{{L"section", L"-1"}}, 0, true, 1.0},
        {{{L"minimal_zoom", L"no"}, {L"section", L"2"}}, 2, false, 1.0},
        {{{L"section", L"2"}, {L"minimal_zoom", L"No"}, {L"zoom", L"3"}}, 2, false, 3.0},
    };
    for (const Case& c : cases)
    {
        // Emptied before each case so that the size check below proves exactly one request per
        // screenshot, and front() is the one from this case.
        host->requests.clear();
        Veltrin::ViewReportTagOptions record;
        record.zoom = 1.0;
        Veltrin::parseViewReportTagOptions(c.options, host.get(), record);
        wxImage image;
        int width = 0;
        int height = 0;
        // The tag gets the raw options as well as the parsed record. The null pixel argument asks
        // for the picture in the wxImage. ASSERT, because the lines below read a request that
        // exists only if the call succeeded.
        ASSERT_TRUE(tag.getScreenshot(c.options, record, nullptr, image, width, height, nullptr));
        ASSERT_EQ(host->requests.size(), 1u);
        const Veltrin::ViewPictureRequest& r = host->requests.front();
        EXPECT_FALSE(r.savedView);
        EXPECT_EQ(r.viewMode, 5);
        EXPECT_EQ(r.section, c.section);
        EXPECT_EQ(r.minimalZoom, c.minimalZoom);
        EXPECT_DOUBLE_EQ(r.zoom, c.zoom);
        // The record's 500 x 350 times super-sampling 2, which fits the host's 1500 x 1200. Texts
        // are scaled by the same factor, and the caller is given the enlarged size, not the one
        // from the options.
        EXPECT_EQ(r.width, 1000);
        EXPECT_EQ(r.height, 700);
        EXPECT_DOUBLE_EQ(r.textScale, 2.0);
        EXPECT_EQ(width, 1000);
        EXPECT_EQ(height, 700);
    }
}

TEST(ViewPictureTagTest, NoPictureWithoutDisplayWhileBusyOrRefused)
{
    const auto host = boost::make_shared<FakePictureHost>(twoSimulations());
    const Veltrin::StandardViewReportTag tag(L"", {}, nullptr, host, L"Areas view", L"Areas_view", 10, 0);
    // Built without any arguments, this tag has no host, so it must refuse before asking one
    // anything.
    const Veltrin::StandardViewReportTag bare;
    const Veltrin::ViewReportTag viewport(L"", {}, nullptr, host, -1);
    struct Case
    {
        const char* what;
        bool views, busy, refuse;
        const Veltrin::StandardViewReportTag* tag;
    };
    const Case cases[] = {{"manager gone", false, false, false, &tag},
                          {"nested picture", false, true, false, &tag},
                          {"canvas refused", true, false, true, &tag},
                          {"no host", true, false, false, &bare},
                          {"viewport, manager gone", false, false, false, &viewport},
                          {"viewport, nested", true, true, false, &viewport}};
    for (const Case& c : cases)
    {
        host->views = c.views;
        host->busy = c.busy;
        host->refuse = c.refuse;
        Veltrin::ViewReportTagOptions record;
        wxImage image;
        // Any non-null address will do: it is only compared, and shows that a failed call resets
        // the pointer to null. Likewise 17 and 19 show that the sizes are left alone, so callers
        // must go by the return value and not by the sizes.
        unsigned char* pixels = reinterpret_cast<unsigned char*>(&record);
        int width = 17;
        int height = 19;
        EXPECT_FALSE(c.tag->getScreenshot({}, record, &pixels, image, width, height, nullptr)) << c.what;
        EXPECT_EQ(pixels, nullptr) << c.what;
        EXPECT_EQ(width, 17) << c.what;
        EXPECT_EQ(height, 19) << c.what;
    }
}

TEST(ViewPictureTagTest, SavedViewNamesAndPictureSizes)
{
    const auto host = boost::make_shared<FakePictureHost>(twoSimulations());
    host->viewNames = {L"Front view", L"Detail"};
    const Veltrin::ViewReportTag front(L"", {}, nullptr, host, 0);
    const Veltrin::ViewReportTag viewport(L"", {}, nullptr, host, -1);
    // Index 5 is beyond the two saved views. Like -1 it gives the current viewport's tag name
    // rather than an error.
    const Veltrin::ViewReportTag stale(L"", {}, nullptr, host, 5);
    EXPECT_EQ(front.getTag(), L"Front_view");
    EXPECT_EQ(viewport.getTag(), L"Viewport");
    EXPECT_EQ(stale.getTag(), L"Viewport");
    // The displayed name is looked up through the host at each call, while the tag name, with its
    // blank turned into an underscore, is taken once. Text that refers to a tag therefore still
    // matches after its view is renamed.
    host->viewNames[0] = L"Renamed";
    std::wstring name;
    front.getName(name);
    EXPECT_EQ(name, L"Renamed");
    EXPECT_EQ(front.getTag(), L"Front_view") << "the tag name is fixed at construction";
    host->views = false;
    front.getName(name);
    EXPECT_EQ(name, L"Viewport") << "without a manager";
    // The screenshot below needs a view manager again; without this line getScreenshot would fail.
    host->views = true;

    Veltrin::ViewReportTagOptions record;
    // No border is given, so the parser's fallback of 1 applies; super-sampling 2 makes it two
    // pixels wide, which is why (1, 1) is dark and (2, 2) is not. Width 600 doubles to 1200, and
    // the height of 600 follows from a viewport twice as wide as high.
    Veltrin::parseViewReportTagOptions({{L"ratio", L"viewport_x"}, {L"width", L"600"}, {L"zoom_ex", L"yes"}},
                                       host.get(), record);
    wxImage image;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(front.getScreenshot({}, record, nullptr, image, width, height, nullptr));
    EXPECT_EQ(width, 1200);
    EXPECT_EQ(height, 600);
    const Veltrin::ViewPictureRequest& r = host->requests.back();
    EXPECT_TRUE(r.savedView);
    EXPECT_EQ(r.viewIndex, 0);
    EXPECT_TRUE(r.zoomExtent);
    EXPECT_EQ(image.GetRed(0, 0), 50) << "framed";
    EXPECT_EQ(image.GetRed(1, 1), 50) << "two pixels at super-sampling 2";
    EXPECT_EQ(image.GetRed(2, 2), 255);
}

TEST(ViewPictureTagTest, FactoryTakesItsPictureRootsFromTheMaker)
{
    Veltrin::ReportTagFactory factory(nullptr);
    factory.generateTags({}, {}, nullptr, L"");
    EXPECT_EQ(factory.getTags().size(), 3u) << "no maker, no picture tags";

    std::vector<Veltrin::CondensationSimulations> seen;
    std::size_t oldRoots = 0;
    // The maker is set only after the first generateTags, so that run leaves the three tags which
    // the second run hands over as the old ones. The lambda notes just their number, as the list
    // is passed by reference.
    factory.setViewRootsMaker(
        [&](Veltrin::GLCanvas*, const Veltrin::CondensationSimulations& c, const Veltrin::ReportTagFactory::TagList& old,
            Veltrin::ReportTagFactory::TagList& roots)
        {
            seen.push_back(c);
            oldRoots = old.size();
            roots.push_back(boost::make_shared<Veltrin::ViewReportTag>());
        });
    ci::ParameterMap dew;
    // The expected dew index is 1 although this entry is at position 0 of its list: it matches the
    // number in the bind counted from zero. No condensation entry is passed, which is reported as
    // -1.
    dew["bind"] = std::string("simulation_2");
    dew["__tag__"] = std::string("dew_s");
    factory.generateTags({}, {dew}, nullptr, L"");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].condensation, -1);
    EXPECT_EQ(seen[0].dew, 1);
    EXPECT_EQ(oldRoots, 3u) << "the maker sees the old roots to release";
    ASSERT_EQ(factory.getTags().size(), 4u);
    // The maker's roots are appended after the three tags of the factory itself, so the first one
    // is at index 3.
    EXPECT_TRUE(boost::dynamic_pointer_cast<Veltrin::ViewReportTag>(factory.getTags()[3]));
}

// --- section-element charts ---

boost::shared_ptr<ci::heat_conduction_2d::SectionElementResultsInputGlaser13788> monthly(int printMonth)
{
    auto record = boost::make_shared<ci::heat_conduction_2d::SectionElementResultsInputGlaser13788>();
    // A print month of -1 stands for the whole year and gives twelve pictures without a month
    // option; a month such as 5 gives one.
    record->print_month = printMonth;
    record->print_size = {500, 250};
    return record;
}

// Wraps a value as the tag receives it from a project. boost::any remembers the exact type, so a
// shared_ptr to a derived record is not found by a cast to a shared_ptr of its base.
Veltrin::SectionElementResultsReportTag chartTag(const boost::any& value)
{
    ci::ParameterMap d;
    d["type"] = std::string("section_line_result_dlg");
    d["__tag__"] = std::wstring(L"glaser");
    d["name"] = std::wstring(L"Glaser");
    return Veltrin::SectionElementResultsReportTag(L"", {}, nullptr, value, d);
}

TEST(SectionChartRulesTest, StepOfAGlaserSimulation)
{
    struct Case
    {
        int steps;
        double span, time;
        int step;
    };
    // Eleven steps over a span of 10 lie 1 apart, so 4.4 gives step 4 and 4.5 rounds up to 5.
    // Times outside the span stop at the ends, 0 and 10. Infinity is not treated as a late time:
    // like NaN it gives 0, and so do a span of 0.4 and a simulation without steps.
    const Case cases[] = {{11, 10.0, 0.0, 0},   {11, 10.0, 4.4, 4},   {11, 10.0, 4.5, 5},
                          {11, 10.0, 25.0, 10}, {11, 10.0, -3.0, 0},  {11, 0.4, 4.0, 0},
                          {11, 10.0, std::numeric_limits<double>::quiet_NaN(), 0},
                          {11, 10.0, std::numeric_limits<double>::infinity(), 0},
                          {0, 10.0, 5.0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Veltrin::glaserSimulationStep(c.steps, c.span, c.time), c.step)
            << c.steps << " steps over " << c.span << " at " << c.time;
}

TEST(SectionChartRulesTest, MonthSizeAndPictureCount)
{
    const auto record = monthly(-1);
    struct SizeCase
    {
        Options options;
        int width, height;
    };
    // The fallback is the record's own print size, so an unreadable height gives 250 and not a
    // fixed number. Charts may be as small as 32, half the minimum of the picture tags, and as
    // large as 2048. The last readable value counts.
    const SizeCase sizes[] = {{{}, 500, 250},
                              {{{L"width", L"10"}}, 32, 250},
                              {{{L"width", L"5000"}, {L"height", L"x"}}, 2048, 250},
                              {{{L"height", L"+300"}, {L"height", L"40"}}, 500, 40}};
    for (const SizeCase& c : sizes)
    {
        int width = 0;
        int height = 0;
        Veltrin::SectionElementResultsReportTag::getSize(*record, c.options, width, height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
    // An unreadable month leaves the earlier one in force, and a negative month is passed on
    // without being limited.
    EXPECT_EQ(Veltrin::SectionElementResultsReportTag::getMonth({{L"month", L"3"}, {L"month", L"June"}}), 3);
    EXPECT_EQ(Veltrin::SectionElementResultsReportTag::getMonth({{L"month", L"-2"}}), -2);

    struct CountCase
    {
        boost::any value;
        Options options;
        int images;
    };
    // A month option reduces the yearly record from twelve pictures to one. A sample record has
    // one picture. A null record and a value of a foreign type both count as no pictures instead
    // of failing.
    const CountCase counts[] = {
        {record, {}, 12},
        {record, {{L"month", L"3"}}, 1},
        {monthly(5), {}, 1},
        {boost::make_shared<ci::heat_conduction_2d::SectionElementResultsInputSample>(), {}, 1},
        {boost::shared_ptr<ci::heat_conduction_2d::SectionElementResultsInput>(), {}, 0},
        {boost::any(3.0), {}, 0},
    };
    for (const CountCase& c : counts)
        EXPECT_EQ(chartTag(c.value).getNumImages(c.options), c.images);
}

// The option editor shows the size a chart has without options, so that the
// tag browser writes a size exactly when it differs from that.
TEST(SectionChartRulesTest, TheOptionEditorStartsFromTheRecordsPrintSize)
{
    struct Case
    {
        const char* name;
        boost::any value;
        int width, height;
    };
    auto tall = boost::make_shared<ci::heat_conduction_2d::SectionElementResultsInputSample>();
    tall->print_size = {640, 5000};
    auto small = boost::make_shared<ci::heat_conduction_2d::SectionElementResultsInputSample>();
    small->print_size = {40, 100};
    // The editor's range starts at 64, so a print width of 40 is shown as 64 even though getSize
    // accepts sizes down to 32. Each side is limited separately: 640 x 5000 keeps its width.
    // Without a record the default is 500 x 350, as for the picture tags.
    const Case cases[] = {
        {"the record's usual size", monthly(-1), 500, 250},
        {"a sample record's own size",
         boost::make_shared<ci::heat_conduction_2d::SectionElementResultsInputSample>(), 500, 250},
        {"limited to the editor's range", tall, 640, 2048},
        {"no smaller than the editor's minimum", small, 64, 100},
        {"no record", boost::any(), 500, 350},
    };
    for (const Case& c : cases)
    {
        ci::DescriptorList descriptors;
        chartTag(c.value).getOptionsParamDescriptors(descriptors, true);
        // ASSERT rather than EXPECT, since the lines below index the list directly and would read
        // past the end of a shorter one.
        ASSERT_EQ(descriptors.size(), 4u) << c.name;
        EXPECT_EQ(ci::descriptorText(descriptors[0], "bind"), "width");
        EXPECT_EQ(boost::any_cast<int>(descriptors[0].at("default")), c.width) << c.name;
        EXPECT_EQ(ci::descriptorText(descriptors[1], "bind"), "height");
        EXPECT_EQ(boost::any_cast<int>(descriptors[1].at("default")), c.height) << c.name;
    }
}

} // namespace
