#pragma once

// The directed planar graph under every 2D document: positioned nodes joined
// by straight arches, numbered densely, indexed by two quadtrees, with node
// groups kept in step with the node ids.
//
// Nodes and arches come from object pools and are never freed one by one:
// erasing detaches an element (it keeps its links) so that undo can re-insert
// the very same object. Every handle stays valid until the graph is cleared,
// re-initialised, assigned or destroyed.
//
// Member definitions are in Graph2DImpl.h; the graphs in use are explicitly
// instantiated in lib_core (for example Graph2DInst.h for the lines graph).

#include "geometry/KDTree.h"
#include "geometry/SmallBlockResource.h"
#include "geometry/graph2D/Graph2DBase.h"
#include "geometry/graph2D/Graph2DGroupsManager.h"
#include "math/vec2.h"

#include <boost/pool/poolfwd.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace boost::serialization
{
class access;
}

namespace ci::geometry
{

template <class V, class S> class Graph2D : public Graph2DBase
{
public:
    class Node;
    class Arch;

    using vertex_type = V;
    using segment_type = S;
    using vec2_t = ci::math::vec2<double>;
    using value_type = double;
    using node_t = Node;
    using arch_t = Arch;
    using node_list_t = std::list<Node*>;
    using arch_list_t = std::list<Arch*>;
    using arch_vec_t = std::vector<Arch*>;

    // Hashes graph handles by their creation number within the graph, so that
    // iteration orders of the pointer-keyed sets and maps (and every result
    // that follows them) do not depend on where the objects lie in memory.
    struct ElementHash
    {
        template <class E> std::size_t operator()(const E* e) const noexcept
        {
            return e != nullptr ? static_cast<std::size_t>(e->getSerial()) : 0;
        }
    };

    using node_set_t = std::unordered_set<Node*, ElementHash>;
    // A node's arch sets draw on the graph's adjacency memory (see
    // adjacencyMemory); copies taken out of a node use the default resource.
    // The allocator has no say in a set's iteration order, which follows the
    // hashes, the bucket count and the insertion sequence alone.
    using arch_set_t = std::pmr::unordered_set<Arch*, ElementHash>;
    using node_id_map_t = std::unordered_map<Node*, int, ElementHash>;
    using arch_id_map_t = std::unordered_map<Arch*, int, ElementHash>;
    using node_tree_t = KDTree<Node, vec2_t, 2, ElementHash>;
    using arch_tree_t = KDTree<Arch, vec2_t, 2, ElementHash>;

    // Positions the spatial index accepts: finite and within this magnitude,
    // so that growing the index towards them can never overflow.
    static constexpr double kMaxCoordinate = 1e300;

    class Node : public V
    {
    public:
        // Scratch pointer for other parts during one of their operations; the
        // graph never reads it and copies do not take it.
        void* data = nullptr;

        Node() = default;
        // A node whose arch sets allocate from `memory`.
        explicit Node(std::pmr::memory_resource* memory) : inArches(memory), outArches(memory) {}
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;

        int getID() const { return id; }
        // Arches whose node2 is this node.
        const arch_set_t& getInArches() const { return inArches; }
        // Arches whose node1 is this node.
        const arch_set_t& getOutArches() const { return outArches; }
        bool isolated() const { return inArches.empty() && outArches.empty(); }
        std::size_t computeAllocatedMemory() const { return 8 * (inArches.size() + outArches.size()) + 8; }
        // Creation number within the graph (hashing of handles).
        std::uint64_t getSerial() const { return serial; }
        // Archive form (Graph2DSerialization.h).
        template <class Archive> void serialize(Archive& ar, unsigned int version);

    private:
        template <class, class> friend class ci::geometry::Graph2D;
        friend class boost::serialization::access;

        friend bool kdtreeContained(const Node& n, const vec2_t& min, const vec2_t& max)
        {
            return min.x <= n.position.x && n.position.x <= max.x && min.y <= n.position.y &&
                   n.position.y <= max.y;
        }
        friend const vec2_t& kdtreePoint(const Node& n) { return n.position; }

        arch_set_t inArches;
        arch_set_t outArches;
        int id = -1;
        // Marks of eraseNodes, false outside it: listed for erasure, and
        // joined to a listed node without being listed.
        bool erasing = false;
        bool neighbouring = false;
        std::uint64_t serial = 0;
        // The position the node is indexed at; restored when a move to a
        // position the index cannot take is refused.
        vec2_t indexedPosition;
    };

    class Arch : public S
    {
    public:
        // Rendering caches or scratch state of other parts; copied with the arch.
        void* data = nullptr;

        Arch() = default;
        Arch(const vec2_t& p1, const vec2_t& p2) { this->init(p1, p2); }
        Arch(const Arch&) = delete;
        Arch& operator=(const Arch&) = delete;
        // Assigns the segment part only; the nodes and the id stay.
        Arch& operator=(const S& segment)
        {
            S::operator=(segment);
            return *this;
        }

        Node* getNode1() { return node1; }
        const Node* getNode1() const { return node1; }
        Node* getNode2() { return node2; }
        const Node* getNode2() const { return node2; }
        int getID() const { return id; }
        // The only arch at both of its ends (a free-standing segment).
        bool isolated() const
        {
            return node1->getInArches().size() + node1->getOutArches().size() + node2->getInArches().size() +
                       node2->getOutArches().size() ==
                   2;
        }
        std::size_t computeAllocatedMemory() const { return 24; }
        std::uint64_t getSerial() const { return serial; }
        // Archive form (Graph2DSerialization.h).
        template <class Archive> void serialize(Archive& ar, unsigned int version);

    private:
        template <class, class> friend class ci::geometry::Graph2D;
        friend class boost::serialization::access;

        friend bool kdtreeContained(const Arch& a, const vec2_t& min, const vec2_t& max)
        {
            return min.x <= a.v1.x && a.v1.x <= max.x && min.y <= a.v1.y && a.v1.y <= max.y &&
                   min.x <= a.v2.x && a.v2.x <= max.x && min.y <= a.v2.y && a.v2.y <= max.y;
        }
        friend bool kdtreeSemiContained(const Arch& a, const vec2_t& min, const vec2_t& max)
        {
            return a.semiContained(min, max);
        }

        Node* node1 = nullptr;
        Node* node2 = nullptr;
        int id = -1;
        std::uint64_t serial = 0;
    };

    // What an edit record keeps of a node to put it back as it was: its vertex
    // value (position and the other vertex fields) and its arch links. The id
    // is left out on purpose: ids belong to the node table, which renumbers
    // nodes on every erasure, so a stored id may name another node by the time
    // the state is restored.
    struct NodeState
    {
        V vertex;
        arch_set_t inArches;
        arch_set_t outArches;
    };

    static NodeState getNodeState(const Node& node)
    {
        return NodeState{static_cast<const V&>(node), node.inArches, node.outArches};
    }
    // Writes the state back into the node; the caller relocates the node
    // afterwards (relocateNodes) so that the indexes follow the position.
    static void setNodeState(Node& node, const NodeState& state)
    {
        static_cast<V&>(node) = state.vertex;
        node.inArches = state.inArches;
        node.outArches = state.outArches;
    }

    // An empty graph that is not inited.
    explicit Graph2D(bool allowArchesOverlap = true, bool dynamicQuadtrees = true);
    Graph2D(const vec2_t& startSize, bool allowArchesOverlap, bool dynamicQuadtrees);
    // A copy always allows overlapping arches and has dynamic quadtrees.
    Graph2D(const Graph2D& other);
    // Deep copy; this graph keeps its own two flags.
    Graph2D& operator=(const Graph2D& other);
    // Deep copy from another graph of the family (defined in Graph2DImpl.h).
    template <class G2> Graph2D& operator=(const G2& other);
    // Deep copy of the nodes and arches alone: the group tree is left empty and
    // unmanaged (its auto-erase setting is taken over), as assigning and then
    // clearing the groups would leave it, without copying the group tree.
    void assignWithoutGroups(const Graph2D& other);
    ~Graph2D() override;

    // Empties the graph (and its parameter map) and keeps it inited.
    void clear() override;
    bool empty() const override { return nodes.empty() && arches.empty(); }
    std::size_t computeAllocatedMemory() const override;
    virtual void init(const vec2_t& startSize, bool allowArchesOverlap, bool dynamicQuadtrees);
    // Removes the arch from the arch bookkeeping only (vector, id map, index);
    // its nodes' arch sets are left to the caller.
    virtual void eraseArch(Arch* arch);

    bool isInited() const { return inited; }
    const vec2_t& getStartSize() const { return startSize; }
    bool getAllowArchesOverlap() const { return allowArchesOverlap; }
    bool getDynamicQuadtrees() const { return dynamicQuadtrees; }
    const std::vector<Node*>& getNodes() const { return nodes; }
    std::vector<Node*>& getNodes() { return nodes; }
    const std::vector<Arch*>& getArches() const { return arches; }
    const boost::shared_ptr<Graph2DGroupsManager>& getGroupsManager() const { return groupsManager; }
    void manageGroups(bool manage) { groupsManaged = manage; }
    bool isManagingGroups() const { return groupsManaged; }
    // Whether the current group or one of its descendants holds the node.
    bool isNodeInActiveGroup(const Node* node) const;
    // The id must be valid (throws std::out_of_range otherwise).
    void getNodePosition(int id, vec2_t& out) const;
    void updateExtents(const vec2_t& p);
    // Returns true when the cached box had to be recomputed.
    bool getExtents(vec2_t& min, vec2_t& max, bool exact) const;

    // Whether the handle is attached to this graph (not detached, not foreign).
    // An attached element sits at its id in the vector (the id maps mirror
    // the vectors), which answers without hashing; a detached or foreign
    // handle's id names another element or none.
    bool hasNode(const Node* node) const { return node != nullptr && holds(nodes, node); }
    bool hasArch(const Arch* arch) const { return arch != nullptr && holds(arches, arch); }
    const node_id_map_t& getNodeIDMap() const { return nodeIDMap; }
    const arch_id_map_t& getArchIDMap() const { return archIDMap; }
    // Null while the graph is not inited. The arch index is empty while it is
    // deferred.
    const node_tree_t* getNodeQuadtree() const { return nodeQuadtree.get(); }
    const arch_tree_t* getArchQuadtree() const { return archQuadtree.get(); }

    // Batch editing without the arch index: from deferArchIndex() on, arches
    // are added, moved and erased without touching the index, which is emptied
    // (clearing, initialising and assigning the graph keep it so), and
    // findArches tests every arch. rebuildArchIndex() ends the deferral and
    // indexes the arches anew, in id order. Meant for operations that move or
    // replace most arches and query them by other means.
    void deferArchIndex();
    void rebuildArchIndex();
    bool isArchIndexDeferred() const { return archIndexDeferred; }

    // Prepares for a batch of insertions: the tables and the indexes take that
    // many more nodes and arches without rehashing on the way.
    void reserve(std::size_t moreNodes, std::size_t moreArches);

    // Insertion. Null when not inited or when the position cannot be indexed
    // (not finite or beyond kMaxCoordinate).
    Node* addNode(const vec2_t& position, bool snap, value_type tolerance, bool* existed = nullptr);
    // The directed arch from -> to; without overlap an existing one is returned.
    Arch* addArch(Node* from, Node* to);
    // Re-inserts a detached arch between its stored nodes, which must be in the graph.
    Arch* addArch(Arch* detached);
    // Bulk insertion for callers that have worked out the final nodes and
    // arches themselves (an import that welds before inserting): a node at
    // each position, taking the ids from the node count on in order and
    // joining the current group as addNode would, then an arch between each
    // pair of node ids, in order, as addArch would (without overlap a repeated
    // arch is left out). The node index takes the nodes once. `merged` are
    // positions of nodes the caller welded away before insertion: they widen
    // the cached extents, as inserting and erasing those nodes would have.
    // Returns false and changes nothing when the graph is not inited, a
    // position cannot be indexed or an arch names a node that is not there.
    bool addBatch(const std::vector<vec2_t>& positions, const std::vector<std::pair<int, int>>& arches,
                  const std::vector<vec2_t>& merged);

    // Editing.
    void eraseArches(const arch_list_t& list, bool eraseIsolatedNodes, node_list_t* erasedNodes);
    void eraseNodes(const node_list_t& list, bool eraseOrphans, node_list_t* erasedNodes);
    Arch* reconnectArch(Arch* arch, Node* from, Node* to, bool eraseIsolatedNodes, node_list_t* erasedNodes);
    void invertArch(Arch* arch);
    // The caller has written the new positions. Returns false when the graph is
    // not inited or a position could not be indexed; such a node is put back
    // at the position it was indexed at. When a large share of the nodes moves,
    // the node index (and, with a large share of the arches, the arch index)
    // is built anew at the new positions instead of being updated element by
    // element; either way the queries answer as they would on a graph built
    // at the final positions.
    bool relocateNodes(const node_list_t& list);
    bool relocateNodes(const std::vector<Node*>& list);
    // Re-inserts detached nodes with the arches their sets still list; false
    // when some arch had to be left out.
    bool addSubgraph(const node_list_t& list);

    // Queries (appending to the result lists).
    void findNodes(const vec2_t& min, const vec2_t& max, node_list_t& result, bool groupAware) const;
    Node* findClosestNode(const vec2_t& position, value_type tolerance) const;
    void findArches(const vec2_t& min, const vec2_t& max, arch_list_t& result, bool crossing) const;

    // Archive form (Graph2DSerialization.h). Loading refuses a damaged record
    // with std::runtime_error("Unsupported file format") and leaves the graph
    // empty; a record newer than this program with "Obsolete software".
    template <class Archive> void serialize(Archive& ar, unsigned int version);
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);

protected:
    friend class boost::serialization::access;
    template <class, class> friend class ci::geometry::Graph2D;

