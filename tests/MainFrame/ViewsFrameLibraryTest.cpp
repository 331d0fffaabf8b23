// The views window's view library on the real main window over the simulated
// plane wall, with its saved-views manager, label editor and canvas: views
// taken into the library with their labels, layers and report arrangement,
// and sent back into the project (layers shifted or taken over, overwriting,
// several at once, by path, without a label group), the library window's life
// and the canvas's drawing switch after every path.

#include "SimulatedWallWindow.h"

#include "GLCanvas.h"
#include "LabelGUIManager.h"
#include "LabelValidator.h"
#include "LibraryView.h"
#include "OrderedLabel.h"
#include "ProjectData.h"
#include "View.h"
#include "ViewTreeLibrary.h"
#include "FrameIds.h"
#include "ViewsFrame.h"
#include "ViewsGUIManager.h"

#include "ProcessLog.h"
#include "parameter/Parameters.h"
#include "support/ScratchFolder.h"
#include "units_manager/UnitsManager.h"
#include "wx_utility/gui/ShowTimePlacement.h"

#include <boost/make_shared.hpp>

#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/listbox.h>
#include <wx/utils.h>

#include <filesystem>
#include <random>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Veltrin::test
{
namespace
{

namespace fs = std::filesystem;
using LabelPtr = boost::shared_ptr<LabelValidator>;
using NodePtr = ViewTreeLibrary::NodePtr;

// Reads through the label's parameters, so for a label with animated text the result depends on
// the animation key set at that moment.
std::wstring textOf(const LabelPtr& label)
{
    std::wstring text;
    ci::get_param("text", label->getLabelParams(), text);
    return text;
}

std::wstring nameOf(const View& view)
{
    std::wstring name;
    view.m_viewSettings.getName(name);
    return name;
}

// Runs each test on a simulated project with the views window open and its library reading from
// scratch folders. The helpers build labels, views and library items, and clearProject() stands in
// for opening another project. Tests that expect a dialog queue its answer before the call that
// raises it.
class ViewsFrameLibraryTest : public SimulatedWallWindow
{
protected:
    void SetUp() override
    {
        // The application object installs it; the library tree's icons are PNG files.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        // The base class builds the main window, and the simulation gives the project its label
        // group. Without that group no label can be created, as the test without a label group
        // shows.
        SimulatedWallWindow::SetUp();
        simulate();
        // A fatal assertion inside a called function returns from that function only. Without this
        // check SetUp would go on with a window that was not set up.
        if (HasFatalFailure())
            return;
        views = frame->getViewsFrame();
        manager = panel->getViewsManager();
        labels = views->getLabelManager();
        ASSERT_TRUE(manager && labels);
        // The predicate accepts any list box, so this takes the one the search finds in the views
        // window.
        list = findIn<wxListBox>(views, [](wxListBox&) { return true; });
        ASSERT_TRUE(list);
        fs::create_directories(dataFolder());
        fs::create_directories(userFolder());
        // The tree's icons are read from the resource folder.
        wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR);
        // The folders must be set before the library is created, so that its files are read from
        // and written to the scratch folder.
        views->setFolders(wxString(dataFolder().string()), wxString(userFolder().string()));
        views->initLibrary();
        ASSERT_TRUE(library());
        views->Show();
        ci::test::processPendingEvents();
    }

    void TearDown() override
    {
        // An empty copier restores normal copying, so one that throws does not stay installed
        // while the window is torn down.
        views->setLabelCopier({});
        SimulatedWallWindow::TearDown();
    }

    fs::path dataFolder() const { return scratch / "data"; }
    fs::path userFolder() const { return scratch / "user"; }
    // Asks the window again on each call because initLibrary() and new settings replace the
    // library window; a stored pointer would go stale. The result is null once the library is
    // closed.
    ViewLibraryFrame* library() const { return dynamic_cast<ViewLibraryFrame*>(views->getLibraryFrame()); }
    // Needs an open library window, since library() is dereferenced unchecked.
    ViewTreeLibrary* tree() const { return library()->m_pPanel->m_pTree; }

    // Sends the command a menu or toolbar entry would send. It is handled before
    // ProcessWindowEvent returns, and the events it queued are run afterwards, so callers can
    // check the result at once.
    void tool(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(views);
        views->ProcessWindowEvent(event);
        ci::test::processPendingEvents();
    }

    // The label belongs to the drawing, so callers may drop the returned pointer and find the
    // label again by its text.
    LabelPtr labelOnLayer(int layer, const std::wstring& text)
    {
        const LabelPtr label = labels->createLabel("__screen__", false);
        label->setLabelParam("text", text);
        label->setLayer(layer);
        return label;
    }

    std::vector<LabelPtr> drawingLabels() const
    {
        std::vector<LabelPtr> out;
        // The editor's entries are weak pointers. A label that has gone locks to null and one of
        // another type fails the cast, and both are skipped.
        for (const auto& entry : labels->getLabels())
            if (auto label = boost::dynamic_pointer_cast<LabelValidator>(entry.second.lock()))
                out.push_back(label);
        return out;
    }

    // Returns the first label with this text, or null. Tests give their labels different texts so
    // that the match is clear.
    LabelPtr drawingLabel(const std::wstring& text) const
    {
        for (const LabelPtr& label : drawingLabels())
            if (textOf(label) == text)
                return label;
        return {};
    }

    // -100 equals no layer a test expects, so a missing label shows up as a failed comparison
    // instead of a null dereference.
    int layerOf(const std::wstring& text) const
    {
        const LabelPtr label = drawingLabel(text);
        return label ? label->getLayer() : -100;
    }

    // A view added at the end showing `visibility`, named `name`.
    int addView(const std::wstring& name, std::vector<bool> visibility)
    {
        // With nothing selected the new view goes to the end of the list, which is why its index
        // is the size minus one.
        views->deselectAll();
        tool(ID_VIEWS_ADD);
        const int index = static_cast<int>(manager->getViews().size()) - 1;
        // The stored view is not edited in place: a copy is changed and handed back through
        // updateView. The tests change views this way throughout.
        View edited(true);
        edited = *manager->getViews()[static_cast<std::size_t>(index)];
        edited.m_viewSettings.setName(name);
        edited.m_viewSettings.m_labelLayersVisibility = std::move(visibility);
        manager->updateView(index, edited);
        // The view was renamed behind the list's back, so the controls are brought up to date
        // before a test selects rows.
        views->updateControls(false);
        return index;
    }

    // A library item made from a view of this project with labels on
    // `layers` (texts "<name> <layer>"), after which the project loses its
    // labels and views, as if the item went into another project.
    LibraryView itemFrom(const std::wstring& name, const std::vector<int>& layers, double zoom = 2.5)
    {
        // Builds the visibility flags from the layers used: {0, 1} gives {true, true}, while {2}
        // alone would give {false, false, true}.
        std::vector<bool> shown;
        for (int layer : layers)
        {
            labelOnLayer(layer, name + L" " + std::to_wstring(layer));
            if (static_cast<int>(shown.size()) <= layer)
                shown.resize(static_cast<std::size_t>(layer) + 1, false);
            shown[static_cast<std::size_t>(layer)] = true;
        }
        const int index = addView(name, shown);
        View edited(true);
        edited = *manager->getViews()[static_cast<std::size_t>(index)];
        // A zoom that differs from one item to another lets a test recognise the item's camera
        // after the import.
        edited.zoom = zoom;
        manager->updateView(index, edited);
        LibraryView item;
        // The item must be taken before the project is cleared. It holds copies of the view and
        // its labels, so it outlives them.
        views->getLibraryView(manager->getViews()[static_cast<std::size_t>(index)], item);
        clearProject();
        return item;
    }

    // Empties the project of labels and views but leaves the layer names alone, so a test that
    // depends on names has to reset them itself.
    void clearProject()
    {
        labels->removeAllLabels(false);
        manager->removeAllViews();
        labels->setLayersVisibility({true});
        views->deselectAll();
    }

    // The root of the default views' file: a folder "Reports" holding `items`.
    void writeDefaultViews(const std::vector<LibraryView>& items)
    {
        // Nodes with subtree set are folders and the others are views. The outer root has no name
        // and is not part of a path, so an item is reached as "Reports/<name>".
        auto root = boost::make_shared<ViewTreeLibrary::Node>();
        root->subtree = true;
        auto reports = boost::make_shared<ViewTreeLibrary::Node>();
        reports->subtree = true;
        reports->value.setName(L"Reports");
        for (const LibraryView& item : items)
        {
            auto leaf = boost::make_shared<ViewTreeLibrary::Node>();
            leaf->value = item;
            reports->children.push_back(leaf);
        }
        root->children.push_back(reports);
        // A failed assertion leaves this helper only; the calling test goes on.
        ASSERT_TRUE(tree()->saveLibrary(wxString((dataFolder() / "views.bin").string()), ViewTreeLibrary::Binary,
                                        root));
        // The file is read when the library is created, so the library is created again to pick up
        // what was just written.
        views->initLibrary();
    }

    ci::test::ScratchFolder scratch;
    ViewsFrame* views = nullptr;
    boost::shared_ptr<ViewsGUIManager> manager;
    boost::shared_ptr<LabelGUIManager> labels;
    wxListBox* list = nullptr;
};

TEST_F(ViewsFrameLibraryTest, AnItemKeepsTheLabelsItsViewShowsWithTheirLayerNamesAndArrangement)
{
    const LabelPtr shown = labelOnLayer(0, L"Shown");
    const LabelPtr hidden = labelOnLayer(1, L"Hidden");
    const LabelPtr last = labelOnLayer(2, L"Last");
    labels->setLayerName(0, L"Notes");
    // All three layers are switched on in the editor, so what the item leaves out is decided by
    // the view's own flags. Those hide layer 1.
    labels->setLayersVisibility({true, true, true});
    const int index = addView(L"Section A", {true, false, true});
    // The arrangement shown <- hidden <- last.
    View edited(true);
    edited = *manager->getViews()[static_cast<std::size_t>(index)];
    auto first = boost::make_shared<OrderedLabel>();
    first->label = shown;
    auto middle = boost::make_shared<OrderedLabel>();
    middle->label = hidden;
    middle->prevOrderedLabel = first;
    auto end = boost::make_shared<OrderedLabel>();
    end->label = last;
    end->prevOrderedLabel = middle;
    // The map is ordered by its key, and each entry also points back to the one before it. Leaving
    // a label out therefore means dropping its entry and relinking the next one.
    edited.m_orderedLabels = {{1.0f, first}, {2.0f, middle}, {3.0f, end}};
    manager->updateView(index, edited);
    // Fetched after updateView so that the comparisons below use the view the manager holds now.
    const boost::shared_ptr<View> source = manager->getViews()[static_cast<std::size_t>(index)];
    // The names follow the editor's layers as they are now.
    labels->setLayersVisibility({true, true, true});

    LibraryView item;
    views->getLibraryView(source, item);
    ASSERT_TRUE(item.getView());
    EXPECT_NE(item.getView(), source);
    EXPECT_NE(item.getView()->m_iID, source->m_iID) << "the item's view is a new view";
    EXPECT_EQ(item.getName(), L"Section A");
    // There is one entry per layer, named or not, so a name's position is its layer number.
    EXPECT_EQ(item.getLayerNames(), (std::vector<std::wstring>{L"Notes", L"", L""}));
    ASSERT_EQ(item.getLabels().size(), 2u) << "only labels on layers the view shows";
    std::vector<std::wstring> texts;
    for (const LabelPtr& label : item.getLabels())
    {
        // The item must hold labels of its own. If it shared them, changing or deleting a label in
        // the project would change the library too.
        EXPECT_NE(label, shown);
        EXPECT_NE(label, last);
        texts.push_back(textOf(label));
    }
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Shown", L"Last"}));

    // The entry of the label left behind is dropped; "Last" follows "Shown".
    const View::OrderedLabels& ordered = item.getView()->m_orderedLabels;
    ASSERT_EQ(ordered.size(), 2u);
    const auto firstEntry = ordered.begin()->second;
    const auto lastEntry = std::next(ordered.begin())->second;
    EXPECT_EQ(firstEntry->label, item.getLabels()[0]);
    EXPECT_FALSE(firstEntry->prevOrderedLabel);
    EXPECT_EQ(lastEntry->label, item.getLabels()[1]);
    EXPECT_EQ(lastEntry->prevOrderedLabel, firstEntry);
    EXPECT_EQ(source->m_orderedLabels.size(), 3u) << "the project's view keeps its arrangement";
    EXPECT_TRUE(canvas->isDrawingEnabled());
}

TEST_F(ViewsFrameLibraryTest, AddingNeedsASelectedViewAndAddingEveryItemTakesEveryView)
{
    addView(L"North", {true});
    addView(L"South", {true});
    views->deselectAll();
    // The answer is queued first because the message appears inside the callback, which does not
    // return until it is closed.
    dialogs.answer(wxID_OK);
    LibraryView none;
    EXPECT_FALSE(views->getViewCallback(none));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], "Please select a view. Operation aborted.");
    EXPECT_FALSE(none.getView());

    std::vector<LibraryView> every;
    // Unlike adding a single view, this needs no selection: nothing is selected here and both
    // views are still taken, in project order.
    views->getAllViewsCallback(every);
    ASSERT_EQ(every.size(), 2u);
    EXPECT_EQ(every[0].getName(), L"North");
    EXPECT_EQ(every[1].getName(), L"South");
    EXPECT_NE(every[0].getView(), manager->getViews()[0]) << "copies, not the project's views";
}

