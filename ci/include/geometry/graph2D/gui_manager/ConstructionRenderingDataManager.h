#pragma once

// The line lists the canvas draws for one 2D graph: every arch as a pair of
// points, the same pairs split into those touching the active node group
// and the others, and the outlines of the groups one level below the current
// group. Built lazily: the owning editor marks the lists out of date after a
// change and the next read rebuilds them, so that the redraws on every
// pointer motion cost nothing while the graph stays as it is.
//
// The base of the area, boundary and element rendering data: every getter
// goes through the virtual `generate`, so a derived manager rebuilds its own
// data too whenever any of these lists is asked for.
//
// Member definitions are in ConstructionRenderingDataManagerImpl.h; the
// instances over the four graph documents live in lib_gui_manager
// (ConstructionRenderingDataManagerInst.h).

#include "geometry/graph2D/gui_manager/Graph2DRenderingDataManagerBase.h"
#include "math/vec2.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci::geometry
{

template <class G> class ConstructionRenderingDataManager : public Graph2DRenderingDataManagerBase
{
public:
    using graph_t = G;
    using vec2_t = ci::math::vec2<double>;
    using positions_t = std::vector<vec2_t>;

    // No graph; out of date.
    ConstructionRenderingDataManager() = default;
    explicit ConstructionRenderingDataManager(const boost::shared_ptr<G>& graph);
    ConstructionRenderingDataManager(const ConstructionRenderingDataManager&) = default;
    ConstructionRenderingDataManager& operator=(const ConstructionRenderingDataManager&) = default;
    virtual ~ConstructionRenderingDataManager() = default;

    // Empties the lists and marks them out of date.
    void clear() override;
    // Rebuilds the lists when they are out of date.
    void generate() override;

    // The next read rebuilds the lists.
    void invalidate() { m_dirty = true; }
    bool isDirty() const { return m_dirty; }

    // Two points per arch (first node, second node) in arch-table order.
    const positions_t& getLinesPositions();
    // The pairs of the arches with an end node in the active group.
    const positions_t& getActiveLinesPositions();
    // The pairs of all other arches.
    const positions_t& getInactiveLinesPositions();
    // Eight points (four segments) per child group of the current group: the
    // outline of its extents grown by `inflate`.
    const positions_t& getGroupsPositions();

    const boost::shared_ptr<G>& getGraph() const { return m_graph; }
    // Binds another graph; the lists are rebuilt on the next read.
    void setGraph(const boost::shared_ptr<G>& graph);

    // Grows a box by 5 % of its width and height on every side. A side that
    // is (nearly) zero grows by a tenth of that of the other side, so that a
    // flat group still shows as a thin box; a point stays a point.
    static void inflate(vec2_t& lower, vec2_t& upper);

protected:
    bool m_dirty = true;
    boost::shared_ptr<G> m_graph;
    positions_t m_linesPositions;
    positions_t m_activeLinesPositions;
    positions_t m_inactiveLinesPositions;
    positions_t m_groupsPositions;
};

} // namespace ci::geometry
