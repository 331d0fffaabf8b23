// The text, layout, table, hit-test and resize rules of the label base,
// without a display. Every expected figure is worked out by hand from the
// test font's metrics (LabelLayoutSupport.h): 'A' 6 x 8, 'B' 8 x 10, 'T'
// 4 x 20, lines 15 apart; the label's default padding is 2.

#include "LabelLayoutSupport.h"

#include "support/ScratchFolder.h"

#include "image/bmp_image.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>
#include <wx/imagbmp.h>
#include <wx/image.h>

#include <sys/stat.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <unistd.h>

namespace
{

using namespace label_layout_test;
using Cache = Veltrin::LabelLayoutCache;

// Bundles what one layout needs: a label, a canvas font list that starts with the size 10 test
// font, and an 800 x 600 screen. Tests change these members directly and then ask for the layout,
// and a fresh object per case keeps one case's cache out of the next.
struct Laid
{
    PixelLabel label;
    Veltrin::LabelValidator::Fonts fonts{testFont()};
    Veltrin::LabelScreenSettings screen = screenOf();

    // Lays the label out through the same call a drawing would need first, and returns the label's
    // live cache, not a copy. A later call rewrites the object behind earlier references, so a
    // test that compares before and after must copy the first result.
    const Cache& layout()
    {
        // The parameters are read before the font is chosen, because getOGLText picks the font
        // from them.
        const ci::ParameterMap& params = label.getLabelParams();
        label.validateLayoutCache(params, label.getOGLText(fonts, params), screen);
        return label.layout();
    }
};

TEST(LabelTextTest, TagsAreReplacedTakenOutOrLeft)
{
    // Declared outside the loop so that the factory outlives each label that is given it; the last
    // part of this test shows that a label does not keep its factory alive.
    TestTags tags;
    // One text and what parseText must make of it. With `lists` set the drawing tags are taken out
    // of the text and collected; without it they stay in the text as written. `prefixes` holds,
    // per collected tag, the processed text in front of it.
    struct Case
    {
        const char* what;
        std::wstring text;
        bool lists;
        std::wstring processed;
        std::vector<std::wstring> prefixes;
    };
    // An unknown tag becomes "-". In "ab<block>cd<wide>" the second prefix is "abcd", not
    // "ab<block>cd", because prefixes are cut from the text after the earlier tags have left it;
    // the layout measures them to place the items.
    const std::vector<Case> cases = {
        {"unknown tag between two letters", L"A<nosuch>B", true, L"A-B", {}},
        {"a replacing text tag, its text not searched again", L"x<echo>y", true, L"x<block>y", {}},
        {"a drawing tag with the lists", L"ab<block>cd<wide>", true, L"abcd", {L"ab", L"abcd"}},
        {"a drawing tag without the lists", L"ab<block>cd", false, L"ab<block>cd", {}},
        {"a '<' without '>' ends the processing", L"a<nosuch>b<c", true, L"a-b<c", {}},
        {"a '<' without '>' keeps what follows", L"x<block", true, L"x<block", {}},
    };
    for (const Case& c : cases)
    {
        PixelLabel label;
        label.setReportTagFactory(tags.factory);
        std::wstring text = c.text;
        // The three output lists start with wrong contents of different lengths (1, 3 and 1), so a
        // parseText that appended instead of clearing would fail the size checks below.
        Veltrin::LabelValidator::TagList found{tags.wide};
        Veltrin::LabelValidator::TagOptionsList options(3);
        std::vector<std::wstring> prefixes{L"stale"};
        if (c.lists)
            label.parseText(text, &found, &options, &prefixes);
        else
            label.parseText(text);
        EXPECT_EQ(text, c.processed) << c.what;
        if (!c.lists)
            continue;
        EXPECT_EQ(prefixes, c.prefixes) << c.what;
        // The three lists run in parallel, one entry per embedded tag. This has to be an ASSERT,
        // since the loop below only means something when the count is right.
        ASSERT_EQ(found.size(), c.prefixes.size()) << c.what;
        EXPECT_EQ(options.size(), c.prefixes.size()) << c.what;
        for (const auto& tag : found)
        {
            // The clone matters because the tag in the factory is shared by all labels, while a
            // label's embedded tag carries renderings that are dropped with that label's text.
            // BlockTag clones still share their counters, which is how other tests count calls.
            EXPECT_NE(tag, tags.block) << c.what << ": the cache owns a clone";
            EXPECT_NE(dynamic_cast<BlockTag*>(tag.get()), nullptr) << c.what;
        }
    }

    // Without a factory, and with one that has gone, the text stays as it is
    // and nothing is embedded.
    for (const bool expired : {false, true})
    {
        PixelLabel label;
        if (expired)
        {
            // The temporary TestTags dies at the end of this statement and `gone` at the end of
            // the block, so the label is left with an expired factory. If the label held a strong
            // reference, "<nosuch>" would still turn into "-" and the text check would fail.
            auto gone = TestTags().factory;
            label.setReportTagFactory(gone);
        }
        std::wstring text = L"A<nosuch>B<block>";
        Veltrin::LabelValidator::TagList found{tags.block};
        Veltrin::LabelValidator::TagOptionsList options(1);
        std::vector<std::wstring> prefixes{L"stale"};
        label.parseText(text, &found, &options, &prefixes);
        EXPECT_EQ(text, L"A<nosuch>B<block>") << expired;
        EXPECT_TRUE(found.empty() && options.empty() && prefixes.empty()) << expired;

        // The same two situations through a whole layout: the tag stays in the cached text as
        // plain characters, and no item is placed for it.
        Laid laid;
        if (expired)
        {
            auto gone = TestTags().factory;
            laid.label.setReportTagFactory(gone);
        }
        laid.label.setLabelParam("text", std::wstring(L"AA<block>"));
        const Cache& cache = laid.layout();
        EXPECT_EQ(cache.text, L"AA<block>") << expired;
        EXPECT_TRUE(cache.tags.empty() && cache.itemPositions.empty()) << expired;
    }

    // getTag succeeds only when the tag is the whole text, and then gives its name without the
    // brackets. With "x<block>" it returns false and must leave the output as it was, hence the
    // "kept" marker.
    PixelLabel label;
    std::wstring tag;
    label.setLabelParam("text", std::wstring(L"<block>"));
    EXPECT_TRUE(label.getTag(label.getLabelParams(), tag));
    EXPECT_EQ(tag, L"block");
    label.setLabelParam("text", std::wstring(L"x<block>"));
    tag = L"kept";
    EXPECT_FALSE(label.getTag(label.getLabelParams(), tag));
    EXPECT_EQ(tag, L"kept");
}

TEST(LabelTextTest, AutoSizeReadings)
{
    struct Case
    {
        const char* what;
        boost::any value;
        bool width;
        bool height;
    };
    // Strings name the automatic axes, and an unknown string means none. A bool sets both axes
    // alike. A value of another type or a missing key counts as automatic on both, so a label
    // without the parameter fits its text.
    const std::vector<Case> cases = {
        {"xy", std::string("xy"), true, true},       {"x", std::string("x"), true, false},
        {"y", std::string("y"), false, true},        {"none", std::string("none"), false, false},
        {"unknown", std::string("z"), false, false}, {"bool true", true, true, true},
        {"bool false", false, false, false},         {"another type", 3, true, true},
        {"missing", boost::any(), true, true},
    };
    for (const Case& c : cases)
    {
        ci::ParameterMap params;
        // An empty boost::any stands for a missing key. Storing it in the map would test a key
        // with an empty value instead.
        if (!c.value.empty())
            params["auto_size"] = c.value;
        // Both outputs start as the opposite of what is expected, so an output that hasAutoSize
        // forgets to write is caught in each row of the table. The return value is true when at
        // least one axis is automatic.
        bool width = !c.width;
        bool height = !c.height;
        EXPECT_EQ(Veltrin::LabelValidator::hasAutoSize(params, &width, &height), c.width || c.height)
            << c.what;
        EXPECT_EQ(width, c.width) << c.what;
        EXPECT_EQ(height, c.height) << c.what;
    }
    // Both output pointers may be left out when only the combined answer is wanted.
    EXPECT_FALSE(Veltrin::LabelValidator::hasAutoSize({{"auto_size", std::string("none")}}));
}

TEST(LabelLayoutTest, PlainTextSizesAlignmentAndAnchoring)
{
    const std::wstring text120(20, L'A');
    // `set` changes a fresh label whose anchor is (100, 200). With the default padding of 2 the
    // box starts at (98, 198) and is 4 larger than the text area on each axis, unless the case
    // changes the padding or the anchoring.
    struct Case
    {
        const char* what;
        std::function<void(PixelLabel&)> set;
        Vec2f textPosition;
        Vec2f textSize;
        Vec2f boxPosition;
        Vec2f boxSize;
    };
    // An empty text still gets a 10 x 10 area, so the label keeps a box that can be seen and hit.
    const std::vector<Case> cases = {
        {"empty text, no picture",
         [](PixelLabel& l) { l.setLabelParam("text", std::wstring()); },
         {100, 198 + 2},
         {10, 10},
         {98, 198},
         {14, 14}},
        {"fixed width, right",
         [&](PixelLabel& l)
         {
             // auto_size "y" leaves only the height automatic, so the width comes from `size` and
             // its y of 0 is ignored. Right alignment moves the text by the free 180 pixels and
             // centring by 90, while textSize reports the whole 300 in each alignment.
             l.setLabelParam("text", text120);
             l.setLabelParam("auto_size", std::string("y"));
             l.setLabelParam("size", Vec2f(300, 0));
             l.setLabelParam("h_align", std::string("right"));
         },
         {98 + 2 + 180, 200},
         {300, 15},
         {98, 198},
         {304, 19}},
        {"fixed width, centre",
         [&](PixelLabel& l)
         {
             l.setLabelParam("text", text120);
             l.setLabelParam("auto_size", std::string("y"));
             l.setLabelParam("size", Vec2f(300, 0));
             l.setLabelParam("h_align", std::string("center"));
         },
         {98 + 2 + 90, 200},
         {300, 15},
         {98, 198},
         {304, 19}},
        {"fixed width, left",
         [&](PixelLabel& l)
         {
             l.setLabelParam("text", text120);
             l.setLabelParam("auto_size", std::string("y"));
             l.setLabelParam("size", Vec2f(300, 0));
             l.setLabelParam("h_align", std::string("left"));
         },
         {100, 200},
         {300, 15},
         {98, 198},
         {304, 19}},
        {"automatic width, right",
         [&](PixelLabel& l)
         {
             // With an automatic width the area is exactly as wide as the text, so there is no
             // free space and the alignment moves nothing.
             l.setLabelParam("text", text120);
             l.setLabelParam("h_align", std::string("right"));
         },
         {100, 200},
         {120, 15},
         {98, 198},
         {124, 19}},
        {"automatic width, left",
         [&](PixelLabel& l)
         {
             l.setLabelParam("text", text120);
             l.setLabelParam("h_align", std::string("left"));
         },
         {100, 200},
         {120, 15},
         {98, 198},
         {124, 19}},
        {"fixed height below and above the text",
         [](PixelLabel& l)
         {
             l.setLabelParam("text", std::wstring(L"AT\nA"));
             l.setLabelParam("auto_size", std::string("x"));
             l.setLabelParam("size", Vec2f(0, 60));
         },
         {100, 200},
         {10, 60},
         {98, 198},
         {14, 64}},
        {"a requested size below the text keeps the text's",
         [](PixelLabel& l)
         {
             // The text is 6 + 4 = 10 wide, more than the 4 asked for. A fixed size is a minimum
             // here: the larger of the request and the text wins on each axis, so text is not cut
             // off.
             l.setLabelParam("text", std::wstring(L"AT\nA"));
             l.setLabelParam("auto_size", std::string("none"));
             l.setLabelParam("size", Vec2f(4, 5));
         },
         {100, 200},
         {10, 40},
         {98, 198},
         {14, 44}},
        {"anchor_top hangs the box below the anchor",
         [](PixelLabel& l)
         {
             // The box is 15 + 4 = 19 high. Moving it down by that height puts its top edge at
             // 198, where its bottom edge lies without anchor_top, and the text moves along with
             // it.
             l.setLabelParam("text", std::wstring(L"AB"));
             l.setLabelParam("anchor_top", true);
         },
         {100, 200 - 19},
         {14, 15},
         {98, 198 - 19},
         {18, 19}},
        {"a stored scale of 0 and a padding of -5",
         [](PixelLabel& l)
         {
             // A scale of 0 is raised to 0.01, so the 14 x 15 text measures 0.14 x 0.15 and not
             // zero. The negative padding counts as 0, which makes box and text area equal.
             l.setLabelParam("text", std::wstring(L"AB"));
             l.setLabelParam("scale", 0.0);
             l.setLabelParam("padding", -5);
         },
         {100, 200},
         {0.14f, 0.15f},
         {100, 200},
         {0.14f, 0.15f}},
        {"a font id the canvas lacks uses font 0",
         [](PixelLabel& l)
         {
             l.setLabelParam("text", std::wstring(L"AB"));
             l.setLabelParam("font", std::string("very_large_italic"));
         },
         {100, 200},
         {14, 15},
         {98, 198},
         {18, 19}},
    };
    for (const Case& c : cases)
    {
        Laid laid;
        // A second font with larger lines makes the fallback visible: if the unknown font id
        // picked this one instead of font 0, the expected line height of 15 would not come out.
        laid.fonts.push_back(testFont(30));
        c.set(laid.label);
        const Cache& cache = laid.layout();
        EXPECT_TRUE(cache.valid) << c.what;
        EXPECT_FLOAT_EQ(cache.textPosition.x, c.textPosition.x) << c.what;
        EXPECT_FLOAT_EQ(cache.textPosition.y, c.textPosition.y) << c.what;
        EXPECT_FLOAT_EQ(cache.textSize.x, c.textSize.x) << c.what;
        EXPECT_FLOAT_EQ(cache.textSize.y, c.textSize.y) << c.what;
        EXPECT_FLOAT_EQ(cache.boxPosition.x, c.boxPosition.x) << c.what;
        EXPECT_FLOAT_EQ(cache.boxPosition.y, c.boxPosition.y) << c.what;
        EXPECT_FLOAT_EQ(cache.boxSize.x, c.boxSize.x) << c.what;
        EXPECT_FLOAT_EQ(cache.boxSize.y, c.boxSize.y) << c.what;
    }

    // Without any font the label lays out as an empty text.
    Laid none;
    // The font lookup has to cope with an empty list. "ABBA" would be 28 wide with the test font;
    // the expected 10 is the size of an empty text.
    none.fonts.clear();
    none.label.setLabelParam("text", std::wstring(L"ABBA"));
    EXPECT_FLOAT_EQ(none.layout().textSize.x, 10.0f);
    EXPECT_FLOAT_EQ(none.layout().boxSize.y, 14.0f);
}

TEST(LabelLayoutTest, CacheTranslatesAMovedLabelAndRedoesAScaledOne)
{
    TestTags tags;
    Laid laid;
    laid.label.setReportTagFactory(tags.factory);
    laid.label.setLabelParam("text", std::wstring(L"AB\n<block>"));
    // This must be a copy, since the later layouts change the cache that layout() refers to. All
    // comparisons with the first state rely on it.
    const Cache first = laid.layout();
    ASSERT_EQ(first.itemPositions.size(), 1u);
    // Clones share their counters with this tag, so the number covers the size queries made for
    // the label's embedded clone. An unchanged number later on proves that no full layout ran.
    const int queries = tags.block->counters().sizeQueries;

    // Moving only translates: a marker left in the cache survives.
    laid.label.layout().rowOffsets = {42.0f};
    const Vec2f by(30.5f, -29.75f);
    // `pan` moves the anchor without touching a parameter, as a moving view would. The offsets are
    // exact in binary floating point, so the sums can be compared with EXPECT_EQ; the new anchor
    // is (100 + 30.5, 200 - 29.75).
    laid.label.pan = by;
    const Cache& moved = laid.layout();
    EXPECT_EQ(moved.rowOffsets, std::vector<float>{42.0f});
    EXPECT_EQ(moved.textPosition, first.textPosition + by);
    EXPECT_EQ(moved.boxPosition, first.boxPosition + by);
    EXPECT_EQ(moved.itemPositions[0], first.itemPositions[0] + by);
    EXPECT_EQ(moved.lastAnchor, Vec2f(130.5f, 170.25f));
    EXPECT_EQ(tags.block->counters().sizeQueries, queries);

    // An unchanged label is not laid out again; a new scale is.
    laid.layout();
    EXPECT_EQ(tags.block->counters().sizeQueries, queries);
    // A translation cannot express a new scale, so the label is measured again: the block becomes
    // 40 x 2 = 80 wide, wider than "AB" at 28. The marker in rowOffsets disappears too, because a
    // full layout rewrites the whole cache.
    laid.screen.m_textScale = 2.0;
    const Cache& scaled = laid.layout();
    EXPECT_GT(tags.block->counters().sizeQueries, queries);
    EXPECT_DOUBLE_EQ(scaled.scale, 2.0);
    EXPECT_FLOAT_EQ(scaled.textSize.x, 80.0f);
    EXPECT_TRUE(scaled.rowOffsets.empty());
}

TEST(LabelLayoutTest, EmbeddedItemsBelowLinesAndScaledToAFixedSize)
{
    TestTags tags;
    {
        // Right after a line feed: lw 0, hb one line (15); item 40 x 30.
        Laid laid;
        // The factory must be set before the layout, or "<block>" would be laid out as ordinary
        // text.
        laid.label.setReportTagFactory(tags.factory);
        laid.label.setLabelParam("text", std::wstring(L"AA\n<block>"));
        const Cache& cache = laid.layout();
        EXPECT_EQ(cache.text, L"AA\n");
        ASSERT_EQ(cache.itemPositions.size(), 1u);
        EXPECT_EQ(cache.tagPrefixes, std::vector<std::wstring>{L"AA\n"});
        EXPECT_FLOAT_EQ(cache.itemPositions[0].x, 100.0f);
        EXPECT_FLOAT_EQ(cache.itemPositions[0].y, 200.0f - 15.0f - 30.0f);
        // Bounds: the item (40 wide, down to 45 below the top) and the text.
        EXPECT_FLOAT_EQ(cache.textSize.x, 40.0f);
        EXPECT_FLOAT_EQ(cache.textSize.y, 45.0f);
        EXPECT_GE(tags.block->counters().invalidations, 1) << "a new text drops the tags' renderings";
    }
    {
        // A content box without width: the items keep their size instead of
        // being stretched by a division by zero.
        Laid laid;
        // The "dot" tag measures 0 x 0, so the content has no width to relate the fixed 100 x 50
        // to. The item stays at the text position and the text area still takes the requested
        // size.
        laid.label.setReportTagFactory(tags.factory);
        laid.label.setLabelParam("text", std::wstring(L"<dot>"));
        laid.label.setLabelParam("auto_size", std::string("none"));
        laid.label.setLabelParam("size", Vec2f(100, 50));
        const Cache& cache = laid.layout();
        ASSERT_EQ(cache.itemPositions.size(), 1u);
        EXPECT_EQ(cache.itemPositions[0], Vec2f(100, 200));
        EXPECT_EQ(cache.textSize, Vec2f(100, 50));
    }
    // `item0` is the size of the first item after scaling; its height is what separates the item's
    // lower edge from the text's top line at 200. `item1.x` is the distance between the two items.
    struct Case
    {
        const char* what;
        Vec2f size;
        Vec2f item0;
        Vec2f item1;
        Vec2f textSize;
    };
    // "<block>AA<block>": items at offsets 0 and 12, natural content 52 x 30.
    const std::vector<Case> cases = {
        {"twice the natural size", {104, 60}, {80, 60}, {24, 0}, {104, 60}},
        {"half the natural size keeps the first pass's box", {26, 15}, {20, 15}, {6, 0}, {52, 30}},
    };
    for (const Case& c : cases)
    {
        Laid laid;
        laid.label.setReportTagFactory(tags.factory);
        laid.label.setLabelParam("text", std::wstring(L"<block>AA<block>"));
        laid.label.setLabelParam("auto_size", std::string("none"));
        laid.label.setLabelParam("size", c.size);
        laid.label.setLabelParam("h_align", std::string("left"));
        const Cache& cache = laid.layout();
        ASSERT_EQ(cache.itemPositions.size(), 2u) << c.what;
        EXPECT_FLOAT_EQ(cache.itemPositions[0].x, 100.0f) << c.what;
        EXPECT_FLOAT_EQ(cache.itemPositions[0].y, 200.0f - c.item0.y) << c.what;
        EXPECT_FLOAT_EQ(cache.itemPositions[1].x - cache.itemPositions[0].x, c.item1.x) << c.what;
        EXPECT_FLOAT_EQ(cache.textSize.x, c.textSize.x) << c.what;
        EXPECT_FLOAT_EQ(cache.textSize.y, c.textSize.y) << c.what;
    }
}

TEST(LabelLayoutTest, TablesStretchOnlyAboveTheirNaturalSize)
{
    struct Case
    {
        const char* what;
        std::wstring text;
        std::string autoSize;
        Vec2f size;
        std::vector<float> columns;
        std::vector<float> rows;
        std::vector<float> offsets;
        Vec2f textSize;
    };
    // "A\tB": columns 6 + 2 and 8 + 2, one row 15 + 2. "A\nT": rows 15 + 2, 20 + 2.
    const std::vector<Case> cases = {
        {"natural", L"A\\tB", "xy", {0, 0}, {8, 10}, {17}, {0}, {18, 17}},
        {"fixed width below the natural", L"A\\tB", "y", {10, 0}, {8, 10}, {17}, {0}, {18, 17}},
        {"fixed width above the natural", L"A\\tB", "y", {36, 0}, {16, 20}, {17}, {0}, {36, 17}},
        {"only the automatic column stretches", L"A\\20tB", "y", {60, 0}, {38, 22}, {17}, {0}, {60, 17}},
        {"a width not finite in single precision", L"A\\1e99tB", "y", {0, 0}, {8, 10}, {17}, {0}, {18, 17}},
        {"fixed height", L"A\nT", "x", {0, 78}, {8}, {34, 44}, {8.5f, 11}, {8, 78}},
        {"fixed height below the natural", L"A\nT", "x", {0, 20}, {8}, {17, 22}, {0, 0}, {8, 39}},
    };
    for (const Case& c : cases)
    {
        Laid laid;
        laid.label.setLabelParam("text", c.text);
        // The grid parameter turns the text into a table. Without it the separators would not be
        // split into columns.
        laid.label.setLabelParam("grid", true);
        laid.label.setLabelParam("auto_size", c.autoSize);
        laid.label.setLabelParam("size", c.size);
        const Cache& cache = laid.layout();
        EXPECT_EQ(cache.columnWidths, c.columns) << c.what;
        EXPECT_EQ(cache.rowHeights, c.rows) << c.what;
        EXPECT_EQ(cache.rowOffsets, c.offsets) << c.what;
        EXPECT_FLOAT_EQ(cache.textSize.x, c.textSize.x) << c.what;
        EXPECT_FLOAT_EQ(cache.textSize.y, c.textSize.y) << c.what;
        EXPECT_FLOAT_EQ(cache.textPosition.x, cache.boxPosition.x + 2.0f) << c.what << ": tables align left";
    }
}

TEST(LabelLayoutTest, BackgroundPictureSizesTheBoxOnlyWhenItLoads)
{
    const ci::test::ScratchFolder folder;
    // wxWidgets keeps its image handlers in one list for the whole process and takes ownership of
    // an added one, so the handler is added only when it is not there yet.
    if (wxImage::FindHandler(wxBITMAP_TYPE_BMP) == nullptr)
        wxImage::AddHandler(new wxBMPHandler);
    wxImage picture(30, 20);
    ASSERT_TRUE(picture.SaveFile((folder / "picture.bmp").string(), wxBITMAP_TYPE_BMP));
    std::filesystem::create_directory(folder / "folder.bmp");
    // A named pipe looks like a file by its name, but opening it for reading waits until a writer
    // appears. It checks that the layout does not hang on such a path.
    ASSERT_EQ(mkfifo((folder / "pipe.bmp").c_str(), 0600), 0);
    // The search folders are a static list shared by the process, so the entry is taken out again
    // at the end of the test.
    ci::image::bmp_image::m_loadPaths.push_back(folder.path().wstring());

    struct Case
    {
        const char* what;
        std::wstring path;
        std::wstring text;
        Vec2f textSize;
    };
    // The picture's 30 x 20 and the text compete per axis: "AB" at 14 x 15 is smaller, while eight
    // 'A' on the first of three lines give 48 x 45. A picture that does not load leaves the 10 x
    // 10 of an empty text.
    const std::vector<Case> cases = {
        {"found in a search folder, empty text", L"picture.bmp", L"", {30, 20}},
        {"by its full path, a smaller text", (folder / "picture.bmp").wstring(), L"AB", {30, 20}},
        {"a larger text", L"picture.bmp", std::wstring(8, L'A') + L"\n\n", {48, 45}},
        {"missing", L"missing.bmp", L"", {10, 10}},
        {"a folder", L"folder.bmp", L"", {10, 10}},
        {"a pipe", (folder / "pipe.bmp").wstring(), L"", {10, 10}},
    };
    for (const Case& c : cases)
    {
        Laid laid;
        laid.label.setLabelParam("text", c.text);
        laid.label.setLabelParam("background_active", true);
        laid.label.setLabelParam("background_image", c.path);
        // A picture that blocked the drawing would never come back.
        auto done = std::async(std::launch::async, [&laid] { return laid.layout().textSize; });
        // The destructor of a future from std::async waits for its thread, so leaving on a timeout
        // would hang as long as the layout is blocked.
        if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
        {
            // Opening the writing end lets the waiting reader go on, and closing it gives that
            // reader the end of the file, so the thread can finish. O_NONBLOCK makes the open fail
            // at once when nobody is reading, instead of blocking this thread as well.
            const int writer = ::open((folder / "pipe.bmp").c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            FAIL() << c.what << ": the layout blocked on the picture";
        }
        const Vec2f size = done.get();
        EXPECT_FLOAT_EQ(size.x, c.textSize.x) << c.what;
        EXPECT_FLOAT_EQ(size.y, c.textSize.y) << c.what;
    }
    ci::image::bmp_image::m_loadPaths.pop_back();
}

TEST(LabelTextGridTest, RowsCellsAndMeasures)
{
    using Cells = std::vector<std::vector<std::wstring>>;
    // `automatic` tells for each column whether its width comes from its contents (true) or from
    // an explicit number in the separator (false). The table layout uses it to choose which
    // columns may stretch.
    struct Case
    {
        const char* what;
        std::wstring text;
        double scale;
        double spacing;
        Cells cells;
        std::vector<float> rows;
        std::vector<float> columns;
        std::vector<bool> automatic;
    };
    // A separator is a backslash and 't', with an optional width between them; it splits only when
    // enough text follows. Explicit widths scale too, 120 x 2 = 240. Spacing is added once to an
    // outer column or row and twice to an inner one: 6 + 2, 8 + 4 and 4 + 2 for three columns.
    const std::vector<Case> cases = {
        {"two-character separator", L"A\\tB", 1, 0, {{L"A", L"B"}}, {15}, {6, 8}, {true, true}},
        {"explicit width", L"A\\120tB", 1, 0, {{L"A", L"B"}}, {15}, {6, 120}, {true, false}},
        {"explicit width, scaled", L"A\\120tB", 2, 0, {{L"A", L"B"}}, {30}, {12, 240}, {true, false}},
        {"a width that is no number", L"A\\xyztB", 1, 0, {{L"A", L"B"}}, {15}, {6, 8}, {true, true}},
        {"a width beyond single precision", L"A\\1e99tB", 1, 0, {{L"A", L"B"}}, {15}, {6, 8}, {true, true}},
        {"separator in the last two characters", L"A\\t", 1, 0, {{L"A\\t"}}, {15}, {6}, {true}},
        {"separator in the last two, longer text", L"AB\\t", 1, 0, {{L"AB\\t"}}, {15}, {14}, {true}},
        {"long form in the last three characters", L"A\\1t", 1, 0, {{L"A\\1t"}}, {15}, {6}, {true}},
        {"a backslash before a line feed", L"A\\12\nB", 1, 0, {{L"A\\12"}, {L"B"}}, {15, 15}, {8}, {true}},
        {"a final line feed opens no row", L"A\n", 1, 0, {{L"A"}}, {15}, {6}, {true}},
        {"two rows", L"A\nB", 1, 0, {{L"A"}, {L"B"}}, {15, 15}, {8}, {true}},
        {"rows of different cell counts, a tall glyph",
         L"A\\tB\nT",
         1,
         0,
         {{L"A", L"B"}, {L"T"}},
         {15, 20},
         {6, 8},
         {true, true}},
        {"spacing on three columns",
         L"A\\tB\\tT",
         1,
         2,
         {{L"A", L"B", L"T"}},
         {22},
         {8, 12, 6},
         {true, true, true}},
        {"spacing on three rows", L"A\nB\nT", 1, 2, {{L"A"}, {L"B"}, {L"T"}}, {17, 19, 22}, {10}, {true}},
        {"characters outside the font skipped", L"AaA 1", 1, 0, {{L"AaA 1"}}, {15}, {12}, {true}},
        {"empty", L"", 1, 0, {}, {}, {}, {}},
    };
    const PixelLabel label;
    for (const Case& c : cases)
    {
        // All outputs start filled, so the empty text proves that they are cleared even when there
        // is no row to write.
        Cells cells{{L"stale"}};
        std::vector<float> rows{1}, columns{1};
        std::vector<bool> automatic{false};
        label.getTextGrid(testFont(), c.text, c.scale, c.spacing, cells, rows, columns, automatic);
        EXPECT_EQ(cells, c.cells) << c.what;
        EXPECT_EQ(rows, c.rows) << c.what;
        EXPECT_EQ(columns, c.columns) << c.what;
        EXPECT_EQ(automatic, c.automatic) << c.what;
    }
}

TEST(LabelTextGridTest, AnimatedCompanionsAndMovableText)
{
    const PixelLabel label;
    EXPECT_TRUE(label.canMoveText());
    struct Case
    {
        const char* what;
        ci::ParameterMap params;
        bool animated;
    };
    // The companion of a parameter is the key with "_animation" added. The number 1 counts as
    // true, and the parameter's own value does not matter.
    const std::vector<Case> cases = {
        {"true companion", {{"position_animation", true}}, true},
        {"false companion", {{"position_animation", false}}, false},
        {"numeric companion", {{"position_animation", 1}}, true},
        {"no companion", {{"position", true}}, false},
        {"another key's companion", {{"text_animation", true}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(label.isParameterAnimated("position", c.params), c.animated) << c.what;
}

TEST(LabelHitTest, HandlesBeforeTheBodyAndTheToleranceEdge)
{
    // An empty text, 50 x 50 where the size is fixed (10 where automatic),
    // anchored at (100, 200): box from (98, 198); window y = 600 - y.
    enum class At
    {
        widthHandle,
        heightHandle,
        corner,
        centre,
        right,
        below
    };
    // `by` moves the mouse outward from the chosen point, in pixels, and `tolerance` is the reach
    // given to hitTest. `subSelection` is written unsigned because the size handles use the top
    // bit.
    struct Case
    {
        const char* what;
        std::string autoSize;
        At at;
        double by;
        double tolerance;
        bool hit;
        unsigned int subSelection;
    };
    // As a signed int this is -1, the value for the label as a whole. A miss reports it too, so
    // only the return value tells a miss from a hit on the body.
    const unsigned int body = 0xffffffffu;
    // A handle exists only where its axis is fixed, and the corner needs both. With a tolerance of
    // 100 at the centre of the 54 x 54 box all three handles are in reach, so the answer shows
    // which one is tested first.
    const std::vector<Case> cases = {
        {"xy: the corner is body", "xy", At::corner, 0, 3, true, body},
        {"x: no width handle", "x", At::widthHandle, 0, 3, true, body},
        {"x: the height handle", "x", At::heightHandle, 0, 3, true, 0x80000001u},
        {"x: no corner", "x", At::corner, 0, 3, true, body},
        {"none: width", "none", At::widthHandle, 0, 3, true, 0x80000000u},
        {"none: height", "none", At::heightHandle, 0, 3, true, 0x80000001u},
        {"none: corner, within the tolerance", "none", At::corner, 2, 3, true, 0x80000002u},
        {"handles in the order width, height, corner", "none", At::centre, 0, 100, true, 0x80000000u},
        {"exactly t outside", "xy", At::right, 3, 3, true, body},
        {"t + 0.5 outside", "xy", At::right, 3.5, 3, false, body},
        {"exactly t below", "xy", At::below, 3, 3, true, body},
        {"t + 0.5 below", "xy", At::below, 3.5, 3, false, body},
    };
    for (const Case& c : cases)
    {
        Laid laid;
        laid.label.setLabelParam("text", std::wstring());
        laid.label.setLabelParam("auto_size", c.autoSize);
        laid.label.setLabelParam("size", Vec2f(50, 50));
        // The mouse positions are derived from the box as laid out, so they stay on the handles
        // whether an axis is fixed at 50 or automatic at 10.
        const Cache& cache = laid.layout();
        const Vec2f b = cache.boxPosition;
        const Vec2f s = cache.boxSize;
        // A position with y pointing up, as in the layout. The height handle and the corner lie on
        // the lower edge, at b.y, so moving outward there means subtracting from y.
        ci::math::vec2<double> up;
        switch (c.at)
        {
        case At::widthHandle:
            up = {b.x + s.x, b.y + s.y / 2};
            break;
        case At::heightHandle:
            up = {b.x + s.x / 2, b.y};
            break;
        case At::corner:
            up = {b.x + s.x + c.by, b.y - c.by};
            break;
        case At::centre:
            up = {b.x + s.x / 2, b.y + s.y / 2};
            break;
        case At::right:
            up = {b.x + s.x + c.by, b.y + s.y * 0.75};
            break;
        case At::below:
            up = {b.x + s.x * 0.25, b.y - c.by};
            break;
        }
        // The mouse comes in window coordinates with y pointing down, so it is mirrored at the
        // screen height of 600.
        const ci::math::vec2<double> mouse(up.x, 600.0 - up.y);
        // 7 is neither the body nor a handle, so a hitTest that leaves the output unwritten is
        // noticed on hits and misses alike.
        int sub = 7;
        Vec2f point;
        Vec3f world;
        const bool hit =
            laid.label.hitTest(mouse, {1, 2, 3}, c.tolerance, laid.fonts, laid.screen, sub, point, world);
        EXPECT_EQ(hit, c.hit) << c.what;
        EXPECT_EQ(static_cast<unsigned int>(sub), c.subSelection) << c.what;
        if (hit)
        {
            // The world position passed in is handed back for each hit, whichever part was hit.
            EXPECT_EQ(world, Vec3f(1, 2, 3)) << c.what;
        }
        if (hit && sub == -1)
        {
            EXPECT_EQ(point, Vec2f(static_cast<float>(mouse.x), static_cast<float>(mouse.y))) << c.what;
        }
    }
}

TEST(LabelHitTest, RubberBandAndExtents)
{
    Laid laid;
    laid.label.setLabelParam("text", std::wstring(L"AB"));
    // Text (100, 200) 14 x 15, box (98, 198) 18 x 19; window y = 600 - y.
    struct Case
    {
        const char* what;
        ci::math::vec2<double> a;
        ci::math::vec2<double> b;
        bool inside;
    };
    // In window coordinates the box covers x 98 to 116 and y 383 to 402. A band need not enclose
    // it: coming within the tolerance of 2 is enough, so a right edge at 96 counts and 95.5 does
    // not. Above the box the limit is 383 - 2 = 381, which 380.5 misses.
    const std::vector<Case> cases = {
        {"around the box", {90, 390}, {130, 410}, true},
        {"corners given the other way", {130, 410}, {90, 390}, true},
        {"left of it, within the tolerance", {80, 390}, {96, 410}, true},
        {"left of it, beyond", {80, 390}, {95.5, 410}, false},
        {"above it, beyond", {90, 370}, {130, 380.5}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(laid.label.contained(c.a, c.b, 2.0, laid.fonts, laid.screen), c.inside) << c.what;

    Vec2f tp, ts, bp, bs;
    // The last argument selects a part of the label, and -1 means the whole. This label has no
    // part 0, so the call reports false.
    EXPECT_FALSE(laid.label.getExtents(laid.fonts, laid.screen, tp, ts, bp, bs, false, 0));
    ASSERT_TRUE(laid.label.getExtents(laid.fonts, laid.screen, tp, ts, bp, bs, false, -1));
    EXPECT_EQ(tp, Vec2f(100, 200));
    EXPECT_EQ(ts, Vec2f(14, 15));
    EXPECT_EQ(bp, Vec2f(98, 198));
    EXPECT_EQ(bs, Vec2f(18, 19));
    // With the flag set, y is measured from the top of the window. The mirrored position is the
    // rectangle's upper edge, so its height is subtracted as well: 600 - 200 - 15 = 385 for the
    // text. Sizes do not change.
    ASSERT_TRUE(laid.label.getExtents(laid.fonts, laid.screen, tp, ts, bp, bs, true, -1));
    EXPECT_EQ(tp, Vec2f(100, 600 - 200 - 15));
    EXPECT_EQ(bp, Vec2f(98, 600 - 198 - 19));
    EXPECT_EQ(bs, Vec2f(18, 19));
}

TEST(LabelHitTest, SizeHandlesResizeAndKeepTheTopEdge)
{
    struct Case
    {
        const char* what;
        std::string autoSize;
        bool anchorTop;
        int handle;
        Vec2f drag;
        Vec2f size;
        Vec2f anchor;
    };
    // Drags have y pointing up, so -20 is downward and makes the label taller, 50 + 20 = 70. The
    // anchor follows to 180 to hold the top edge; with anchor_top it already is the top and stays.
    // The stored size takes the laid-out value on the automatic axis, such as 14, not the old 50.
    const std::vector<Case> cases = {
        {"height handle down 20", "x", false, 1, {0, -20}, {14, 70}, {100, 180}},
        {"height handle down 20, anchored at the top", "x", true, 1, {0, -20}, {14, 70}, {100, 200}},
        {"width handle right 20", "y", false, 0, {20, 0}, {70, 15}, {100, 200}},
        {"corner", "none", false, 2, {10, 10}, {60, 40}, {100, 210}},
    };
    for (const Case& c : cases)
    {
        Laid laid;
        laid.label.setLabelParam("text", std::wstring(L"AB"));
        laid.label.setLabelParam("auto_size", c.autoSize);
        laid.label.setLabelParam("size", Vec2f(50, 50));
        laid.label.setLabelParam("anchor_top", c.anchorTop);
        const Cache before = laid.layout();
        // Taken before the drag, from the box of 50 + 4 = 54 pixels at 198, which gives 252. After
        // the first case it is 178 + 74, again 252.
        const float top = before.boxPosition.y + before.boxSize.y;
        laid.label.shiftSize(c.drag, Vec3f(c.drag.x, c.drag.y, 0), c.handle, laid.fonts, laid.screen);
        Vec2f size;
        ci::get_param("size", laid.label.getLabelParams(), size);
        EXPECT_EQ(size, c.size) << c.what;
        EXPECT_EQ(laid.label.anchor(), c.anchor) << c.what;
        // The resize must leave the label invalid, or the next layout would reuse the old box.
        EXPECT_FALSE(laid.label.isValid()) << c.what;
        const Cache& after = laid.layout();
        // Limited to the drags in which the anchor has to move to keep the top edge in place.
        if (!c.anchorTop && c.handle != 0)
        {
            EXPECT_FLOAT_EQ(after.boxPosition.y + after.boxSize.y, top) << c.what << ": the top edge stays";
        }
    }

    struct Sub
    {
        unsigned int value;
        bool size;
        int handle;
    };
    // A handle number sits in the low bits under the top bit. The value -1 has the top bit set as
    // well but means the whole label, so checking that bit alone is not enough. For values that
    // are no size handle the output keeps its -7.
    for (const Sub& s : std::vector<Sub>{{0xffffffffu, false, -7},
                                         {0x80000000u, true, 0},
                                         {0x80000001u, true, 1},
                                         {0x80000002u, true, 2},
                                         {1u, false, -7},
                                         {0u, false, -7}})
    {
        int handle = -7;
        EXPECT_EQ(Veltrin::LabelValidator::isSubSelectionSize(static_cast<int>(s.value), &handle), s.size)
            << s.value;
        EXPECT_EQ(handle, s.handle) << s.value;
    }
}

} // namespace
