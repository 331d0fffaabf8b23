// The report tag browser in both shapes, on real windows: what each kind of
// selection composes, the option dialog's answers, the dialog closing on the
// first selection, label mode's hidden and greyed groups, the frame hiding
// on close, and every tag class of the factory listed with a text that finds
// it again.

#include "RichTextReportTags.h"

#include "DateReportTag.h"
#include "DynamicLagReportTag.h"
#include "GradientReportTag.h"
#include "GridReportTag.h"
#include "ModalDialogAnswers.h"
#include "OptionDialogAnswer.h"
#include "ParameterMapReportTag.h"
#include "ParameterVectorReportTag.h"
#include "PlotReportTag.h"
#include "ReportTagFactory.h"
#include "SectionElementResultsReportTag.h"
#include "StandardViewReportTag.h"
#include "TextReportTag.h"
#include "ViewReportTag.h"
#include "heat_conduction_2d/DynamicLagResults.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/treectrl.h>

#include <boost/make_shared.hpp>

#include <functional>
#include <optional>
#include <set>
#include <typeinfo>

namespace Veltrin::test
{
namespace
{

// Checks what the tag browser composes when a tree item is selected, both as a modal dialog and as
// a frame. SetUp() turns a map of values and the descriptors built here into the factory's tags
// and makes a parent window; the tests then build a browser, select an item, and read m_tagText
// and m_tagName. Option dialogs open inside the selection, so their answers are queued before it.
// Tags made by the test are used where it must control what can be drawn or which options are
// asked. The last test feeds the composed texts back to findTag().
ci::ParameterMap described(const std::string& bind, const std::string& type, const std::wstring& tag)
{
    // "bind" is the key under which the value map in SetUp() holds the data, and "type" decides
    // which kind of tag is made. Unit and format go into every descriptor, whether or not its type
    // has a number to show.
    return ci::ParameterMap{{"type", type},
                            {"bind", bind},
                            {"name", std::wstring(L"Name of ") + tag},
                            {"__tag__", tag},
                            {"unit", std::wstring(L"W/(m2 K)")},
                            {"format", std::wstring(L"%.6f")}};
}

// A tag made in the test: its name, whether it draws in labels, its option
// descriptors and children.
class FixtureTag : public ReportTag
{
public:
    FixtureTag(const std::wstring& name, bool drawable, ci::DescriptorList options = {})
        : m_bDrawable(drawable), m_options(std::move(options))
    {
        // m_tag belongs to the base class, so it cannot be set in the initializer list.
        m_tag = name;
    }
    // A plain copy: the clone shares the child tags and starts with the calls recorded so far.
    boost::shared_ptr<ReportTag> clone() const override { return boost::make_shared<FixtureTag>(*this); }
    void toRichText(wxRichTextCtrl*, const ReportTagOptions&) const override {}
    // Kept different from the tag itself, so a test can tell a composed name from a composed text.
    void getName(std::wstring& name) const override { name = L"Shown " + m_tag; }
    bool renderable() const override { return m_bDrawable; }
    void getOptionsParamDescriptors(ci::DescriptorList& descriptors, bool forReport) const override
    {
        descriptors = m_options;
        // Records which mode asked, so that a test can read from back() whether report or label
        // options were wanted. The list is mutable because this method is const.
        m_forReport.push_back(forReport);
    }
    FixtureTag& add(const boost::shared_ptr<ReportTag>& child)
    {
        m_children.push_back(child);
        return *this;
    }
    mutable std::vector<bool> m_forReport;

private:
    bool m_bDrawable;
    ci::DescriptorList m_options;
};

// A single double with the default 1.0. Accepting options unchanged leaves them out of the
// composed text, so a test has to answer with another value to see "zoom" there.
ci::ParameterMap zoomOption()
{
    return ci::ParameterMap{{"bind", std::string("zoom")},
                            {"type", std::string("double")},
                            {"name", std::wstring(L"Zoom")},
                            {"default", 1.0}};
}

// Searches depth first below `parent`, which is not tested itself, and returns an invalid id when
// nothing matches. The opening bracket is part of the match, so "group" finds "Shown group
// (group)" but not "Shown group|drawn (group|drawn)".
wxTreeItemId findItem(wxTreeCtrl& tree, const wxTreeItemId& parent, const wxString& tagText)
{
    // GetNextChild() keeps its place in the cookie, so each level of the recursion needs its own.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk();
         child = tree.GetNextChild(parent, cookie))
    {
        if (tree.GetItemText(child).EndsWith(wxT(" (") + tagText + wxT(")")))
            return child;
        const wxTreeItemId below = findItem(tree, child, tagText);
        if (below.IsOk())
            return below;
    }
    return wxTreeItemId();
}

wxTreeItemId findItem(wxTreeCtrl& tree, const wxString& tagText)
{
    return findItem(tree, tree.GetRootItem(), tagText);
}

using ci::test::acceptOptions;

class RichTextReportTagsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto results = boost::make_shared<ci::heat_conduction_2d::DynamicLagResults>();
        results->dynamic_u_modulus = 0.25;
        ci::ParameterMap gridDescriptor = described("grid", "grid", L"grid_t");
        // The nested descriptors differ in shape: the grid lists its columns under "grid_cols",
        // the map takes a list under "parameter_map", and the vector takes a single descriptor
        // under that same key.
        gridDescriptor["grid_cols"] = ci::DescriptorList{described("a", "double", L"a")};
        ci::ParameterMap mapDescriptor = described("map", "parameter_map", L"map_t");
        mapDescriptor["parameter_map"] = ci::DescriptorList{described("inner", "double", L"inner_t")};
        ci::ParameterMap listDescriptor = described("list", "parameter_vector", L"list_t");
        listDescriptor["parameter_map"] = described("value", "double", L"item_t");
        std::vector<ci::ParameterMap> items{{{"name", std::wstring(L"First")}, {"value", 0.5}}};
        // The keys repeat the "bind" names of the descriptors, so "u" supplies the tag u_value and
        // "lag" supplies lag_t.
        const ci::ParameterMap values{{"u", 0.123456},
                                      {"title", std::wstring(L"Wall")},
                                      {"grid", std::vector<ci::ParameterMap>{{{"a", 1.0}}}},
                                      {"map", ci::ParameterMap{{"inner", 2.0}}},
                                      {"list", items},
                                      {"plot", ci::ParameterMap()},
                                      {"lag", results},
                                      {"elements", 1.0}};
        // The picture roots as the main window makes them, without a canvas.
        const auto units = factory->getUnitsManager();
        // Set before generateTags(), so that the picture tags are there when the tags are made.
        // The test that visits all of the factory's tags expects each of these three classes among
        // them.
        factory->setViewRootsMaker(
            [units](GLCanvas*, const CondensationSimulations&, const ReportTagFactory::TagList&,
                    ReportTagFactory::TagList& roots)
            {
                roots.push_back(boost::make_shared<StandardViewReportTag>(
                    L"", std::vector<std::wstring>{}, units, nullptr, L"Geometry view", L"Geometry_view", 0, 0));
                roots.push_back(
                    boost::make_shared<ViewReportTag>(L"", std::vector<std::wstring>{}, units, nullptr, -1));
                roots.push_back(boost::make_shared<GradientReportTag>(L"", std::vector<std::wstring>{}, units,
                                                                      L"Temperatures gradient",
                                                                      L"Temperatures_gradient", 1, nullptr));
            });
        factory->generateTags(values,
                              {described("u", "double", L"u_value"), described("title", "string", L"title_t"),
                               gridDescriptor, mapDescriptor, listDescriptor,
                               described("plot", "plot", L"plot_t"),
                               described("lag", "hc2d_dynamic_lag_result_dlg", L"lag_t"),
                               described("elements", "section_line_result_dlg", L"elements_t")},
                              nullptr, L"Project");
        parent = new wxFrame(nullptr, wxID_ANY, "main");
        parent->Show();
    }

    void TearDown() override
    {
        // Destroy() only marks a top-level window for deletion; the pending events have to run for
        // it to be gone before the next test.
        parent->Destroy();
        ci::test::processPendingEvents();
    }

    // What one selection led to. For the dialog, `code` is the result of ShowModal(). A frame has
    // no such result, so there wxID_OK means that it is still shown.
    struct Outcome
    {
        int code = 0;
        wxString text;
        wxString name;
    };

    // Makes the browser of the shape, lets `select` act on its tree as the
    // user, with `options` answering an option dialog, and reads the result.
    Outcome choose(bool dialogShape, const std::function<void(wxTreeCtrl&)>& select,
                   std::optional<ci::test::ModalDialogAnswers::Answer> options = std::nullopt,
                   const std::vector<boost::shared_ptr<ReportTag>>& extraTags = {})
    {
        Outcome outcome;
        if (dialogShape)
        {
            RichTextReportTagsDlg dialog(parent, factory, false);
            if (!extraTags.empty())
                dialog.populateTree(dialog.getTree()->GetRootItem(), extraTags);
            // ShowModal() blocks until the dialog ends, so the selection has to be queued to run
            // inside it. The option answer comes second because the option dialog opens from
            // within the selection.
            dialogs.whileShown([&](wxDialog&) { select(*dialog.getTree()); });
            if (options)
                dialogs.answer(*options);
            outcome.code = dialog.ShowModal();
            outcome.text = dialog.m_tagText;
            outcome.name = dialog.m_tagName;
            EXPECT_FALSE(dialog.IsModal());
        }
        else
        {
            auto* frame = new RichTextReportTagsFrame(parent, factory, false);
            if (!extraTags.empty())
                frame->populateTree(frame->getTree()->GetRootItem(), extraTags);
            frame->Show();
            if (options)
                dialogs.answer(*options);
            // The frame is not modal, so the selection is made directly. An option dialog still
            // opens and ends inside this call, which is why its answer is already queued.
            select(*frame->getTree());
            outcome.code = frame->IsShown() ? wxID_OK : wxID_CANCEL;
            outcome.text = frame->m_tagText;
            outcome.name = frame->m_tagName;
            frame->Destroy();
        }
        // An answer left over would mean that an expected option dialog never opened, and it could
        // then reach a later dialog instead.
        EXPECT_EQ(dialogs.pending(), 0u);
        return outcome;
    }

    static std::function<void(wxTreeCtrl&)> pick(const wxString& tagText)
    {
        // Captures a copy of the text, because the selection runs after pick() has returned.
        return [tagText](wxTreeCtrl& tree)
        {
            const wxTreeItemId item = findItem(tree, tagText);
            ASSERT_TRUE(item.IsOk()) << tagText;
            tree.SelectItem(item);
        };
    }

    boost::shared_ptr<ReportTagFactory> factory =
        boost::make_shared<ReportTagFactory>(boost::make_shared<ci::UnitsManager>());
    ci::test::ModalDialogAnswers dialogs;
    wxFrame* parent = nullptr;
};

