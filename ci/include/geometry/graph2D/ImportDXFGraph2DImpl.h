#pragma once

#include "geometry/graph2D/ImportDXFGraph2D.h"

#include "ProcessLog.h"
#include "StringUtils.h"
#include "geometry/graph2D/DXFImportOutputPolicyImpl.h"
#include "geometry/graph2D/DXFReaderImpl.h"
#include "geometry/graph2D/algorithm/PlanarCleanup.h"
#include "geometry/graph2D/algorithm/WeldSegmentEnds.h"

#include <cmath>
#include <cstddef>
#include <fstream>
#include <new>
#include <ostream>
#include <string>
#include <type_traits>

namespace ci::geometry
{

namespace importDXF_detail
{

inline bool withinGraph(const ci::math::vec2<double>& p, double limit)
{
    return std::abs(p.x) <= limit && std::abs(p.y) <= limit;
}

// Whether every segment end and seed can become a node of the graph.
template <class Graph, class Segments, class Fills>
bool allWithinGraph(const Segments& segments, const Fills& fills)
{
    for (const auto& segment : segments)
        if (!withinGraph(segment.first, Graph::kMaxCoordinate) ||
            !withinGraph(segment.second, Graph::kMaxCoordinate))
            return false;
    for (const auto& fill : fills)
        if (!withinGraph(fill.first, Graph::kMaxCoordinate))
            return false;
    return true;
}

// Defers the graph's arch index for its lifetime, unless it was deferred
// already, and rebuilds it on the way out, also when an edit throws.
template <class Graph> class ArchIndexDeferral
{
public:
    explicit ArchIndexDeferral(Graph& graph) : m_pGraph(&graph), m_bWasDeferred(graph.isArchIndexDeferred())
    {
        if (!m_bWasDeferred)
            m_pGraph->deferArchIndex();
    }
    ~ArchIndexDeferral()
    {
        if (!m_bWasDeferred)
            m_pGraph->rebuildArchIndex();
    }
    ArchIndexDeferral(const ArchIndexDeferral&) = delete;
    ArchIndexDeferral& operator=(const ArchIndexDeferral&) = delete;

private:
    Graph* m_pGraph;
    bool m_bWasDeferred;
};

// Whether the graph is the plain graph store with overlapping arches, whose
// insertions and erasures the batch weld replays (a derived graph may keep
// more bookkeeping; without overlap reconnections may be refused).
template <class Graph> bool batchInsertable(const Graph& graph)
{
    return std::is_same_v<Graph, Graph2D<typename Graph::vertex_type, typename Graph::segment_type>> &&
           graph.getAllowArchesOverlap();
}

// The insertion without the batch weld: two nodes and an arch for every
// segment, in order. Every position was checked, so the graph takes every
// node; should it refuse one all the same, what was added goes again (new
// nodes are appended to the node table, so what was added is the table from
// its old end on) and the answer is false.
template <class Graph, class Segments> bool insertOneByOne(Graph& graph, const Segments& segments)
{
    const std::size_t firstAdded = graph.getNodes().size();
    graph.reserve(2 * segments.size(), segments.size());
    for (const auto& segment : segments)
    {
        auto* from = graph.addNode(segment.first, false, 0);
        auto* to = graph.addNode(segment.second, false, 0);
        if (from == nullptr || to == nullptr)
        {
            const auto& nodes = graph.getNodes();
            const typename Graph::node_list_t added(nodes.begin() + static_cast<std::ptrdiff_t>(firstAdded),
                                                    nodes.end());
            graph.eraseNodes(added, false, nullptr);
            return false;
        }
        graph.addArch(from, to);
    }
    return true;
}

} // namespace importDXF_detail

namespace importDXF_detail
{

inline DXFRefusal refusalOf(std::string reason, long line = 0, bool unreadable = false)
{
    return DXFRefusal{std::move(reason), line, unreadable};
}

inline DXFRefusal settingsRefusal(double scaleFactor, double lengthStep, double angleStep)
{
    if (!std::isfinite(scaleFactor) || scaleFactor <= 0)
        return refusalOf("the scale factor must be a finite number above 0");
    if (!std::isfinite(lengthStep) || !std::isfinite(angleStep))
        return refusalOf("the length step and the angle step must be finite numbers");
    return {};
}

// Reads the file through the policy: its segments and, in `fills`, its
// hatch fills, both checked against the graph's range and centred when
// asked; `cut` tells a drawing without its end marker.
template <class Graph>
DXFRefusal readDrawing(const std::string& path, dxfImportOutputPolicy<Graph>& policy, bool centre,
                       std::vector<typename dxfImportOutputPolicy<Graph>::fill_t>& fills, bool& cut,
                       const AlgorithmValidator::StepNotifier& notifier, int steps)
{
    using Reader = io::dxf_io<dxfImportOutputPolicy<Graph>, char>;
    using vec2_t = typename Graph::vec2_t;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return refusalOf("the file cannot be opened", 0, true);
    if (notifier)
        notifier(steps, std::wstring());
    Reader reader(policy);
    try
    {
        reader.read(in);
    }
    catch (const typename Reader::parse_error& error)
    {
        return refusalOf(error.what(), error.line(), true);
    }
    catch (const ImportLimitError& error)
    {
        return refusalOf(error.what(), reader.lineNumber());
    }
    catch (const std::bad_alloc&)
    {
        return refusalOf("there is not enough memory to read the drawing", reader.lineNumber());
    }
    cut = !reader.endMarkerRead();
    if (notifier)
        notifier(3 * steps, std::wstring());

    auto& segments = policy.m_segments;
    fills = policy.fills();
    const char* const beyondRange =
        "a point lies beyond the range of the drawing area (check the scale factor and the centring)";
    if (!allWithinGraph<Graph>(segments, fills))
        return refusalOf(beyondRange);
    if (centre && !segments.empty())
    {
        vec2_t sum(0, 0);
        for (const auto& segment : segments)
            sum += segment.first + segment.second;
        const vec2_t mean = sum / (2.0 * static_cast<double>(segments.size()));
        for (auto& segment : segments)
        {
            segment.first -= mean;
            segment.second -= mean;
        }
        for (auto& fill : fills)
            fill.first -= mean;
        if (!allWithinGraph<Graph>(segments, fills))
            return refusalOf(beyondRange);
    }
    return {};
}

} // namespace importDXF_detail

template <class Graph>
DXFRefusal checkDXFDrawing(const std::wstring& file, double scaleFactor, double lengthStep, double angleStep,
                           bool centre)
{
    if (DXFRefusal refusal = importDXF_detail::settingsRefusal(scaleFactor, lengthStep, angleStep))
        return refusal;
    std::string path;
    WStringToUTF8(file, path);
    importDXF_detail::dxfImportOutputPolicy<Graph> policy;
    policy.m_dScaleFactor = scaleFactor;
    policy.m_dLengthStep = lengthStep;
    policy.m_dAngleStep = angleStep;
    std::vector<typename importDXF_detail::dxfImportOutputPolicy<Graph>::fill_t> fills;
    bool cut = false;
    return importDXF_detail::readDrawing<Graph>(path, policy, centre, fills, cut, {}, 0);
}

template <class Graph>
bool importDXFGraph2D(const std::wstring& file, Graph& graph,
                      std::vector<typename importDXF_detail::dxfImportOutputPolicy<Graph>::fill_t>& fills,
                      double scaleFactor, double lengthStep, double angleStep, bool centre,
                      double weldTolerance, const AlgorithmValidator::StepNotifier& notifier,
                      int requiredSteps, bool* endedBeforeMarker, DXFRefusal* refusal)
{
    using Policy = importDXF_detail::dxfImportOutputPolicy<Graph>;

    std::string path;
    WStringToUTF8(file, path);
    const auto refuse = [&path, refusal](DXFRefusal why)
    {
        std::string text = "DXF import of \"" + path + "\" failed";
        if (why.line > 0)
            text += " at line " + std::to_string(why.line);
        errorLog() << text << ": " << why.reason << std::endl;
        if (refusal)
            *refusal = std::move(why);
        return false;
    };
    if (DXFRefusal why = importDXF_detail::settingsRefusal(scaleFactor, lengthStep, angleStep))
        return refuse(std::move(why));
    if (!std::isfinite(weldTolerance) || weldTolerance < 0)
        return refuse(
            importDXF_detail::refusalOf("the weld tolerance must be a finite number of 0 or above"));
    if (!graph.isInited())
        return refuse(importDXF_detail::refusalOf("the target graph is not initialised"));

    Policy policy;
    policy.m_dScaleFactor = scaleFactor;
    policy.m_dLengthStep = lengthStep;
    policy.m_dAngleStep = angleStep;
    policy.m_dWeldTolerance = weldTolerance;
    std::vector<typename Policy::fill_t> newFills;
    bool cut = false;
    if (DXFRefusal why = importDXF_detail::readDrawing<Graph>(path, policy, centre, newFills, cut, notifier,
                                                              requiredSteps / 10))
        return refuse(std::move(why));
    auto& segments = policy.m_segments;

    // The arches are indexed once, at the end, rather than one by one on
    // insertion and again on every reconnection and erasure of the weld
    // (which queries nodes only).
    const importDXF_detail::ArchIndexDeferral<Graph> deferral(graph);
    // The end points are welded before insertion, and the graph takes the
    // welded nodes and arches at once. When the weld would reach nodes that
    // the graph holds already, the segments go in one by one and the graph
    // is welded as a whole; both give the same graph.
    WeldedSegments<Graph> welded;
    bool batch = false;
    try
    {
        batch = importDXF_detail::batchInsertable(graph) &&
                weldSegmentEnds(graph, segments, weldTolerance, welded);
    }
    catch (const std::bad_alloc&)
    {
        // Nothing was added yet.
        return refuse(importDXF_detail::refusalOf("there is not enough memory to weld the drawing"));
    }
    if (batch)
    {
        if (!graph.addBatch(welded.nodes, welded.arches, welded.merged))
            return refuse(importDXF_detail::refusalOf("the drawing area refused a point of the drawing"));
        if (notifier)
            notifier(4 * (requiredSteps / 10), std::wstring());
    }
    else
    {
        if (!importDXF_detail::insertOneByOne(graph, segments))
            return refuse(importDXF_detail::refusalOf("the drawing area refused a point of the drawing"));
        if (notifier)
            notifier(4 * (requiredSteps / 10), std::wstring());
        weldNodes(graph, weldTolerance);
    }
    fills.insert(fills.end(), newFills.begin(), newFills.end());
    if (cut)
        errorLog() << "DXF import of \"" << path
                   << "\": the drawing ends before its end marker; only the part before it was imported"
                   << std::endl;
    if (endedBeforeMarker)
        *endedBeforeMarker = cut;
    return true;
}

} // namespace ci::geometry