TEST_F(ViewsFrameLibraryTest, ImportedLabelsGoOntoFreeLayers)
{
    const LibraryView item = itemFrom(L"Imported", {0, 1});
    ASSERT_EQ(item.getLabels().size(), 2u);

    // Into a project with labels on layers 0, 1 and 2: layers 3 and 4.
    for (int layer : {0, 1, 2})
        labelOnLayer(layer, L"Own " + std::to_wstring(layer));
    labels->setLayersVisibility({true, true, true});
    // Layers 0 to 2 are in use, so both imported labels move up by three and keep their distance
    // from each other.
    views->setViewCallback(item, true);
    EXPECT_EQ(layerOf(L"Imported 0"), 3);
    EXPECT_EQ(layerOf(L"Imported 1"), 4);
    EXPECT_EQ(layerOf(L"Own 2"), 2);
    ASSERT_EQ(manager->getViews().size(), 1u);
    const View& added = *manager->getViews()[0];
    EXPECT_EQ(nameOf(added), L"Imported");
    // The flags move with the labels: the item's {true, true} lands on layers 3 and 4, and the
    // project's own three layers stay hidden in the imported view.
    EXPECT_EQ(added.m_viewSettings.m_labelLayersVisibility, (std::vector<bool>{false, false, false, true, true}));
    EXPECT_DOUBLE_EQ(added.zoom, 2.5);
    EXPECT_TRUE(canvas->isDrawingEnabled());

    // Into a project without labels: the same layers.
    clearProject();
    // The same item is sent a second time, which also shows that the first import did not change
    // its layer numbers.
    views->setViewCallback(item, true);
    EXPECT_EQ(layerOf(L"Imported 0"), 0);
    EXPECT_EQ(layerOf(L"Imported 1"), 1);
    EXPECT_EQ(manager->getViews()[0]->m_viewSettings.m_labelLayersVisibility, (std::vector<bool>{true, true}));
    EXPECT_TRUE(dialogs.titles().empty()) << "a silent add asks nothing";
    EXPECT_TRUE(canvas->isDrawingEnabled());
}