TEST_F(RichTextReportTagsTest, EachSelectionComposesItsTagTextInBothShapes)
{
    // One tag serves all the cases in both shapes, so its recorded calls pile up and the last of
    // them is checked at the end.
    const auto zoomTag = boost::make_shared<FixtureTag>(L"view_zoom", true, ci::DescriptorList{zoomOption()});
    struct Case
    {
        const char* what;
        std::function<void(wxTreeCtrl&)> select;
        std::optional<ci::test::ModalDialogAnswers::Answer> options;
        const wchar_t* text;
        const wchar_t* name;
    };
    const std::function<void(wxTreeCtrl&)> root = [](wxTreeCtrl& tree)
    {
        // The root is selected from the start: the user comes back to it.
        tree.UnselectAll();
        tree.SelectItem(tree.GetRootItem());
    };
    // Options accepted unchanged leave the bare tag. Once one differs, the unchanged unit is
    // written as well: setting "f" to 3 gives "u_value?unit=W/(m2 K):f=3". Cancelling the option
    // dialog leaves both text and name empty, although the item itself was selected.
    const Case cases[] = {
        {"the root", root, std::nullopt, L"", L""},
        {"a tag without options", pick(wxT("title_t")), std::nullopt, L"title_t", L"Name of title_t"},
        {"options accepted unchanged", pick(wxT("u_value")), acceptOptions(), L"u_value", L"Name of u_value"},
        {"one option changed", pick(wxT("u_value")), acceptOptions({{"f", std::string("3")}}), L"u_value?unit=W/(m2 K):f=3",
         L"Name of u_value"},
        {"a double option keeps its decimals", pick(wxT("view_zoom")), acceptOptions({{"zoom", 1.05}}),
         L"view_zoom?zoom=1.05", L"Shown view_zoom"},
        {"the option dialog cancelled", pick(wxT("u_value")), ci::test::ModalDialogAnswers::Answer(
                                                                   [](wxDialog&) { return int(wxID_CANCEL); }),
         L"", L""},
    };
    for (const bool dialogShape : {true, false})
        for (const Case& c : cases)
        {
            const Outcome outcome = choose(dialogShape, c.select, c.options, {zoomTag});
            const std::string shape = dialogShape ? "dialog: " : "frame: ";
            EXPECT_EQ(outcome.text.ToStdWstring(), c.text) << shape << c.what;
            EXPECT_EQ(outcome.name.ToStdWstring(), c.name) << shape << c.what;
            // The dialog ends with OK whatever the selection gave; the frame stays open.
            EXPECT_EQ(outcome.code, wxID_OK) << shape << c.what;
        }
    // Outside label mode the options are those of reports.
    ASSERT_FALSE(zoomTag->m_forReport.empty());
    EXPECT_TRUE(zoomTag->m_forReport.back());
}

