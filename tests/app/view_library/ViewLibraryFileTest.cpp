// The view library's entries and its files "views.bin": names and renaming,
// the archive of a view with labels of every kind, layer names and a report
// arrangement, older and newer entry versions, the read-only flags of the two
// sub-libraries, the writing of one sub-library by index, damaged files and
// the default files delivered for every language.

#include "LabelArchive.h"
#include "LabelGUIManager.h"
#include "LabelValidator.h"
#include "LibraryView.h"
#include "ModalDialogAnswers.h"
#include "OrderedLabel.h"
#include "OrderedLabelArchive.h"
#include "View.h"
#include "ViewArchive.h"
#include "ViewTreeLibrary.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviTreeLibrary/TreeLibraryNodeSerialization.h"
#include "../LibraryFileTestSupport.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/make_shared.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/treectrl.h>

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// A view library entry as other versions of the program wrote it.
struct OldViewFields
{
    // Stays null in a folder's entry, which is how a folder differs from a saved view here.
    boost::shared_ptr<Veltrin::View> view;
    std::vector<boost::shared_ptr<Veltrin::LabelValidator>> labels;
    std::vector<std::string> layerNames;
    Veltrin::View::OrderedLabels orderedLabels;
    std::string name;
    // Version 2 writes the view, labels, layer names and arrangement; version 3 adds the name;
    // versions 4 and 5 write the name but no arrangement beside the view.
    template <class Archive> void fields(Archive& ar, unsigned entryVersion)
    {
        using boost::serialization::make_nvp;
        // A binary archive stores no field names, so the order and the types of these lines are
        // the format. Moving one makes the files written here unlike the old ones.
        ar& make_nvp("view", view);
        ar& make_nvp("labels", labels);
        ar& make_nvp("layer_names", layerNames);
        if (entryVersion == 2 || entryVersion == 3)
            ar& make_nvp("ordered_labels", orderedLabels);
        if (entryVersion >= 3)
            ar& make_nvp("name", name);
    }
};
// Boost keeps the class version per type, so each pair of entry and node version needs a type of
// its own.
template <unsigned EntryVersion, unsigned NodeVersion>
using OldViewEntry = OldLibraryEntry<OldViewFields, EntryVersion, NodeVersion>;

