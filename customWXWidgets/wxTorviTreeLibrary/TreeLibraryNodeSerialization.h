#pragma once

// Archive form of a tree library node: its item in place, its children as
// shared pointers, its folder and read-only flags and, from class version 2,
// its mask. Loading refuses newer versions with "Obsolete software" and folders
// nested deeper than maxTreeLibraryDepth with "Unsupported file format", so
// that a damaged file cannot exhaust the stack of the recursive reader, and
// children that refer back to a node being read.

#include "wxTorviTreeLibrary/TreeLibraryNode.h"

#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/vector.hpp>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace TorviKastelworksWidgets
{

// Deepest nesting of nodes that a library file may hold.
constexpr int maxTreeLibraryDepth = 256;

namespace detail
{
// The node records being read on this thread, outermost first (each load runs
// on one thread from start to end, so this is the path of its own recursion).
inline thread_local std::vector<const void*> treeLibraryLoadPath;

class TreeLibraryLoadGuard
{
public:
    explicit TreeLibraryLoadGuard(const void* node)
    {
        if (treeLibraryLoadPath.size() >= std::size_t(maxTreeLibraryDepth))
            throw std::runtime_error("Unsupported file format");
        treeLibraryLoadPath.push_back(node);
    }
    ~TreeLibraryLoadGuard() { treeLibraryLoadPath.pop_back(); }
    TreeLibraryLoadGuard(const TreeLibraryLoadGuard&) = delete;
    TreeLibraryLoadGuard& operator=(const TreeLibraryLoadGuard&) = delete;

    static bool isBeingRead(const void* node)
    {
        return std::find(treeLibraryLoadPath.begin(), treeLibraryLoadPath.end(), node) !=
               treeLibraryLoadPath.end();
    }
};

// Boost 1.74 neither destroys nor frees an object whose pointer record fails:
// nodes whose record failed are noted here, and the reader frees those that
// no shared pointer took over (releaseFailedTreeLibraryNodes) while its archive
// still exists.
inline thread_local std::vector<std::function<void()>> failedTreeLibraryNodes;

template <class Node> void noteFailedTreeLibraryNode(Node* node)
{
    failedTreeLibraryNodes.emplace_back(
        [node]
        {
            if (node->weak_from_this().expired())
            {
                node->~Node();
                ::operator delete(static_cast<void*>(node));
            }
        });
}
} // namespace detail

// Frees the nodes of failed records that nothing owns; call it after a failed
// load and before the archive goes.
inline void releaseFailedTreeLibraryNodes()
{
    std::vector<std::function<void()>> pending;
    pending.swap(detail::failedTreeLibraryNodes);
    for (const auto& release : pending)
        release();
}

template <class T>
template <class Archive>
void TreeLibraryNode<T>::serialize(Archive& ar, unsigned int version)
{
    boost::serialization::split_member(ar, *this, version);
}

template <class T>
template <class Archive>
void TreeLibraryNode<T>::save(Archive& ar, unsigned int version) const
{
    using boost::serialization::make_nvp;
    if (version > 2)
        throw std::runtime_error("Obsolete software");
    ar << make_nvp("value", value);
    ar << make_nvp("children", children);
    ar << make_nvp("subtree", subtree);
    ar << make_nvp("ReadOnly", ReadOnly);
    if (version == 2)
        ar << make_nvp("mask", mask);
}

template <class T> template <class Archive> void TreeLibraryNode<T>::load(Archive& ar, unsigned int version)
{
    using boost::serialization::make_nvp;
    try
    {
        if (version > 2)
            throw std::runtime_error("Obsolete software");
        const detail::TreeLibraryLoadGuard path(this);
        ar >> make_nvp("value", value);
        ar >> make_nvp("children", children);
        // A damaged file can name an empty child, or a node still being read as a
        // child: the cycle would keep its nodes alive for ever.
        for (const Pointer& child : children)
            if (!child || detail::TreeLibraryLoadGuard::isBeingRead(child.get()))
                throw std::runtime_error("Unsupported file format");
        ar >> make_nvp("subtree", subtree);
        ar >> make_nvp("ReadOnly", ReadOnly);
        if (version == 2)
            ar >> make_nvp("mask", mask);
    }
    catch (...)
    {
        // Boost frees the memory of a node whose record fails without
        // destroying it: what the node holds is released here.
        std::vector<Pointer>().swap(children);
        const T discarded(std::move(value));
        detail::noteFailedTreeLibraryNode(this);
        throw;
    }
    if (subtree)
        TreeLibraryItem<T>::markFolder(value);
}

} // namespace TorviKastelworksWidgets
