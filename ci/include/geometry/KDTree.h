#pragma once

// Adaptive region quadtree (D = 2) or octree (D = 3) over pointers to elements
// that the tree does not own.
//
// The element type supplies its geometry through functions found by
// argument-dependent lookup:
//   bool kdtreeContained(const T&, const V& min, const V& max)      always
//   const V& kdtreePoint(const T&)                                   for findElement / getNodesExtents users
//   bool kdtreeSemiContained(const T&, const V& min, const V& max)   for findSemiContainedElements
// Containment is closed on every side.
//
// The member definitions live in KDTreeImpl.h, which only explicit
// instantiation units (and tests of the tree itself) include.

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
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
    using element_set = std::unordered_set<T*, Hash>;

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

        Node(const V& min_, const V& max_, Node* parent_) : min(min_), max(max_), parent(parent_) {}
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

    using element_map = std::unordered_map<T*, Node*, Hash>;

    KDTree(int childCount, int leafCapacity, int pruneDepth, const V& startSize);
    KDTree(const KDTree&) = delete;
    KDTree& operator=(const KDTree&) = delete;
    ~KDTree() = default;

    int addElement(T* e);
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
    template <class Hit> int findHit(const Node* from, const V& p, double tolerance, Hit&& hit, T** out) const;
    template <class Hit>
    void findHits(const Node* from, const V& p, double tolerance, Hit&& hit, std::list<T*>& out) const;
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
    static bool inBox(const T* e, const V& min, const V& max);
    // Visits the cells reaching p (see findHit) until visit(cell) answers false.
    template <class Visit> static void visitCellsReaching(const Node* from, const V& p, double tolerance, Visit&& visit);
    static bool boxesOverlap(const V& aMin, const V& aMax, const V& bMin, const V& bMax);
    void placeRoot(const T* e);
    void growRoot(int step);
    void splitLeaf(Node* leaf);
    static void addToCountsUpward(Node* cell, int delta);
    // The first child (in child order) whose box contains e, or null. The
    // boxes are computed from the cell's corners and split point, exactly as
    // they were when the children were made, so no child is touched until
    // the right one is known.
    static Node* firstChildContaining(const Node* cell, const T* e);
    bool wideEnoughForRoot(const Node* cell) const;

    std::unique_ptr<Node> root;
    element_map elementNodes;
    int childCount;
    int leafCapacity;
    int pruneDepth;
    V startSize;
};

} // namespace ci::geometry
