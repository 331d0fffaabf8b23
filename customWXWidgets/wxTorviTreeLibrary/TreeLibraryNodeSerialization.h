#pragma once

// Archive form of a tree library node: its item in place, its children as
// shared pointers, its folder and read-only flags and, from class version 2,
// its mask. Loading refuses newer versions with "Obsolete software" and folders
// nested deeper than maxTreeLibraryDepth with "Unsupported file format", so
// that a damaged file cannot exhaust the stack of the recursive reader.

#include "wxTorviTreeLibrary/TreeLibraryNode.h"

#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/vector.hpp>

#include <stdexcept>

namespace TorviKastelworksWidgets
{

// Deepest nesting of nodes that a library file may hold.
constexpr int maxTreeLibraryDepth = 256;

namespace detail
{
// Nesting of the node records being read on this thread (each load runs on one
// thread from start to end, so the count is the depth of its own recursion).
inline thread_local int treeLibraryLoadDepth = 0;

class TreeLibraryDepthGuard
{
public:
    TreeLibraryDepthGuard()
    {
        if (++treeLibraryLoadDepth > maxTreeLibraryDepth)
        {
            --treeLibraryLoadDepth;
            throw std::runtime_error("Unsupported file format");
        }
    }
    ~TreeLibraryDepthGuard() { --treeLibraryLoadDepth; }
    TreeLibraryDepthGuard(const TreeLibraryDepthGuard&) = delete;
    TreeLibraryDepthGuard& operator=(const TreeLibraryDepthGuard&) = delete;
};
} // namespace detail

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
    if (version > 2)
        throw std::runtime_error("Obsolete software");
    const detail::TreeLibraryDepthGuard depth;
    ar >> make_nvp("value", value);
    ar >> make_nvp("children", children);
    for (const Pointer& child : children)
        if (!child)
            throw std::runtime_error("Unsupported file format");
    ar >> make_nvp("subtree", subtree);
    ar >> make_nvp("ReadOnly", ReadOnly);
    if (version == 2)
        ar >> make_nvp("mask", mask);
    if (subtree)
        TreeLibraryItem<T>::markFolder(value);
}

} // namespace TorviKastelworksWidgets