TEST_F(ViewsFrameLibraryTest, ASameNamedLayerHoldingLabelsIsTakenOverOnlyWhenTheUserSaysSo)
{
    labels->setLayerName(0, L"Notes");
    const LibraryView item = itemFrom(L"Noted", {0});
    ASSERT_EQ(item.getLayerNames().at(0), L"Notes");

    // Rebuilds the target project for each row: "Base" on layer 0 and a layer 1 named "Notes",
    // with or without a label on it.
    const auto projectWithNotes = [this](bool notesHoldLabels)
    {
        clearProject();
        labelOnLayer(0, L"Base");
        if (notesHoldLabels)
            labelOnLayer(1, L"Old note");
        // Names stay with the layers, not with their labels.
        labels->setLayerName(0, L"Base layer");
        labels->setLayerName(1, L"Notes");
        // An earlier row can leave the name "Notes" on layer 2, as the row answered No does. Left
        // there, it would be a second layer of that name in the next row.
        labels->setLayerName(2, L"");
        labels->setLayersVisibility({true, true});
    };

    // Layers 0 and 1 hold labels in the first three rows, so a new layer is number 2. In the last
    // row layer 1 is empty and is simply the next free one, which is why the label lands on 1
    // without a question.
    const struct
    {
        const char* what;
        bool notesHoldLabels;
        bool silent;
        int answer; // 0: no question expected
        int importedLayer;
        bool oldNoteKept;
    } cases[] = {
        {"Yes replaces the layer's labels", true, false, wxID_YES, 1, false},
        {"No adds a new layer", true, false, wxID_NO, 2, true},
        {"a silent add always adds a layer", true, true, 0, 2, true},
        {"a same-named layer without labels is not matched", false, false, 0, 1, false},
    };
    for (const auto& row : cases)
    {
        projectWithNotes(row.notesHoldLabels);
        // The dialog record grows over the whole test, so each row compares with the count from
        // before its own call.
        const std::size_t asked = dialogs.titles().size();
        if (row.answer)
            dialogs.answer(row.answer);
        views->setViewCallback(item, row.silent);
        EXPECT_EQ(dialogs.titles().size() - asked, row.answer ? 1u : 0u) << row.what;
        if (row.answer)
        {
            EXPECT_TRUE(dialogs.messages().back().Contains("Some layers already exist")) << row.what;
        }
        EXPECT_EQ(layerOf(L"Noted 0"), row.importedLayer) << row.what;
        EXPECT_EQ(static_cast<bool>(drawingLabel(L"Old note")), row.oldNoteKept) << row.what;
        EXPECT_EQ(layerOf(L"Base"), 0) << row.what;
        std::wstring name;
        // The name is looked up on the layer where the label ended up, so a newly added layer must
        // have received the name as well.
        labels->getLayerName(layerOf(L"Noted 0"), name);
        EXPECT_EQ(name, L"Notes") << row.what;
        EXPECT_TRUE(canvas->isDrawingEnabled()) << row.what;
    }
    // No queued answer is left over, so each question that was expected really was asked.
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(ViewsFrameLibraryTest, OverwritingTheSelectedViewReplacesItsCameraSettingsLayersAndArrangement)
{
    LibraryView item = itemFrom(L"Replacement", {0}, 4.0);
    // "Kept" lies on layer 0, which both views show, and "Only old" on layer 1, which only the
    // view "Old" shows. Overwriting "Old" may therefore offer to delete the second label but not
    // the first.
    labelOnLayer(0, L"Kept");
    const LabelPtr onlyOld = labelOnLayer(1, L"Only old");
    labels->setLayersVisibility({true, true});
    addView(L"Other", {true, false});
    const int old = addView(L"Old", {true, true});
    const int oldID = manager->getViews()[static_cast<std::size_t>(old)]->m_iID;
    // The list row and the manager's selection are set together, since both describe the selected
    // view. List rows and view indices are different numbers, hence the conversion.
    list->SetSelection(views->viewIDToIdx(old));
    manager->selectView(old, true, false);

    // Answers are used up in the order the questions come: first the overwriting, then the labels.
    dialogs.answer(wxID_YES); // overwrite the selected view
    dialogs.answer(wxID_YES); // delete the labels only it showed
    views->setViewCallback(item, false);
    ASSERT_EQ(dialogs.titles().size(), 2u);
    EXPECT_TRUE(dialogs.messages()[0].Contains("overwrite selected view"));
    EXPECT_TRUE(dialogs.messages()[1].Contains("delete labels"));
    ASSERT_EQ(manager->getViews().size(), 2u) << "no view added";
    const View& replaced = *manager->getViews()[static_cast<std::size_t>(old)];
    EXPECT_EQ(nameOf(replaced), L"Replacement");
    EXPECT_DOUBLE_EQ(replaced.zoom, 4.0);
    // The id also selects a label's values for that view. With a new id, the replaced view does
    // not pick up values stored for the old one.
    EXPECT_NE(replaced.m_iID, oldID);
    EXPECT_FALSE(drawingLabel(L"Only old"));
    EXPECT_TRUE(drawingLabel(L"Kept"));
    EXPECT_EQ(layerOf(L"Replacement 0"), 1) << "the freed layer is purged away";
    // Layer 0 with "Kept" is hidden because the item's view never showed it; layer 1 now holds the
    // imported label.
    EXPECT_EQ(replaced.m_viewSettings.m_labelLayersVisibility, (std::vector<bool>{false, true}));
    EXPECT_EQ(manager->getSelectedViewIndex(), old) << "selected and applied";
    // The label editor has to follow the view's new id, or it would go on working with the values
    // of the view that was replaced.
    EXPECT_EQ(labels->getViewID(), replaced.m_iID);
    EXPECT_TRUE(canvas->isDrawingEnabled());
}

TEST_F(ViewsFrameLibraryTest, SeveralItemsLandAfterTheViewSelectedBeforeInTheirOrder)
{
    std::vector<LibraryView> items;
    // itemFrom() clears the project each time, so all three items have their label on layer 0. The
    // import has to spread them over different layers.
    for (const wchar_t* name : {L"One", L"Two", L"Three"})
        items.push_back(itemFrom(name, {0}));

    // Both answers to the overwrite question are tried on the same starting project, with "First"
    // selected.
    for (const int answer : {wxID_NO, wxID_YES})
    {
        clearProject();
        addView(L"First", {true});
        addView(L"Second", {true});
        list->SetSelection(0);
        manager->selectView(0, true, false);
        const std::size_t asked = dialogs.titles().size();
        dialogs.answer(answer);
        views->setViewsCallback(items, false);
        EXPECT_EQ(dialogs.titles().size() - asked, 1u) << "one question for the whole command";
        std::vector<std::wstring> names;
        for (const auto& view : manager->getViews())
            names.push_back(nameOf(*view));
        if (answer == wxID_NO)
            EXPECT_EQ(names, (std::vector<std::wstring>{L"First", L"One", L"Two", L"Three", L"Second"}));
        else
            EXPECT_EQ(names, (std::vector<std::wstring>{L"One", L"Two", L"Three", L"Second"}))
                << "the first overwrites the view selected before, none is lost";
        // "Three" is the last item. Answering No keeps "First" ahead of the new views and puts it
        // at index 3; answering Yes replaces "First" and puts it at index 2.
        const int lastIndex = answer == wxID_NO ? 3 : 2;
        EXPECT_EQ(manager->getSelectedViewIndex(), lastIndex) << "only the last is selected and applied";
        wxArrayInt rows;
        list->GetSelections(rows);
        ASSERT_EQ(rows.size(), 1u);
        // The selected row is converted back to a view index, so the list and the manager are
        // shown to agree.
        EXPECT_EQ(views->viewIdxToID(rows[0]), lastIndex);
        // Each item's label is on a layer of its own.
        EXPECT_NE(layerOf(L"One 0"), layerOf(L"Two 0"));
        EXPECT_NE(layerOf(L"Two 0"), layerOf(L"Three 0"));
        EXPECT_TRUE(canvas->isDrawingEnabled());
    }
}

TEST_F(ViewsFrameLibraryTest, ADefaultViewAddedByPathComesSilentlyIntoTheDisplayedSection)
{
    const LibraryView wall = itemFrom(L"Wall section", {0});
    const LibraryView corner = itemFrom(L"Corner", {0});
    writeDefaultViews({wall, corner});
    addView(L"Existing", {true});
    list->SetSelection(0);
    manager->selectView(0, true, false);
    // A section other than the one the items were made with, so the check below can tell the
    // displayed section from the item's own.
    manager->setCurrentSection(3, false);

    // Empty parts of the path are dropped, spaces around a name are trimmed and case is ignored.
    // "//  reports /WALL SECTION  /" is thus read as "Reports", then "Wall section".
    EXPECT_TRUE(views->addViewFromLibrary(0, std::string("//  reports /WALL SECTION  /")));
    EXPECT_TRUE(dialogs.titles().empty());
    ASSERT_EQ(manager->getViews().size(), 2u);
    const View& added = *manager->getViews()[1];
    EXPECT_EQ(nameOf(added), L"Wall section");
    EXPECT_EQ(added.m_viewSettings.m_iSection, 3) << "the section shown at the import";
    EXPECT_TRUE(drawingLabel(L"Wall section 0"));
    EXPECT_NE(manager->getSelectedViewIndex(), 1) << "a silent add selects nothing";

    // An unknown view in a known folder, an unknown first part, a path that goes on past a view,
    // and a folder by itself: each returns false and adds nothing.
    for (const char* nowhere : {"Reports/Missing", "Missing", "Reports/Wall section/Deeper", "Reports"})
        EXPECT_FALSE(views->addViewFromLibrary(0, std::string(nowhere))) << nowhere;
    // "Reports" was written to the default views' file, which is what number 0 reads. The same
    // folder is not found under the other numbers.
    EXPECT_FALSE(views->addViewFromLibrary(1, std::string("Reports/Corner")));
    EXPECT_FALSE(views->addViewFromLibrary(2, std::string("Reports/Corner")));
    EXPECT_EQ(manager->getViews().size(), 2u);
    EXPECT_TRUE(dialogs.titles().empty());
    EXPECT_TRUE(canvas->isDrawingEnabled());
}

TEST_F(ViewsFrameLibraryTest, PerViewValuesTravelWithTheirViewAndNoOther)
{
    // Project A: a label whose animated text differs in two views.
    const LabelPtr label = labelOnLayer(0, L"Own value");
    // With this set, the text is stored per view: setViewID chooses the view that the following
    // setLabelParam writes to, and -1 stands for the label's own value.
    label->setLabelParam("text_animation", true);
    const int a1 = addView(L"A1", {true});
    const int a2 = addView(L"A2", {true});
    const int id1 = manager->getViews()[static_cast<std::size_t>(a1)]->m_iID;
    const int id2 = manager->getViews()[static_cast<std::size_t>(a2)]->m_iID;
    labels->setViewID(id1);
    label->setLabelParam("text", std::wstring(L"In A1"));
    labels->setViewID(id2);
    label->setLabelParam("text", std::wstring(L"In A2"));
    labels->setViewID(-1);
    label->setLabelParam("text", std::wstring(L"Own value"));
    LibraryView item;
    // Taken from A2, so "In A2" is the value that has to travel and "In A1" must stay behind.
    views->getLibraryView(manager->getViews()[static_cast<std::size_t>(a2)], item);
    clearProject();

    // Project B, whose views have the ids of A's.
    for (const auto& [name, id] : {std::pair{L"B1", id1}, std::pair{L"B2", id2}})
    {
        const int index = addView(name, {true});
        View edited(true);
        edited = *manager->getViews()[static_cast<std::size_t>(index)];
        // The ids are forced to equal those of project A. A value still stored under an old id
        // would then show up in B1 or B2, views it has nothing to do with.
        edited.m_iID = id;
        manager->updateView(index, edited);
    }
    views->setViewCallback(item, true);
    ASSERT_EQ(manager->getViews().size(), 3u);
    const int importedID = manager->getViews()[2]->m_iID;
    const std::vector<LabelPtr> all = drawingLabels();
    ASSERT_EQ(all.size(), 1u);
    const LabelPtr copy = all[0];
    // The imported view must show the text it had in A2. B1, B2 and the label by itself must show
    // "Own value", even though the first two carry ids that once had texts of their own.
    const struct
    {
        int viewID;
        const wchar_t* text;
    } shown[] = {{importedID, L"In A2"}, {id1, L"Own value"}, {id2, L"Own value"}, {-1, L"Own value"}};
    for (const auto& row : shown)
    {
        // Switches the label to one view after another, so the same label object is read four
        // times with different results.
        copy->setAnimationKey(row.viewID);
        EXPECT_EQ(textOf(copy), row.text) << "view id " << row.viewID;
    }
}

TEST_F(ViewsFrameLibraryTest, WithoutALabelGroupTheViewComesWithoutItsLabels)
{
    const LibraryView item = itemFrom(L"Labelled", {0, 1});
    // Keeps the simulated project's editor so that it can be put back before the checks at the
    // end.
    const boost::shared_ptr<LabelGUIManager> withGroup = labels;
    // The editor of a project that was never simulated has no label group.
    views->setLabelManager(boost::make_shared<LabelGUIManager>(boost::make_shared<ci::UnitsManager>()));

    dialogs.answer(wxID_OK);
    // The message reports that the labels cannot be created, but the import goes on: the view is
    // still added.
    views->setViewCallback(item, false);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], "Unable to create label; you must perform a simulation first.");
    ASSERT_EQ(manager->getViews().size(), 1u);
    EXPECT_EQ(nameOf(*manager->getViews()[0]), L"Labelled");
    EXPECT_TRUE(canvas->isDrawingEnabled());

    // The silent import must leave its trace in the log instead of a dialog, so only text added
    // from here on is searched.
    const std::size_t logged = errorLogText().size();
    views->setViewCallback(item, true);
    EXPECT_EQ(dialogs.messages().size(), 1u) << "a silent add shows nothing";
    EXPECT_NE(errorLogText().find("without its labels", logged), std::string::npos);
    EXPECT_EQ(manager->getViews().size(), 2u);
    views->setLabelManager(withGroup);
    // drawingLabels() reads the project's original editor, which must not have received any label
    // while the other one was in place.
    EXPECT_TRUE(drawingLabels().empty());
    EXPECT_TRUE(canvas->isDrawingEnabled());
}

