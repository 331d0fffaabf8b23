#pragma once

// What the fuzz targets of the tree library files share: a node written into a
// binary archive, a library file read as the tree library reads one, the seed
// library of a folder holding one saved entry, and the check of one input.

#include "serialization/CheckedBinaryIArchive.h"
#include "wxTorviTreeLibrary/TorviTreeLibraryImpl.h"
#include "wxTorviTreeLibrary/TreeLibraryNodeSerialization.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/shared_ptr.hpp>

#include <boost/make_shared.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tree_library_fuzz
{

template <class Node> std::string written(const boost::shared_ptr<Node>& node)
{
    std::ostringstream out;
    {
        boost::archive::binary_oarchive ar(out);
        ar << boost::serialization::make_nvp("node", node);
    }
    return out.str();
}

// The tree the bytes hold, or null. The nodes of failed records are released
// while the archive still exists, as the tree library does: the archive's own
// shared pointers may free them when it goes.
template <class Node> boost::shared_ptr<Node> read(const std::string& bytes)
{
    std::istringstream in(bytes);
    boost::shared_ptr<Node> node;
    std::optional<ci::serialization::CheckedBinaryIArchive> ar;
    try
    {
        ar.emplace(in);
        *ar >> boost::serialization::make_nvp("node", node);
        if (!node || !TorviKastelworksWidgets::detail::keepIfProperTree(node))
            node.reset();
    }
    catch (...)
    {
        node.reset();
    }
    TorviKastelworksWidgets::releaseFailedTreeLibraryNodes();
    ar.reset();
    return node;
}

// A library folder named `rootName` holding a folder "Inner" that holds `leaf`.
template <class Node>
boost::shared_ptr<Node> seedLibrary(const wchar_t* rootName, const boost::shared_ptr<Node>& leaf)
{
    auto root = boost::make_shared<Node>();
    root->subtree = true;
    root->value.setName(rootName);
    auto inner = boost::make_shared<Node>();
    inner->subtree = true;
    inner->value.setName(L"Inner");
    inner->children.push_back(leaf);
    root->children.push_back(inner);
    return root;
}

// One fuzz input read as a library file. What loaded must be a tree that can
// be written again: every node is visited (a null child aborts), its name and
// whatever `touch` reads of its value are read, and the tree is written.
template <class Node, class Touch> void checkInput(const std::uint8_t* data, std::size_t size, Touch touch)
{
    const boost::shared_ptr<Node> node = read<Node>(std::string(reinterpret_cast<const char*>(data), size));
    if (!node)
        return;
    std::vector<Node*> pending{node.get()};
    while (!pending.empty())
    {
        Node* current = pending.back();
        pending.pop_back();
        for (const boost::shared_ptr<Node>& child : current->children)
            if (!child)
                std::abort();
            else
                pending.push_back(child.get());
        current->value.getName();
        touch(current->value);
    }
    written(node);
}

} // namespace tree_library_fuzz
