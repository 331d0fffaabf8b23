/*
 * Builds the data and windows that the tree library tests work on, and drives those windows
 * without a user. Material nodes are made bottom-up from values into folders, and can be turned
 * back into text for comparison. Tree items are found by their visible texts, then selected, and
 * buttons are pressed by sending the event directly. Window helpers process pending events before
 * they return, so a test sees the settled state. The template code for the two test item types is
 * also instantiated here.
 */
#include "TreeLibraryTestSupport.h"

#include "GuiTestEnvironment.h"
#include "Translation.h"
#include "wxTorviTreeLibrary/TorviTreeLibraryImpl.h"
#include "wxTorviTreeLibrary/TorviTreeLibraryPanelImpl.h"
#include "wxTorviTreeLibrary/TorviTreeLibraryWidgetImpl.h"

#include <wx/filefn.h>

#include <stdlib.h>

namespace TorviKastelworksWidgets
{
std::wstring TreeLibraryItem<TestItem>::translate(const char* text)
{
    return ci::Translation::getTranslation(text);
}
std::wstring TreeLibraryItem<TestItemV2>::translate(const char* text)
{
    return ci::Translation::getTranslation(text);
}
// The header declares these instantiations extern, so files including it emit no code for them and
// link against these. An entry dropped here but kept there ends in unresolved symbols.
template class TorviTreeLibrary<TestItem>;
template class TorviTreeLibrary<TestItemV2>;
template class TorviTreeLibraryPanel<TestItem>;
template class TorviTreeLibraryWidget<wxFrame, TestItem>;
template class TorviTreeLibraryWidget<wxDialog, TestItem>;
} // namespace TorviKastelworksWidgets

namespace tree_library_test
{

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tree-library-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so the path may be stored only after the
    // call. On a throw the destructor does not run, as construction never finished.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    // Owner rights come back first, because entries cannot be removed from a folder a test has
    // made read-only. The error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // A file that cannot be opened yields an empty string, the same as an empty file.
    out << in.rdbuf();
    return out.str();
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of this statement, so the bytes can be read back
    // as soon as the function returns. Earlier content is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> fileNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order; sorting lets tests compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

Material material(const std::wstring& name, double conductivity)
{
    Material m;
    m.m_strName = name;
    m.m_conductivity = {conductivity, conductivity, conductivity};
    return m;
}

NodePtr itemNode(const Material& value, int mask, bool readOnly)
{
    auto node = boost::make_shared<Node>();
    node->value = value;
    node->mask = mask;
    node->ReadOnly = readOnly;
    return node;
}

NodePtr folderNode(const std::wstring& name, std::vector<NodePtr> children, int mask, bool readOnly)
{
    auto node = boost::make_shared<Node>();
    node->value.m_strName = name;
    node->value.m_type = static_cast<Material::Type>(10);
    // Set even without children, so an empty folder still counts as a folder.
    node->subtree = true;
    node->children = std::move(children);
    node->mask = mask;
    node->ReadOnly = readOnly;
    return node;
}

NodePtr sampleLibrary()
{
    return folderNode(L"Lib", {itemNode(material(L"Brick", 0.8)),
                               folderNode(L"Inner", {itemNode(material(L"Glass", 1.0), 2, true)}),
                               itemNode(material(L"Zinc", 110.0), 3)});
}

namespace
{
void describeInto(const NodePtr& node, int depth, std::ostringstream& out)
{
    // Two spaces per level: in sampleLibrary() Inner gives "  Inner folder rw mask 1 kind 10", and
    // Glass, one level deeper, starts with four spaces.
    out << std::string(std::size_t(depth) * 2, ' ') << wxString(node->value.getName()).utf8_string()
        << (node->subtree ? " folder" : " item") << (node->ReadOnly ? " ro" : " rw") << " mask " << node->mask
        << " kind " << int(node->value.m_type) << '\n';
    for (const NodePtr& child : node->children)
        describeInto(child, depth + 1, out);
}
} // namespace

std::string describe(const NodePtr& node)
{
    std::ostringstream out;
    describeInto(node, 0, out);
    return out.str();
}

std::vector<wxString> childTexts(const wxTreeCtrl& tree, const wxTreeItemId& item)
{
    std::vector<wxString> texts;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
         child = tree.GetNextChild(item, cookie))
        texts.push_back(tree.GetItemText(child));
    return texts;
}

wxTreeItemId childByText(const wxTreeCtrl& tree, const wxTreeItemId& parent, const wxString& text)
{
    wxTreeItemIdValue cookie;
    // The comparison is exact and case-sensitive, and the first of several equal texts wins.
    // Without a match the returned id is invalid, so callers test IsOk().
    for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk();
         child = tree.GetNextChild(parent, cookie))
        if (tree.GetItemText(child) == text)
            return child;
    return wxTreeItemId();
}

LibraryFrame::LibraryFrame(long style)
{
    frame = new wxFrame(nullptr, wxID_ANY, "library", wxDefaultPosition, wxSize(400, 500));
    tree = new Library(frame, wxID_ANY, false, wxDefaultPosition, wxDefaultSize, style);
    frame->Show();
    ci::test::processPendingEvents();
}

LibraryFrame::~LibraryFrame()
{
    // Destroy() only queues a top-level window for deletion; the tree goes with it as its child.
    frame->Destroy();
    ci::test::processPendingEvents();
}

InResourceFolder::InResourceFolder() : m_saved(wxGetCwd())
{
    // EXPECT rather than ASSERT, since ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
}

InResourceFolder::~InResourceFolder()
{
    wxSetWorkingDirectory(m_saved);
}

void processEvents()
{
    ci::test::processPendingEvents();
}

void click(wxWindow* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    // The event constructor sets only the id; a handler asking for the event object would
    // otherwise get null.
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
    processEvents();
}

void selectOnly(wxTreeCtrl& tree, const std::vector<wxTreeItemId>& items)
{
    // In a multiple-selection tree SelectItem adds to the selection, so the old one has to be
    // cleared first.
    tree.UnselectAll();
    for (const wxTreeItemId& item : items)
        tree.SelectItem(item);
    if (!items.empty())
        tree.SetFocusedItem(items.back());
    processEvents();
}

wxTreeItemId itemAt(const wxTreeCtrl& tree, const std::vector<wxString>& texts)
{
    wxTreeItemId item = tree.GetRootItem();
    for (const wxString& text : texts)
        if (item.IsOk())
            item = childByText(tree, item, text);
    return item;
}

std::vector<wxString> selectedTexts(const wxTreeCtrl& tree)
{
    wxArrayTreeItemIds selections;
    tree.GetSelections(selections);
    std::vector<wxString> texts;
    for (const wxTreeItemId item : selections)
        texts.push_back(tree.GetItemText(item));
    return texts;
}

} // namespace tree_library_test
