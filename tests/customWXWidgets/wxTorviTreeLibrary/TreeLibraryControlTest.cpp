/*
 * Runs a material tree control against real wxWidgets items, checking that the displayed tree and
 * the node objects behind it stay in step. Each test that needs content lets build() write a node
 * tree to a temporary file and load it back as the sub-library "User", then acts on the control
 * and compares wx item texts with the nodes' children. The lookup helper item() starts from the id
 * that build() stores, so build() has to come first. Tests also reach into the control's public
 * fields to set up states or read results.
 */
#include "TreeLibraryTestSupport.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <boost/make_shared.hpp>

#include <wx/filefn.h>
#include <wx/image.h>

#include <gtest/gtest.h>

namespace
{

using namespace tree_library_test;
using TorviKastelworksWidgets::TorviGraphicLayout;

// A materials tree over one writable sub-library "User" read from a file:
// Brick, Folder "Inner" { Glass }, Zinc.
class TreeLibraryControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Remembered before the change, because the working directory belongs to the whole process
        // and later tests would otherwise inherit the resource folder.
        m_savedFolder = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
    }
    // GoogleTest calls this before it destroys the fixture's members, so the window and the
    // temporary folder go away with the old working directory already back.
    void TearDown() override { wxSetWorkingDirectory(m_savedFolder); }

    // Takes the same route as stored data: the content is saved in binary form and read back by
    // initLibrary, so the nodes in the tree are not the ones passed in. Tests must therefore fetch
    // nodes through nodeOf() afterwards.
    void build(const NodePtr& content, bool readOnly = false)
    {
        const std::string path = folder.file("user.bin");
        ASSERT_TRUE(tree.saveLibrary(path, Library::Binary, content));
        tree.initLibrary(L"Materials", {{L"User", std::wstring(wxString(path).ToStdWstring()), readOnly}});
        // Sub-libraries are expanded by an event that is handled later, so pending events have to
        // run before a test looks at the expansion state.
        ci::test::processPendingEvents();
        user = childByText(tree, tree.GetRootItem(), "User");
        ASSERT_TRUE(user.IsOk());
    }
    // Expects the full display text, such as "Brick (0.800)" for an item. An invalid parent, the
    // default, means the search starts at the "User" sub-library; items inside a folder need that
    // folder as parent.
    wxTreeItemId item(const wxString& text, wxTreeItemId parent = wxTreeItemId()) const
    {
        return childByText(tree, parent.IsOk() ? parent : user, text);
    }

    wxString m_savedFolder;
    // Declared before the window so that it is destroyed after it: the library file outlives the
    // control that loaded it.
    TemporaryFolder folder;
    LibraryFrame window;
    // Refers to the tree owned by the window, so it must stay declared after it.
    Library& tree = *window.tree;
    // Set by build(). Tests that change the sort mode look it up again before using it.
    wxTreeItemId user;
};

// The name "Stored" never shows up in the tree: the sub-library carries the name given to
// initLibrary, "User".
NodePtr plainLibrary()
{
    return folderNode(L"Stored", {itemNode(material(L"Brick", 0.8)),
                                  folderNode(L"Inner", {itemNode(material(L"Glass", 1.0))}),
                                  itemNode(material(L"Zinc", 110.0))});
}

