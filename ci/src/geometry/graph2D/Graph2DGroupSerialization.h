#pragma once

// Archive form of the node-group tree: the manager holds the root group; each
// group its id, name, node ids, parent (a back-reference), sub-groups and
// extents. Instantiated for the binary archives in Graph2DGroupSerialization.cpp.

#include "geometry/graph2D/Graph2DArchiveErrors.h"
#include "geometry/graph2D/Graph2DGroup.h"
#include "geometry/graph2D/Graph2DGroupsManager.h"
#include "math/vec2_serialization.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/checked_load.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/set.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

namespace ci::geometry
{

template <class Archive> void Graph2DGroup::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if constexpr (Archive::is_loading::value)
    {
        if (version > 1)
            graph2d_archive::throwObsolete();
        ar >> make_nvp("id", id);
        // The name as the binary archive stores a string, with its length
        // checked before any memory is taken for it.
        std::size_t length = 0;
        ar.load_binary(&length, sizeof length);
        if (length > graph2d_archive::kMaxStoredNameLength)
            graph2d_archive::throwUnsupported();
        name.assign(length, '\0');
        if (length > 0)
            ar.load_binary(&name[0], length);
        ar >> make_nvp("nodes", nodes);
        ar >> make_nvp("parent", parent);
        ci::serialization::loadCheckedVector(ar, "children", children);
        for (const ptr& child : children)
        {
            if (!child || child.get() == this)
                graph2d_archive::throwUnsupported();
        }
        ar >> make_nvp("min", min);
        ar >> make_nvp("max", max);
        ar >> make_nvp("max", extentsDirty);
    }
    else
    {
        ar << make_nvp("id", id);
        ar << make_nvp("name", name);
        ar << make_nvp("nodes", nodes);
        ar << make_nvp("parent", parent);
        ar << make_nvp("children", children);
        ar << make_nvp("min", min);
        ar << make_nvp("max", max);
        ar << make_nvp("max", extentsDirty);
    }
}

template <class Archive> void Graph2DGroupsManager::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if constexpr (Archive::is_loading::value)
    {
        if (version > 1)
            graph2d_archive::throwObsolete();
        group_ptr root;
        ar >> make_nvp("root_group", root);
        if (!root)
            graph2d_archive::throwUnsupported();
        ar >> make_nvp("auto_erase_empty_groups", auto_erase_empty_groups);
        root_group = root;
        current_group = root_group;
    }
    else
    {
        ar << make_nvp("root_group", root_group);
        ar << make_nvp("auto_erase_empty_groups", auto_erase_empty_groups);
    }
}

namespace graph2d_archive
{
// A loaded group tree is a tree: every group reached once, each child's parent
// the group that lists it, no parent above the root; every node id names a node
// (below nodeCount) and is held by one group at most; with everyNodeHeld, every
// node is held by some group (a graph that manages its groups keeps each node
// in exactly one). Walked without recursion, so a damaged record cannot
// exhaust the stack. `heldNodes`, when given, receives the number of nodes the
// groups hold.
inline bool groupTreeIsSound(const Graph2DGroup::ptr& root, int nodeCount, bool everyNodeHeld,
                             std::size_t* heldNodes = nullptr)
{
    if (!root)
        return false;
    bool sound = !root->getParent();
    std::set<Graph2DGroup*> seen{root.get()};
    std::vector<Graph2DGroup*> pending{root.get()};
    std::vector<Graph2DGroup*> reached{root.get()};
    std::vector<bool> held(static_cast<std::size_t>(nodeCount > 0 ? nodeCount : 0), false);
    std::size_t heldCount = 0;
    while (!pending.empty())
    {
        Graph2DGroup* group = pending.back();
        pending.pop_back();
        for (int id : group->getNodes())
        {
            if (id < 0 || id >= nodeCount || held[static_cast<std::size_t>(id)])
            {
                sound = false;
                continue;
            }
            held[static_cast<std::size_t>(id)] = true;
            ++heldCount;
        }
        for (const Graph2DGroup::ptr& child : group->getChildren())
        {
            if (!child || child->getParent().get() != group)
                sound = false;
            if (child && seen.insert(child.get()).second)
            {
                pending.push_back(child.get());
                reached.push_back(child.get());
            }
            else
            {
                sound = false;
            }
        }
    }
    if (everyNodeHeld && heldCount != held.size())
        sound = false;
    if (heldNodes != nullptr)
        *heldNodes = heldCount;
    if (!sound)
    {
        // A damaged tree may hold its own ancestors: unlink every group so
        // that the shared pointers can free them.
        for (Graph2DGroup* group : reached)
        {
            const std::vector<Graph2DGroup::ptr> children = group->getChildren();
            for (const Graph2DGroup::ptr& child : children)
                group->remove(child);
        }
    }
    return sound;
}

// Group boxes are derived from node positions. A loaded box that does not hold
// its group's nodes and sub-groups is marked for recomputing; returns whether
// any was, and the caller then validates the tree. Call only on a tree that
// groupTreeIsSound accepted.
inline bool invalidateStaleGroupExtents(const Graph2DGroup::ptr& root,
                                        const Graph2DGroup::position_function& position)
{
    const auto inside = [](const Graph2DGroup::vec2_t& p, const Graph2DGroup& box)
    {
        return p.x >= box.getMin().x && p.x <= box.getMax().x && p.y >= box.getMin().y && p.y <= box.getMax().y;
    };
    bool anyStale = false;
    std::vector<Graph2DGroup*> pending{root.get()};
    while (!pending.empty())
    {
        Graph2DGroup* group = pending.back();
        pending.pop_back();
        bool stale = false;
        Graph2DGroup::vec2_t p;
        for (int id : group->getNodes())
        {
            position(id, p);
            stale = stale || !inside(p, *group);
        }
        for (const Graph2DGroup::ptr& child : group->getChildren())
        {
            pending.push_back(child.get());
            const bool emptyBox = child->getMin().x > child->getMax().x || child->getMin().y > child->getMax().y;
            stale = stale || (!emptyBox && (!inside(child->getMin(), *group) || !inside(child->getMax(), *group)));
        }
        if (stale && group != root.get() && !group->isExtentsDirty())
        {
            group->invalidateExtents();
            anyStale = true;
        }
    }
    return anyStale;
}
} // namespace graph2d_archive

extern template void Graph2DGroup::serialize(boost::archive::binary_oarchive&, const unsigned int);
extern template void Graph2DGroup::serialize(boost::archive::binary_iarchive&, const unsigned int);
extern template void Graph2DGroup::serialize(ci::serialization::CheckedBinaryIArchive&, const unsigned int);
extern template void Graph2DGroupsManager::serialize(boost::archive::binary_oarchive&, const unsigned int);
extern template void Graph2DGroupsManager::serialize(boost::archive::binary_iarchive&, const unsigned int);
extern template void Graph2DGroupsManager::serialize(ci::serialization::CheckedBinaryIArchive&, const unsigned int);

} // namespace ci::geometry