    using node_pool_t = boost::object_pool<Node>;
    using arch_pool_t = boost::object_pool<Arch>;

    static bool acceptablePosition(const vec2_t& p);
    template <class E> static bool holds(const std::vector<E*>& elements, const E* e)
    {
        return e->id >= 0 && static_cast<std::size_t>(e->id) < elements.size() &&
               elements[static_cast<std::size_t>(e->id)] == e;
    }
    // Derived graphs edit adjacency through these.
    static arch_set_t& inArchesOf(Node& node) { return node.inArches; }
    static arch_set_t& outArchesOf(Node& node) { return node.outArches; }

    template <class G2> void assignFrom(const G2& other, bool withGroups = true);
    template <class It> bool relocateNodeRange(It first, It last);
    Node* newNode();
    Arch* newArch();
    std::unique_ptr<node_tree_t> makeNodeTree() const;
    std::unique_ptr<arch_tree_t> makeArchTree() const;
    // Replace an index by a new one holding every node (arch) in id order, as
    // the insertions of a graph built in that order leave it.
    void indexNodesAnew();
    void indexArchesAnew();
    void createStorage();
    void destroyStorage();
    // Appends a node the node index holds already: id, map, vector, extents
    // and, when groups are managed, the current group.
    void appendIndexedNode(Node* node);
    // Registers an arch (id, map, vector, index); false when it cannot be indexed.
    bool registerArch(Arch* arch);
    // Without overlap, the arch from -> to that the graph already holds, which
    // a new one between them would repeat; null otherwise.
    Arch* overlappingArch(const Node* from, const Node* to) const;
    // The tail of addArch for two nodes of the graph: without overlap the
    // existing arch from -> to, else a new one registered and linked into both
    // nodes' sets; null when it cannot be indexed.
    Arch* linkArch(Node* from, Node* to);
    bool relocateArchInIndex(Arch* arch);
    Graph2DGroup::position_function positionCallback() const;
    void resetExtents() const;
    // After a refused load: empty, not inited, holding no pools or quadtrees.
    // Boost does not free an object whose load through a pointer throws, so
    // whatever such a graph still owned would be lost with it.
    void releaseAfterFailedLoad();