TEST_F(ViewsFrameLibraryTest, TheDrawingSwitchGetsItsValueBackWhateverHappens)
{
    const LibraryView item = itemFrom(L"Failing", {0});
    // Throws in the middle of an import, after drawing has been switched off. The switch has to be
    // put back while the exception passes through.
    views->setLabelCopier([](LabelGUIManager&, const LabelPtr&) -> LabelPtr
                          { throw std::runtime_error("the label copy failed"); });
    EXPECT_THROW(views->setViewCallback(item, true), std::runtime_error);
    EXPECT_TRUE(canvas->isDrawingEnabled()) << "the model is drawn again";

    views->setLabelCopier({});
    // Starts with drawing off, to tell restoring the earlier value from simply switching drawing
    // on at the end.
    canvas->enableDrawing(false);
    views->setViewCallback(item, true);
    EXPECT_FALSE(canvas->isDrawingEnabled()) << "a switch that was off stays off";
    canvas->enableDrawing(true);
}

TEST_F(ViewsFrameLibraryTest, TheLibraryWindowIsReplacedSavedOnCloseAndOpenedCentred)
{
    // The settings' user-data folder is the scratch one.
    ci::ParameterMap gui;
    // The "gui" settings are a map inside the map. This works on a copy, so it has to be written
    // back before the settings are applied.
    ci::get_param("gui", shared.settings->m_parameters, gui);
    ci::set_param("use_user_data_default_folder", gui, false);
    ci::set_param("user_data_default_folder", gui, userFolder().wstring());
    ci::set_param("gui", shared.settings->m_parameters, gui);
    // Windows waiting to be destroyed go at idle time. Clearing them first keeps the count of
    // top-level windows comparable.
    wxTheApp->ProcessIdle();
    const wxWindowList::size_type windows = wxTopLevelWindows.size();
    // Done twice, so that a window left behind by the first replacement would show in the second
    // count.
    for (int i = 0; i < 2; ++i)
    {
        wxWindow* before = views->getLibraryFrame();
        // The file is removed first, so finding it afterwards proves that it was written during
        // this round.
        fs::remove(userFolder() / "views.bin");
        frame->applySettings(shared.settings->m_parameters);
        ci::test::processPendingEvents();
        wxTheApp->ProcessIdle();
        EXPECT_TRUE(fs::exists(userFolder() / "views.bin")) << "the old window was saved";
        EXPECT_NE(views->getLibraryFrame(), nullptr);
        // The old window may be gone by now, so its address is compared but never used.
        EXPECT_NE(views->getLibraryFrame(), before);
        EXPECT_EQ(wxTopLevelWindows.size(), windows) << "the hidden window was destroyed";
    }

    // The program's check at show time, which the application object owns, places the window.
    const ci::wx::ShowTimePlacement placement([this]() -> const wxWindow* { return frame; });
    tool(ID_VIEWS_LIBRARY);
    wxWindow* shown = views->getLibraryFrame();
    ASSERT_TRUE(shown && shown->IsShown());
    ci::test::processPendingEvents();
    // Over the middle of the main window, below its menu bar, as every window that explains no
    // panel (centred at the size it showed with; its columns may widen it after).
    const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    const wxRect at = shown->GetScreenRect();
    // Only the centre point is checked, not equal margins, because the window's width may still
    // change after it was placed.
    EXPECT_TRUE(at.Contains(wxPoint(client.GetLeft() + client.GetWidth() / 2, client.GetTop() + client.GetHeight() / 2)));
    EXPECT_GE(at.GetTop(), client.GetTop());

    fs::remove(userFolder() / "views.bin");
    shown->Close();
    ci::test::processPendingEvents();
    wxTheApp->ProcessIdle();
    // Closing destroys the window rather than hiding it, so the views window no longer has a
    // library to return.
    EXPECT_EQ(views->getLibraryFrame(), nullptr);
    EXPECT_TRUE(fs::exists(userFolder() / "views.bin")) << "closing the library saves it";
}


