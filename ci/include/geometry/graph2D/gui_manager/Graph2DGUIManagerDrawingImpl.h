#pragma once

// Drawing operations of ci::geometry::Graph2DGUIManager: lines, rectangles,
// strips, circles, arcs and meshes, each one undo step. Included by the
// instantiation unit through Graph2DGUIManagerImpl.h.

#include "geometry/graph2D/Graph2DPrimitives.h"
#include "geometry/graph2D/gui_manager/Graph2DGUIManager.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace ci::geometry
{

namespace drawing_detail
{
// Circles and arcs use the single-precision values of 2 pi and pi, so that
// segment counts and end angles match those of the stored drawings.
inline constexpr double kTwoPi = 6.2831854820251465;
inline constexpr double kPi = 3.1415927410125732;
inline constexpr double kZeroSquare = 2.220446049250313e-16;
// Quotients within this relative distance of an integer count as that
// integer: 2 pi r / (2 pi r / 120) is 120, not 119.99999999999997.
inline constexpr double kRelativeGuard = 1e-9;

inline double guardedCeil(double value) { return std::ceil(value - std::abs(value) * kRelativeGuard); }
inline double guardedFloor(double value) { return std::floor(value + std::abs(value) * kRelativeGuard); }

inline double lengthOf(const ci::math::vec2<double>& v)
{
    const double square = v.x * v.x + v.y * v.y;
    return square < kZeroSquare ? 0.0 : std::sqrt(square);
}
} // namespace drawing_detail

template <class G, class G2> template <class F> void Graph2DGUIManager<G, G2>::recordDrawing(F change)
{
    const boost::shared_ptr<operation_result_t> record = makeOperationResult(operation_result_t::OperationBatch);
    addUpdateSelectionOperation(record, true);
    const boost::shared_ptr<operation_result_t> added = makeOperationResult(operation_result_t::OperationAdd);
    change(added->m_nodes);
    this->invalidateGraph();
    record->addChild(added);
    recordOperation(record);
    invalidateRenderingData();
}

template <class G, class G2> void Graph2DGUIManager<G, G2>::addLine(const vec2_t& a, const vec2_t& b)
{
    recordDrawing([&](typename G::node_list_t& nodes)
                  { ci::geometry::addLine(*m_graph, a, b, &nodes, nullptr, false, 0.0); });
}

template <class G, class G2> void Graph2DGUIManager<G, G2>::addLine()
{
    if (m_operationPositions.size() >= 2)
        addLine(m_operationPositions[0], m_operationPositions[1]);
    m_operationStep = 0;
    clearOperationGeometry();
}

template <class G, class G2> void Graph2DGUIManager<G, G2>::addRect(const vec2_t& a, const vec2_t& b)
{
    recordDrawing([&](typename G::node_list_t& nodes)
                  { ci::geometry::addRectangle(*m_graph, a, b, &nodes, nullptr, false, 0.0); });
}

template <class G, class G2>
void Graph2DGUIManager<G, G2>::addRect(const vec2_t& corner, double width, double height)
{
    addRect(corner, corner + vec2_t(width, height));
}

template <class G, class G2> void Graph2DGUIManager<G, G2>::addRect()
{
    if (m_operationPositions.size() >= 2)
        addRect(m_operationPositions[0], m_operationPositions[1]);
    m_operationStep = 0;
    clearOperationGeometry();
}

template <class G, class G2> void Graph2DGUIManager<G, G2>::addLineStripPoint(const vec2_t& p)
{
    if (m_operationStep == 0)
    {
        m_operationPositions.clear();
        m_operationGUIPositions.assign(2, p);
        m_operationStep = 1;
    }
    m_operationPositions.push_back(p);
    if (m_operationGUIPositions.empty())
        m_operationGUIPositions.push_back(p);
    m_operationGUIPositions.back() = p;
    m_operationGUIPositions.push_back(p);
    m_operationGUIPositions.push_back(p);
}

template <class G, class G2> void Graph2DGUIManager<G, G2>::addLineStrip()
{
    const std::vector<vec2_t> points = m_operationPositions;
    recordDrawing([&](typename G::node_list_t& nodes)
                  { ci::geometry::addLineStrip(*m_graph, points, &nodes, nullptr, false, 0.0); });
    m_operationStep = 0;
    clearOperationGeometry();
}

template <class G, class G2>
std::int32_t Graph2DGUIManager<G, G2>::computeArchNumSegments(double startAngle, double endAngle,
                                                              double radius) const
{
    using namespace drawing_detail;
    const double span = endAngle - startAngle;
    // A span of zero (or none at all) would divide 0 by 0 below.
    if (!(span > 0) || !std::isfinite(span) || !std::isfinite(radius) || m_segmentsPerTurn <= 0)
        return 2;
    const double perSegment = std::min(kTwoPi / m_segmentsPerTurn, span / 2);
    const double k = guardedCeil(span / perSegment);
    const double length = std::abs(span * radius);
    const double segmentLength = std::max(length / k, m_minimalSegmentLength);
    if (!(segmentLength > 0))
        return 2;
    const double n = guardedFloor(length / segmentLength);
    return n > 1 ? static_cast<std::int32_t>(std::min(n, 1e6)) : 2;
}

template <class G, class G2> void Graph2DGUIManager<G, G2>::addCircle(const vec2_t& centre, double radius)
{
    using namespace drawing_detail;
    const std::int32_t n = computeArchNumSegments(0, kTwoPi, radius);
    const double step = kTwoPi / n;
    recordDrawing(
        [&](typename G::node_list_t& nodes)
        {
            node_t* previous = nullptr;
            for (std::int32_t i = 0; i <= n; ++i)
            {
                const double angle = i * step;
                node_t* node = m_graph->addNode(
                    centre + vec2_t(std::cos(angle), std::sin(angle)) * radius, false, 0.0);
                if (node == nullptr)
                    return;
                nodes.push_back(node);
                if (previous != nullptr)
                    m_graph->addArch(previous, node);
                previous = node;
            }
        });
}

template <class G, class G2>
bool Graph2DGUIManager<G, G2>::computeArch(const vec2_t& p1, const vec2_t& p2, const vec2_t& p3, bool chord,
                                           vec2_t& centre, double& radius, double& startAngle,
                                           double& endAngle, std::int32_t& segments) const
{
    using namespace drawing_detail;
    vec2_t u;
    vec2_t w;
    if (chord)
    {
        vec2_t d = p2 - p1;
        const double length = lengthOf(d);
        if (length > 0)
            d = d / length;
        const vec2_t normal(d.y, -d.x);
        const vec2_t middle = (p1 + p2) * 0.5;
        const vec2_t toThird = p3 - middle;
        centre = middle + normal * (toThird.x * normal.x + toThird.y * normal.y);
        u = p1 - centre;
        w = p2 - centre;
    }
    else
    {
        centre = p1;
        u = p2 - p1;
        w = p3 - p1;
    }
    radius = lengthOf(u);
    startAngle = std::atan2(u.y, u.x);
    endAngle = std::atan2(w.y, w.x);
    if (startAngle > endAngle)
        endAngle += kTwoPi;
    if (!chord && endAngle - startAngle > kPi)
        std::swap(startAngle, endAngle);
    if (startAngle > endAngle)
        endAngle += kTwoPi;
    const double span = endAngle - startAngle;
    if (!(span > 0) || !std::isfinite(span) || !std::isfinite(radius))
    {
        segments = 0;
        return false;
    }
    segments = computeArchNumSegments(startAngle, endAngle, radius);
    return true;
}

template <class G, class G2>
bool Graph2DGUIManager<G, G2>::computeArch(const vec2_t& a, const vec2_t& b, double radius,
                                           vec2_t& centre) const
{
    using namespace drawing_detail;
    const vec2_t d = b - a;
    const double length = lengthOf(d);
    const double half = length / 2;
    const double rise = radius * radius - half * half;
    // A radius below half the chord reaches no point of the bisector.
    if (!(rise >= 0) || !std::isfinite(rise))
        return false;
    const vec2_t right = length > 0 ? vec2_t(d.y, -d.x) / length : vec2_t(d.y, -d.x);
    centre = (a + b) * 0.5 + right * std::sqrt(rise);
    return true;
}

template <class G, class G2>
void Graph2DGUIManager<G, G2>::addArch(const vec2_t& p1, const vec2_t& p2, const vec2_t& p3, bool chord)
{
    vec2_t centre;
    double radius = 0;
    double startAngle = 0;
    double endAngle = 0;
    std::int32_t segments = 0;
    const bool arc = computeArch(p1, p2, p3, chord, centre, radius, startAngle, endAngle, segments);
    recordDrawing(
        [&](typename G::node_list_t& nodes)
        {
            if (!arc)
                return;
            const double step = (endAngle - startAngle) / segments;
            node_t* previous = nullptr;
            for (std::int32_t i = 0; i <= segments; ++i)
            {
                const double angle = startAngle + i * step;
                node_t* node = m_graph->addNode(
                    centre + vec2_t(std::cos(angle), std::sin(angle)) * radius, false, 0.0);
                if (node == nullptr)
                    return;
                nodes.push_back(node);
                if (previous != nullptr)
                    m_graph->addArch(previous, node);
                previous = node;
            }
        });
}

template <class G, class G2>
void Graph2DGUIManager<G, G2>::addArch(const vec2_t& a, const vec2_t& b, double radius)
{
    vec2_t centre;
    if (computeArch(a, b, radius, centre))
    {
        addArch(a, b, centre, true);
        return;
    }
    // No arc: still the (empty) step the user asked for.
    recordDrawing([](typename G::node_list_t&) {});
}

template <class G, class G2>
boost::shared_ptr<typename Graph2DGUIManager<G, G2>::operation_result_t>
Graph2DGUIManager<G, G2>::addMeshImmediateInternal(const std::vector<vec2_t>& points,
                                                   const std::vector<int>& indices, bool select)
{
    const boost::shared_ptr<operation_result_t> record = makeOperationResult(operation_result_t::OperationBatch);
    addUpdateSelectionOperation(record, true);
    const boost::shared_ptr<operation_result_t> groups =
        makeOperationResult(operation_result_t::OperationUpdateForward);
    groups->m_oldGroupsManager = boost::make_shared<Graph2DGroupsManager>(*m_graph->getGroupsManager());
    const boost::shared_ptr<operation_result_t> added = makeOperationResult(operation_result_t::OperationAdd);
    ci::geometry::addMesh(*m_graph, points, indices, &added->m_nodes, nullptr, false, 0.0);
    groups->m_newGroupsManager = boost::make_shared<Graph2DGroupsManager>(*m_graph->getGroupsManager());
    this->invalidateGraph();
    record->addChild(groups);
    record->addChild(added);
    invalidateRenderingData();
    if (select && !added->m_nodes.empty())
    {
        const SelectionMode mode = m_selectionMode;
        m_selectionMode = SelectionReplace;
        const boost::shared_ptr<operation_result_t> selection = m_moveNodes.selectNodes(
            this->shared_from_this(), m_graph, added->m_nodes.begin(), added->m_nodes.end());
        m_selectionMode = mode;
        if (selection)
            record->addChild(selection);
    }
    return record;
}

template <class G, class G2>
void Graph2DGUIManager<G, G2>::addMeshImmediate(const std::vector<vec2_t>& points,
                                                const std::vector<int>& indices, bool select)
{
    recordOperation(addMeshImmediateInternal(points, indices, select));
}

template <class G, class G2>
void Graph2DGUIManager<G, G2>::getSelectedMesh(std::vector<vec2_t>& points, std::vector<int>& indices,
                                               bool merge) const
{
    using drawing_detail::kZeroSquare;
    typename G::arch_list_t arches;
    getSelectedArches(arches);
    // Points by x, to find a coincident one without a scan of all points.
    const double reach = std::sqrt(kZeroSquare);
    std::multimap<double, int> byX;
    if (merge)
    {
        for (std::size_t i = 0; i < points.size(); ++i)
            byX.emplace(points[i].x, static_cast<int>(i));
    }
    std::map<const node_t*, int> indexOf;
    const auto indexFor = [&](const node_t* node)
    {
        const auto known = indexOf.find(node);
        if (known != indexOf.end())
            return known->second;
        const vec2_t& p = node->position;
        if (merge)
        {
            for (auto it = byX.lower_bound(p.x - reach); it != byX.end() && it->first <= p.x + reach; ++it)
            {
                const vec2_t d = points[static_cast<std::size_t>(it->second)] - p;
                if (d.x * d.x + d.y * d.y < kZeroSquare)
                {
                    indexOf.emplace(node, it->second);
                    return it->second;
                }
            }
        }
        const int index = static_cast<int>(points.size());
        points.push_back(p);
        if (merge)
            byX.emplace(p.x, index);
        indexOf.emplace(node, index);
        return index;
    };
    for (const auto* arch : arches)
    {
        indices.push_back(indexFor(arch->getNode1()));
        indices.push_back(indexFor(arch->getNode2()));
    }
}

} // namespace ci::geometry