TEST_F(TreeLibraryControlTest, ItemsShowIconsAndDisplayNames)
{
    build(plainLibrary());
    // Items show their name and value with three decimals, so 0.8 becomes "Brick (0.800)"; folders
    // show the name alone.
    EXPECT_EQ(childTexts(tree, user), (std::vector<wxString>{"Brick (0.800)", "Inner", "Zinc (110.000)"}));
    // Image 0 is the folder icon, shared by sub-libraries and inner folders, and image 1 is the
    // item icon.
    EXPECT_EQ(tree.GetItemImage(user), 0);
    EXPECT_EQ(tree.GetItemImage(item("Inner")), 0);
    EXPECT_EQ(tree.GetItemImage(item("Brick (0.800)")), 1);
    EXPECT_TRUE(tree.IsExpanded(user)) << "sub-libraries are opened after the event";
    const NodePtr brick = tree.nodeOf(item("Brick (0.800)"));
    ASSERT_TRUE(brick);
    // The link runs both ways: nodeOf() leads from item to node, and itemId leads back.
    EXPECT_EQ(brick->itemId, item("Brick (0.800)"));
    // A nested item reports the index of the sub-library it sits in, 0 for the only one here. The
    // root lies above all sub-libraries and gives -1.
    EXPECT_EQ(tree.getNodeSubLibraryID(tree.nodeOf(item("Glass (1.000)", item("Inner")))), 0);
    EXPECT_EQ(tree.getNodeSubLibraryID(tree.nodeOf(user)), 0);
    EXPECT_EQ(tree.getNodeSubLibraryID(tree.nodeOf(tree.GetRootItem())), -1);
}

TEST_F(TreeLibraryControlTest, AlphabeticalSortOrdersByCharacterCodeAndKeepsOpenFolders)
{
    // Names mix upper and lower case, and folders stand among items, so an ordering that ignores
    // case or puts folders first would fail.
    build(folderNode(L"Stored",
                     {itemNode(material(L"aluminium", 160.0)), itemNode(material(L"Zinc", 110.0)),
                      folderNode(L"Open", {itemNode(material(L"b", 1.0)), itemNode(material(L"a", 1.0))}),
                      itemNode(material(L"brick", 0.8)), folderNode(L"Closed", {itemNode(material(L"c"))}),
                      itemNode(material(L"Brick", 0.8))}));
    // One folder is opened and the other left closed, so both states can be checked after each
    // sort.
    tree.Expand(item("Open"));
    const std::vector<wxString> libraryOrder = childTexts(tree, user);
    const NodePtr userNode = tree.nodeOf(user);
    // A copy of the child pointers, used to show later that neither the nodes nor their order
    // changed.
    const std::vector<NodePtr> children = userNode->children;

    tree.setSortMode(Library::Alphabetical);
    // The nodes are kept through a sort, but the item id is fetched anew instead of relying on the
    // one from before.
    user = item("User", tree.GetRootItem());
    // Capitals have lower character codes than small letters, so "Zinc" (Z is 90) comes before
    // "aluminium" (a is 97).
    EXPECT_EQ(childTexts(tree, user),
              (std::vector<wxString>{"Brick (0.800)", "Closed", "Open", "Zinc (110.000)",
                                     "aluminium (160.000)", "brick (0.800)"}));
    EXPECT_EQ(childTexts(tree, item("Open")), (std::vector<wxString>{"a (1.000)", "b (1.000)"}));
    EXPECT_TRUE(tree.IsExpanded(user));
    EXPECT_TRUE(tree.IsExpanded(item("Open")));
    EXPECT_FALSE(tree.IsExpanded(item("Closed")));
    EXPECT_EQ(userNode->children, children) << "sorting leaves the library order";

    tree.setSortMode(Library::LibraryOrder);
    user = item("User", tree.GetRootItem());
    EXPECT_EQ(childTexts(tree, user), libraryOrder);
    EXPECT_TRUE(tree.IsExpanded(item("Open")));
    EXPECT_FALSE(tree.IsExpanded(item("Closed")));
}

TEST_F(TreeLibraryControlTest, SortBeforeTheLibraryIsBuiltKeepsTheMode)
{
    // No library is loaded yet, so the request has no effect and the default order stays in force.
    tree.setSortMode(Library::Alphabetical);
    EXPECT_EQ(tree.m_sortMode, Library::LibraryOrder);
}

