#pragma once

// Fixtures shared by the tree library tests: a temporary folder, a frame that
// holds a materials tree, materials and folders built in code, and a stand-in
// item type without a CSV form whose node carries no mask (as the label and
// view libraries' do).

#include "heat_conduction_2d/Material.h"
#include "wxTorviTreeLibrary/MaterialTreeLibrary.h"
#include "wxTorviTreeLibrary/MaterialTreeLibraryPanel.h"
#include "wxTorviTreeLibrary/TorviTreeLibraryWidget.h"

#include <boost/make_shared.hpp>
#include <boost/serialization/tracking.hpp>

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <sstream>
#include <string>
#include <vector>

namespace tree_library_test
{

using Material = ci::heat_conduction_2d::Material;
using Library = TorviKastelworksWidgets::MaterialTreeLibrary;
using Node = Library::Node;
using NodePtr = Library::NodePtr;

// A folder that is removed with everything in it.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    std::string file(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
// The names of the files in a folder.
std::vector<std::string> fileNames(const std::filesystem::path& folder);

// A standard material of the given name and conductivity.
Material material(const std::wstring& name, double conductivity = 0.5);
NodePtr itemNode(const Material& value, int mask = 1, bool readOnly = false);
NodePtr folderNode(const std::wstring& name, std::vector<NodePtr> children, int mask = 1,
                   bool readOnly = false);

// Folder "Lib" { Brick, Folder "Inner" { Glass (ro, mask 2) }, Zinc (mask 3) }.
NodePtr sampleLibrary();
// One line per node, depth first: indentation, name, folder flag, flags, mask.
std::string describe(const NodePtr& node);

// The texts of the child items of `item`, in the order the tree shows them.
std::vector<wxString> childTexts(const wxTreeCtrl& tree, const wxTreeItemId& item);
wxTreeItemId childByText(const wxTreeCtrl& tree, const wxTreeItemId& parent, const wxString& text);

// A shown frame with a materials tree in it.
class LibraryFrame
{
public:
    explicit LibraryFrame(long style = wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_MULTIPLE | wxTR_EDIT_LABELS |
                                       wxTR_FULL_ROW_HIGHLIGHT);
    ~LibraryFrame();
    LibraryFrame(const LibraryFrame&) = delete;
    LibraryFrame& operator=(const LibraryFrame&) = delete;
    wxFrame* frame = nullptr;
    Library* tree = nullptr;
};

} // namespace tree_library_test

// An item type without a CSV form, like the labels and views.
struct TestItem
{
    std::wstring name;
    TestItem() = default;
    TestItem(const TestItem&) = default;
    TestItem(TestItem&&) = default;
    TestItem& operator=(const TestItem&) = default;
    TestItem& operator=(TestItem&&) = default;
    virtual ~TestItem() = default;
    const std::wstring& getName() const { return name; }
    void setName(const std::wstring& n) { name = n; }
    bool loadFromCsv(std::istream&) { return false; }
    bool saveToCsv(std::ostream&) const { return false; }
    template <class Archive> void serialize(Archive& ar, unsigned int) { ar& name; }
};
// The same item stored under a node of class version 2.
struct TestItemV2 : TestItem
{
    template <class Archive> void serialize(Archive& ar, unsigned int) { ar& name; }
};
BOOST_CLASS_TRACKING(TestItem, boost::serialization::track_always)
BOOST_CLASS_TRACKING(TestItemV2, boost::serialization::track_always)

namespace TorviKastelworksWidgets
{
template <> struct TreeLibraryItem<TestItem>
{
    static constexpr unsigned int nodeVersion = 0;
    static void setName(TestItem& item, const std::wstring& name) { item.setName(name); }
    static void markFolder(TestItem&) {}
    static std::wstring translate(const char* text);
};
template <> struct TreeLibraryItem<TestItemV2>
{
    static constexpr unsigned int nodeVersion = 2;
    static void setName(TestItemV2& item, const std::wstring& name) { item.setName(name); }
    static void markFolder(TestItemV2&) {}
    static std::wstring translate(const char* text);
};
extern template class TorviTreeLibrary<TestItem>;
extern template class TorviTreeLibrary<TestItemV2>;
extern template class TorviTreeLibraryPanel<TestItem>;
extern template class TorviTreeLibraryWidget<wxFrame, TestItem>;
extern template class TorviTreeLibraryWidget<wxDialog, TestItem>;
} // namespace TorviKastelworksWidgets

namespace tree_library_test
{
using TestLibrary = TorviKastelworksWidgets::TorviTreeLibrary<TestItem>;
using TestLibraryV2 = TorviKastelworksWidgets::TorviTreeLibrary<TestItemV2>;
using TestPanel = TorviKastelworksWidgets::TorviTreeLibraryPanel<TestItem>;
using TestFrame = TorviKastelworksWidgets::TorviTreeLibraryWidget<wxFrame, TestItem>;
using TestDialog = TorviKastelworksWidgets::TorviTreeLibraryWidget<wxDialog, TestItem>;
using MaterialPanel = TorviKastelworksWidgets::MaterialTreeLibraryPanel;

constexpr long kWindowTreeStyle =
    wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_MULTIPLE | wxTR_EDIT_LABELS | wxTR_FULL_ROW_HIGHLIGHT;

void processEvents();

// The working folder is the resource folder while it exists, as the program
// runs, so that icons are found.
class InResourceFolder
{
public:
    InResourceFolder();
    ~InResourceFolder();
    InResourceFolder(const InResourceFolder&) = delete;
    InResourceFolder& operator=(const InResourceFolder&) = delete;

private:
    wxString m_saved;
};

// Writes the node as a binary library file, as a library saves it.
template <class T>
void writeLibraryFile(const std::string& path,
                      const boost::shared_ptr<TorviKastelworksWidgets::TreeLibraryNode<T>>& node)
{
    wxFrame frame(nullptr, wxID_ANY, "writer");
    auto* tree = new TorviKastelworksWidgets::TorviTreeLibrary<T>(&frame, wxID_ANY, false);
    ASSERT_TRUE(
        tree->saveLibrary(wxString(path), TorviKastelworksWidgets::TorviTreeLibrary<T>::Binary, node));
}

// A shown frame with a library panel filling it.
template <class T> class PanelFrame
{
public:
    using Panel = TorviKastelworksWidgets::TorviTreeLibraryPanel<T>;
    explicit PanelFrame(long treeStyle = kWindowTreeStyle)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "panel", wxDefaultPosition, wxSize(400, 600));
        panel =
            new Panel(frame, wxID_ANY, false, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, treeStyle);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        processEvents();
    }
    ~PanelFrame()
    {
        frame->Destroy();
        processEvents();
    }
    PanelFrame(const PanelFrame&) = delete;
    PanelFrame& operator=(const PanelFrame&) = delete;
    typename Panel::Tree& tree() const { return *panel->m_pTree; }
    InResourceFolder resources;
    wxFrame* frame = nullptr;
    Panel* panel = nullptr;
};

// A click on a button, as the toolkit reports it.
void click(wxWindow* button);
// Selects exactly these items; the last one has the focus.
void selectOnly(wxTreeCtrl& tree, const std::vector<wxTreeItemId>& items);
// The item reached from the root by the texts of a path of items.
wxTreeItemId itemAt(const wxTreeCtrl& tree, const std::vector<wxString>& texts);
std::vector<wxString> selectedTexts(const wxTreeCtrl& tree);
} // namespace tree_library_test
