// The report page's arrangement with labels whose text height the test sets
// (as report tags that grow with the results would), on a page whose report
// unit is one pixel: recording, linking, keeping the gaps, and the view
// pictures told to render again.

#include "LabelEditorSupport.h"
#include "ReportLabelDouble.h"

#include "OrderedLabel.h"
#include "StandardViewReportTag.h"
#include "TextReportTag.h"
#include "ViewReportTag.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>

namespace
{

using namespace label_editor_test;
using Ordering = LabelGUIManager::ReportOrdering;

using ReportLabel = gui_manager_test::ReportLabelDouble;

// The tests connect label doubles to the editor, have preArrangeReport() record one entry per page
// label in an ordering, change a label's height with grow(), then have arrangeReport() move the
// labels from that record. The ordering carries the state between the two calls, so recording has
// to come before the growth: afterwards the old gaps can no longer be read from the labels. The
// last test leaves the arrangement aside and counts which picture tags are told to render again.
class LabelReportArrangementTest : public ::testing::Test, public LabelEditorFixture
{
protected:
    LabelReportArrangementTest()
    {
        // The page is one pixel wide: a report unit is a pixel (0.01 world units).
        Veltrin::LabelScreenSettings screen;
        // The page runs from -0.005 to 0.005 on both axes. Its centre is the origin, so conversion
        // between world and report units is a plain scaling by the width 0.01, with no offset:
        // report height 120 is world height 1.2.
        screen.init(camera->getViewProjectionMatrix(), camera->getViewProjectionMatrix(), kWidth, kHeight,
                    1.0, true, {-0.005, -0.005}, {0.005, 0.005}, {-0.005, -0.005}, {0.005, 0.005}, 0.21f,
                    1.0f, 96, false, 40);
        editor->setLabelScreenSettings(screen);
    }
    boost::shared_ptr<ReportLabel> add(const boost::shared_ptr<ReportLabel>& label)
    {
        // The name is taken from the number of labels the editor holds at that moment, so labels
        // added one after another get different names.
        dictionary->connect(label, "labels", "label " + std::to_string(editor->getLabels().size()));
        return label;
    }
    // The entry of a label in the ordering.
    static boost::shared_ptr<Veltrin::OrderedLabel> entryOf(const Ordering& ordering, const LabelPtr& label)
    {
        // The ordering is keyed by the height of a label's bottom, not by the label, so finding an
        // entry takes a walk through all of them, comparing pointers.
        for (const auto& entry : ordering)
            if (entry.second->label == label)
                return entry.second;
        return nullptr;
    }
};

TEST_F(LabelReportArrangementTest, ALowerLabelKeepsItsGapWhenTheLabelAboveGrows)
{
    // A: bottom 100, height 20 (top 120); B: bottom 60, height 20 (top 80).
    const auto a = add(boost::make_shared<ReportLabel>(120.0f, 20.0f, 0.0f, 200.0f));
    // B spans 50 to 150 horizontally, inside A's 0 to 200, and shares its layer. Both are needed
    // for B to be linked to A.
    const auto b = add(boost::make_shared<ReportLabel>(80.0f, 20.0f, 50.0f, 100.0f));
    Ordering ordering;
    editor->preArrangeReport(ordering);
    ASSERT_EQ(ordering.size(), 2u);
    // Keys are the bottoms in ascending order, so the lowest label comes first and the label above
    // it follows.
    EXPECT_FLOAT_EQ(ordering.begin()->first, 60.0f);
    EXPECT_FLOAT_EQ(std::next(ordering.begin())->first, 100.0f);
    const auto entryA = entryOf(ordering, a);
    const auto entryB = entryOf(ordering, b);
    ASSERT_TRUE(entryA && entryB);
    // The link points upwards: the previous label of an entry is the one above it, although that
    // one comes later in the map. The top label has none.
    EXPECT_EQ(entryB->prevOrderedLabel, entryA);
    EXPECT_FALSE(entryA->prevOrderedLabel);
    EXPECT_FLOAT_EQ(entryA->position, 100.0f);
    EXPECT_FLOAT_EQ(entryA->size, 20.0f);
    EXPECT_FLOAT_EQ(entryB->position, 60.0f);
    // Recording leaves the new position at 0; arrangeReport() fills it in.
    EXPECT_FLOAT_EQ(entryB->newPosition, 0.0f);
    EXPECT_FLOAT_EQ(entryA->position - (entryB->position + entryB->size), 20.0f) << "the recorded gap";

    // A grows to 30, hanging from its top: its bottom goes to 90.
    a->grow(30.0f);
    editor->arrangeReport(ordering);
    EXPECT_FLOAT_EQ(entryA->newPosition, 90.0f);
    EXPECT_FLOAT_EQ(a->top(), 120.0f) << "the top label stays";
    // B hangs its old gap of 20 below A's new bottom: its top goes to 90 - 20 = 70, and its own
    // height of 20 puts the bottom at 50.
    EXPECT_FLOAT_EQ(entryB->newPosition, 50.0f);
    EXPECT_NEAR(b->top(), 70.0f, 1e-4) << "moved down by the growth";
    EXPECT_FLOAT_EQ(entryB->position, 60.0f) << "the record stays until the next one";

    // Recorded afresh, the new layout is the one kept.
    editor->preArrangeReport(ordering);
    // The entries are looked up again because recording replaces the contents of the ordering;
    // entryA and entryB still hold the earlier record.
    EXPECT_NEAR(entryOf(ordering, b)->position, 50.0f, 1e-4);
    EXPECT_NEAR(entryOf(ordering, a)->position, 90.0f, 1e-4);
}

TEST_F(LabelReportArrangementTest, OnlyLabelsOnOneLayerThatOverlapHorizontallyAreLinked)
{
    struct Case
    {
        const char* what;
        // Left edge and width of B. A always spans 0 to 200, so a left edge of 200 still counts as
        // overlapping and 201 does not.
        float bx, bwidth;
        int blayer;
        bool linked;
    };
    const Case cases[] = {
        {"overlapping", 150.0f, 100.0f, 0, true},
        {"touching at one vertical edge", 200.0f, 100.0f, 0, true},
        {"beside it", 201.0f, 100.0f, 0, false},
        {"on another layer", 50.0f, 100.0f, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty page; labels left from the case before would break the
        // expected count of two entries.
        editor->removeAllLabels(false);
        // Layer 1 has to be visible too, or the label of the last case would not be recorded at
        // all, instead of being recorded without a link.
        editor->setLayersVisibility({true, true});
        const auto a = add(boost::make_shared<ReportLabel>(120.0f, 20.0f, 0.0f, 200.0f));
        const auto b = add(boost::make_shared<ReportLabel>(80.0f, 20.0f, c.bx, c.bwidth, c.blayer));
        Ordering ordering;
        editor->preArrangeReport(ordering);
        ASSERT_EQ(ordering.size(), 2u);
        EXPECT_EQ(entryOf(ordering, b)->prevOrderedLabel == entryOf(ordering, a), c.linked);
        a->grow(30.0f);
        editor->arrangeReport(ordering);
        // Linked, B follows A's bottom from 100 to 90 and its top goes from 80 to 70. Unlinked, it
        // stays, and its new position equals the recorded 60.
        EXPECT_NEAR(b->top(), c.linked ? 70.0f : 80.0f, 1e-4);
        EXPECT_FLOAT_EQ(entryOf(ordering, b)->newPosition, c.linked ? 50.0f : 60.0f);
    }
}

TEST_F(LabelReportArrangementTest, ALabelThatOverlappedTheOneAboveKeepsItsPlace)
{
    // B's top (110) lay above A's bottom (100) when recorded: a negative gap.
    const auto a = add(boost::make_shared<ReportLabel>(120.0f, 20.0f, 0.0f, 200.0f));
    const auto b = add(boost::make_shared<ReportLabel>(110.0f, 20.0f, 0.0f, 200.0f));
    Ordering ordering;
    editor->preArrangeReport(ordering);
    // The two are linked all the same, so it is the negative gap, 100 - 110 = -10, that keeps B in
    // place. Carrying that gap along would have put B's top at 80 + 10 = 90 once A's bottom
    // dropped to 80.
    ASSERT_EQ(entryOf(ordering, b)->prevOrderedLabel, entryOf(ordering, a));
    a->grow(40.0f);
    editor->arrangeReport(ordering);
    EXPECT_FLOAT_EQ(b->top(), 110.0f);
    EXPECT_FLOAT_EQ(entryOf(ordering, b)->newPosition, 90.0f) << "its recorded position";
}

TEST_F(LabelReportArrangementTest, HiddenLayersAndDrawingLabelsAreNotRecorded)
{
    editor->setLayersVisibility({true, false});
    const auto shown = add(boost::make_shared<ReportLabel>(120.0f, 20.0f, 0.0f, 200.0f));
    add(boost::make_shared<ReportLabel>(80.0f, 20.0f, 0.0f, 200.0f, 1));
    const auto drawing = add(boost::make_shared<ReportLabel>(60.0f, 20.0f, 0.0f, 200.0f));
    // This label lies on a visible layer, so the parameter alone keeps it out of the record.
    drawing->setLabelParam("anchor_to_report", false);
    Ordering ordering;
    // A stale entry under a key that none of the labels has, which would survive if recording only
    // added to the ordering.
    ordering.emplace(5.0f, boost::make_shared<Veltrin::OrderedLabel>());
    editor->preArrangeReport(ordering);
    ASSERT_EQ(ordering.size(), 1u) << "the old record replaced";
    EXPECT_EQ(ordering.begin()->second->label, shown);

    // The form with a list records only those.
    editor->preArrangeReport({drawing, shown}, ordering);
    // The list narrows the choice but does not override the filter: the drawing label is named in
    // it and still left out.
    ASSERT_EQ(ordering.size(), 1u);
    EXPECT_EQ(ordering.begin()->second->label, shown);
}

// A picture tag (or a text tag) that counts the times it was told to render again.
template <class Base> class CountingTag : public Base
{
public:
    explicit CountingTag(int& count) : m_count(&count) {}
    boost::shared_ptr<Veltrin::ReportTag> clone() const override
    {
        // The copy takes over the pointer to the counter, so a clone counts into the same variable
        // as the tag it was made from.
        return boost::make_shared<CountingTag>(*this);
    }
    void toRichText(wxRichTextCtrl*, const Veltrin::ReportTagOptions&) const override {}
    void getName(std::wstring& name) const override { name = L"counting"; }
    void invalidateGL() override
    {
        // Counts first and then passes the call on, so the tag still does what its base class
        // does.
        ++*m_count;
        Base::invalidateGL();
    }

private:
    int* m_count;
};

class TextTag : public Veltrin::TextReportTag
{
public:
    using TextReportTag::TextReportTag;
    boost::shared_ptr<Veltrin::ReportTag> clone() const override
    {
        return boost::make_shared<TextTag>(*this);
    }
    void getText(wxString& text, const Veltrin::ReportTagOptions&) const override { text = "t"; }
};

TEST_F(LabelReportArrangementTest, ViewPicturesRenderAgainAfterChangesOutsideTheReportPage)
{
    showDrawing();
    const LabelPtr world = makeLabel("__world__", Vec3f(0.0f, 0.0f, 0.0f));
    const LabelPtr other = makeLabel("__world__", Vec3f(1.0f, 0.0f, 0.0f));
    const auto report = add(boost::make_shared<ReportLabel>(120.0f, 20.0f, 0.0f, 200.0f));
    int views = 0;
    int standards = 0;
    int texts = 0;
    // Only the tags of the label's own cache are exchanged before it is restored, which gives the
    // label counting tags without going through its text.
    Veltrin::LabelLayoutCache withPictures = world->getLayoutCache();
    withPictures.tags = {boost::make_shared<CountingTag<Veltrin::ViewReportTag>>(views),
                         boost::make_shared<CountingTag<Veltrin::StandardViewReportTag>>(standards),
                         boost::make_shared<CountingTag<TextTag>>(texts)};
    world->restoreLayoutCache(withPictures);
    Veltrin::LabelLayoutCache oneMore = other->getLayoutCache();
    // A second label with one more view tag shows whether a change reaches pictures in labels
    // other than the changed one. In total there are two view tags and one standard view tag.
    oneMore.tags = {boost::make_shared<CountingTag<Veltrin::ViewReportTag>>(views)};
    other->restoreLayoutCache(oneMore);

    struct Case
    {
        const char* what;
        LabelPtr changed;
        int pictures;
    };
    // A change on the report page renders nothing again. A change to a world label, or one with no
    // label named, reaches all three pictures, including the one in the other label.
    const Case cases[] = {
        {"a report label", report, 0}, {"a world label", world, 3}, {"no label", nullptr, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        views = standards = texts = 0;
        editor->invalidateViewTags(c.changed);
        EXPECT_EQ(views + standards, c.pictures);
        // Together with the sum of 3 this fixes the split: one standard view and two views, each
        // told exactly once.
        EXPECT_EQ(standards, c.pictures == 0 ? 0 : 1);
        EXPECT_EQ(texts, 0) << "text tags are not pictures";
    }
}

} // namespace
