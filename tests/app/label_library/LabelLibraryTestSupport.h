/*
 * Gives each test its own scratch folder, wx frame, label editor and LabelLibraryOwner, plus
 * helpers that build library nodes and read back labels and files. The owner reaches the test
 * through two callbacks: one hands it whatever shownEditor holds at that moment, the other
 * collects the labels it passes out in sent. The accessors window, tree and userLabels follow the
 * owner's current window and give null while there is none. The wx application object must exist
 * before a fixture is built, since the constructor creates a frame and the destructor uses
 * wxTheApp.
 */
#pragma once

// The label library under test: a scratch user folder, a frame standing for
// the label tool, a real label editor over a dictionary with a label group,
// and the library owner between them, recording the labels it sends.

#include "LabelGUIManager.h"
#include "LabelLibraryOwner.h"
#include "LabelTreeLibrary.h"
#include "LabelValidator.h"
#include "LibraryLabel.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace label_library_test
{

using Veltrin::LabelGUIManager;
using Veltrin::LabelLibraryFrame;
using Veltrin::LabelLibraryOwner;
using Veltrin::LabelTreeLibrary;
using Veltrin::LabelValidator;
using Veltrin::LibraryLabel;
using LabelPtr = boost::shared_ptr<LabelValidator>;
using NodePtr = LabelTreeLibrary::NodePtr;
using Node = LabelTreeLibrary::Node;

inline const char* const allKinds[] = {"__screen__", "__world__", "__world_directed__", "__world_dimension__",
                                       "__world_sample__"};

inline std::string readBytes(const std::filesystem::path& path)
{
    // A file that is missing or cannot be opened reads as an empty string, the same as an empty
    // file.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::wstring textOf(const LabelPtr& label, const char* key)
{
    std::wstring value;
    if (label)
        ci::get_param(key, label->getLabelParams(), value);
    return value;
}

// The node has no tree item yet, so a test that wants to focus it must call populateTree first.
inline NodePtr leafNode(const LabelPtr& label)
{
    auto node = boost::make_shared<Node>();
    node->value = LibraryLabel(label);
    return node;
}

inline NodePtr folderNode(const std::wstring& name, std::vector<NodePtr> children)
{
    auto node = boost::make_shared<Node>();
    node->value.setName(name);
    node->subtree = true;
    node->children = std::move(children);
    return node;
}

class LabelLibraryFixture : public ::testing::Test
{
protected:
    LabelLibraryFixture()
    {
        // The process id keeps test programs running at the same time apart, and the test name
        // separates the tests within one: process 4321 running BrowserLifetime uses
        // veltrin-label-library-4321-BrowserLifetime.
        folder = std::filesystem::temp_directory_path() /
                 ("veltrin-label-library-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The tree's icons are read from the resource folder.
        wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR);
        tool = new wxFrame(nullptr, wxID_ANY, "Labels");
        owner = std::make_unique<LabelLibraryOwner>(
            tool, [this] { return shownEditor; }, [this](const LabelPtr& label) { sent.push_back(label); });
        owner->setUserFolder(wxString(folder.string()));
    }
    ~LabelLibraryFixture() override
    {
        // The owner goes first, while the frame and the members its callbacks use still exist.
        // Destroy only queues a top-level window for deletion, so the idle pass is what really
        // deletes it.
        owner.reset();
        tool->Destroy();
        wxTheApp->ProcessIdle();
        std::error_code ignored;
        // A test may have left the folder read-only, which would stop the removal. The error_code
        // overloads are used because an exception leaving a destructor ends the program.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path libraryFile() const { return folder / "labels.bin"; }

    LabelLibraryFrame* window() const { return dynamic_cast<LabelLibraryFrame*>(owner->getWindow()); }
    LabelTreeLibrary* tree() const { return window() ? window()->m_pPanel->m_pTree : nullptr; }
    // The "User Labels" folder of the open library.
    NodePtr userLabels() const { return tree() ? tree()->getNode(0, {}) : NodePtr(); }

    // A label of `kind` in the drawing with `text`.
    LabelPtr drawingLabel(const std::string& kind, const std::wstring& text)
    {
        const LabelPtr label = editor->createLabel(kind, false);
        if (label)
            label->setLabelParam("text", text);
        return label;
    }
    std::vector<LabelPtr> drawingLabels() const
    {
        std::vector<LabelPtr> labels;
        // The map holds weak pointers; entries that have expired or are not a LabelValidator are
        // left out.
        for (const auto& entry : editor->getLabels())
            if (auto label = boost::dynamic_pointer_cast<LabelValidator>(entry.second.lock()))
                labels.push_back(label);
        return labels;
    }

    std::filesystem::path folder;
    wxFrame* tool = nullptr;
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary =
        boost::make_shared<ci::DictionaryAlgorithmValidator>();
    boost::shared_ptr<LabelGUIManager> editor = boost::make_shared<LabelGUIManager>(
        units, boost::weak_ptr<Veltrin::ReportTagFactory>(), nullptr, dictionary, nullptr, 40);
    // Must stay declared after editor: members are initialised in declaration order and this one
    // copies that pointer.
    boost::shared_ptr<LabelGUIManager> shownEditor = editor;
    std::vector<LabelPtr> sent;
    std::unique_ptr<LabelLibraryOwner> owner;
};

} // namespace label_library_test
