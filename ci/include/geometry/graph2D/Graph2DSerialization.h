#pragma once

// Archive form of the planar graph store: the base record, start size, flags,
// the cached extents, the nodes in id order, the arches in id order with the
// ids of their end nodes, and the node groups. Ids are positions in the record.
//
// Loading treats the record as outside input: counts and node ids are checked
// before use, positions must be indexable, every node id is held by one node
// group at most (and by exactly one in a graph that manages its groups), and a
// damaged record ends with "Unsupported file format" and an empty graph. The
// arch geometry and the extents are derived data: they are computed from the
// node positions, whatever the record holds.
//
// Included by the instantiation units of the graphs (lib_core).

#include "geometry/graph2D/Graph2D.h"
#include "geometry/graph2D/Graph2DArchiveErrors.h"
#include "geometry/graph2D/Graph2DBaseSerialization.h"
#include "geometry/graph2D/Graph2DGroupSerialization.h"
#include "geometry/graph2D/Graph2DImpl.h"
#include "geometry/graph2D/Segment2DSerialization.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/make_shared.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>

#include <new>
#include <stdexcept>
#include <vector>

namespace boost::serialization
{
template <class V, class S> struct version<ci::geometry::Graph2D<V, S>>
{
    typedef mpl::int_<2> type;
    typedef mpl::integral_c_tag tag;
    BOOST_STATIC_CONSTANT(int, value = version::type::value);
};
} // namespace boost::serialization

// Versions of the nested node and arch records of one graph type (nested
// classes of a template cannot be matched by a partial specialisation).
#define VELTRIN_GRAPH2D_RECORD_VERSIONS(GRAPH)                                                                 \
    BOOST_CLASS_VERSION(GRAPH::node_t, 1)                                                                      \
    BOOST_CLASS_VERSION(GRAPH::arch_t, 1)

