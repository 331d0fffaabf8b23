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

template <class Graph>
bool importDXFGraph2D(const std::wstring& file, Graph& graph,
                      std::vector<typename importDXF_detail::dxfImportOutputPolicy<Graph>::fill_t>& fills,
                      double scaleFactor, double lengthStep, double angleStep, bool centre,
                      double weldTolerance, const AlgorithmValidator::StepNotifier& notifier,
                      int requiredSteps, bool* endedBeforeMarker)
{
    using Policy = importDXF_detail::dxfImportOutputPolicy<Graph>;
    using Reader = io::dxf_io<Policy, char>;
    using vec2_t = typename Graph::vec2_t;

    std::string path;
    WStringToUTF8(file, path);
    const auto refuse = [&path](long line, const std::string& reason)
    {
        std::string text = "DXF import of \"" + path + "\" failed";
        if (line > 0)
            text += " at line " + std::to_string(line);
        errorLog() << text << ": " << reason << std::endl;
        return false;
    };
    if (!std::isfinite(scaleFactor) || scaleFactor <= 0)
        return refuse(0, "the scale factor must be a finite number above 0");
    if (!std::isfinite(lengthStep) || !std::isfinite(angleStep))
        return refuse(0, "the length step and the angle step must be finite numbers");
    if (!std::isfinite(weldTolerance) || weldTolerance < 0)
        return refuse(0, "the weld tolerance must be a finite number of 0 or above");
    if (!graph.isInited())
        return refuse(0, "the target graph is not initialised");

    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return refuse(0, "the file cannot be opened");
    const int steps = requiredSteps / 10;
    if (notifier)
        notifier(steps, std::wstring());

    Policy policy;
    policy.m_dScaleFactor = scaleFactor;
    policy.m_dLengthStep = lengthStep;
    policy.m_dAngleStep = angleStep;
    policy.m_dWeldTolerance = weldTolerance;
    Reader reader(policy);
    try
    {
        reader.read(in);
    }
    catch (const typename Reader::parse_error& error)
    {
        return refuse(error.line(), error.what());
    }
    catch (const importDXF_detail::ImportLimitError& error)
    {
        return refuse(reader.lineNumber(), error.what());
    }
    catch (const std::bad_alloc&)
    {
        return refuse(reader.lineNumber(), "there is not enough memory to read the drawing");
    }
    in.close();
    const bool cut = !reader.endMarkerRead();
    if (notifier)
        notifier(3 * steps, std::wstring());

    auto& segments = policy.m_segments;
    std::vector<typename Policy::fill_t> newFills = policy.fills();
    const char* const beyondRange =
        "a point lies beyond the range of the drawing area (check the scale factor and the centring)";
    if (!importDXF_detail::allWithinGraph<Graph>(segments, newFills))
        return refuse(0, beyondRange);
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
        for (auto& fill : newFills)
            fill.first -= mean;
        if (!importDXF_detail::allWithinGraph<Graph>(segments, newFills))
            return refuse(0, beyondRange);
    }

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
        return refuse(0, "there is not enough memory to weld the drawing");
    }
    if (batch)
    {
        if (!graph.addBatch(welded.nodes, welded.arches, welded.merged))
            return refuse(0, "the drawing area refused a point of the drawing");
        if (notifier)
            notifier(4 * steps, std::wstring());
    }
    else
    {
        if (!importDXF_detail::insertOneByOne(graph, segments))
            return refuse(0, "the drawing area refused a point of the drawing");
        if (notifier)
            notifier(4 * steps, std::wstring());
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