TEST_F(TreeLibraryControlTest, SelectionQueries)
{
    build(folderNode(L"Stored", {itemNode(material(L"Brick", 0.8)),
                                 folderNode(L"Inner", {itemNode(material(L"Glass", 1.0))}),
                                 itemNode(material(L"Zinc", 110.0))}));
    // Made read-only after the sub-library took its own flag.
    tree.nodeOf(item("Zinc (110.000)"))->ReadOnly = true;
    // Expected answers for one selection. A null leaf means there is no single selected item,
    // while leaves counts the values appended for all selected items.
    struct Case
    {
        const char* what;
        std::vector<wxString> selected;
        wxString focused;
        bool readOnly;
        bool subLibraryRoot;
        const wchar_t* leaf;
        std::size_t leaves;
    };
    // Read-only and leaf results follow the selection, but the sub-library root result follows the
    // focus. An empty selection counts as read-only. Folders add no values, not even those of
    // their contents: "Inner" with "Brick" gives 1, not 2.
    const std::vector<Case> cases = {
        {"nothing", {}, "", true, false, nullptr, 0},
        {"a folder and an item", {"Inner", "Brick (0.800)"}, "Brick (0.800)", false, false, L"Brick", 1},
        {"two items", {"Brick (0.800)", "Glass (1.000)"}, "Glass (1.000)", false, false, nullptr, 2},
        {"a read-only node among them",
         {"Brick (0.800)", "Zinc (110.000)"},
         "Zinc (110.000)",
         true,
         false,
         nullptr,
         2},
        {"focused sub-library with items selected",
         {"Brick (0.800)", "Inner"},
         "User",
         false,
         true,
         L"Brick",
         1},
        {"sub-library selected, another focused", {"User"}, "Brick (0.800)", false, false, nullptr, 0},
    };
    const auto find = [this](const wxString& text)
    {
        if (text == "User")
            return user;
        if (text == "Glass (1.000)")
            return item(text, item("Inner"));
        return item(text);
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, since all cases share one tree.
        tree.UnselectAll();
        tree.ClearFocusedItem();
        for (const wxString& text : c.selected)
            tree.SelectItem(find(text));
        if (!c.focused.empty())
        {
            // Focusing an item selects it as well; the selection is the case's.
            tree.SetFocusedItem(find(c.focused));
            // In the "User" focus case this takes "User" out of the selection again, leaving just
            // "Brick" and "Inner".
            if (std::find(c.selected.begin(), c.selected.end(), c.focused) == c.selected.end())
                tree.UnselectItem(find(c.focused));
            // Confirms that the unselecting above did not move the focus.
            ASSERT_EQ(tree.GetFocusedItem(), find(c.focused));
        }
        else
            tree.ClearFocusedItem();
        EXPECT_EQ(tree.isSelectionReadOnly(), c.readOnly);
        EXPECT_EQ(tree.isSelectionSubLibraryRoot(), c.subLibraryRoot);
        // Starts as true so that a false result must have been written by the call.
        bool found = true;
        const Material& leaf = tree.getSelectedLeafValue(found);
        EXPECT_EQ(found, c.leaf != nullptr);
        EXPECT_EQ(leaf.m_strName, c.leaf ? c.leaf : Material().m_strName);
        // One value is already present, so two selected items must give a size of 3, and no
        // selected items must leave 1.
        std::vector<Material> values{material(L"kept")};
        EXPECT_EQ(tree.getSelectedLeafValues(values), c.leaves > 0);
        EXPECT_EQ(values.size(), 1 + c.leaves) << "appended to what was there";
    }
}