TEST_F(RichTextReportTagsTest, AnArrowKeyClosesTheDialogLikeAClick)
{
    RichTextReportTagsDlg dialog(parent, factory, false);
    dialogs.whileShown(
        [&](wxDialog&)
        {
            wxTreeCtrl& tree = *dialog.getTree();
            tree.SetFocus();
            // The tree may act on the key down event or on the character event, depending on its
            // implementation. The second is sent only while the dialog is still open, so the
            // selection cannot move twice.
            wxKeyEvent down(wxEVT_KEY_DOWN);
            down.m_keyCode = WXK_DOWN;
            down.SetEventObject(&tree);
            tree.GetEventHandler()->ProcessEvent(down);
            if (dialog.IsModal())
            {
                wxKeyEvent character(wxEVT_CHAR);
                character.m_keyCode = WXK_DOWN;
                character.SetEventObject(&tree);
                tree.GetEventHandler()->ProcessEvent(character);
            }
            if (dialog.IsModal())
            {
                ADD_FAILURE() << "the arrow key did not close the dialog";
                // Without this the modal loop would go on and the test would hang instead of
                // failing.
                dialog.EndModal(wxID_CANCEL);
            }
        });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    // The first root tag, the project's name, has no options.
    EXPECT_EQ(dialog.m_tagText, wxT("project_name"));
}