TEST_F(ViewsFrameLibraryTest, TheReportPageOfAnImportedViewArrangesTheLabelCopies)
{
    // Two labels of the report page, the lower one kept 0.3 below the upper one.
    const LabelPtr top = labels->createLabel("__world__", false);
    const LabelPtr below = labels->createLabel("__world__", false);
    for (const LabelPtr& label : {top, below})
    {
        // Makes the label part of the report page, where its height is taken from the arrangement
        // and not only from its own position.
        label->setLabelParam("anchor_to_report", true);
        label->setLabelParam("text", std::wstring(label == top ? L"Top" : L"Below"));
    }
    const int index = addView(L"Report page", {true});
    View edited(true);
    edited = *manager->getViews()[static_cast<std::size_t>(index)];
    ci::ParameterMap report;
    // The report settings are another map inside a map: read out, switched on and put back.
    ci::get_param("report", edited.m_viewSettings.m_parameters, report);
    report["active"] = true;
    edited.m_viewSettings.m_parameters["report"] = report;
    auto upper = boost::make_shared<OrderedLabel>();
    upper->label = top;
    upper->position = 0.9f;
    upper->size = 0.05f;
    auto lower = boost::make_shared<OrderedLabel>();
    lower->label = below;
    lower->prevOrderedLabel = upper;
    lower->position = 0.2f;
    lower->size = 0.05f;
    // The keys repeat the positions, 0.9 for the upper label and 0.2 for the lower. The lower
    // entry points to the upper one, and its place is kept relative to that.
    edited.m_orderedLabels = {{0.9f, upper}, {0.2f, lower}};
    manager->updateView(index, edited);
    LibraryView item;
    views->getLibraryView(manager->getViews()[static_cast<std::size_t>(index)], item);
    clearProject();
    ASSERT_EQ(item.getLabels().size(), 2u);
    ci::math::vec3<float> stored;
    // Recorded before the import, to compare with both the copy in the project and the library's
    // label.
    ASSERT_TRUE(ci::get_param("position", item.getLabels()[1]->getLabelParams(), stored));

    // Not silent, so the view is also selected and applied; the report page is arranged only for a
    // view that is shown. The project is empty, so nothing is asked.
    views->setViewCallback(item, false);
    ASSERT_EQ(manager->getSelectedViewIndex(), 0);
    // The labels are arranged while the canvas draws, so several frames are run before the
    // position is read.
    for (int i = 0; i < 20; ++i)
    {
        canvas->Refresh(false);
        ci::test::processPendingEvents();
        canvas->Update();
    }
    const LabelPtr copy = drawingLabel(L"Below");
    ASSERT_TRUE(copy);
    ci::math::vec3<float> arranged;
    ASSERT_TRUE(ci::get_param("position", copy->getLabelParams(), arranged));
    EXPECT_NE(arranged.y, stored.y) << "the copy was moved to keep its place below the upper label";
    ci::math::vec3<float> library;
    // If the arrangement still pointed to the library's labels, drawing would move those and leave
    // the copies in the project where they were.
    ci::get_param("position", item.getLabels()[1]->getLabelParams(), library);
    EXPECT_EQ(library.y, stored.y) << "the library's label stays where it was";
    EXPECT_TRUE(canvas->isDrawingEnabled());
}

