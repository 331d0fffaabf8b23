// The views window's rules without a window: the rows a section filter lists,
// rows and view indices, the selection of a rebuilt list, play intervals, the
// proposed screenshot size and the labels that go with a removed view.

#include "ViewsFrameRules.h"

#include "View.h"

#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace views_frame_rules_test
{
namespace
{

namespace rules = Veltrin::views_frame;
using Veltrin::View;

// Each call makes a separate heap view with just the section and the layer flags set. Without
// flags the vector is empty, so the view shows no layer.
boost::shared_ptr<View> viewOf(int section, std::vector<bool> layers = {})
{
    auto view = boost::make_shared<View>();
    view->m_viewSettings.m_iSection = section;
    view->m_viewSettings.m_labelLayersVisibility = std::move(layers);
    return view;
}

TEST(ViewsFrameRulesTest, TheSectionFilterListsTheSectionsViewsWithTheirProjectIndices)
{
    // The null entry at position 2 keeps its place in the count but is never listed. Section 1
    // therefore gives 1 and 3, the positions in this vector, and not 0 and 1 as positions among
    // the matches.
    const rules::Views views = {viewOf(0), viewOf(1), nullptr, viewOf(1), viewOf(0)};
    EXPECT_EQ(rules::listedViews(views, true, 1), (std::vector<int>{1, 3}));
    EXPECT_EQ(rules::listedViews(views, true, 0), (std::vector<int>{0, 4}));
    EXPECT_EQ(rules::listedViews(views, true, 7), std::vector<int>{});
    // With the filter off the section argument has no effect, but the null entry is still left
    // out.
    EXPECT_EQ(rules::listedViews(views, false, 1), (std::vector<int>{0, 1, 3, 4}));

    // Absent or of another type the setting filters; only a stored false lists all.
    const struct
    {
        ci::ParameterMap params;
        bool sectionOnly;
    } settings[] = {
        {{}, true},
        {{{"view_sel_components_only", true}}, true},
        {{{"view_sel_components_only", false}}, false},
        {{{"view_sel_components_only", std::string("no")}}, true},
    };
    for (const auto& row : settings)
        EXPECT_EQ(rules::listsCurrentSectionOnly(row.params), row.sectionOnly);
}

TEST(ViewsFrameRulesTest, RowsAndViewIndicesMapOntoEachOther)
{
    // The position in the vector is the row and the value is the view's index, so row 1 shows view
    // 3.
    const std::vector<int> rows = {1, 3, 8};
    const struct
    {
        // Rows before the first and past the last both give -1, so a missing selection passes
        // through as a missing view.
        int row;
        int index;
    } toIndex[] = {{-1, -1}, {0, 1}, {1, 3}, {2, 8}, {3, -1}, {100, -1}};
    for (const auto& row : toIndex)
        EXPECT_EQ(rules::viewIdxToID(rows, row.row), row.index) << row.row;
    const struct
    {
        // The way back searches by value: index 8 is found at row 2, while 0 and 2 are not listed
        // and give -1.
        int index;
        int row;
    } toRow[] = {{1, 0}, {3, 1}, {8, 2}, {0, -1}, {2, -1}, {-1, -1}};
    for (const auto& row : toRow)
        EXPECT_EQ(rules::viewIDToIdx(rows, row.index), row.row) << row.index;
    EXPECT_EQ(rules::viewIdxToID({}, 0), -1);
}

TEST(ViewsFrameRulesTest, ARebuiltListSelectsByItsTwoFlags)
{
    // Three rows, 0 to 2, show the views 0, 2 and 5. The expected selections below are rows, not
    // view indices.
    const std::vector<int> rows = {0, 2, 5};
    const struct
    {
        const char* what;
        // These are rows as well: of {0, 2, 3} the last is dropped because the rebuilt list ends
        // at row 2.
        std::vector<int> previous;
        bool restore;
        bool selectManagers;
        // This one is a view index and has to be mapped: view 5 becomes row 2, view 3 has no row.
        int managerSelected;
        std::vector<int> selected;
        // True tells the caller to drop the manager's selection too. An unlisted manager's view
        // leaves it false, so a filter that hides the selected view does not deselect it.
        bool clearManager;
    } cases[] = {
        {"the manager's view wins over the previous rows", {0, 1}, true, true, 5, {2}, false},
        {"the manager's view unlisted: no row, the selection kept", {0}, true, true, 3, {}, false},
        {"the manager's view without a restore", {}, false, true, 0, {0}, false},
        {"previous rows that still exist", {0, 2, 3}, true, false, 2, {0, 2}, false},
        {"nothing was selected: the manager's selection goes", {}, true, false, 2, {}, true},
        {"neither flag clears everything", {1}, false, false, 2, {}, true},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.what);
        const rules::ListSelection selection =
            rules::rebuiltSelection(rows, row.previous, row.restore, row.selectManagers, row.managerSelected);
        EXPECT_EQ(selection.rows, row.selected);
        EXPECT_EQ(selection.clearManager, row.clearManager);
    }
}

TEST(ViewsFrameRulesTest, APlayIntervalIsTheBoundedDurationInWholeMilliseconds)
{
    const struct
    {
        // The duration is cut, not rounded (2.9999 s gives 2999 ms), and held between 0 and
        // 1000000. Converting a double that is out of range, infinite or NaN to int is undefined
        // in C++, so the bounds have to be applied before the conversion.
        double seconds;
        int milliseconds;
    } cases[] = {
        {2.0, 2000},
        {0.5, 500},
        {2.9999, 2999},
        {0.0, 0},
        {-5.0, 0},
        {1000.0, 1000000},
        {1e12, 1000000},
        {std::numeric_limits<double>::infinity(), 1000000},
        {-std::numeric_limits<double>::infinity(), 0},
        {std::nan(""), 0},
    };
    for (const auto& row : cases)
        EXPECT_EQ(rules::playIntervalMs(row.seconds), row.milliseconds) << row.seconds;
}

TEST(ViewsFrameRulesTest, TheSizeDialogProposesAtMost1024WithinTheCanvassLimits)
{
    const struct
    {
        // Each side is the smaller of 1024 and its own limit. A 1024 x 2000 canvas therefore
        // proposes 1024 x 1024: the sides are bounded separately and the aspect ratio is not kept.
        int maxWidth;
        int maxHeight;
        int width;
        int height;
    } canvases[] = {{4096, 4096, 1024, 1024}, {800, 600, 800, 600}, {1024, 2000, 1024, 1024}};
    for (const auto& canvas : canvases)
    {
        SCOPED_TRACE(canvas.maxWidth);
        const ci::DescriptorList descriptors = rules::screenshotSizeDescriptors(canvas.maxWidth, canvas.maxHeight);
        // Fatal on purpose, since the loop below indexes both descriptors. The width comes first,
        // then the height.
        ASSERT_EQ(descriptors.size(), 2u);
        const int expected[2][3] = {{canvas.width, canvas.maxWidth, 0}, {canvas.height, canvas.maxHeight, 0}};
        const char* binds[2] = {"w", "h"};
        for (int i = 0; i < 2; ++i)
        {
            const ci::ParameterMap& descriptor = descriptors[static_cast<std::size_t>(i)];
            std::string bind;
            ASSERT_TRUE(ci::get_param("bind", descriptor, bind));
            EXPECT_EQ(bind, binds[i]);
            EXPECT_EQ(ci::iparam("default", descriptor), expected[i][0]);
            EXPECT_EQ(ci::iparam("min", descriptor), 64);
            EXPECT_EQ(ci::iparam("max", descriptor), expected[i][1]);
            std::wstring name;
            ASSERT_TRUE(ci::get_param("name", descriptor, name));
            // The limit is also part of the visible name, for example "(max 4096)", and has to
            // agree with the "max" entry.
            EXPECT_NE(name.find(L"(max " + std::to_wstring(expected[i][1]) + L")"), std::wstring::npos);
        }
    }
}

TEST(ViewsFrameRulesTest, ARemovedViewTakesTheLabelsOnlyItShows)
{
    // Layers: 0 shown by both views, 1 only by the removed one, 2 only by the
    // other, 3 beyond both vectors; a negative layer is never shown.
    const auto removed = viewOf(0, {true, true, false});
    const auto other = viewOf(0, {true, false, true});
    const rules::Views views = {removed, other};
    // The results are positions in this vector, not layers: layer 1 occurs twice, so its labels
    // are reported as 1 and 5.
    const std::vector<int> labelLayers = {0, 1, 2, 3, -1, 1};

    // The last argument decides whether the other views are asked. With true, label 0 stays
    // because the other view shows layer 0 too; with false, each label on a layer the removed view
    // shows is listed.
    EXPECT_EQ(rules::labelsOnlyShownBy(labelLayers, *removed, views, true), (std::vector<std::size_t>{1, 5}));
    EXPECT_EQ(rules::labelsOnlyShownBy(labelLayers, *removed, views, false),
              (std::vector<std::size_t>{0, 1, 5}));

    // A view of the same id is the view itself, not another one showing the layer.
    View twin(true);
    twin = *removed;
    const rules::Views withTwin = {removed, boost::make_shared<View>(twin)};
    // Two distinct objects now carry one id. Comparing addresses would take the twin for another
    // view showing layer 0 and give an empty result instead of {0}.
    withTwin[1]->m_iID = removed->m_iID;
    EXPECT_EQ(rules::labelsOnlyShownBy({0}, *removed, withTwin, true), (std::vector<std::size_t>{0}));

    // A vector shorter than the label's layer does not show it.
    EXPECT_FALSE(rules::showsLayer({true, true}, 2));
    EXPECT_TRUE(rules::showsLayer({true, true}, 1));
    // A negative layer has to be rejected before it is used as an index, since as an unsigned
    // value it would be huge.
    EXPECT_FALSE(rules::showsLayer({true}, -1));
    // The removed view has flags for layers 0 and 1 only, so a label on layer 2 is not listed even
    // when the other views are not asked.
    EXPECT_EQ(rules::labelsOnlyShownBy({2}, *viewOf(0, {true, true}), views, false), std::vector<std::size_t>{});
}

} // namespace
} // namespace views_frame_rules_test