TEST_F(RichTextReportTagsTest, TheCloseBoxCancelsTheDialog)
{
    RichTextReportTagsDlg dialog(parent, factory, false);
    // Nothing is selected before the close, so the text has to stay empty along with the cancel
    // result.
    dialogs.whileShown([&](wxDialog& shown) { shown.Close(); });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(dialog.m_tagText.empty());
}

TEST_F(RichTextReportTagsTest, LabelModeHidesWhatCannotDrawAndGreysGroupsThatHoldDrawableTags)
{
    // Three kinds of tag that cannot draw: `group` has a drawable child and stays in the tree,
    // `empty_group` has only a child that cannot draw, and `lone_leaf` has no children, so these
    // two are left out.
    auto drawable = boost::make_shared<FixtureTag>(L"group|drawn", true, ci::DescriptorList{zoomOption()});
    auto group = boost::make_shared<FixtureTag>(L"group", false);
    group->add(drawable).add(boost::make_shared<FixtureTag>(L"group|hidden_leaf", false));
    auto empty = boost::make_shared<FixtureTag>(L"empty_group", false);
    empty->add(boost::make_shared<FixtureTag>(L"empty_group|leaf", false));
    const std::vector<boost::shared_ptr<ReportTag>> tags{group, empty,
                                                         boost::make_shared<FixtureTag>(L"lone_leaf", false)};

    // A factory without tags: the tree holds the test's tags only.
    auto none = boost::make_shared<ReportTagFactory>(boost::make_shared<ci::UnitsManager>());
    auto* frame = new RichTextReportTagsFrame(parent, none, true);
    frame->populateTree(frame->getTree()->GetRootItem(), tags);
    frame->Show();
    wxTreeCtrl& tree = *frame->getTree();
    EXPECT_FALSE(findItem(tree, wxT("empty_group")).IsOk());
    EXPECT_FALSE(findItem(tree, wxT("lone_leaf")).IsOk());
    EXPECT_FALSE(findItem(tree, wxT("group|hidden_leaf")).IsOk());
    const wxTreeItemId groupItem = findItem(tree, wxT("group"));
    ASSERT_TRUE(groupItem.IsOk());
    EXPECT_EQ(tree.GetItemText(groupItem), wxT("Shown group (group)"));
    EXPECT_EQ(tree.GetItemTextColour(groupItem), wxColour(128, 128, 128));
    const wxTreeItemId drawnItem = findItem(tree, wxT("group|drawn"));
    ASSERT_TRUE(drawnItem.IsOk());
    EXPECT_NE(tree.GetItemTextColour(drawnItem), wxColour(128, 128, 128));

    // The grey group composes nothing and asks nothing.
    tree.SelectItem(groupItem);
    EXPECT_TRUE(frame->m_tagText.empty());
    EXPECT_TRUE(frame->m_tagName.empty());
    // The drawable tag asks for the options of labels.
    dialogs.answer(acceptOptions({{"zoom", 2.5}}));
    // 2.5 differs from the default 1.0, so it is written into the text. The false checked in
    // back() shows that label mode reached the tag.
    tree.SelectItem(drawnItem);
    EXPECT_EQ(frame->m_tagText, wxT("group|drawn?zoom=2.5"));
    ASSERT_FALSE(drawable->m_forReport.empty());
    EXPECT_FALSE(drawable->m_forReport.back());
    EXPECT_EQ(dialogs.pending(), 0u);
    frame->Destroy();
}