TEST_F(TreeLibraryControlTest, AddingANodeInTheTree)
{
    build(plainLibrary());
    const NodePtr userNode = tree.nodeOf(user);
    const auto names = [&userNode]
    {
        std::vector<std::wstring> out;
        for (const NodePtr& child : userNode->children)
            out.push_back(child->value.m_strName);
        return out;
    };
    {
        SCOPED_TRACE("name check finds the same name, folder flag and mask");
        const NodePtr brick = tree.nodeOf(item("Brick (0.800)"));
        // The arguments after the value are the folder flag, the mask, the position (-1 appends),
        // the name check and the veto. A match returns the existing node. The next call differs
        // only in its mask, 2 instead of 1, and adds a node; the third adds a second "Inner"
        // because its name check is off. That takes 3 children to 5.
        EXPECT_EQ(tree.addNode(user, material(L"Brick", 0.8), false, 1, -1, true, Library::Veto()), brick);
        EXPECT_NE(tree.addNode(user, material(L"Brick", 0.8), false, 2, -1, true, Library::Veto()), brick);
        EXPECT_NE(tree.addNode(user, material(L"Inner"), true, 1, -1, false, Library::Veto()), nullptr);
        EXPECT_EQ(userNode->children.size(), 5u);
    }
    {
        SCOPED_TRACE("veto");
        // Compares names only, so the new "Zinc" with 1.0 is stopped by the existing one with
        // 110.0. The call still returns a node of that name, but the count stays at 5 until an
        // empty veto lets the same material in.
        const Library::Veto sameName = [](const Material& added, int, const Material& existing, int)
        { return added.m_strName == existing.m_strName; };
        EXPECT_EQ(tree.addNode(user, material(L"Zinc", 1.0), false, 1, -1, false, sameName)->value.m_strName,
                  L"Zinc");
        EXPECT_EQ(userNode->children.size(), 5u);
        EXPECT_EQ(
            tree.addNode(user, material(L"Zinc", 1.0), false, 1, -1, false, Library::Veto())->value.m_strName,
            L"Zinc");
        EXPECT_EQ(userNode->children.size(), 6u);
    }
    {
        SCOPED_TRACE("positions");
        const NodePtr first = tree.addNode(user, material(L"First"), false, 1, 0, false, Library::Veto());
        ASSERT_TRUE(first);
        EXPECT_EQ(userNode->children.front(), first);
        EXPECT_EQ(childTexts(tree, user).front(), "First (0.500)");
        // A newly added node becomes selected in the tree.
        EXPECT_TRUE(tree.IsSelected(first->itemId));
        const NodePtr last = tree.addNode(user, material(L"Last"), false, 1, -1, false, Library::Veto());
        EXPECT_EQ(userNode->children.back(), last);
        EXPECT_EQ(childTexts(tree, user).back(), "Last (0.500)");
    }
    {
        SCOPED_TRACE("under an item: into its folder");
        const wxTreeItemId glass = item("Glass (1.000)", item("Inner"));
        // The parent given is an item, not a folder, so the node goes into the folder around it,
        // and position 0 puts it ahead of "Glass".
        const NodePtr added = tree.addNode(glass, material(L"Beside"), false, 1, 0, false, Library::Veto());
        ASSERT_TRUE(added);
        EXPECT_EQ(childTexts(tree, item("Inner")),
                  (std::vector<wxString>{"Beside (0.500)", "Glass (1.000)"}));
    }
    {
        SCOPED_TRACE("an empty name adds nothing");
        const std::vector<std::wstring> before = names();
        Material unnamed = material(L"");
        unnamed.m_type = Material::Adiabatic;
        EXPECT_FALSE(tree.addNode(user, unnamed, false, 1, -1, false, Library::Veto()));
        // Comparing the whole list of names also catches a replaced or moved child, which a count
        // would miss.
        EXPECT_EQ(names(), before);
    }
}

