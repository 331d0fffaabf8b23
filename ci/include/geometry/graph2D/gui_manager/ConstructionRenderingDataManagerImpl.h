/*
 * Fills the four line lists of a graph drawing in one pass and hands them out through getters that
 * first call the virtual generate. One flag guards all four lists: clear and setGraph raise it,
 * and a completed generate lowers it. The getters return references to the members, so a caller
 * sees the content change under its reference at the next rebuild.
 */
#pragma once

// Member definitions of ci::geometry::ConstructionRenderingDataManager.
// Included by the instantiation unit in lib_gui_manager and by the derived
// managers' own instantiation units.

#include "geometry/graph2D/gui_manager/ConstructionRenderingDataManager.h"
#include "geometry/graph2D/gui_manager/Graph2DLinesPositions.h"

#include <algorithm>

namespace ci::geometry
{

template <class G>
ConstructionRenderingDataManager<G>::ConstructionRenderingDataManager(const boost::shared_ptr<G>& graph)
    : m_graph(graph)
{
}

template <class G> void ConstructionRenderingDataManager<G>::clear()
{
    // The capacity stays: a rebuild after an edit allocates nothing.
    m_linesPositions.clear();
    m_activeLinesPositions.clear();
    m_inactiveLinesPositions.clear();
    m_groupsPositions.clear();
    m_dirty = true;
}

template <class G> void ConstructionRenderingDataManager<G>::generate()
{
    if (!m_dirty)
        return;
    // The clear raises the flag again, so lowering it has to wait until the lists are filled.
    this->clear();
    if (m_graph)
    {
        // All lines and their split by the active group, from one walk of the
        // arches (the two forms of getGraph2DLinesPositions in one).
        m_linesPositions.resize(2 * m_graph->getArches().size());
        // The full list is written through a raw pointer, so it must have its final size before
        // this call; the two split lists are passed as vectors.
        ci::rendering::lines_positions_detail::splitLinesPositions(
            *m_graph, m_linesPositions.data(), m_activeLinesPositions, m_inactiveLinesPositions);
        const auto& groups = m_graph->getGroupsManager()->getCurrentGroup()->getChildren();
        m_groupsPositions.reserve(8 * groups.size());
        for (const auto& group : groups)
        {
            vec2_t lower = group->getMin();
            vec2_t upper = group->getMax();
            inflate(lower, upper);
            const vec2_t lowerRight(upper.x, lower.y);
            const vec2_t upperLeft(lower.x, upper.y);
            m_groupsPositions.insert(m_groupsPositions.end(), {lower, lowerRight, lowerRight, upper, upper,
                                                               upperLeft, upperLeft, lower});
        }
    }
    m_dirty = false;
}

template <class G>
const typename ConstructionRenderingDataManager<G>::positions_t&
ConstructionRenderingDataManager<G>::getLinesPositions()
{
    this->generate();
    return m_linesPositions;
}

template <class G>
const typename ConstructionRenderingDataManager<G>::positions_t&
ConstructionRenderingDataManager<G>::getActiveLinesPositions()
{
    this->generate();
    return m_activeLinesPositions;
}

template <class G>
const typename ConstructionRenderingDataManager<G>::positions_t&
ConstructionRenderingDataManager<G>::getInactiveLinesPositions()
{
    this->generate();
    return m_inactiveLinesPositions;
}

template <class G>
const typename ConstructionRenderingDataManager<G>::positions_t&
ConstructionRenderingDataManager<G>::getGroupsPositions()
{
    this->generate();
    return m_groupsPositions;
}

template <class G> void ConstructionRenderingDataManager<G>::setGraph(const boost::shared_ptr<G>& graph)
{
    // The lists of the old graph stay filled until a getter or generate runs.
    m_graph = graph;
    m_dirty = true;
}

template <class G> void ConstructionRenderingDataManager<G>::inflate(vec2_t& lower, vec2_t& upper)
{
    constexpr double kZeroExtent = 2.220446049250313e-16;
    vec2_t grow = (upper - lower) * 0.05;
    // A box 10 wide and 0 high has grow (0.5, 0) and a fallback of 0.05, so it ends up 11 wide and
    // 0.1 high. For a point both values are 0 and nothing moves.
    const double fallback = 0.1 * std::max(grow.x, grow.y);
    if (grow.x < kZeroExtent)
        grow.x = fallback;
    if (grow.y < kZeroExtent)
        grow.y = fallback;
    lower -= grow;
    upper += grow;
}

} // namespace ci::geometry