namespace
{

namespace fs = std::filesystem;
using Veltrin::LabelGUIManager;
using Veltrin::LabelValidator;
using Veltrin::LibraryView;
using Veltrin::OrderedLabel;
using Veltrin::View;
using Veltrin::ViewLibraryFrame;
using Veltrin::ViewTreeLibrary;
using LabelPtr = boost::shared_ptr<LabelValidator>;
using Node = ViewTreeLibrary::Node;
using NodePtr = ViewTreeLibrary::NodePtr;

// The order matters: richItem() builds its labels in this order and arranges the first three, and
// the round trip compares them by index.
const char* const allKinds[] = {"__screen__", "__world__", "__world_directed__", "__world_dimension__",
                                "__world_sample__"};

// A file that cannot be opened gives an empty string, so a test that compares contents should
// first check that something was written.
std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Truncation lets the damage test reuse one probe file: a shorter copy leaves no tail of the
// longer one before it.
void writeBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A null label gives an empty text instead of a crash, so a failed load shows up as a failed
// comparison.
std::wstring textOf(const LabelPtr& label)
{
    std::wstring value;
    if (label)
        ci::get_param("text", label->getLabelParams(), value);
    return value;
}

// The name goes into the view's settings, not into a library entry, because an entry with a view
// takes its name from there. The zoom of 1.5 has an exact binary form and survives the file
// unchanged.
boost::shared_ptr<View> namedView(const std::wstring& name, double zoom = 1.5)
{
    auto view = boost::make_shared<View>();
    view->m_viewSettings.setName(name);
    view->m_viewSettings.m_labelLayersVisibility = {true, false, true};
    view->zoom = zoom;
    return view;
}

// The item is copied, but the copy shares its view, so a later change to the view is seen through
// both.
NodePtr leafNode(const LibraryView& item)
{
    auto node = boost::make_shared<Node>();
    node->value = item;
    return node;
}

// A folder has no view, so setName() stores the name in the entry itself. The subtree flag is what
// marks the node as a folder, even when it has no children.
NodePtr folderNode(const std::wstring& name, std::vector<NodePtr> children)
{
    auto node = boost::make_shared<Node>();
    node->value.setName(name);
    node->subtree = true;
    node->children = std::move(children);
    return node;
}

template <unsigned E, unsigned N> using OldNode = TorviKastelworksWidgets::TreeLibraryNode<OldViewEntry<E, N>>;

// Writes a sub-library { view `first` (with `labels` and an arrangement of
// them), folder "Inner" { view `second` } } in the old form, every node
// marked `readOnly`.
template <unsigned E, unsigned N>
void writeOldLibrary(const fs::path& path, const boost::shared_ptr<View>& first, const std::vector<LabelPtr>& labels,
                     const boost::shared_ptr<View>& second, bool readOnly)
{
    using NodeT = OldNode<E, N>;
    // The nodes are built first and written last in one call; Boost follows the pointers from the
    // root, so the children need no writing of their own.
    auto root = boost::make_shared<NodeT>();
    root->subtree = true;
    // A name that must not appear after loading: the window gives each sub-library's root its own
    // title.
    root->value.name = "Old root";
    auto leaf = boost::make_shared<NodeT>();
    leaf->value.view = first;
    leaf->value.labels = labels;
    leaf->value.layerNames = {"Notes", "Cotes \xc3\xa9t\xc3\xa9"};
    // The keys are 0, 1 and so on. Each entry points at the same label object as the list above,
    // which Boost's pointer tracking writes once and refers to afterwards.
    for (std::size_t i = 0; i < labels.size(); ++i)
    {
        auto entry = boost::make_shared<OrderedLabel>();
        entry->label = labels[i];
        leaf->value.orderedLabels.emplace(static_cast<float>(i), entry);
    }
    // Differs from the view's name on purpose, so that a test can see which of the two is used
    // after loading.
    leaf->value.name = "stale";
    auto inner = boost::make_shared<NodeT>();
    inner->subtree = true;
    inner->value.name = "Inner";
    auto deep = boost::make_shared<NodeT>();
    deep->value.view = second;
    inner->children.push_back(deep);
    root->children = {leaf, inner};
    // The flag is set on all four nodes, the folder's child included, so a loader that corrects
    // only the root or its direct children is noticed.
    for (NodeT* node : {root.get(), leaf.get(), inner.get(), deep.get()})
        node->ReadOnly = readOnly;
    std::ofstream out(path, std::ios::binary);
    // Declared after the stream and so destroyed before it: the archive must finish its output
    // while the stream is still open.
    boost::archive::binary_oarchive ar(out);
    ar << boost::serialization::make_nvp("node", root);
}

class ViewLibraryFileTest : public ::testing::Test
{
protected:
    ViewLibraryFileTest()
    {
        // The process number and the test's name keep test processes that run side by side out of
        // each other's files.
        folder = fs::temp_directory_path() / ("veltrin-view-library-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run with the same process number would otherwise supply old
        // library files.
        fs::remove_all(folder);
        fs::create_directories(dataFolder());
        fs::create_directories(userFolder());
        // The tree's icons are read from the resource folder.
        wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR);
        // Owns the library windows, so it has to exist before openLibrary() is called.
        parent = new wxFrame(nullptr, wxID_ANY, "Views");
    }
    ~ViewLibraryFileTest() override
    {
        // Takes the current library window with it as its child. The deletion is deferred, and the
        // idle call after it lets the toolkit carry it out before the folder goes.
        parent->Destroy();
        wxTheApp->ProcessIdle();
        // The overload with an error code does not throw for a file that cannot be removed; an
        // exception leaving a destructor would end the program.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path dataFolder() const { return folder / "data"; }
    fs::path userFolder() const { return folder / "user"; }
    fs::path userFile() const { return userFolder() / "views.bin"; }
    fs::path defaultFile() const { return dataFolder() / "views.bin"; }

    // A library window over both folders (the one before is destroyed), as
    // the views window builds it.
    void openLibrary()
    {
        // Opening again is how the tests read a file back: the new window builds its tree from
        // disk. Nodes fetched earlier belong to the old tree, so they must be fetched anew.
        if (window)
            window->Destroy();
        // The order in which the two are handed over fixes the indices used throughout: 0 for the
        // default views, 1 for the user's. The last value is the read-only flag.
        ViewLibraryFrame::SubLibrary defaults{L"Default Views", defaultFile().wstring(), true};
        ViewLibraryFrame::SubLibrary user{L"User Views", userFile().wstring(), false};
        window = new ViewLibraryFrame(
            parent, [this](const LibraryView& item) { sent.push_back(item); }, {}, {}, {}, L"Views",
            {defaults, user}, nullptr, {}, {}, {}, wxID_ANY, "Views library", wxDefaultPosition, wxSize(300, 300),
            wxDEFAULT_FRAME_STYLE);
        // One item and several items arrive by different callbacks; both end in the same list, so
        // a test need not know which one was used.
        window->setChangedMultipleCallback([this](const std::vector<LibraryView>& items)
                                           { sent.insert(sent.end(), items.begin(), items.end()); });
    }
    ViewTreeLibrary* tree() const { return window->m_pPanel->m_pTree; }
    // The empty path names the root of the sub-library with that index, not one of its children.
    NodePtr defaultViews() const { return tree()->getNode(0, {}); }
    NodePtr userViews() const { return tree()->getNode(1, {}); }

    LabelPtr drawingLabel(const std::string& kind, const std::wstring& text, int layer)
    {
        // The text and the layer are set before the copy is taken, so that the copy carries them.
        // A kind that the editor cannot create comes back as null, which richItem() reports.
        const LabelPtr label = editor->createLabel(kind, false);
        if (label)
        {
            label->setLabelParam("text", text);
            label->setLayer(layer);
        }
        return label ? label->cloneDisconnected() : label;
    }

    // A view item with a label of every kind, two layer names and an
    // arrangement of its first three labels.
    LibraryView richItem(const std::wstring& name)
    {
        LibraryView item;
        item.setView(namedView(name));
        LibraryView::Labels labels;
        for (const char* kind : allKinds)
        {
            // The kind is widened character by character, which is enough for its plain ASCII: the
            // first label reads "Label of __screen__".
            labels.push_back(drawingLabel(kind, L"Label of " + std::wstring(kind, kind + std::strlen(kind)), 2));
            EXPECT_TRUE(labels.back()) << kind;
        }
        // This value is stored under the view's id, so it only keeps its meaning if the id
        // survives the file as well; the round trip checks both.
        labels[0]->setAnimatedParameters({{item.getView()->m_iID, {{"text", std::wstring(L"in the view")}}}});
        item.setLabels(labels);
        // The empty name in the middle must keep its place, or the third layer would take the
        // second one's name.
        item.setLayerNames({L"Notes", L"", L"Cotes \u00e9t\u00e9"});
        boost::shared_ptr<OrderedLabel> previous;
        // The positions are 0, 0.25 and 0.5 and serve as the map's keys. Each entry points back at
        // the one before it, and the first points at nothing, so the chain tests shared pointers
        // inside the view.
        for (int i = 0; i < 3; ++i)
        {
            auto entry = boost::make_shared<OrderedLabel>();
            entry->label = labels[static_cast<std::size_t>(i)];
            entry->prevOrderedLabel = previous;
            entry->position = 0.25f * static_cast<float>(i);
            entry->size = 0.1f;
            item.getView()->m_orderedLabels.emplace(entry->position, entry);
            previous = entry;
        }
        return item;
    }

    fs::path folder;
    wxFrame* parent = nullptr;
    ViewLibraryFrame* window = nullptr;
    // Collects what the window sends to the scene, in the order of arrival.
    std::vector<LibraryView> sent;
    // The units and the dictionary must be declared before the editor: members are initialised in
    // this order, and the editor's initialiser uses both.
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary =
        boost::make_shared<ci::DictionaryAlgorithmValidator>();
    boost::shared_ptr<LabelGUIManager> editor = boost::make_shared<LabelGUIManager>(
        units, boost::weak_ptr<Veltrin::ReportTagFactory>(), nullptr, dictionary, nullptr, 40);
};

TEST_F(ViewLibraryFileTest, EntriesAreNamedByTheirViewsAndFoldersByThemselves)
{
    LibraryView folderEntry;
    EXPECT_TRUE(folderEntry.getName().empty());
    EXPECT_FALSE(folderEntry.getView());
    folderEntry.setName(L"Walls");
    EXPECT_EQ(folderEntry.getName(), L"Walls");

    LibraryView saved;
    saved.setView(namedView(L"Junction"));
    EXPECT_EQ(saved.getName(), L"Junction");
    // Copying an entry copies the pointer to the view, so renaming through the copy also renames
    // what the first entry shows.
    LibraryView copy = saved;
    copy.setName(L"Corner");
    EXPECT_EQ(saved.getView(), copy.getView()) << "copies share the view";
    EXPECT_EQ(saved.getName(), L"Corner");
    // A view without a name leaves the cached name.
    saved.getView()->m_viewSettings.m_parameters.erase("name");
    EXPECT_EQ(saved.getName(), L"Corner");

    // Views have no text form.
    std::istringstream text("a,b\nc,d\n");
    EXPECT_FALSE(saved.loadFromCsv(text));
    // The line "a,b" and its line break are four characters, so reading stands at the start of the
    // second line.
    EXPECT_EQ(text.tellg(), std::streampos(4)) << "the line offered is taken";
    std::ostringstream out;
    EXPECT_FALSE(saved.saveToCsv(out));
    EXPECT_TRUE(out.str().empty());
}

TEST_F(ViewLibraryFileTest, AViewWithLabelsLayerNamesAndArrangementRoundTripsByteIdentical)
{
    openLibrary();
    const LibraryView item = richItem(L"Section \u00e9t\u00e9");
    // Covers a view inside a folder, a folder that has neither name nor children, and a view
    // directly under the root.
    userViews()->children = {folderNode(L"Reports", {leafNode(item)}), folderNode(L"", {}),
                             leafNode(richItem(L"Second"))};
    // Index 1 without a path writes the user's own file, which is read in the next line.
    ASSERT_TRUE(tree()->saveLibrary(1, wxString()));
    const std::string written = readBytes(userFile());
    ASSERT_FALSE(written.empty());

    // The item built above stays alive and serves as the expected value for what the new window
    // loads.
    openLibrary();
    ASSERT_TRUE(userViews());
    EXPECT_EQ(userViews()->value.getName(), L"User Views");
    ASSERT_EQ(userViews()->children.size(), 3u);
    EXPECT_EQ(userViews()->children[0]->value.getName(), L"Reports") << "a folder keeps its name";
    EXPECT_EQ(userViews()->children[1]->value.getName(), L"");
    const NodePtr leaf = userViews()->children[0]->children.at(0);
    const LibraryView& loaded = leaf->value;
    ASSERT_TRUE(loaded.getView());
    EXPECT_EQ(loaded.getName(), L"Section \u00e9t\u00e9");
    EXPECT_EQ(loaded.getView()->m_iID, item.getView()->m_iID);
    EXPECT_DOUBLE_EQ(loaded.getView()->zoom, 1.5);
    EXPECT_EQ(loaded.getLayerNames(), item.getLayerNames());
    ASSERT_EQ(loaded.getLabels().size(), std::size(allKinds));
    for (std::size_t i = 0; i < loaded.getLabels().size(); ++i)
    {
        ASSERT_TRUE(loaded.getLabels()[i]);
        // The labels are stored through base class pointers, so this makes sure that each one
        // returns as its own class and not merely as some label.
        EXPECT_EQ(typeid(*loaded.getLabels()[i]), typeid(*item.getLabels()[i]));
        EXPECT_EQ(loaded.getLabels()[i]->getLayer(), 2);
    }
    // The arrangement points at the loaded labels themselves.
    ASSERT_EQ(loaded.getView()->m_orderedLabels.size(), 3u);
    // The map is sorted by position, so its first entry is the one at 0 and the next the one at
    // 0.25.
    auto entry = loaded.getView()->m_orderedLabels.begin();
    EXPECT_EQ(entry->second->label, loaded.getLabels()[0]);
    EXPECT_FALSE(entry->second->prevOrderedLabel);
    const auto first = entry->second;
    ++entry;
    EXPECT_EQ(entry->second->label, loaded.getLabels()[1]);
    // Compares pointers: the link must lead to the very entry in the map, not to an equal copy of
    // it.
    EXPECT_EQ(entry->second->prevOrderedLabel, first);
    // A label's value of the item's view is kept.
    EXPECT_EQ(loaded.getLabels()[0]->getAnimatedParameters().count(loaded.getView()->m_iID), 1u);
    EXPECT_EQ(leaf->mask, 1);

    ASSERT_TRUE(tree()->saveLibrary(1, wxString()));
    // Compared inside EXPECT_TRUE so that a failure does not print two binary files.
    EXPECT_TRUE(readBytes(userFile()) == written) << "saved again byte for byte";
}

TEST_F(ViewLibraryFileTest, RenamingASavedViewInTheTreeRenamesTheViewThatIsSent)
{
    LibraryView item;
    item.setView(namedView(L"Before"));
    openLibrary();
    userViews()->children = {leafNode(item)};
    ASSERT_TRUE(tree()->saveLibrary(1, wxString()));
    openLibrary();
    const NodePtr leaf = userViews()->children.at(0);
    // The edit and the selection below address the row through this id, so without a valid one
    // they would test nothing.
    ASSERT_TRUE(leaf->itemId.IsOk());
    EXPECT_EQ(tree()->GetItemText(leaf->itemId), "Before") << "listed under its view's name";

    // The event is built by hand and passed straight to the handler, so no edit field has to be
    // opened. The handler must carry the new text into the view, not just into the row.
    wxTreeEvent edit(wxEVT_TREE_END_LABEL_EDIT, tree(), leaf->itemId);
    edit.SetLabel("After");
    tree()->OnTreeEndLabelEdit(edit);
    std::wstring name;
    leaf->value.getView()->m_viewSettings.getName(name);
    EXPECT_EQ(name, L"After");

    // Starts from an empty selection so that exactly one item is sent, as the count below expects.
    tree()->UnselectAll();
    tree()->SelectItem(leaf->itemId);
    wxCommandEvent send(wxEVT_BUTTON, window->m_pPanel->m_pSendToSceneButton->GetId());
    window->m_pPanel->OnSendToScene(send);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_TRUE(sent[0].getView());
    // Reads the name from the view itself, since that is what the scene receives.
    sent[0].getView()->m_viewSettings.getName(name);
    EXPECT_EQ(name, L"After");
}

TEST_F(ViewLibraryFileTest, VersionTwoEntriesLoadWithTheirViewsNamesAndTheirArrangementSkipped)
{
    const std::vector<LabelPtr> labels = {drawingLabel("__screen__", L"A", 0),
                                          drawingLabel("__world__", L"B", 1)};
    // The entry type for version 2 writes no name, so "stale" and "Inner" never reach this file.
    writeOldLibrary<2, 0>(userFile(), namedView(L"Old view"), labels, namedView(L"Deep view"), false);
    openLibrary();
    const NodePtr root = userViews();
    EXPECT_EQ(root->value.getName(), L"User Views");
    ASSERT_EQ(root->children.size(), 2u);
    const LibraryView& first = root->children[0]->value;
    EXPECT_EQ(first.getName(), L"Old view");
    ASSERT_EQ(first.getLabels().size(), 2u);
    EXPECT_EQ(textOf(first.getLabels()[1]), L"B");
    EXPECT_EQ(first.getLayerNames(), (std::vector<std::wstring>{L"Notes", L"Cotes \u00e9t\u00e9"}));
    // Two arrangement entries were written beside the view. They have to be read past, or the
    // fields after them would be taken from the wrong place.
    EXPECT_TRUE(first.getView()->m_orderedLabels.empty()) << "the arrangement beside the view is dropped";
    EXPECT_EQ(root->children[1]->value.getName(), L"") << "version 2 stores no folder name";
    EXPECT_EQ(root->children[1]->children.at(0)->value.getName(), L"Deep view");

    // Version 3 stores the name, and a node of version 2 its mask.
    writeOldLibrary<3, 2>(userFile(), namedView(L"Old view"), labels, namedView(L"Deep view"), false);
    openLibrary();
    ASSERT_EQ(userViews()->children.size(), 2u);
    EXPECT_EQ(userViews()->children[1]->value.getName(), L"Inner");
    // The file now also holds "stale" for this entry, and it must lose against the name in the
    // view.
    EXPECT_EQ(userViews()->children[0]->value.getName(), L"Old view") << "a view's own name wins";
}

TEST_F(ViewLibraryFileTest, AVersionFiveEntryLoadsNothingAndTheFileIsKeptBeforeTheNextSave)
{
    // Stands for a file from a newer program: 4 is the highest entry version that the other tests
    // expect to load.
    writeOldLibrary<5, 0>(userFile(), namedView(L"Future"), {}, namedView(L"Deep"), false);
    const std::string newer = readBytes(userFile());
    openLibrary();
    ASSERT_TRUE(userViews());
    EXPECT_TRUE(userViews()->children.empty());
    // An unreadable file must not lock the user's part of the library, which is saved right after
    // this.
    EXPECT_FALSE(userViews()->ReadOnly);
    EXPECT_EQ(readBytes(userFile()), newer) << "reading changes nothing";

    ASSERT_TRUE(tree()->saveLibrary(1, wxString()));
    // The save replaces a file whose content could not be loaded, so the untouched bytes have to
    // be found in the backup.
    EXPECT_EQ(readBytes(userFolder() / "views.bin.bak"), newer);
    EXPECT_NE(readBytes(userFile()), newer);
}

TEST_F(ViewLibraryFileTest, TheDefaultViewsAreReadOnlyAndTheUsersWritableWhateverTheFilesSay)
{
    // Both files carry the opposite of the expected flag: the default file says writable, the
    // user's says read-only. The flags can therefore only come from the window's settings.
    writeOldLibrary<4, 0>(defaultFile(), namedView(L"Default"), {}, namedView(L"Deep default"), false);
    writeOldLibrary<4, 0>(userFile(), namedView(L"Mine"), {}, namedView(L"Deep mine"), true);
    openLibrary();
    // The root, the view, the folder and the view inside the folder, since the flag has to reach
    // every level.
    for (const NodePtr& node : {defaultViews(), defaultViews()->children.at(0), defaultViews()->children.at(1),
                                defaultViews()->children.at(1)->children.at(0)})
        EXPECT_TRUE(node->ReadOnly) << node->value.getName();
    for (const NodePtr& node : {userViews(), userViews()->children.at(0), userViews()->children.at(1),
                                userViews()->children.at(1)->children.at(0)})
        EXPECT_FALSE(node->ReadOnly) << node->value.getName();
    EXPECT_EQ(defaultViews()->value.getName(), L"Default Views");
}

TEST_F(ViewLibraryFileTest, SavingByIndexWritesTheWholeTreeOrOneSubLibraryOrNothing)
{
    writeOldLibrary<4, 0>(defaultFile(), namedView(L"Default"), {}, namedView(L"Deep default"), false);
    openLibrary();
    userViews()->children = {leafNode(richItem(L"Mine"))};
    const fs::path whole = folder / "whole.bin";
    // Index -1 stands for the whole tree: the file's root then has the two sub-libraries as its
    // children, in the order of their indices.
    ASSERT_TRUE(tree()->saveLibrary(-1, wxString(whole.string())));
    const NodePtr root = tree()->loadLibrary(wxString(whole.string()), ViewTreeLibrary::Binary, 0, false);
    ASSERT_TRUE(root);
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->children[0]->value.getName(), L"Default Views");
    // The view and the folder "Inner" from writeOldLibrary(); the view inside the folder is
    // counted one level down.
    EXPECT_EQ(root->children[0]->children.size(), 2u);
    EXPECT_EQ(root->children[1]->value.getName(), L"User Views");
    ASSERT_EQ(root->children[1]->children.size(), 1u);
    EXPECT_EQ(root->children[1]->children[0]->value.getName(), L"Mine");

