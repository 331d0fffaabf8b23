#pragma once

// Adaptive region quadtree (D = 2) or octree (D = 3) over pointers to elements
// that the tree does not own.
//
// The element type supplies its geometry through functions found by
// argument-dependent lookup:
//   bool kdtreeContained(const T&, const V& min, const V& max)      always
//   const V& kdtreePoint(const T&)                                   for findElement / getNodesExtents users
//   bool kdtreeSemiContained(const T&, const V& min, const V& max)   for findSemiContainedElements
//   void kdtreeBounds(const T&, V& min, V& max)                      for buildHitIndex
// Containment is closed on every side.
//
// The member definitions live in KDTreeImpl.h, which only explicit
// instantiation units (and tests of the tree itself) include.

#include "geometry/SmallBlockResource.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace ci::geometry
{

template <class T, class V, int D, class Hash = std::hash<T*>> class KDTree
{
public:
    static_assert(D == 2 || D == 3, "the spatial index works in the plane or in space");

    // Status codes of the modifying operations and of findElement.
    static constexpr int kSuccess = 1;
    static constexpr int kNotFound = 4096;
    static constexpr int kAlreadyPresent = 4097;
    static constexpr int kNotIndexedOnRelocate = 167;
    static constexpr int kCannotGrow = 175;
    // Doublings of the root that one insertion may perform.
    static constexpr int kMaxGrowthSteps = 8;

    using element_type = T;
    using vector_type = V;
    // The cells' sets and the element map draw on the tree's own small-block
    // memory: moving many elements churns through their hash nodes.
    using element_set = std::pmr::unordered_set<T*, Hash>;

    // One cell of the tree. Children tile the cell; child index bit k is set
    // for the upper half along axis k.
    struct Node
    {
        V min{};
        V max{};
        // Corner shared by the children (the centre after a split, the old
        // root's corner after a growth); meaningless for a leaf.
        V split{};
        element_set elements;
        Node* parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;
        // Elements stored in this cell and in every cell below it.
        int elementCount = 0;

        Node(const V& min_, const V& max_, Node* parent_, std::pmr::memory_resource* memory)
            : min(min_), max(max_), elements(memory), parent(parent_)
        {
        }
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;
        // Deletes the subtree without recursion, so degenerate deep chains
        // (many coincident points) cannot exhaust the stack.
        ~Node();

        bool isLeaf() const { return children.empty(); }
        // Number of ancestors (the root has depth 0).
        int depth() const;
        Node* child(std::size_t i) const { return children[i].get(); }

        // Resizes out to 2^D and fills the child boxes in child order.
        static void computeChildrenExtents(const V& min, const V& max, const V& split,
                                           std::vector<std::pair<V, V>>& out);
        // 168 bytes per cell, 8 per stored element and 8 per child pointer, over the subtree.
        std::size_t computeAllocatedMemory() const;
    };

    using element_map = std::pmr::unordered_map<T*, Node*, Hash>;

    KDTree(int childCount, int leafCapacity, int pruneDepth, const V& startSize);
    KDTree(const KDTree&) = delete;
    KDTree& operator=(const KDTree&) = delete;
    ~KDTree() = default;

    int addElement(T* e);
    // Bulk insertion: adds the elements in order, exactly as addElement called
    // for each in turn would (the same cells, so every query answers as on a
    // tree built one by one), retrying an element whose insertion asks for
    // more doublings of the root up to growthRounds times. Stops at the first
    // element it cannot add and returns how many it added.
    std::size_t addElements(T* const* first, T* const* last, int growthRounds);
    int removeElement(T* e);
    int relocateElement(T* e);
    // Deletes all cells and forgets all elements; parameters and start size stay.
    void clear();

    // Queries take the start cell (normally getRoot(), which must not be null)
    // and append their results in depth-first order.
    int findElement(const Node* from, const V& p, double tolerance, T** out) const;
    void findElements(const Node* from, const V& min, const V& max, std::list<T*>& out) const;
    // Hit-test searches for elements with an extent (triangles): only cells whose box, widened by the
    // tolerance on every side, holds p are visited, depth first from `from`, each cell's own elements
    // before its children. hit(T&) decides whether an element lies at p. findHit answers kSuccess with
    // the first hit in `out`, else kNotFound; findHits appends every hit in visiting order.
    template <class Hit>
    int findHit(const Node* from, const V& p, double tolerance, Hit&& hit, T** out) const;
    // findHit that first calls prefetch(const T&) for the candidates the index finds in a bucket, before
    // it tests the first of them, so that the memory the hit tests read is on its way for all of them.
    template <class Hit, class Prefetch>
    int findHit(const Node* from, const V& p, double tolerance, Hit&& hit, Prefetch&& prefetch,
                T** out) const;
    template <class Hit>
    void findHits(const Node* from, const V& p, double tolerance, Hit&& hit, std::list<T*>& out) const;
    // The hit index: a finer grid of buckets over the root cell, each listing the elements whose box
    // meets it, in the order the hit-test searches visit them. Elements that straddle cell borders stay
    // in large cells, where the cell walk would test them for every point; the index lets findHit and
    // findHits from the root test only elements near p, with the same answers in the same order. Any
    // change to the tree drops it (the searches then walk the cells); the caller rebuilds it after a
    // batch of changes. Needs kdtreeBounds, and a hit test that never accepts a point farther than the
    // tolerance outside the element's box on any axis.
    void buildHitIndex();
    void dropHitIndex();
    bool hasHitIndex() const { return hitIndexBuilt; }
    void findSemiContainedElements(const Node* from, const V& min, const V& max, std::list<T*>& out) const;
    void getNodesExtents(const Node* from, V& min, V& max) const;

    Node* smallestContaining(Node* from, const T* e, std::vector<Node*>* path);
    Node* findAndGenerateSubtree(Node* from, T* e);
    void fitRootNode();

    const Node* getRoot() const { return root.get(); }
    Node* getRoot() { return root.get(); }
    const element_map& getElementNodes() const { return elementNodes; }
    // Prepares the element map for n elements (bulk insertion).
    void reserve(std::size_t n) { elementNodes.reserve(n); }
    bool contains(const T* e) const { return elementNodes.count(const_cast<T*>(e)) != 0; }
    std::size_t size() const { return elementNodes.size(); }
    bool empty() const { return elementNodes.empty(); }
    int getChildCount() const { return childCount; }
    int getLeafCapacity() const { return leafCapacity; }
    int getPruneDepth() const { return pruneDepth; }
    const V& getStartSize() const { return startSize; }

private:
    // An element as a bucket of the hit index lists it: its place in the cell walk's visiting order and
    // its cell's place in hitCells (0 is the root). Padding entries have no element.
    struct HitEntry
    {
        T* element;
        std::uint32_t rank;
        std::uint32_t cell;
    };
    // kHitLanes consecutive entries of a bucket's list with their boxes rounded outwards to single
    // precision, one array per bound and axis: the first rejection reads only the boxes (of a bucket's
    // whole list, a few cache lines) and tests the lanes of a block together; the entries of the few
    // lanes left follow in the same lines. A padding lane's box is NaN, which meets no window.
    static constexpr int kHitLanes = 4;
    struct alignas(64) HitBlock
    {
        float min[D][kHitLanes];
        float max[D][kHitLanes];
        HitEntry entries[kHitLanes];
    };
    struct HitCell
    {
        V min;
        V max;
    };

    static bool inBox(const T* e, const V& min, const V& max);
    // Calls f(entry) for the indexed elements that the cell walk from the root would visit and that
    // may be hit at p (their box, widened by more than the tolerance, holds p), in visiting order,
    // until f answers false; prefetch(element) is called for a bucket's candidates before f sees them.
    template <class F, class Prefetch>
    void forEachHitCandidate(const V& p, double tolerance, F&& f, Prefetch&& prefetch) const;
    bool hitIndexServes(const Node* from, const V& p, double tolerance) const;
    // Visits the cells reaching p (see findHit) until visit(cell) answers false.
    template <class Visit>
    static void visitCellsReaching(const Node* from, const V& p, double tolerance, Visit&& visit);
    static bool boxesOverlap(const V& aMin, const V& aMax, const V& bMin, const V& bMax);
    void placeRoot(const T* e);
    void growRoot(int step);
    void splitLeaf(Node* leaf);
    static void addToCountsUpward(Node* cell, int delta);
    // Counts and prunes upwards from a cell that an element has just left.
    void afterLeaving(Node* cell);
    // The first child (in child order) whose box contains e, or null. The
    // boxes are computed from the cell's corners and split point, exactly as
    // they were when the children were made, so no child is touched until
    // the right one is known.
    static Node* firstChildContaining(const Node* cell, const T* e);
    bool wideEnoughForRoot(const Node* cell) const;
    // addElement, descending from the root or, for the bulk insertion, from
    // descentStart.
    int insertElement(T* e, bool fromLastCell);
    // Where the descent for e may start: the cell of the last insertion or one
    // of its nearest ancestors when it holds e strictly inside (no sibling on
    // the way from the root can then hold e), else the root.
    Node* descentStart(const T* e) const;
    static bool strictlyInside(const T* e, const Node* cell);

    // Declared first: the cells and the map give their blocks back to it.
    SmallBlockResource memory;
    std::unique_ptr<Node> root;
    element_map elementNodes;
    int childCount;
    int leafCapacity;
    int pruneDepth;
    V startSize;
    // The cell the last insertion placed its element in; null after any
    // change that may delete cells. Bulk insertions of nearby elements in a
    // row (the chords of one curve) descend from there.
    Node* lastPlaced = nullptr;

    // A bucket of the hit index: split at its centre into 2^D children at hitBuckets[firstChild...], or,
    // when firstChild is 0, a leaf listing the blocks hitBlocks[begin, end). A child's box is its parent's
    // halved at the centre along every axis, so the descent reads one bucket per level.
    struct HitBucket
    {
        V centre;
        std::uint32_t firstChild;
        std::uint32_t begin;
        std::uint32_t end;
    };

    std::vector<HitBucket> hitBuckets;
    // The leaf buckets' lists, each ascending by rank and padded to whole blocks; an element appears in
    // every bucket its box meets.
    std::vector<HitBlock> hitBlocks;
    // The boxes of the cells holding elements, by the index an entry names.
    std::vector<HitCell> hitCells;
    // Shortcut past the upper levels of the buckets: a grid of 2^hitGridDepth cells along each axis over
    // the root cell, cut where the buckets are cut, each naming the bucket that covers it at that depth
    // (or the leaf above), with a leaf's list, so that most searches read no bucket at all. A search
    // whose point lies farther than its reach from the cell's borders would descend to that bucket
    // alone, so it starts there. hitGridEdges[k] holds the 2^depth + 1 borders along axis k, computed
    // as the buckets' centres are.
    struct HitGridCell
    {
        std::uint32_t bucket;
        // The leaf's blocks, or kHitGridInner on both for a bucket that is split further.
        std::uint32_t begin;
        std::uint32_t end;
    };
    static constexpr std::uint32_t kHitGridInner = 0xffffffffu;
    // An element's entry while the index is built: its box and its cell's place in hitCells.
    struct HitPlaced
    {
        V min;
        V max;
        T* element;
        std::uint32_t cell;
    };
    // A bucket waiting to be split or listed, with the ranks of the entries its box meets, ascending.
    struct HitWork
    {
        std::uint32_t bucket;
        int depth;
        V min;
        V max;
        std::vector<std::uint32_t> items;
    };
    // The steps of buildHitIndex; those answering false leave an index that must be dropped.
    bool placeHitEntries(std::vector<HitPlaced>& placed);
    bool buildHitBuckets(const std::vector<HitPlaced>& placed);
    static bool splitHitWork(const HitWork& current, const std::vector<HitPlaced>& placed, V& centre,
                             std::vector<std::pair<V, V>>& boxes, std::vector<std::uint32_t>* childItems);
    bool listHitLeaf(const HitWork& current, const std::vector<HitPlaced>& placed);
    void buildHitGrid();
    // The grid cell the search for p starts from, or null when p lies within reach of its borders.
    const HitGridCell* hitGridStart(const V& p, double reach) const;
    std::vector<HitGridCell> hitGrid;
    std::vector<double> hitGridEdges[D];
    int hitGridDepth = 0;
    // The root cell's box when the index was built.
    V hitRootMin{};
    V hitRootMax{};
    // Margin added to the tolerance when choosing candidates, so that rounding in an element's own
    // hit test never hides a hit: far above the rounding error of coordinates of the tree's size.
    double hitMargin = 0.0;
    bool hitIndexBuilt = false;
};

} // namespace ci::geometry
