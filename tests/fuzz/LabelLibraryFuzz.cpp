// libFuzzer target of the label library file ("labels.bin"): each input is
// read as the tree library reads a sub-library file, through the checked
// archive. It must either fail with an exception, leaving no node, or give a
// proper tree whose saved labels write back into a binary archive.

#include "FuzzSeeds.h"
#include "TreeLibraryFuzz.h"

#include "LabelArchive.h"
#include "LabelTreeLibrary.h"
#include "LibraryLabel.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

using Node = TorviKastelworksWidgets::TreeLibraryNode<Veltrin::LibraryLabel>;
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
// a saved label there first, to start the corpus from.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* folder = fuzz_seeds::folder();
    if (folder == nullptr)
        return 0;
    auto root = boost::make_shared<Node>();
    root->subtree = true;
    root->value.setName(L"User Labels");
    auto leaf = boost::make_shared<Node>();
    leaf->value.setLabel(boost::make_shared<Veltrin::WorldLabelValidator>());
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
    }
    written(node);
    return 0;
}
