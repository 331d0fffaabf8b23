// libFuzzer target of the view library file ("views.bin"): each input is
// read as the tree library reads a sub-library file, through the checked
// archive. It must either fail with an exception, leaving no node, or give a
// proper tree whose saved views write back into a binary archive.

#include "FuzzSeeds.h"
#include "TreeLibraryFuzz.h"

#include "LabelArchive.h"
#include "LabelValidator.h"
#include "LibraryView.h"
#include "OrderedLabel.h"
#include "ScreenLabelValidator.h"
#include "View.h"
#include "ViewTreeLibrary.h"


#include <boost/make_shared.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

using Node = TorviKastelworksWidgets::TreeLibraryNode<Veltrin::LibraryView>;
using NodePtr = boost::shared_ptr<Node>;

std::string written(const NodePtr& node)
{
    return tree_library_fuzz::written(node);
}

NodePtr read(const std::string& bytes)
{
    return tree_library_fuzz::read<Node>(bytes);
}

} // namespace

// With VELTRIN_FUZZ_SEEDS naming a folder, writes a library of a folder and
// a saved view with a label and a report arrangement there first, to start
// the corpus from.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* folder = fuzz_seeds::folder();
    if (folder == nullptr)
        return 0;
    auto root = boost::make_shared<Node>();
    root->subtree = true;
    root->value.setName(L"User Views");
    auto leaf = boost::make_shared<Node>();
    auto view = boost::make_shared<Veltrin::View>();
    view->m_viewSettings.setName(L"Seed view");
    view->m_viewSettings.m_labelLayersVisibility = {true};
    auto label = boost::make_shared<Veltrin::ScreenLabelValidator>();
    auto entry = boost::make_shared<Veltrin::OrderedLabel>();
    entry->label = label;
    view->m_orderedLabels.emplace(0.5f, entry);
    leaf->value.setView(view);
    leaf->value.setLabels({label});
    leaf->value.setLayerNames({L"Notes"});
    auto inner = boost::make_shared<Node>();
    inner->subtree = true;
    inner->value.setName(L"Inner");
    inner->children.push_back(leaf);
    root->children.push_back(inner);
    fuzz_seeds::write(folder, {{"library", written(root)}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const NodePtr node = read(std::string(reinterpret_cast<const char*>(data), size));
    if (!node)
        return 0;
    // What loaded is a tree that can be written again.
    std::vector<Node*> pending{node.get()};
    while (!pending.empty())
    {
        Node* current = pending.back();
        pending.pop_back();
        for (const NodePtr& child : current->children)
            if (!child)
                std::abort();
            else
                pending.push_back(child.get());
        current->value.getName();
        for (const auto& label : current->value.getLabels())
            if (label)
                label->getLabelParams();
        if (const auto& view = current->value.getView())
            for (const auto& entry : view->m_orderedLabels)
                if (entry.second && entry.second->label)
                    entry.second->label->getLayer();
    }
    written(node);
    return 0;
}