    // The memory of the nodes' arch sets (their hash nodes and small bucket
    // arrays). It lives as long as the graph, neither copied nor moved (a copy
    // of the graph makes its own), so every pooled node can reach it while it
    // lives; declared before the pools, which destroy their nodes first.
    SmallBlockResource adjacencyMemory;
    std::vector<Node*> nodes;
    std::vector<Arch*> arches;
    node_id_map_t nodeIDMap;
    arch_id_map_t archIDMap;
    // Pools before quadtrees: the quadtrees are destroyed first.
    std::unique_ptr<node_pool_t> nodePool;
    std::unique_ptr<arch_pool_t> archPool;
    std::unique_ptr<node_tree_t> nodeQuadtree;
    std::unique_ptr<arch_tree_t> archQuadtree;
    vec2_t startSize;
    // Cached bounding box of the nodes (only widened until an erasure marks it dirty).
    mutable vec2_t extentsMin;
    mutable vec2_t extentsMax;
    mutable bool extentsDirty = false;
    bool allowArchesOverlap;
    bool dynamicQuadtrees;
    bool inited = false;
    boost::shared_ptr<Graph2DGroupsManager> groupsManager;
    bool groupsManaged = true;
    std::uint64_t nextSerial = 0;
    bool archIndexDeferred = false;
    // Scratch of relocateNodes, indexed by arch id (all 0 between calls); kept
    // so that the many small relocations of an edit do not allocate. Not copied.
    std::vector<char> archMarks;
    std::vector<Arch*> marked;
};

} // namespace ci::geometry