TEST_F(RichTextReportTagsTest, TheFrameHidesOnCloseRaisesItsParentAndOutlivesARegeneratedFactory)
{
    auto* frame = new RichTextReportTagsFrame(parent, factory, false);
    frame->Show();
    ci::test::processPendingEvents();
    // A handler of the caller's on the frame runs after the browser composed.
    wxString seenByCaller;
    // seenByCaller stays empty if the browser keeps the event to itself, so this also checks that
    // the selection event is passed on.
    frame->Bind(wxEVT_TREE_SEL_CHANGED, [&](wxTreeEvent&) { seenByCaller = frame->m_tagText; });

    // The project is simulated again: the factory drops its tags.
    const wxTreeItemId title = findItem(*frame->getTree(), wxT("title_t"));
    ASSERT_TRUE(title.IsOk());
    factory->generateTags({}, {}, nullptr, L"Other");
    frame->getTree()->SelectItem(title);
    EXPECT_EQ(frame->m_tagText, wxT("title_t"));
    EXPECT_EQ(seenByCaller, wxT("title_t"));

    frame->Close();
    ci::test::processPendingEvents();
    EXPECT_FALSE(frame->IsShown());
    EXPECT_FALSE(frame->IsBeingDeleted());
    EXPECT_TRUE(wxTopLevelWindows.Find(frame) != nullptr) << "hidden, not destroyed";
    // Closing only hid the frame, so the test has to destroy it.
    frame->Destroy();
}

