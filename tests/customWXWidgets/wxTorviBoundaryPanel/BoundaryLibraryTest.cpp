// The boundary panel's library window: its three sub-libraries from their
// files, the exchange of boundaries with the panel, and when the user's file
// is written.

#include "BoundaryPanelFixture.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "ModalDialogAnswers.h"
#include "wxTorviBoundaryPanel/BoundaryTreeLibrary.h"

#include "heat_conduction_2d/Boundary.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/listbox.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace boundary_panel_test
{
namespace
{

using TorviKastelworksWidgets::BoundaryLibraryFrame;
using TorviKastelworksWidgets::BoundaryTreeLibrary;
using TorviKastelworksWidgets::LibraryBoundary;
namespace fs = std::filesystem;

// Gives each test a temporary root with a "data" and a "user" folder. A test puts its library
// files there before it calls build(), which reads them.
class BoundaryLibraryTest : public BoundaryPanelTest
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and the
        // pattern holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "boundary-library-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root / "data");
        fs::create_directories(root / "user");
        BoundaryPanelTest::SetUp();
    }
    void TearDown() override
    {
        // The panel goes first because its destruction writes the user's library file, which needs
        // the folder to be still there.
        BoundaryPanelTest::TearDown();
        // With an error code remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // Writes a library file of folders named after the entries.
    void writeLibrary(const fs::path& path, const std::vector<std::wstring>& entries)
    {
        // The file holds one folder node with the entries as its children, so the counts in the
        // tests are those of the entries and not of the folder.
        auto folder = boost::make_shared<BoundaryTreeLibrary::Node>();
        folder->subtree = true;
        folder->value.setName(L"Library");
        for (const std::wstring& entry : entries)
        {
            auto node = boost::make_shared<BoundaryTreeLibrary::Node>();
            node->value.setParameterMap(boundaryNamed(entry, 0));
            folder->children.push_back(node);
        }
        // The tree needs a parent window. The frame owns it and deletes it on leaving this
        // function, so there is no delete here.
        wxFrame writer(nullptr, wxID_ANY, "writer");
        auto* tree = new BoundaryTreeLibrary(&writer, wxID_ANY, false);
        ASSERT_TRUE(tree->saveLibrary(wxString(path.string()), BoundaryTreeLibrary::Binary, folder));
    }
    void build()
    {
        // The folders must be set before the library is initialised, as the paths of the
        // sub-libraries are made from them. "templates" and "other" are only named and not
        // created.
        panel->setFolders(wxString((root / "templates").string()), wxString((root / "data").string()),
                          wxString((root / "user").string()), wxString((root / "other").string()));
        panel->initBoundaryLibrary();
    }
    // Asks the panel again at each call instead of keeping the window, since closing or
    // initialising again replaces it. After a close this call itself builds the new window.
    BoundaryLibraryFrame& window() const
    {
        return *static_cast<BoundaryLibraryFrame*>(panel->getLibrayFrame());
    }
    BoundaryTreeLibrary& tree() const { return *window().m_pPanel->m_pTree; }
    // Counts the direct children of one sub-library: 0 and 1 come from the data folder, 2 from the
    // user's. An index out of range throws.
    std::size_t entries(int subLibrary) const
    {
        return tree().m_subLibraryNodes.at(static_cast<std::size_t>(subLibrary))->children.size();
    }
    // Library windows alive and not waiting to be deleted.
    static int liveLibraryWindows()
    {
        // A destroyed top-level window is deleted only in idle time, so idle processing runs
        // before the count.
        wxTheApp->ProcessIdle();
        int count = 0;
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<BoundaryLibraryFrame*>(window) && !window->IsBeingDeleted())
                ++count;
        return count;
    }

    fs::path root;
};