namespace ci::geometry
{

namespace graph2d_archive
{
// Runs a graph's load; on any failure the graph is left empty (and not inited)
// and the failure leaves as "Obsolete software" (kept) or "Unsupported file format".
template <class R, class F> void guardedLoad(R&& release, F&& load)
{
    try
    {
        load();
    }
    catch (const std::runtime_error&)
    {
        release();
        throw;
    }
    catch (const boost::archive::archive_exception&)
    {
        release();
        throwUnsupported();
    }
    catch (const std::bad_alloc&)
    {
        release();
        throwUnsupported();
    }
    catch (const std::logic_error&)
    {
        release();
        throwUnsupported();
    }
}

// Reads a stored count, which must not be negative.
template <class Archive> int readCount(Archive& ar, const char* name)
{
    int count = 0;
    ar >> boost::serialization::make_nvp(name, count);
    if (count < 0)
        throwUnsupported();
    return count;
}

// Reads a stored index, which must lie in [0, size).
template <class Archive> std::size_t readIndex(Archive& ar, const char* name, std::size_t size)
{
    int index = 0;
    ar >> boost::serialization::make_nvp(name, index);
    if (index < 0 || static_cast<std::size_t>(index) >= size)
        throwUnsupported();
    return static_cast<std::size_t>(index);
}
} // namespace graph2d_archive

template <class V, class S>
template <class Archive>
void Graph2D<V, S>::Node::serialize(Archive& ar, const unsigned int version)
{
    if (Archive::is_loading::value && version > 1)
        graph2d_archive::throwObsolete();
    ar& boost::serialization::make_nvp("vertex", boost::serialization::base_object<V>(*this));
}

template <class V, class S>
template <class Archive>
void Graph2D<V, S>::Arch::serialize(Archive& ar, const unsigned int version)
{
    if (Archive::is_loading::value && version > 1)
        graph2d_archive::throwObsolete();
    ar& boost::serialization::make_nvp("segment", boost::serialization::base_object<S>(*this));
}

template <class V, class S>
template <class Archive>
void Graph2D<V, S>::serialize(Archive& ar, const unsigned int version)
{
    boost::serialization::split_member(ar, *this, version);
}

template <class V, class S>
template <class Archive>
void Graph2D<V, S>::save(Archive& ar, const unsigned int /*version*/) const
{
    using boost::serialization::make_nvp;
    auto& self = const_cast<Graph2D&>(*this);
    ar << make_nvp("graph2DBase", boost::serialization::base_object<Graph2DBase>(self));
    // The size a reader initialises with: a graph never inited has none yet,
    // and writing it as read back keeps a re-saved file byte-identical.
    const vec2_t storedStartSize = graph2d_detail::usableStartSize(startSize);
    ar << make_nvp("startSize", storedStartSize);
    ar << make_nvp("allowArchesOverlap", allowArchesOverlap);
    ar << make_nvp("dynamicQuadtrees", dynamicQuadtrees);
    ar << make_nvp("min", extentsMin);
    ar << make_nvp("min", extentsMax);
    const int nodeCount = static_cast<int>(nodes.size());
    ar << make_nvp("nodes", nodeCount);
    for (Node* node : nodes)
        ar << make_nvp("node", *node);
    const int archCount = static_cast<int>(arches.size());
    ar << make_nvp("arches", archCount);
    for (Arch* arch : arches)
    {
        const int node1 = nodeIDMap.at(arch->node1);
        const int node2 = nodeIDMap.at(arch->node2);
        ar << make_nvp("node1", node1);
        ar << make_nvp("node2", node2);
        ar << make_nvp("arch", *arch);
    }
    ar << make_nvp("groups_manager", groupsManager);
}

template <class V, class S>
template <class Archive>
void Graph2D<V, S>::load(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > 2)
        graph2d_archive::throwObsolete();
    graph2d_archive::guardedLoad([this] { releaseAfterFailedLoad(); }, [&] {
        clear();
        ar >> make_nvp("graph2DBase", boost::serialization::base_object<Graph2DBase>(*this));
        vec2_t storedStartSize;
        bool storedOverlap = true;
        bool storedDynamic = true;
        ar >> make_nvp("startSize", storedStartSize);
        ar >> make_nvp("allowArchesOverlap", storedOverlap);
        ar >> make_nvp("dynamicQuadtrees", storedDynamic);
        // Initialising empties the graph's parameter map: keep the one just read out of its way.
        const boost::shared_ptr<ParameterMap> loadedMap = parameterMap;
        const int loadedClassVersion = class_version;
        parameterMap = boost::make_shared<ParameterMap>();
        init(storedStartSize, storedOverlap, storedDynamic);
        parameterMap = loadedMap;
        class_version = loadedClassVersion;
        // The extents and every arch's geometry are derived from the node
        // positions: they are read to keep the record's layout, then computed
        // afresh, so that a damaged copy cannot disagree with the nodes.
        vec2_t storedMin, storedMax;
        ar >> make_nvp("min", storedMin);
        ar >> make_nvp("min", storedMax);

        const int nodeCount = graph2d_archive::readCount(ar, "nodes");
        for (int i = 0; i < nodeCount; ++i)
        {
            Node* node = newNode();
            ar >> make_nvp("node", *node);
            if (!acceptablePosition(node->position) || !graph2d_detail::insertWithGrowth(*nodeQuadtree, node))
                graph2d_archive::throwUnsupported();
            node->indexedPosition = node->position;
            updateExtents(node->position);
            node->id = i;
            nodeIDMap.emplace(node, i);
            nodes.push_back(node);
        }

        const int archCount = graph2d_archive::readCount(ar, "arches");
        for (int i = 0; i < archCount; ++i)
        {
            Node* from = nodes[graph2d_archive::readIndex(ar, "node1", nodes.size())];
            Node* to = nodes[graph2d_archive::readIndex(ar, "node2", nodes.size())];
            Arch* arch = addArch(from, to);
            if (arch == nullptr)
                graph2d_archive::throwUnsupported();
            ar >> make_nvp("arch", *arch);
            arch->init(arch->getNode1()->position, arch->getNode2()->position);
        }

        if (version >= 2)
        {
            boost::shared_ptr<Graph2DGroupsManager> manager;
            ar >> make_nvp("groups_manager", manager);
            // A graph that does not manage its groups (the planar-graph step's
            // output) is written with a tree that holds no node; it is read
            // back the same way rather than refused.
            std::size_t heldNodes = 0;
            if (!manager ||
                !graph2d_archive::groupTreeIsSound(manager->getRootGroup(), nodeCount, false, &heldNodes))
                graph2d_archive::throwUnsupported();
            if (groupsManaged && heldNodes != static_cast<std::size_t>(nodeCount))
            {
                if (heldNodes != 0)
                    graph2d_archive::throwUnsupported();
                groupsManaged = false;
            }
            groupsManager = manager;
            if (graph2d_archive::invalidateStaleGroupExtents(groupsManager->getRootGroup(), positionCallback()))
                groupsManager->validateExtents(positionCallback());
        }
        else
        {
            groupsManager->clear();
            for (int i = 0; i < nodeCount; ++i)
                groupsManager->addNode(i);
        }
        extentsDirty = false;
    });
}

} // namespace ci::geometry
