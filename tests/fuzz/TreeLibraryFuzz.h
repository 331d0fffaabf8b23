#pragma once

// What the fuzz targets of the tree library files share: a node written into a
// binary archive, and a library file read as the tree library reads one.

#include "serialization/CheckedBinaryIArchive.h"
#include "wxTorviTreeLibrary/TorviTreeLibraryImpl.h"
#include "wxTorviTreeLibrary/TreeLibraryNodeSerialization.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/shared_ptr.hpp>

#include <optional>
#include <sstream>
#include <string>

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

} // namespace tree_library_fuzz