TEST_F(BoundaryLibraryTest, ThreeSubLibrariesFromTheirFilesAndAnUnreadableOneEmpty)
{
    writeLibrary(root / "data" / "boundaries.bin", {L"Interior", L"Exterior"});
    // A file that can't be read must still give its sub-library a place in the tree, so the count
    // stays at three and the user's stays at index 2.
    std::ofstream(root / "data" / "phiBoundaries.bin", std::ios::binary) << "not a library";
    writeLibrary(root / "user" / "boundaries.bin", {L"Mine"});
    build();
    ASSERT_EQ(tree().m_subLibraryNodes.size(), 3u);
    EXPECT_EQ(entries(0), 2u);
    EXPECT_EQ(entries(1), 0u);
    EXPECT_EQ(entries(2), 1u);
    EXPECT_TRUE(tree().m_subLibraryNodes[0]->ReadOnly);
    EXPECT_TRUE(tree().m_subLibraryNodes[1]->ReadOnly);
    EXPECT_FALSE(tree().m_subLibraryNodes[2]->ReadOnly);
    EXPECT_EQ(tree().GetItemText(tree().m_subLibraryNodes[1]->itemId), "PHI boundaries");
    EXPECT_EQ(tree().GetItemText(tree().GetRootItem()), "Boundaries");
    EXPECT_EQ(window().GetTitle(), "Boundary library");
    EXPECT_FALSE(window().IsShown());
    // The side grows with the font: a size of 10 would give a window of 300 by 300.
    const int side = 30 * TorviKastelworksWidgets::TorviGraphicLayout::getFontSize(panel);
    EXPECT_EQ(window().GetSize(), wxSize(side, side));
}

TEST_F(BoundaryLibraryTest, ClosingRewritesTheUserFileAndForgetsTheWindow)
{
    build();
    const fs::path user = root / "user" / "boundaries.bin";
    // With the file gone, its presence at the end can only come from the save on closing.
    fs::remove(user);
    window().Show();
    window().Close();
    // Closing only schedules the deletion of the window, so pending events must run before the
    // windows are counted.
    processEvents();
    EXPECT_TRUE(fs::exists(user));
    EXPECT_EQ(liveLibraryWindows(), 0);
    // The next use builds a new window, which reads the file written.
    EXPECT_EQ(entries(2), 0u);
    // The entries() call above went through window() and so created this one.
    EXPECT_EQ(liveLibraryWindows(), 1);
}

TEST_F(BoundaryLibraryTest, AnUnreadableUserFileSurvivesTheNextSave)
{
    const fs::path user = root / "user" / "boundaries.bin";
    std::ofstream(user, std::ios::binary) << "precious but damaged";
    build();
    EXPECT_EQ(entries(2), 0u);
    panel->saveLibraries();
    bool kept = false;
    // The test leaves open under which name the damaged content is kept: any file in the user
    // folder will do, as long as boundaries.bin exists as well.
    for (const auto& entry : fs::directory_iterator(root / "user"))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        kept = kept || content.str() == "precious but damaged";
    }
    EXPECT_TRUE(kept);
    EXPECT_TRUE(fs::exists(user));
}

TEST_F(BoundaryLibraryTest, RebuildsLeaveOneWindowAndDestructionSaves)
{
    build();
    // Initialising again is tried with a hidden and then with a shown window. Both times one
    // window remains, and the new one starts hidden.
    panel->initBoundaryLibrary();
    EXPECT_EQ(liveLibraryWindows(), 1);
    window().Show();
    panel->initBoundaryLibrary();
    EXPECT_EQ(liveLibraryWindows(), 1);
    EXPECT_FALSE(window().IsShown());

    const fs::path user = root / "user" / "boundaries.bin";
    fs::remove(user);
    // Destroys the panel early to look at the effects. TearDown calls the same method again, which
    // then finds a null panel and returns.
    destroyPanel();
    EXPECT_TRUE(fs::exists(user));
    EXPECT_EQ(liveLibraryWindows(), 0);
}

TEST_F(BoundaryLibraryTest, BeforeTheFoldersAreGivenNoSubLibraryHasAFile)
{
    // Empty folders would otherwise name "/boundaries.bin".
    panel->initBoundaryLibrary();
    for (const auto& subLibrary : tree().m_subLibraries)
        EXPECT_TRUE(subLibrary.path.empty());
    // Saving with empty paths has to pass without trouble, and a later build() must still fill
    // them in.
    panel->saveLibraries();
    build();
    EXPECT_EQ(wxString(tree().m_subLibraries[2].path), wxString((root / "user" / "boundaries.bin").string()));
}