TEST_F(ViewsFrameLibraryTest, DamagedLibraryFilesThatLoadGiveViewsThatGoIntoTheProjectAndAreSaved)
{
    std::vector<LibraryView> items = {itemFrom(L"First", {0, 1}), itemFrom(L"Second", {0})};
    auto folder = boost::make_shared<ViewTreeLibrary::Node>();
    folder->subtree = true;
    folder->value.setName(L"User Views");
    for (const LibraryView& item : items)
    {
        auto leaf = boost::make_shared<ViewTreeLibrary::Node>();
        leaf->value = item;
        folder->children.push_back(leaf);
    }
    const fs::path original = scratch / "original.bin";
    // A valid file comes first, so that all the damage below starts from bytes the library really
    // writes.
    ASSERT_TRUE(tree()->saveLibrary(wxString(original.string()), ViewTreeLibrary::Binary, folder));
    std::string bytes;
    {
        std::ifstream in(original, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> damaged;
    // Cuts the file at about thirty evenly spaced lengths, starting with an empty file. With 3000
    // bytes the step is 101, giving 0, 101, 202 and so on up to 2929.
    for (std::size_t length = 0; length < bytes.size(); length += 1 + bytes.size() / 30)
        damaged.push_back(bytes.substr(0, length));
    // The generator's sequence is fixed by the C++ standard, so this seed produces the same damage
    // in every run and a failure can be repeated by its index.
    std::mt19937 random(20261231);
    for (int i = 0; i < 60; ++i)
    {
        std::string flipped = bytes;
        // Flips one to three bits per copy. The length stays the same, so these files reach other
        // reading paths than the shortened ones.
        for (int f = 0, flips = 1 + int(random() % 3); f < flips; ++f)
            flipped[random() % flipped.size()] ^= char(1u << (random() % 8));
        damaged.push_back(flipped);
    }

    const fs::path probe = scratch / "probe.bin";
    const fs::path saved = scratch / "saved.plz";
    int sentCount = 0;
    for (std::size_t i = 0; i < damaged.size(); ++i)
    {
        SCOPED_TRACE(i);
        // The temporary stream is closed at the end of this statement, so the whole file is on
        // disk before it is loaded.
        std::ofstream(probe, std::ios::binary | std::ios::trunc) << damaged[i];
        // Null means the file was refused, which is a valid outcome. The test is about files that
        // load in spite of their damage.
        const NodePtr node = tree()->loadLibrary(wxString(probe.string()), ViewTreeLibrary::Binary, 1, false);
        if (!node)
            continue;
        // Walks the tree with a list of its own instead of recursion, because a damaged file may
        // describe a shape the writer never produced.
        std::vector<NodePtr> pending{node};
        while (!pending.empty())
        {
            const NodePtr current = pending.back();
            pending.pop_back();
            for (const NodePtr& child : current->children)
                pending.push_back(child);
            // Folders carry no view, and a damaged entry may have lost its own; neither can be
            // sent to the project.
            if (!current->value.getView())
                continue;
            views->setViewCallback(current->value, true);
            ++sentCount;
        }
        // Saving writes out every value that came in with the damaged views, so one that was
        // harmless in memory but cannot be stored is caught here.
        EXPECT_TRUE(shared.project->save(saved.wstring(), 1));
        EXPECT_TRUE(canvas->isDrawingEnabled());
        // Each damaged file starts from an empty project, so a failure belongs to the index in the
        // trace and labels do not pile up.
        clearProject();
    }
    // Without this the test would also pass if every damaged file were refused and no view was
    // ever sent.
    EXPECT_GT(sentCount, 0) << "some damage leaves views to send";
}

} // namespace
} // namespace Veltrin::test