TEST_F(TreeLibraryControlTest, RemovingNodes)
{
    build(plainLibrary());
    ci::test::ModalDialogAnswers answers;
    const NodePtr userNode = tree.nodeOf(user);
    // Gives the control a pending cut, to show that removing nodes empties it.
    tree.m_cutNodes.push_back(itemNode(material(L"cut")));

    tree.UnselectAll();
    const wxTreeItemId inner = item("Inner");
    tree.Expand(inner);
    tree.SelectItem(inner);
    // Selects a folder together with its own child. Removing the folder already takes the child
    // away, so the child must not be handled again as a separate removal.
    tree.SelectItem(item("Glass (1.000)", inner));
    tree.remove();
    EXPECT_TRUE(answers.titles().empty()) << "no message for the child removed with its folder";
    EXPECT_EQ(childTexts(tree, user), (std::vector<wxString>{"Brick (0.800)", "Zinc (110.000)"}));
    EXPECT_EQ(userNode->children.size(), 2u);
    EXPECT_TRUE(tree.m_cutNodes.empty());

    tree.nodeOf(item("Zinc (110.000)"))->ReadOnly = true;
    // The reply is queued before the call because the message box is modal and opens inside
    // remove().
    answers.answer(wxID_OK);
    tree.remove(item("Zinc (110.000)"));
    answers.answer(wxID_OK);
    tree.remove(tree.GetRootItem());
    // The root starts out read-only, so the first attempt fails with the general message. Clearing
    // the flag lets the second attempt reach the separate refusal for the root.
    tree.nodeOf(tree.GetRootItem())->ReadOnly = false;
    answers.answer(wxID_OK);
    tree.remove(tree.GetRootItem());
    EXPECT_EQ(answers.titles(), (std::vector<wxString>{"Error", "Error", "Error"}));
    EXPECT_EQ(answers.messages(), (std::vector<wxString>{"Can't remove this item.", "Can't remove this item.",
                                                         "Can't remove root."}));
    EXPECT_EQ(userNode->children.size(), 2u);
    EXPECT_TRUE(tree.GetRootItem().IsOk());
}

TEST_F(TreeLibraryControlTest, LayoutPaintsTheFolderIconInItsForeground)
{
    auto layout = boost::make_shared<TorviGraphicLayout>(false, 1, 1);
    layout->m_foregroundColor = wxColour(10, 200, 30);
    // Set before build() so that the layout is in place when the library is loaded and the icons
    // are examined.
    tree.m_graphicLayout = layout;
    build(plainLibrary());
    ASSERT_EQ(tree.m_imageList.GetImageCount(), 2);
    const wxImage folderIcon = tree.m_imageList.GetBitmap(0).ConvertToImage();
    const wxImage itemIcon = tree.m_imageList.GetBitmap(1).ConvertToImage();
    ASSERT_TRUE(folderIcon.HasAlpha());
    int painted = 0;
    for (int y = 0; y < folderIcon.GetHeight(); ++y)
        for (int x = 0; x < folderIcon.GetWidth(); ++x)
            if (folderIcon.GetAlpha(x, y) > 0)
            {
                ++painted;
                EXPECT_EQ(folderIcon.GetGreen(x, y), 200);
            }
    // Without this, an icon with no visible pixels would pass, as the loop would have compared
    // nothing.
    EXPECT_GT(painted, 20);
    // A recoloured pixel would have red 10 and green 200 here instead of 0.
    EXPECT_EQ(itemIcon.GetRed(8, 8), 0) << "the item icon is not recoloured";
    EXPECT_EQ(itemIcon.GetGreen(8, 8), 0);
}

TEST_F(TreeLibraryControlTest, WithoutLayoutTheIconFilesFollowTheDisplay)
{
    build(plainLibrary());
    // Uses the real display's horizontal resolution, so the expected size depends on the machine
    // running the test.
    const int expected = wxGetDisplayPPI().x < 151 ? 16 : 32;
    int width = 0;
    int height = 0;
    tree.m_imageList.GetSize(0, width, height);
    EXPECT_EQ(width, expected);
    EXPECT_EQ(height, expected);

    // Fixed resolutions cover both icon sizes on any machine, with 150 and 151 on either side of
    // the switch from 16 to 32.
    for (const auto& [ppi, size] :
         std::vector<std::pair<int, int>>{{96, 16}, {150, 16}, {151, 32}, {220, 32}})
    {
        const auto files = TorviKastelworksWidgets::treeLibraryIconFiles(ppi);
        EXPECT_EQ(files.size, size) << ppi;
        const wxString suffix = wxString::Format("_%dx%d.png", size, size);
        EXPECT_TRUE(wxString(files.folder).EndsWith(suffix));
        EXPECT_TRUE(wxString(files.item).EndsWith(suffix));
        EXPECT_TRUE(wxFileExists(files.folder)) << files.folder;
        EXPECT_TRUE(wxFileExists(files.item)) << files.item;
    }
}

} // namespace
