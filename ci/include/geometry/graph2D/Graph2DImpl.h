/*
 * Stores a directed graph whose node and arch ids are positions in two vectors, with pools owning
 * the objects and two quadtrees finding them by place. An addition goes into the quadtree before
 * it gets an id, so a refused element leaves the graph as it was. Erasing moves the last element
 * into the gap and changes its id, while the erased object stays alive in its pool with its links,
 * so that it can be added back. clear, init and assignment destroy the pools and with them every
 * pointer handed out. Group membership is kept by node id and follows each id change while groups
 * are managed.
 */
#pragma once

// Member definitions of ci::geometry::Graph2D. Included by explicit
// instantiation units (lib_core) and by code that instantiates the graph over
// its own types; everybody else includes Graph2D.h with an instantiation header.

#include "ErrorReport.h"
#include "geometry/KDTreeImpl.h"
#include "geometry/graph2D/Graph2D.h"

#include <boost/pool/object_pool.hpp>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <new>
#include <set>

namespace ci::geometry
{

namespace graph2d_detail
{
// Rounds of eight doublings that one insertion may ask of a quadtree. Enough to
// span the whole double range from the smallest start size to kMaxCoordinate.
constexpr int kMaxGrowthRounds = 300;
// Result codes compared with what the quadtrees return; the graph also passes kTreeCannotGrow to
// errorReport when it refuses a position itself.
constexpr int kTreeSuccess = 1;
constexpr int kTreeCannotGrow = 175;
constexpr int kTreeNotIndexed = 167;

// The quadtree refuses an element only after eight doublings of its root;
// graph elements at finite positions are always indexed, so keep growing.
template <class Tree, class E> bool insertWithGrowth(Tree& tree, E* e)
{
    int result = tree.addElement(e);
    // Only kTreeCannotGrow is worth another try; a different result ends the loop at once. The 300
    // further rounds allow 300 × 8 = 2400 doublings on top of those of the first call.
    for (int round = 0; result == kTreeCannotGrow && round < kMaxGrowthRounds; ++round)
        result = tree.addElement(e);
    return result == kTreeSuccess;
}

// Every element in order, as insertWithGrowth one by one would index them; an
// element the tree refuses is left out and the rest still go in.
template <class Tree, class E> void insertAllWithGrowth(Tree& tree, const std::vector<E*>& elements)
{
    E* const* next = elements.data();
    E* const* const end = next + elements.size();
    while (next != end)
    {
        // addElements returns how many it took before stopping, so next then stands on the refused
        // element. With five elements and the third refused, the first call returns 2, one is
        // skipped, and the second call takes the last two. An empty vector never enters the loop.
        next += tree.addElements(next, end, kMaxGrowthRounds);
        if (next != end)
            ++next;
    }
}

// A pool's next block holds at least `count` more objects while the guard
// lives, so that a batch allocates once; later growth goes on as before (the
// pool doubles its block after each one, so a size left at the batch's would
// make the next single object cost a block twice the batch).
template <class Pool> class PoolBatchSize
{
public:
    // The old size is read before it is changed. With a next size of 64, a batch of 1000 raises it
    // to 1000 until the guard goes; a batch of 10 leaves it at 64.
    PoolBatchSize(Pool& pool, std::size_t count) : m_pool(pool), m_uNextSize(pool.get_next_size())
    {
        if (count > m_uNextSize)
            m_pool.set_next_size(count);
    }
    ~PoolBatchSize() { m_pool.set_next_size(m_uNextSize); }
    // Two guards for one batch would restore the size twice, the first time too early.
    PoolBatchSize(const PoolBatchSize&) = delete;
    PoolBatchSize& operator=(const PoolBatchSize&) = delete;

private:
    // A reference, so the pool must outlive the guard.
    Pool& m_pool;
    typename Pool::size_type m_uNextSize;
};

// A relocation that leaves the root drops the element and re-adds it; make
// sure it ends up indexed again.
template <class Tree, class E> bool relocateWithGrowth(Tree& tree, E* e)
{
    const int result = tree.relocateElement(e);
    // In both cases the element is no longer in the tree, so it is inserted anew; other failures
    // are passed on as false.
    if (result == kTreeCannotGrow || result == kTreeNotIndexed)
        return insertWithGrowth(tree, e);
    return result == kTreeSuccess;
}

// Whether moving `moved` of `total` indexed nodes is cheaper done by building
// the node index anew than by relocating each one: relocation removes and
// re-inserts a node and walks the tree twice, so from about a quarter of the
// nodes on the rebuild wins. Small indexes are always updated in place.
constexpr std::size_t kBulkIndexMinElements = 256;
constexpr bool reindexPays(std::size_t moved, std::size_t total)
{
    // With 1000 in total, 250 moved is enough and 249 is not; with 200 in total the answer is
    // false even if all of them moved.
    return total >= kBulkIndexMinElements && moved >= total / 4;
}

// A start size the quadtrees can grow from: finite and positive on both axes
// (otherwise the project default of 1).
inline ci::math::vec2<double> usableStartSize(const ci::math::vec2<double>& size)
{
    // Each axis is judged alone: (NaN, 5) becomes (1, 5) and (0, -3) becomes (1, 1).
    ci::math::vec2<double> result = size;
    if (!(std::isfinite(result.x) && result.x > 0))
        result.x = 1;
    if (!(std::isfinite(result.y) && result.y > 0))
        result.y = 1;
    return result;
}
} // namespace graph2d_detail

// ---------------------------------------------------------------------------
// Construction and lifecycle

template <class V, class S>
Graph2D<V, S>::Graph2D(bool allowArchesOverlap_, bool dynamicQuadtrees_)
    : extentsMin(DBL_MAX, DBL_MAX), extentsMax(-DBL_MAX, -DBL_MAX), allowArchesOverlap(allowArchesOverlap_),
      dynamicQuadtrees(dynamicQuadtrees_), groupsManager(new Graph2DGroupsManager())
{
}

// The delegated constructor creates the groups manager, which init needs; pools and quadtrees
// appear only when init runs.
template <class V, class S>
Graph2D<V, S>::Graph2D(const vec2_t& startSize_, bool allowArchesOverlap_, bool dynamicQuadtrees_)
    : Graph2D(allowArchesOverlap_, dynamicQuadtrees_)
{
    init(startSize_, allowArchesOverlap_, dynamicQuadtrees_);
}

// The copy starts with both flags true, and assignFrom keeps the target's flags, so those of the
// source are not taken over.
template <class V, class S> Graph2D<V, S>::Graph2D(const Graph2D& other) : Graph2D(true, true)
{
    assignFrom(other);
}

template <class V, class S> Graph2D<V, S>& Graph2D<V, S>::operator=(const Graph2D& other)
{
    assignFrom(other);
    return *this;
}

// Copies from a graph of another type through its public getters; S must be assignable from that
// graph's segment type.
template <class V, class S> template <class G2> Graph2D<V, S>& Graph2D<V, S>::operator=(const G2& other)
{
    assignFrom(other);
    return *this;
}

// The manager's auto-erase setting still comes over in assignFrom; membership does not, and group
// management is off afterwards.
template <class V, class S> void Graph2D<V, S>::assignWithoutGroups(const Graph2D& other)
{
    assignFrom(other, false);
    groupsManaged = false;
    groupsManager->clear();
}

template <class V, class S> Graph2D<V, S>::~Graph2D()
{
    destroyStorage();
}

template <class V, class S>
std::unique_ptr<typename Graph2D<V, S>::node_tree_t> Graph2D<V, S>::makeNodeTree() const
{
    return std::make_unique<node_tree_t>(4, 10, dynamicQuadtrees ? 5 : 0, startSize);
}

template <class V, class S>
std::unique_ptr<typename Graph2D<V, S>::arch_tree_t> Graph2D<V, S>::makeArchTree() const
{
    return std::make_unique<arch_tree_t>(4, 10, dynamicQuadtrees ? 5 : 0, startSize);
}

// The trees are built from startSize and dynamicQuadtrees, so both must be set before this is
// called.
template <class V, class S> void Graph2D<V, S>::createStorage()
{
    nodePool = std::make_unique<node_pool_t>(32);
    archPool = std::make_unique<arch_pool_t>(32);
    nodeQuadtree = makeNodeTree();
    archQuadtree = makeArchTree();
}

// The new tree is filled beside the old one and swapped in at the end, so an exception while
// filling leaves the old index in place.
template <class V, class S> void Graph2D<V, S>::indexNodesAnew()
{
    auto tree = makeNodeTree();
    graph2d_detail::insertAllWithGrowth(*tree, nodes);
    nodeQuadtree = std::move(tree);
}

template <class V, class S> void Graph2D<V, S>::indexArchesAnew()
{
    auto tree = makeArchTree();
    graph2d_detail::insertAllWithGrowth(*tree, arches);
    archQuadtree = std::move(tree);
}

// From here on arches are added and erased without touching their index, and findArches scans the
// vector instead. The tree is replaced by an empty one so that it keeps no pointers to arches
// erased meanwhile. rebuildArchIndex ends this state.
template <class V, class S> void Graph2D<V, S>::deferArchIndex()
{
    if (archIndexDeferred)
        return;
    archIndexDeferred = true;
    if (archQuadtree)
        archQuadtree = makeArchTree();
}

// Indexes the present arches in one go and ends the deferral. Without storage there is nothing to
// index and only the flag changes.
template <class V, class S> void Graph2D<V, S>::rebuildArchIndex()
{
    if (!archIndexDeferred)
        return;
    if (archQuadtree)
        indexArchesAnew();
    archIndexDeferred = false;
}

// The arguments are numbers to come, added to the present sizes. The arch index is left out while
// deferred, as it stays empty then.
template <class V, class S> void Graph2D<V, S>::reserve(std::size_t moreNodes, std::size_t moreArches)
{
    nodes.reserve(nodes.size() + moreNodes);
    nodeIDMap.reserve(nodeIDMap.size() + moreNodes);
    arches.reserve(arches.size() + moreArches);
    archIDMap.reserve(archIDMap.size() + moreArches);
    if (nodeQuadtree)
        nodeQuadtree->reserve(nodeQuadtree->size() + moreNodes);
    if (archQuadtree && !archIndexDeferred)
        archQuadtree->reserve(archQuadtree->size() + moreArches);
}

template <class V, class S> void Graph2D<V, S>::destroyStorage()
{
    // The quadtrees only point at pooled objects: drop them first.
    nodeQuadtree.reset();
    archQuadtree.reset();
    nodes.clear();
    arches.clear();
    nodeIDMap.clear();
    archIDMap.clear();
    archPool.reset();
    nodePool.reset();
    // The pools destroyed every node, and with them every block of their arch sets.
    adjacencyMemory.release();
}

// clear returns early on a graph that is not initialised and otherwise builds fresh empty storage,
// so the storage is destroyed and the groups are cleared here in either case. The graph needs init
// before it can be used again.
template <class V, class S> void Graph2D<V, S>::releaseAfterFailedLoad()
{
    clear();
    destroyStorage();
    inited = false;
    groupsManager->clear();
}

// Starts with the limits reversed, so that the first point sets all four: after (3, 4) both
// corners are (3, 4). An empty graph reports these reversed limits.
template <class V, class S> void Graph2D<V, S>::resetExtents() const
{
    extentsMin = vec2_t(DBL_MAX, DBL_MAX);
    extentsMax = vec2_t(-DBL_MAX, -DBL_MAX);
}

template <class V, class S>
void Graph2D<V, S>::init(const vec2_t& startSize_, bool allowArchesOverlap_, bool dynamicQuadtrees_)
{
    // On a second init, clear also resets the Graph2DBase part, which destroyStorage does not
    // touch.
    if (inited)
        clear();
    destroyStorage();
    // Start size and flags come before createStorage, because the quadtrees are built from them.
    startSize = graph2d_detail::usableStartSize(startSize_);
    allowArchesOverlap = allowArchesOverlap_;
    dynamicQuadtrees = dynamicQuadtrees_;
    createStorage();
    resetExtents();
    extentsDirty = false;
    nextSerial = 0;
    inited = true;
    groupsManager->init();
}

// Empties the graph but keeps it initialised with the same start size and flags. The pools are
// replaced, so detached nodes and arches that a caller still holds are destroyed as well.
template <class V, class S> void Graph2D<V, S>::clear()
{
    if (!inited)
        return;
    Graph2DBase::clear();
    destroyStorage();
    createStorage();
    resetExtents();
    extentsDirty = false;
    nextSerial = 0;
    groupsManager->clear();
}

template <class V, class S>
template <class G2>
void Graph2D<V, S>::assignFrom(const G2& other, bool withGroups)
{
    // Compared as plain addresses because G2 may be an unrelated type. Without this test a
    // self-assignment would clear its own source.
    if (static_cast<const void*>(&other) == static_cast<const void*>(this))
        return;
    if (inited)
    {
        clear();
        // Set at once, so that an uninitialised source leaves this graph uninitialised too, and
        // init below does not clear a second time.
        inited = false;
    }
    destroyStorage();
    if (!other.isInited())
        return;

    // Takes the start size from the source but keeps this graph's own overlap and quadtree flags.
    init(other.getStartSize(), allowArchesOverlap, dynamicQuadtrees);
    copyParameterMap(other);

    const auto& sourceNodes = other.getNodes();
    const auto& sourceArches = other.getArches();
    nodes.reserve(sourceNodes.size());
    nodeIDMap.reserve(sourceNodes.size());
    nodeQuadtree->reserve(sourceNodes.size());
    arches.reserve(sourceArches.size());
    archIDMap.reserve(sourceArches.size());
    if (!archIndexDeferred)
        archQuadtree->reserve(sourceArches.size());
    for (std::size_t i = 0; i < sourceNodes.size(); ++i)
    {
        const auto* source = sourceNodes[i];
        Node* node = newNode();
        // A position written without relocation that the index cannot take
        // falls back to where the source node is indexed.
        node->position = acceptablePosition(source->position) ? source->position : source->indexedPosition;
        // The position is set before this call because the tree places the node by it.
        graph2d_detail::insertWithGrowth(*nodeQuadtree, node);
        node->indexedPosition = node->position;
        // Each copy takes its source's position in the vector as its id; the arch links and the
        // group ids below rely on this.
        node->id = static_cast<int>(i);
        nodeIDMap.emplace(node, node->id);
        nodes.push_back(node);
        updateExtents(node->position);
    }

    // Arches in id order, so each copy takes the id of its source.
    using source_segment = typename G2::segment_type;
    for (std::size_t i = 0; i < sourceArches.size(); ++i)
    {
        const auto* source = sourceArches[i];
        Arch* arch = newArch();
        // Copies the segment through the two base types, so that ids, links and serial of the
        // source stay out of it.
        static_cast<S&>(*arch) = static_cast<const source_segment&>(*source);
        arch->data = source->data;
        arch->id = static_cast<int>(i);
        // A source node is translated by its id: an arch from node 5 to node 2 is joined to
        // nodes[5] and nodes[2] of the copy.
        arch->node1 = nodes[source->getNode1()->getID()];
        arch->node2 = nodes[source->getNode2()->getID()];
        // Geometry the index cannot take is computed again from the copied nodes, whose positions
        // were made acceptable above.
        if (!acceptablePosition(arch->v1) || !acceptablePosition(arch->v2))
            arch->init(arch->node1->position, arch->node2->position);
        if (!archIndexDeferred)
            graph2d_detail::insertWithGrowth(*archQuadtree, arch);
        archIDMap.emplace(arch, arch->id);
        arches.push_back(arch);
        arch->node1->outArches.insert(arch);
        arch->node2->inArches.insert(arch);
    }

    if (withGroups)
    {
        *groupsManager = *other.getGroupsManager();
        // Groups know nodes by id, and the ids are the same in the copy, so the manager can be
        // assigned as a whole.
        groupsManaged = other.isManagingGroups();
    }
    else
        groupsManager->setAutoEraseEmptyGroups(other.getGroupsManager()->getAutoEraseEmptyGroups());
    extentsDirty = false;
    inited = true;
}

// ---------------------------------------------------------------------------
// Helpers

template <class V, class S> bool Graph2D<V, S>::acceptablePosition(const vec2_t& p)
{
    // The limit itself is accepted. A NaN fails the comparison and infinity exceeds the limit, so
    // both are refused without a test of their own.
    return std::abs(p.x) <= kMaxCoordinate && std::abs(p.y) <= kMaxCoordinate;
}

// The node gets the address of adjacencyMemory, from which its arch sets allocate, so that memory
// must live as long as the node. It has no id yet and is not in the graph.
template <class V, class S> typename Graph2D<V, S>::Node* Graph2D<V, S>::newNode()
{
    Node* node = nodePool->construct(&adjacencyMemory);
    // The Boost pool reports exhausted memory with a null pointer, which is turned into the
    // exception callers expect.
    if (node == nullptr)
        throw std::bad_alloc();
    node->serial = nextSerial++;
    return node;
}

template <class V, class S> typename Graph2D<V, S>::Arch* Graph2D<V, S>::newArch()
{
    Arch* arch = archPool->construct();
    if (arch == nullptr)
        throw std::bad_alloc();
    // Nodes and arches draw from one counter: a node, an arch and another node made in turn get 0,
    // 1 and 2. Unlike the id, the serial does not change when other elements are erased.
    arch->serial = nextSerial++;
    return arch;
}

template <class V, class S> Graph2DGroup::position_function Graph2D<V, S>::positionCallback() const
{
    // Captures this, so the function must not be kept beyond the life of the graph.
    return [this](int id, vec2_t& p) { getNodePosition(id, p); };
}

// The node must already be in the quadtree at its present position. Group extents are not
// validated here, so that a caller adding many nodes can do it once at the end.
template <class V, class S> void Graph2D<V, S>::appendIndexedNode(Node* node)
{
    node->indexedPosition = node->position;
    node->id = static_cast<int>(nodes.size());
    nodeIDMap.emplace(node, node->id);
    nodes.push_back(node);
    updateExtents(node->position);
    if (groupsManaged)
        groupsManager->addNode(node->id);
}

// Gives the arch an index entry and an id but does not link it into its nodes' sets; callers do
// that after success. The arch must already have its geometry, since the index places it by that.
// On refusal neither map nor vector has changed.
template <class V, class S> bool Graph2D<V, S>::registerArch(Arch* arch)
{
    if (!acceptablePosition(arch->v1) || !acceptablePosition(arch->v2) ||
        (!archIndexDeferred && !graph2d_detail::insertWithGrowth(*archQuadtree, arch)))
    {
        ci::errorReport(graph2d_detail::kTreeCannotGrow);
        return false;
    }
    arch->id = static_cast<int>(arches.size());
    archIDMap.emplace(arch, arch->id);
    arches.push_back(arch);
    return true;
}

// Expects the arch's new geometry to be set already. While the index is deferred there is nothing
// to move, which counts as success.
template <class V, class S> bool Graph2D<V, S>::relocateArchInIndex(Arch* arch)
{
    // Arch geometry follows node positions, which the graph keeps indexable.
    if (!acceptablePosition(arch->v1) || !acceptablePosition(arch->v2))
        return false;
    return archIndexDeferred || graph2d_detail::relocateWithGrowth(*archQuadtree, arch);
}

// ---------------------------------------------------------------------------
// Queries

template <class V, class S> bool Graph2D<V, S>::isNodeInActiveGroup(const Node* node) const
{
    return groupsManager->nodeInCurrentGroupTree(node->id);
}

template <class V, class S> void Graph2D<V, S>::getNodePosition(int id, vec2_t& out) const
{
    // Throws for an id outside the graph; a negative id becomes a huge unsigned value and throws
    // as well.
    out = nodes.at(static_cast<std::size_t>(id))->position;
}

// Only ever widens the box. After an erasure extentsDirty must be set to let it shrink.
template <class V, class S> void Graph2D<V, S>::updateExtents(const vec2_t& p)
{
    if (p.x < extentsMin.x)
        extentsMin.x = p.x;
    if (p.y < extentsMin.y)
        extentsMin.y = p.y;
    if (p.x > extentsMax.x)
        extentsMax.x = p.x;
    if (p.y > extentsMax.y)
        extentsMax.y = p.y;
}

// The result tells whether the extents were computed anew, not whether they are valid: false comes
// with usable cached values, or with min and max untouched when the graph is not initialised. The
// choice made by exact matters only in a call that recomputes.
template <class V, class S> bool Graph2D<V, S>::getExtents(vec2_t& min, vec2_t& max, bool exact) const
{
    if (!inited)
        return false;
    bool recomputed = false;
    if (extentsDirty)
    {
        resetExtents();
        if (!exact)
        {
            // The quick way asks the node index for its extents instead of visiting each node.
            if (nodeQuadtree->getRoot() != nullptr)
                nodeQuadtree->getNodesExtents(nodeQuadtree->getRoot(), extentsMin, extentsMax);
        }
        else
        {
            for (const Node* node : nodes)
            {
                const vec2_t& p = node->position;
                extentsMin.x = std::min(extentsMin.x, p.x);
                extentsMin.y = std::min(extentsMin.y, p.y);
                extentsMax.x = std::max(extentsMax.x, p.x);
                extentsMax.y = std::max(extentsMax.y, p.y);
            }
        }
        extentsDirty = false;
        recomputed = true;
    }
    min = extentsMin;
    max = extentsMax;
    return recomputed;
}

// An estimate built from fixed sizes per element, not a measurement: ten arches add 24 × 10 = 240
// in one term and 12 × 10 = 120 through their id map entries.
template <class V, class S> std::size_t Graph2D<V, S>::computeAllocatedMemory() const
{
    std::size_t total = 269;
    for (const Node* node : nodes)
        total += node->computeAllocatedMemory();
    total += 24 * arches.size();
    total += 12 * (nodeIDMap.size() + archIDMap.size());
    if (nodeQuadtree)
    {
        total += 64 + 16 * nodeQuadtree->size();
        if (nodeQuadtree->getRoot() != nullptr)
            total += nodeQuadtree->getRoot()->computeAllocatedMemory();
    }
    if (archQuadtree)
    {
        total += 64 + 16 * archQuadtree->size();
        if (archQuadtree->getRoot() != nullptr)
            total += archQuadtree->getRoot()->computeAllocatedMemory();
    }
    total += groupsManager->computeAllocatedMemory();
    total += 112;
    return total;
}

template <class V, class S>
void Graph2D<V, S>::findNodes(const vec2_t& min, const vec2_t& max, node_list_t& result,
                              bool groupAware) const
{
    // Matches are appended; what result already holds is kept.
    if (!inited || nodeQuadtree->getRoot() == nullptr)
        return;
    if (!groupAware || !groupsManaged)
    {
        nodeQuadtree->findElements(nodeQuadtree->getRoot(), min, max, result);
        return;
    }

    // Inside the current group, a node of a sub-group selects that whole
    // sub-group (the child of the current group on its path).
    node_list_t candidates;
    nodeQuadtree->findElements(nodeQuadtree->getRoot(), min, max, candidates);
    if (candidates.empty())
        return;
    // The first candidate inside the current group's tree goes to the front of what is added, so a
    // caller that takes one node gets one that was really hit rather than a mere member of a hit
    // sub-group.
    Node* picked = nullptr;
    for (Node* candidate : candidates)
    {
        if (groupsManager->nodeInCurrentGroupTree(candidate->id))
        {
            picked = candidate;
            result.push_back(candidate);
            break;
        }
    }

    const Graph2DGroup::ptr current = groupsManager->getCurrentGroup();
    // A set, so that a node reached both directly and through its sub-group is returned once, and
    // the nodes follow in id order.
    std::set<int> selected;
    std::set<Graph2DGroup*> takenSubgroups;
    for (Node* candidate : candidates)
    {
        Graph2DGroup::ptr holder = current->findGroupByNode(candidate->id);
        // The node belongs neither to the current group nor to its sub-groups.
        if (!holder)
            continue;
        if (holder == current)
        {
            selected.insert(candidate->id);
            continue;
        }
        Graph2DGroup::ptr child = holder;
        // Climbs until the parent is the current group. With current A, its child B and B's child
        // C, a node in C starts at C, moves to B and stops there, so all of B is selected. Running
        // past the top leaves child null.
        while (child)
        {
            Graph2DGroup::ptr up = child->getParent();
            if (up == current)
                break;
            child = up;
        }
        // The insert fails for a sub-group already taken, so its tree is collected once however
        // many of its nodes were hit.
        if (!child || !takenSubgroups.insert(child.get()).second)
            continue;
        std::vector<int> ids;
        child->getTreeNodes(ids);
        selected.insert(ids.begin(), ids.end());
    }
    for (int id : selected)
    {
        // These ids come from the groups, so they are checked against the graph before being used
        // as an index.
        if (id < 0 || static_cast<std::size_t>(id) >= nodes.size())
            continue;
        Node* node = nodes[static_cast<std::size_t>(id)];
        if (node != picked)
            result.push_back(node);
    }
}

template <class V, class S>
typename Graph2D<V, S>::Node* Graph2D<V, S>::findClosestNode(const vec2_t& position,
                                                             value_type tolerance) const
{
    if (!inited || nodeQuadtree->getRoot() == nullptr)
        return nullptr;
    // The area searched is a square, not a circle: with tolerance 1 a node that is off by (0.9,
    // 0.9), about 1.27 away, still lies in it. A caller needing a true radius must test the
    // distance.
    node_list_t candidates;
    nodeQuadtree->findElements(nodeQuadtree->getRoot(),
                               vec2_t(position.x - tolerance, position.y - tolerance),
                               vec2_t(position.x + tolerance, position.y + tolerance), candidates);
    if (candidates.empty())
        return nullptr;
    if (candidates.size() == 1)
        return candidates.front();
    Node* best = nullptr;
    double bestDistance = 0;
    for (Node* candidate : candidates)
    {
        const vec2_t d = candidate->position - position;
        // The squared distance orders the candidates just as well and spares the root; at equal
        // distance the earlier candidate stays.
        const double distance = d.dot(d);
        if (best == nullptr || distance < bestDistance)
        {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

template <class V, class S>
void Graph2D<V, S>::findArches(const vec2_t& min, const vec2_t& max, arch_list_t& result, bool crossing) const
{
    if (!inited)
        return;
    // The index is empty while deferred, so each arch is tested directly: for partial containment
    // when crossing is set, for full containment otherwise.
    if (archIndexDeferred)
    {
        for (Arch* arch : arches)
        {
            if (crossing ? kdtreeSemiContained(*arch, min, max) : kdtreeContained(*arch, min, max))
                result.push_back(arch);
        }
        return;
    }
    if (archQuadtree->getRoot() == nullptr)
        return;
    if (crossing)
        archQuadtree->findSemiContainedElements(archQuadtree->getRoot(), min, max, result);
    else
        archQuadtree->findElements(archQuadtree->getRoot(), min, max, result);
}

// ---------------------------------------------------------------------------
// Insertion

template <class V, class S>
typename Graph2D<V, S>::Node* Graph2D<V, S>::addNode(const vec2_t& position, bool snap, value_type tolerance,
                                                     bool* existed)
{
    if (!inited)
        return nullptr;
    // A node within tolerance is returned instead of a new one. While groups are managed it must
    // also be in the current group; if it is not, a second node is created at nearly the same
    // place.
    if (snap && nodeQuadtree->getRoot() != nullptr)
    {
        Node* found = nullptr;
        if (nodeQuadtree->findElement(nodeQuadtree->getRoot(), position, tolerance, &found) ==
                graph2d_detail::kTreeSuccess &&
            (!groupsManaged || groupsManager->nodeInCurrentGroup(found->id)))
        {
            if (existed != nullptr)
                *existed = true;
            return found;
        }
    }
    if (!acceptablePosition(position))
    {
        ci::errorReport(graph2d_detail::kTreeCannotGrow);
        return nullptr;
    }
    Node* node = newNode();
    node->position = position;
    // Indexed before it gets an id or an entry in map and vector, so a refusal has nothing to undo
    // there; the unused object stays in the pool.
    if (!graph2d_detail::insertWithGrowth(*nodeQuadtree, node))
    {
        ci::errorReport(graph2d_detail::kTreeCannotGrow);
        return nullptr;
    }
    node->indexedPosition = position;
    node->id = static_cast<int>(nodes.size());
    nodeIDMap.emplace(node, node->id);
    nodes.push_back(node);
    if (existed != nullptr)
        *existed = false;
    if (groupsManaged)
    {
        groupsManager->addNode(node->id);
        groupsManager->invalidateExtents(node->id);
        // The callback reads positions from nodes by id, so the node must already be in that
        // vector.
        groupsManager->validateExtents(positionCallback());
    }
    updateExtents(position);
    return node;
}

template <class V, class S> typename Graph2D<V, S>::Arch* Graph2D<V, S>::addArch(Node* from, Node* to)
{
    if (!inited || !hasNode(from) || !hasNode(to))
        return nullptr;
    return linkArch(from, to);
}

// Looks only at arches in the same direction: an arch 1→2 blocks a second 1→2 but not 2→1. The
// search goes through the out-arches of from, so its cost grows with their number.
template <class V, class S>
typename Graph2D<V, S>::Arch* Graph2D<V, S>::overlappingArch(const Node* from, const Node* to) const
{
    if (allowArchesOverlap)
        return nullptr;
    for (Arch* existing : from->outArches)
        if (existing->node2 == to)
            return existing;
    return nullptr;
}

// Does not check its nodes; addArch and addBatch do. With overlap off it may return an arch that
// was there before instead of a new one.
template <class V, class S> typename Graph2D<V, S>::Arch* Graph2D<V, S>::linkArch(Node* from, Node* to)
{
    if (Arch* existing = overlappingArch(from, to))
        return existing;
    Arch* arch = newArch();
    // The geometry must exist before registerArch, which indexes by it; the nodes are linked only
    // after success, so a refused arch leaves no trace in their sets.
    arch->init(from->position, to->position);
    if (!registerArch(arch))
        return nullptr;
    arch->node1 = from;
    arch->node2 = to;
    from->outArches.insert(arch);
    to->inArches.insert(arch);
    return arch;
}

// Puts back an arch taken out by eraseArch, which leaves its node pointers in place. The arch gets
// a new id, not the one it had. With overlap off, an equal arch already there is returned instead,
// and detached stays out.
template <class V, class S> typename Graph2D<V, S>::Arch* Graph2D<V, S>::addArch(Arch* detached)
{
    if (!inited || detached == nullptr)
        return nullptr;
    Node* from = detached->node1;
    Node* to = detached->node2;
    // Its nodes must be back first (addSubgraph), or the arch would hang on
    // nodes that are not in the graph.
    if (!hasNode(from) || !hasNode(to))
        return nullptr;
    if (Arch* existing = overlappingArch(from, to))
        return existing;
    if (hasArch(detached))
        return detached;
    if (!registerArch(detached))
        return nullptr;
    from->outArches.insert(detached);
    to->inArches.insert(detached);
    return detached;
}

template <class V, class S>
bool Graph2D<V, S>::addBatch(const std::vector<vec2_t>& positions,
                             const std::vector<std::pair<int, int>>& newArches,
                             const std::vector<vec2_t>& merged)
{
    if (!inited)
        return false;
    // Arches may name nodes of this same batch: with 10 nodes present and 3 positions, ids 0 to 12
    // are valid and 10 is the first new node.
    const std::size_t total = nodes.size() + positions.size();
    const auto validID = [total](int id) { return id >= 0 && static_cast<std::size_t>(id) < total; };
    // Positions and arch ends are all checked before anything is created, so a bad input leaves
    // the graph unchanged.
    if (!std::all_of(positions.begin(), positions.end(), acceptablePosition) ||
        !std::all_of(merged.begin(), merged.end(), acceptablePosition))
    {
        ci::errorReport(graph2d_detail::kTreeCannotGrow);
        return false;
    }
    if (!std::all_of(newArches.begin(), newArches.end(),
                     [&validID](const std::pair<int, int>& ends)
                     { return validID(ends.first) && validID(ends.second); }))
        return false;
    reserve(positions.size(), newArches.size());

    // The index is the only part that may refuse a node: it goes first, and
    // what it took goes again should it refuse one.
    std::vector<Node*> added;
    added.reserve(positions.size());
    {
        // Lives only in this block, so the node pool has its former block size back before
        // anything else is created.
        const graph2d_detail::PoolBatchSize<node_pool_t> sized(*nodePool, positions.size());
        for (const vec2_t& position : positions)
        {
            Node* node = newNode();
            node->position = position;
            added.push_back(node);
        }
    }
    const std::size_t indexed = nodeQuadtree->addElements(added.data(), added.data() + added.size(),
                                                          graph2d_detail::kMaxGrowthRounds);
    if (indexed != added.size())
    {
        // Takes back the nodes that were indexed before the refused one. None of them has an id
        // yet, so map, vector and groups need no undoing.
        for (std::size_t i = 0; i < indexed; ++i)
            nodeQuadtree->removeElement(added[i]);
        ci::errorReport(graph2d_detail::kTreeCannotGrow);
        return false;
    }
    // Ids are given in the order of positions, which is what makes the ids used in newArches come
    // true.
    for (Node* node : added)
        appendIndexedNode(node);
    if (groupsManaged && !added.empty())
    {
        groupsManager->invalidateExtents(added.back()->id);
        groupsManager->validateExtents(positionCallback());
    }
    for (const vec2_t& position : merged)
        updateExtents(position);
    if (!merged.empty())
        extentsDirty = true;

    const graph2d_detail::PoolBatchSize<arch_pool_t> sized(*archPool, newArches.size());
    // A pair that repeats an existing arch creates nothing when overlap is off, and the batch
    // still succeeds.
    for (const auto& [fromID, toID] : newArches)
        linkArch(nodes[static_cast<std::size_t>(fromID)], nodes[static_cast<std::size_t>(toID)]);
    return true;
}

// ---------------------------------------------------------------------------
// Editing

template <class V, class S> void Graph2D<V, S>::eraseArch(Arch* arch)
{
    // Removes the arch from index, map and vector but not from its nodes' sets, which the callers
    // handle. The object stays in the pool with its node pointers.
    auto found = archIDMap.find(arch);
    if (found == archIDMap.end())
        return;
    const int id = found->second;
    if (!archIndexDeferred)
        archQuadtree->removeElement(arch);
    archIDMap.erase(found);
    // The last arch fills the gap, so ids stay without holes: erasing b from a, b, c, d leaves a,
    // d, c, and d changes from id 3 to 1. Ids kept by a caller may therefore name another arch
    // after an erasure.
    Arch* last = arches.back();
    last->id = id;
    arches[static_cast<std::size_t>(id)] = last;
    arches.pop_back();
    // When the erased arch was itself the last one, this write would put it back into the map.
    if (!arches.empty() && last != arch)
        archIDMap[last] = id;
}

template <class V, class S>
void Graph2D<V, S>::eraseArches(const arch_list_t& list, bool eraseIsolatedNodes, node_list_t* erasedNodes)
{
    node_list_t isolatedNodes;
    for (Arch* arch : list)
    {
        // A listed arch that is not (or no longer) in the graph is skipped.
        if (!hasArch(arch))
            continue;
        eraseArch(arch);
        // The nodes are still reachable here because eraseArch leaves node1 and node2 alone.
        arch->node1->outArches.erase(arch);
        arch->node2->inArches.erase(arch);
        if (arch->node1->isolated())
            isolatedNodes.push_back(arch->node1);
        // For an arch that starts and ends at one node the first test has already listed that
        // node.
        if (arch->node2 != arch->node1 && arch->node2->isolated())
            isolatedNodes.push_back(arch->node2);
    }
    if (eraseIsolatedNodes)
    {
        // These nodes have no arches left, so there are no neighbours to consider and orphans need
        // not be looked for.
        eraseNodes(isolatedNodes, false, erasedNodes);
        extentsDirty = true;
    }
}

// Works in passes: mark the nodes, collect their neighbours, add orphans if asked, tell the
// groups, then remove node by node. Erased nodes keep their own arch sets, and only surviving
// neighbours lose the arches; addSubgraph reads those kept sets to restore both.
template <class V, class S>
void Graph2D<V, S>::eraseNodes(const node_list_t& list, bool eraseOrphans, node_list_t* erasedNodes)
{
    if (!inited)
        return;

    // Only nodes in the graph take part: a detached node's id is stale (it may
    // now name another node) and its arches lead nowhere. Membership is kept
    // in the nodes' own marks rather than in hashed sets (an edit may erase
    // tens of thousands of nodes at once); the marks are cleared on the way out.
    std::vector<Node*> erased;
    std::vector<Node*> neighbours;
    // Clears the marks through its destructor, so they go on each way out, exceptions included. It
    // refers to the two vectors and must be declared after them, so that they still exist when it
    // runs.
    struct ClearMarks
    {
        std::vector<Node*>& erased;
        std::vector<Node*>& neighbours;
        ~ClearMarks()
        {
            for (Node* node : erased)
                node->erasing = false;
            for (Node* node : neighbours)
                node->neighbouring = false;
        }
    } clearMarks{erased, neighbours};
    for (Node* node : list)
    {
        // The mark also drops a node listed twice.
        if (hasNode(node) && !node->erasing)
        {
            node->erasing = true;
            erased.push_back(node);
        }
    }

    // A node joined to an erased node is a neighbour exactly while it is not
    // erased itself.
    const auto noteNeighbour = [&neighbours](Node* node)
    {
        if (!node->erasing && !node->neighbouring)
        {
            node->neighbouring = true;
            neighbours.push_back(node);
        }
    };
    // Runs after every listed node is marked; otherwise a node further down the list would be
    // noted as a surviving neighbour.
    for (Node* node : erased)
    {
        for (Arch* arch : node->inArches)
            noteNeighbour(arch->node1);
        for (Arch* arch : node->outArches)
            noteNeighbour(arch->node2);
    }

    if (eraseOrphans)
    {
        // A neighbour joined only to erased nodes would be left without
        // arches. Whether one orphan counts for another cannot matter (an
        // orphan has no arch to another neighbour), so the pass order is free;
        // they are taken in id order.
        std::vector<Node*> orphans;
        for (Node* neighbour : neighbours)
        {
            // In a chain 1→2→3, erasing 2 makes both 1 and 3 orphans; with a further arch 3→4,
            // node 3 stays because 4 is not erased.
            bool orphan = true;
            for (Arch* arch : neighbour->inArches)
            {
                if (!arch->node1->erasing)
                {
                    orphan = false;
                    break;
                }
            }
            for (auto it = neighbour->outArches.begin(); orphan && it != neighbour->outArches.end(); ++it)
            {
                if (!(*it)->node2->erasing)
                    orphan = false;
            }
            if (orphan)
                orphans.push_back(neighbour);
        }
        std::sort(orphans.begin(), orphans.end(), [](const Node* l, const Node* r) { return l->id < r->id; });
        for (Node* orphan : orphans)
        {
            // Orphans join erased and get the same mark, so the removal below treats them like
            // listed nodes.
            orphan->erasing = true;
            erased.push_back(orphan);
        }
    }

    // Handed out with the listed nodes first and the orphans after them, ready to be passed to
    // addSubgraph later.
    if (erasedNodes != nullptr)
        erasedNodes->insert(erasedNodes->end(), erased.begin(), erased.end());
    if (groupsManaged)
    {
        // All nodes leave their groups before the first removal, because each removal below may
        // give another node a new id.
        for (Node* node : erased)
            groupsManager->removeNode(node->id);
    }

    for (Node* node : erased)
    {
        auto found = nodeIDMap.find(node);
        if (found == nodeIDMap.end())
            continue;
        const int id = found->second;
        nodeQuadtree->removeElement(node);
        nodeIDMap.erase(found);
        // Fills the gap with the last node, as eraseArch does for arches. The groups are told
        // before last->id is overwritten, since the old id is needed for the change.
        Node* last = nodes.back();
        if (groupsManaged)
            groupsManager->changeNodeID(last->id, id);
        last->id = id;
        nodes[static_cast<std::size_t>(id)] = last;
        nodes.pop_back();
        // Skipped when the erased node was the last one, which must not return to the map.
        if (!nodes.empty() && last != node)
            nodeIDMap[last] = id;

        // An arch between two erased nodes is erased once, as an in-arch.
        for (Arch* arch : node->inArches)
        {
            eraseArch(arch);
            // Only surviving nodes have their sets changed. This keeps the erased nodes' links for
            // a later return, and it keeps the set being looped over unchanged, also for an arch
            // from a node to itself.
            if (!arch->node1->erasing)
                arch->node1->outArches.erase(arch);
        }
        for (Arch* arch : node->outArches)
        {
            // An arch to another erased node is left to that node's loop over its in-arches.
            if (!arch->node2->erasing)
            {
                eraseArch(arch);
                arch->node2->inArches.erase(arch);
            }
        }
    }

    if (groupsManaged)
        groupsManager->validateExtents(positionCallback());
    extentsDirty = true;
}

template <class V, class S>
typename Graph2D<V, S>::Arch* Graph2D<V, S>::reconnectArch(Arch* arch, Node* from, Node* to,
                                                           bool eraseIsolatedNodes, node_list_t* erasedNodes)
{
    if (!inited || !hasArch(arch) || !hasNode(from) || !hasNode(to))
        return nullptr;
    // With overlap off, an equal arch already there is returned and this one is left as it was; a
    // caller sees that by comparing the result with arch.
    if (Arch* existing = overlappingArch(from, to))
        return existing;

    // At most the two former ends; kept on the stack, as welding reconnects
    // arches by the ten thousand.
    std::array<Node*, 2> formerEnds{};
    std::size_t formerEndCount = 0;
    bool changed = false;
    // The two ends are handled separately. Turning 1→2 into 2→3 records nodes 1 and 2 as former
    // ends, but node 2 now has the arch as an out-arch, so only node 1 can end up isolated.
    if (arch->node1 != from)
    {
        Node* old = arch->node1;
        old->outArches.erase(arch);
        formerEnds[formerEndCount++] = old;
        from->outArches.insert(arch);
        arch->node1 = from;
        changed = true;
    }
    if (arch->node2 != to)
    {
        Node* old = arch->node2;
        old->inArches.erase(arch);
        formerEnds[formerEndCount++] = old;
        to->inArches.insert(arch);
        arch->node2 = to;
        changed = true;
    }
    if (eraseIsolatedNodes)
    {
        // Judged after both ends moved: a former end that the arch now reaches
        // again is not left without arches.
        node_list_t isolatedNodes;
        for (std::size_t i = 0; i < formerEndCount; ++i)
        {
            Node* node = formerEnds[i];
            if (node->isolated())
                isolatedNodes.push_back(node);
        }
        eraseNodes(isolatedNodes, false, erasedNodes);
        extentsDirty = true;
    }
    if (changed)
    {
        // The geometry is taken from the new nodes first, because the index moves the arch by it.
        arch->init(arch->node1->position, arch->node2->position);
        relocateArchInIndex(arch);
    }
    return arch;
}

template <class V, class S> void Graph2D<V, S>::invertArch(Arch* arch)
{
    // A detached arch would be linked into its old nodes' sets again.
    if (!hasArch(arch))
        return;
    Node* start = arch->node1;
    Node* end = arch->node2;
    // For an arch from a node to itself these four steps would end with the arch missing from
    // inArches: the insert finds it there already and the next erase removes it.
    if (start != end)
    {
        start->outArches.erase(arch);
        start->inArches.insert(arch);
        end->inArches.erase(arch);
        end->outArches.insert(arch);
    }
    arch->node1 = end;
    arch->node2 = start;
    // The two end positions only change places, and the arch index is left as it is.
    arch->init(end->position, start->position);
}

// The caller writes the new positions into the nodes first and then lists the nodes here; the
// quadtrees, extents, groups and arch geometry are brought up to date from those positions.
template <class V, class S> bool Graph2D<V, S>::relocateNodes(const node_list_t& list)
{
    return relocateNodeRange(list.begin(), list.end());
}

template <class V, class S> bool Graph2D<V, S>::relocateNodes(const std::vector<Node*>& list)
{
    return relocateNodeRange(list.begin(), list.end());
}

// Goes over the range several times, so the iterators must allow repeated passes. Nodes come first
// and arches second, because arch geometry is computed from the final node positions, including
// those put back as unacceptable.
template <class V, class S> template <class It> bool Graph2D<V, S>::relocateNodeRange(It first, It last)
{
    if (!inited)
        return false;
    // Nodes not in the graph do not count; a node listed twice counts twice, which only affects
    // the choice between relocating and rebuilding.
    std::size_t listed = 0;
    for (It it = first; it != last; ++it)
        listed += hasNode(*it) ? 1 : 0;
    const bool reindexNodes = graph2d_detail::reindexPays(listed, nodes.size());

    bool allRelocated = true;
    for (It it = first; it != last; ++it)
    {
        Node* node = *it;
        if (!hasNode(node))
            continue;
        if (!acceptablePosition(node->position))
        {
            ci::errorReport(graph2d_detail::kTreeCannotGrow);
            // A position the index cannot take is undone to the last indexed one. The other nodes
            // are still moved, and the result turns false.
            node->position = node->indexedPosition;
            allRelocated = false;
        }
        if (!reindexNodes)
            graph2d_detail::relocateWithGrowth(*nodeQuadtree, node);
        // From here on the two positions differ only for nodes outside the list, or not yet
        // reached in it, whose position was written without relocation.
        node->indexedPosition = node->position;
        updateExtents(node->position);
        if (groupsManaged)
            groupsManager->invalidateExtents(node->id);
    }
    // A new index takes every node where it stands, so it serves only while
    // the listed nodes are the ones whose position changed.
    if (reindexNodes && std::all_of(nodes.begin(), nodes.end(),
                                    [](const Node* node) { return node->position == node->indexedPosition; }))
        indexNodesAnew();
    else if (reindexNodes)
    {
        // Some unlisted node stands away from where it is indexed, so the listed ones are
        // relocated singly after all.
        for (It it = first; it != last; ++it)
        {
            if (hasNode(*it))
                graph2d_detail::relocateWithGrowth(*nodeQuadtree, *it);
        }
    }
    if (groupsManaged)
        groupsManager->validateExtents(positionCallback());

    // The arches of the listed nodes follow, each once, at its first
    // appearance; marked by id in scratch that is cleared again before
    // returning (ids do not change in here). When they are a large share of
    // all arches their index is built anew too, after every geometry is
    // refreshed; the arches not refreshed stand where they are indexed.
    std::size_t endsListed = 0;
    // An arch between two listed nodes is counted twice, hence the halving below: with 1000
    // arches, 500 listed ends give 250, just enough for a rebuild.
    for (It it = first; it != last; ++it)
    {
        if (hasNode(*it))
            endsListed += (*it)->inArches.size() + (*it)->outArches.size();
    }
    // Each such arch has one or two listed ends.
    const bool reindexArches =
        !archIndexDeferred && graph2d_detail::reindexPays(endsListed / 2, arches.size());
    // The marks only grow and are indexed by arch id, which is always below arches.size().
    if (archMarks.size() < arches.size())
        archMarks.resize(arches.size(), 0);
    marked.clear();
    // Resets only the marks that were set, so a small move in a large graph does not pay for
    // clearing the whole array. It runs on an exception too, which keeps the next call from
    // skipping arches.
    struct ClearMarks
    {
        std::vector<char>& marks;
        std::vector<Arch*>& marked;
        ~ClearMarks()
        {
            for (const Arch* arch : marked)
                marks[static_cast<std::size_t>(arch->id)] = 0;
            marked.clear();
        }
    } clearMarks{archMarks, marked};
    auto refresh = [this, reindexArches](Arch* arch)
    {
        char& mark = archMarks[static_cast<std::size_t>(arch->id)];
        if (mark != 0)
            return;
        mark = 1;
        marked.push_back(arch);
        // When a rebuild is due the index goes out of date here and is put right by
        // indexArchesAnew after the last arch.
        arch->init(arch->node1->position, arch->node2->position);
        if (!reindexArches)
            relocateArchInIndex(arch);
    };
    for (It it = first; it != last; ++it)
    {
        Node* node = *it;
        if (!hasNode(node))
            continue;
        for (Arch* arch : node->inArches)
            refresh(arch);
        for (Arch* arch : node->outArches)
            refresh(arch);
    }
    if (reindexArches)
        indexArchesAnew();
    // Speaks of node positions only: false means at least one was put back.
    return allRelocated;
}

// Returns nodes taken out by eraseNodes, together with the arches still held in their sets. They
// get new ids at the end of the vector, in list order. The result turns false when an arch had to
// be dropped.
template <class V, class S> bool Graph2D<V, S>::addSubgraph(const node_list_t& list)
{
    if (!inited)
        return false;

    // The nodes re-inserted by this call; listed nodes already in the graph
    // keep their ids and arches as they are.
    std::vector<Node*> reinserted;
    node_set_t returning;
    for (Node* node : list)
    {
        if (node == nullptr || hasNode(node) || returning.count(node) != 0)
            continue;
        // A detached node may have been given a position the index cannot take; its last indexed
        // one serves instead.
        if (!acceptablePosition(node->position))
            node->position = node->indexedPosition;
        if (!graph2d_detail::insertWithGrowth(*nodeQuadtree, node))
            continue;
        appendIndexedNode(node);
        returning.insert(node);
        reinserted.push_back(node);
    }
    if (groupsManaged)
        groupsManager->validateExtents(positionCallback());

    bool complete = true;
    for (Node* node : reinserted)
    {
        // A copy, because the loop erases from the set it would otherwise be walking through.
        const std::vector<Arch*> outgoing(node->outArches.begin(), node->outArches.end());
        for (Arch* arch : outgoing)
        {
            if (node->outArches.count(arch) == 0)
                continue; // dropped above as a duplicate
            Node* end = arch->node2;
            // A returning end still has the arch in its own set. One that stayed in the graph lost
            // it on erasure and gets it back here; one that is in neither place cannot carry the
            // arch, which is then dropped.
            if (returning.count(end) == 0)
            {
                if (!hasNode(end))
                {
                    node->outArches.erase(arch);
                    complete = false;
                    continue;
                }
                end->inArches.insert(arch);
            }
            if (!allowArchesOverlap)
            {
                const std::vector<Arch*> siblings(node->outArches.begin(), node->outArches.end());
                // The arch in hand wins over others to the same end, so the first in set order
                // stays; the dropped ones are then skipped by the membership test at the top of
                // the loop.
                for (Arch* other : siblings)
                {
                    if (other != arch && other->node2 == end)
                    {
                        node->outArches.erase(other);
                        end->inArches.erase(other);
                        complete = false;
                    }
                }
            }
            // An arch that is still in the graph keeps its id. If the index refuses the arch, it
            // is unlinked at both ends, so no node refers to an arch without an id.
            if (!hasArch(arch) && !registerArch(arch))
            {
                node->outArches.erase(arch);
                end->inArches.erase(arch);
                complete = false;
            }
        }

        // Only arches from nodes that stayed in the graph are left to do; an arch from a node to
        // itself was also handled among the out-arches.
        const std::vector<Arch*> incoming(node->inArches.begin(), node->inArches.end());
        for (Arch* arch : incoming)
        {
            if (node->inArches.count(arch) == 0)
                continue;
            Node* start = arch->node1;
            if (returning.count(start) != 0)
                continue; // handled among the start node's out-arches
            if (!hasNode(start))
            {
                node->inArches.erase(arch);
                complete = false;
                continue;
            }
            // The start node lost this arch when its other end was erased, so it is linked again
            // before duplicates are sought.
            start->outArches.insert(arch);
            if (!allowArchesOverlap)
            {
                const std::vector<Arch*> siblings(node->inArches.begin(), node->inArches.end());
                // The same rule seen from the other end: of several arches from one start node the
                // first in set order is kept.
                for (Arch* other : siblings)
                {
                    if (other != arch && other->node1 == start)
                    {
                        start->outArches.erase(other);
                        node->inArches.erase(other);
                        complete = false;
                    }
                }
            }
            if (!hasArch(arch) && !registerArch(arch))
            {
                start->outArches.erase(arch);
                node->inArches.erase(arch);
                complete = false;
            }
        }
    }
    return complete;
}

} // namespace ci::geometry