    // With two sub-libraries, 2 is the first index past the end, and -5 is negative without being
    // the -1 of the whole tree. Both must fail before a file is created.
    for (int index : {2, -5})
    {
        const fs::path none = folder / ("none" + std::to_string(index) + ".bin");
        EXPECT_FALSE(tree()->saveLibrary(index, wxString(none.string())));
        EXPECT_FALSE(fs::exists(none)) << index;
    }
}

TEST_F(ViewLibraryFileTest, DamagedFilesFailCleanlyOrGiveViewsThatWriteAgain)
{
    openLibrary();
    // Nested and direct entries with labels of every kind give the damage many kinds of data to
    // fall on.
    userViews()->children = {folderNode(L"F", {leafNode(richItem(L"A"))}), leafNode(richItem(L"B"))};
    ASSERT_TRUE(tree()->saveLibrary(1, wxString()));
    const std::string original = readBytes(userFile());

    const std::vector<std::string> damaged = damagedCopies(original, 20261231);
    const fs::path probe = folder / "probe.bin";
    const fs::path again = folder / "again.bin";
    int loadedCount = 0;
    for (std::size_t i = 0; i < damaged.size(); ++i)
    {
        SCOPED_TRACE(i);
        writeBytes(probe, damaged[i]);
        // A null result is a proper refusal of the file. Whatever does load has to pass all the
        // steps below.
        const NodePtr node = tree()->loadLibrary(wxString(probe.string()), ViewTreeLibrary::Binary, 1, false);
        if (!node)
            continue;
        ++loadedCount;
        // Every item reads, and the nodes that loaded are the nodes that the
        // written file gives back.
        const auto countNodes = [](const NodePtr& root)
        {
            int nodes = 0;
            // An explicit list replaces recursion, so a deeply nested tree does not use up the
            // call stack. The order of the visits does not matter for a count.
            std::vector<NodePtr> pending{root};
            while (!pending.empty())
            {
                const NodePtr current = pending.back();
                pending.pop_back();
                ++nodes;
                for (const NodePtr& child : current->children)
                    pending.push_back(child);
                // The results are dropped on purpose; the calls are there to show that the loaded
                // names and label values can be read at all.
                current->value.getName();
                for (const LabelPtr& label : current->value.getLabels())
                    if (label)
                        label->getLabelParams();
            }
            return nodes;
        };
        const int nodes = countNodes(node);
        // This overload takes a path, a format and a node, so the loaded tree is written directly
        // without being placed in the window.
        ASSERT_TRUE(tree()->saveLibrary(wxString(again.string()), ViewTreeLibrary::Binary, node));
        const NodePtr reread = tree()->loadLibrary(wxString(again.string()), ViewTreeLibrary::Binary, 1, false);
        ASSERT_TRUE(reread);
        // An equal count shows that writing neither lost nor added a node; the contents are not
        // compared, as damage may have changed them.
        EXPECT_EQ(countNodes(reread), nodes);
    }
    EXPECT_GT(loadedCount, 0) << "some damage leaves a readable file";
    // Together with the check above this proves that both ways were taken: some copies loaded and
    // at least one was refused.
    EXPECT_LT(loadedCount, int(damaged.size()));
}

TEST_F(ViewLibraryFileTest, TheDeliveredDefaultViewsLoadInEveryLanguage)
{
    openLibrary();
    for (const char* language : {"en_US", "it_IT", "fr_FR", "es_ES"})
    {
        // Reads the delivered files in the resource folder, not the test's own folder, and only
        // loads them.
        const fs::path file = fs::path(VELTRIN_RESOURCE_DIR) / "Data" / language / "views.bin";
        ASSERT_TRUE(fs::exists(file)) << file;
        const NodePtr node = tree()->loadLibrary(wxString(file.string()), ViewTreeLibrary::Binary, 0, false);
        ASSERT_TRUE(node) << file;
        // The file's root has to be a folder, since the window hangs a whole sub-library on it.
        EXPECT_TRUE(node->subtree) << file;
    }
}

} // namespace