TEST_F(BoundaryLibraryTest, SendingPutsTheItemOntoTheCurrentBoundaryKeepingItsId)
{
    showThreeBoundaries();
    build();
    LibraryBoundary item;
    std::istringstream line("Wall;20,5;0,13\n");
    ASSERT_TRUE(item.loadFromCsv(line));
    // Showing the boundaries may already have counted a change, so the counter restarts to see the
    // send alone.
    modified = 0;
    window().m_pPanel->m_sendToSceneCallback(item);
    EXPECT_EQ(modified, 1);
    const ci::ParameterMap& boundary = panel->getBoundary();
    int id = -1;
    ci::get_param("id", boundary, id);
    // showThreeBoundaries() makes the second boundary current, which has id 1. The name comes from
    // the item, the id does not.
    EXPECT_EQ(id, 1);
    EXPECT_EQ(boundary.count("flows"), 1u);
    std::wstring name;
    ci::get_param("name", boundary, name);
    EXPECT_EQ(name, L"Wall");

    // Without a current boundary nothing changes.
    const std::vector<int> selections = {-1};
    // With selection -1 no row is current, so the send must neither notify nor add or remove keys.
    for (int selection : selections)
    {
        panel->updateBoundariesList(names, selection);
        const ci::ParameterMap before = panel->getBoundary();
        modified = 0;
        window().m_pPanel->m_sendToSceneCallback(item);
        EXPECT_EQ(modified, 0);
        EXPECT_EQ(panel->getBoundary().size(), before.size());
    }
    panel->updateBoundariesList(names, 1);
    ci::ParameterMap noId = panel->getBoundary();
    // A selected row is not enough: a boundary without an id also counts as no current boundary.
    noId.erase("id");
    panel->setBoundary(noId, 1);
    modified = 0;
    window().m_pPanel->m_sendToSceneCallback(item);
    EXPECT_EQ(modified, 0);
}

TEST_F(BoundaryLibraryTest, TakingRefusesDependenciesAndAddEveryItemKeepsThem)
{
    showThreeBoundaries();
    build();
    ci::ParameterMap boundary = panel->getBoundary();
    ci::ParameterMap* dew = nullptr;
    // Asking for a pointer gives access to the nested map itself, so the set_param below changes
    // this boundary and not a copy.
    ASSERT_TRUE(ci::get_param("dew", boundary, dew));
    // The boundary's own id is 1, so this is a reference to itself. Taking strips it instead of
    // refusing, as the count of 0 below shows.
    ci::set_param("base_boundary_id", *dew, 1);
    panel->setBoundary(boundary, 1);

    // "Add item" into the user's sub-library.
    tree().UnselectAll();
    // The user's sub-library is made the target, the one of the three that is not read-only.
    tree().SelectItem(tree().m_subLibraryNodes[2]->itemId);
    tree().SetFocusedItem(tree().m_subLibraryNodes[2]->itemId);
    click(window().m_pPanel->m_pAddButton);
    ASSERT_EQ(entries(2), 1u);
    const ci::ParameterMap& added = tree().m_subLibraryNodes[2]->children[0]->value.getParameterMap();
    const ci::ParameterMap* addedDew = nullptr;
    ASSERT_TRUE(ci::get_param("dew", added, addedDew));
    EXPECT_EQ(addedDew->count("base_boundary_id"), 0u);

    ci::ParameterMap* mold = nullptr;
    ASSERT_TRUE(ci::get_param("mold", boundary, mold));
    // Id 0 belongs to "Inside", so this is a real dependency on another boundary and the add must
    // be refused.
    ci::set_param("base_boundary_id", *mold, 0);
    panel->setBoundary(boundary, 1);
    // The fixture's callback hands out this list, so it needs the changed boundary too for the
    // request for all items below.
    projectBoundaries[1] = boundary;
    {
        // The answer is prepared before the click, because the message box would otherwise block
        // the test.
        ci::test::ModalDialogAnswers answers;
        answers.answer(wxID_OK);
        click(window().m_pPanel->m_pAddButton);
        ASSERT_EQ(answers.messages().size(), 1u);
        EXPECT_EQ(answers.messages()[0], "Selected boundary depends on another boundary. Please remove this "
                                         "dependency before performing this operation.");
        EXPECT_EQ(answers.titles()[0], "Error");
    }
    EXPECT_EQ(entries(2), 1u);

    std::vector<LibraryBoundary> all;
    // Unlike "Add item", taking all boundaries keeps the link: the second item still has base id 0
    // in its mold part, and all three arrive in project order.
    window().m_pPanel->m_getAllItemsCallback(all);
    ASSERT_EQ(all.size(), 3u);
    const ci::ParameterMap* keptMold = nullptr;
    ASSERT_TRUE(ci::get_param("mold", all[1].getParameterMap(), keptMold));
    int base = -1;
    ASSERT_TRUE(ci::get_param("base_boundary_id", *keptMold, base));
    EXPECT_EQ(base, 0);
    EXPECT_EQ(all[2].getName(), L"Ground");
}

} // namespace
} // namespace boundary_panel_test
