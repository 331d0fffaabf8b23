#pragma once

// The spatial index of first-generation projects: a complete quadtree over a
// fixed rectangle, built in advance, whose nodes hold indices into an element
// vector that the caller owns. Unrelated to the adaptive KDTree of the current
// graphs.
//
// The element type supplies its containment rule through a function found by
// argument-dependent lookup:
//     bool quadtreeContains(const E& element, const V& min, const V& max);
// Points are stored in [min, max) (upper edges outside), segments and
// triangles in the closed box. Points always reach a leaf; an element that
// straddles a centre line stays in the inner node.

#include <cstddef>
#include <memory>
#include <vector>

namespace ci::geometry
{

template <class T, class V, class E> class Quadtree
{
public:
    // Status codes of the first-generation model.
    static constexpr int ok = 1;
    static constexpr int outside = 175;
    static constexpr int notFound = 4096;
    // Levels below the root. It bounds the pool (at most 87,380 nodes) for a
    // far-away point or a tiny cell size; it changes only the node in which
    // an element is stored, never what a query finds.
    static constexpr int maxDepth = 8;

    // A box, cell size or epsilon that is not finite and positive is refused
    // (status 175 through errorReport): the tree is then a single leaf.
    Quadtree(const V& boxMin, const V& boxMax, T cellSize, T tolerance);
    Quadtree(const Quadtree& other);
    Quadtree(Quadtree&& other) noexcept;
    Quadtree& operator=(const Quadtree& other);
    Quadtree& operator=(Quadtree&& other) noexcept;
    ~Quadtree() = default;

    // Empties every element list; the shape stays.
    void clear();
    // clear, then insert every element in index order: 1, or 175 at the first
    // element that no node contains (the ones before it stay inserted).
    int init(const std::vector<E>& items);
    // The deepest node containing the element, null when this node does not;
    // the child skip is not visited.
    Quadtree* smallestContaining(const E& element, const Quadtree* skip);

    // Point trees: appends the stored points in [boxMin, boxMax).
    void findElements(const V& boxMin, const V& boxMax, std::vector<int>& out,
                      const std::vector<E>& items) const;
    // Point trees: a stored point within epsilon of (x, y) (half-open above):
    // 1 with index set; otherwise 4096 and index untouched. node names the
    // leaf where (x, y) belongs (the last leaf visited) when one was visited.
    int findElementOnLeaf(T x, T y, int& index, const std::vector<E>& items, Quadtree** node);

    // Segment trees: appends the stored segments that meet the box and whose
    // line passes through it.
    void findSemiContainedElements(const V& boxMin, const V& boxMax, std::vector<int>& out,
                                   const std::vector<E>& items) const;
    // Segment trees: moves the entry to the node that fits the segment's
    // current geometry: 1, or 4096 when it now lies outside the root.
    int relocateElement(int index, const std::vector<E>& items);
    // Segment trees: 1 when the entry was found and removed, else 4096.
    int removeElement(int index, const std::vector<E>& items);

    // Nodes below the root.
    std::size_t poolSize() const { return m_poolSize; }
    bool isLeaf() const { return children.empty(); }

    V min{};
    V max{};
    T minCellSize = 0;
    std::vector<int> elements;
    Quadtree* parent = nullptr;
    std::vector<Quadtree*> children;
    T epsilon = 0;
    V epsilonXY{};
    Quadtree* nodePool = nullptr;

private:
    Quadtree() = default;
    void build(const V& boxMin, const V& boxMax, T cellSize, T tolerance);
    void generate(const V& boxMin, const V& boxMax, Quadtree* parentNode, std::size_t& counter, int depth,
                  int levels);
    void adoptRoot();
    bool widenedContainsEnds(const E& element) const;

    std::unique_ptr<Quadtree[]> m_pool;
    std::size_t m_poolSize = 0;
};

} // namespace ci::geometry