// Every tag of the factory's tree is listed as "display name (tag)" and the
// text the browser composes for it finds that very tag again.
TEST_F(RichTextReportTagsTest, EveryTagClassIsListedAndItsTextFindsItAgain)
{
    auto* frame = new RichTextReportTagsFrame(parent, factory, false);
    frame->Show();
    wxTreeCtrl& tree = *frame->getTree();
    std::set<std::string> classes;
    // A std::function, because it calls itself for the children. A failed ASSERT inside it leaves
    // only the current level of the visit.
    std::function<void(const ReportTagFactory::TagList&)> visit = [&](const ReportTagFactory::TagList& tags)
    {
        for (const auto& tag : tags)
        {
            classes.insert(typeid(*tag).name());
            const wxTreeItemId item = findItem(tree, wxString(tag->getTag()));
            ASSERT_TRUE(item.IsOk()) << wxString(tag->getTag()).utf8_string();
            std::wstring name;
            tag->getName(name);
            EXPECT_EQ(tree.GetItemText(item), wxString(name) + wxT(" (") + wxString(tag->getTag()) + wxT(")"));
            const auto* data = dynamic_cast<StringTreeItemData*>(tree.GetItemData(item));
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->getTag(), tag);

            ci::DescriptorList options;
            // Asks with true because the frame was made outside label mode. The two must agree: an
            // answer is queued just when the frame is going to ask, or it would stay behind, or a
            // dialog would open without one.
            tag->getOptionsParamDescriptors(options, true);
            if (!options.empty())
                dialogs.answer(acceptOptions());
            tree.UnselectAll();
            // With the selection cleared first, this raises a change event even for an item that
            // was already selected, so m_tagText belongs to this tag and not to the previous one.
            tree.SelectItem(item);
            ReportTagOptions found;
            // Compares the pointers, so another tag with equal contents would not pass.
            EXPECT_EQ(factory->findTag(frame->m_tagText.ToStdWstring(), found), tag)
                << frame->m_tagText.utf8_string();
            visit(tag->getChildren());
        }
    };
    visit(factory->getTags());
    EXPECT_EQ(dialogs.pending(), 0u);
    // The set holds a class once however many of its tags were visited, so a count of 1 means that
    // at least one was found.
    for (const std::type_info* type :
         {&typeid(TextReportTag), &typeid(DateReportTag), &typeid(GridReportTag), &typeid(ParameterMapReportTag),
          &typeid(ParameterVectorReportTag), &typeid(PlotReportTag), &typeid(DynamicLagReportTag),
          &typeid(StandardViewReportTag), &typeid(ViewReportTag), &typeid(GradientReportTag),
          &typeid(SectionElementResultsReportTag)})
        EXPECT_EQ(classes.count(type->name()), 1u) << type->name();

    // A changed option travels through the tag's own option text.
    const wxTreeItemId u = findItem(tree, wxT("u_value"));
    ASSERT_TRUE(u.IsOk());
    dialogs.answer(acceptOptions({{"f", std::string("4")}}));
    tree.UnselectAll();
    tree.SelectItem(u);
    EXPECT_EQ(frame->m_tagText, wxT("u_value?unit=W/(m2 K):f=4"));
    ReportTagOptions found;
    EXPECT_EQ(factory->findTag(frame->m_tagText.ToStdWstring(), found),
              dynamic_cast<StringTreeItemData*>(tree.GetItemData(u))->getTag());
    // The option text is taken apart again: "unit=W/(m2 K):f=4" comes back as two pairs, with the
    // space, slash and brackets of the unit intact.
    EXPECT_EQ(found, (ReportTagOptions{{L"unit", L"W/(m2 K)"}, {L"f", L"4"}}));
    frame->Destroy();
}

} // namespace
} // namespace Veltrin::test
