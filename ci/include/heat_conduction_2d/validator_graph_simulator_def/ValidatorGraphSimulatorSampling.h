#pragma once

// Temperatures or heat-flux densities of a solved result along a section element's record: layer by
// layer along the section itself, or along the boundary the section starts or ends on. The samples
// feed the section-element charts and tables and the Glaser step of a run.

#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulator.h"

#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/SimulationData.h"
#include "heat_conduction_2d/simulation_result/SimulationResult.h"
#include "heat_conduction_2d/simulation_result/simulation_result_util/ResultPointSampling.h"
#include "math/vec2.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <deque>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ci::heat_conduction_2d
{

// Quantities a record can be sampled for.
enum SampledQuantity : int
{
    SampledTemperature = 0,
    SampledHeatFlux = 1,
};

// Samples taken along a record for its "precision": "low" 128, "high" 512, anything else 256.
inline int getSampleCount(const std::string& precision)
{
    if (precision == "low")
        return 128;
    if (precision == "high")
        return 512;
    return 256;
}

namespace result_sampling_detail
{

using Point = ci::math::vec2<double>;

inline Point unitDirection(const Point& from, const Point& to)
{
    const Point d = to - from;
    const double length = std::sqrt(d.dot(d));
    return length > 0.0 ? d / length : Point(0.0, 0.0);
}

template <class Mesh, class T>
double samplePoint(const Point& p, Mesh& mesh, const SimulationResult<T>& result, int quantity)
{
    const ci::math::vec2<T> at(static_cast<T>(p.x), static_cast<T>(p.y));
    return static_cast<double>(quantity == SampledTemperature
                                   ? sampleResultTemperature(at, mesh, result, nullptr)
                                   : sampleResultFlow(at, mesh, result, nullptr));
}

// The band across the reference segment "start1" -> "end1", widened by the tolerance at both ends.
struct Band
{
    Point axis;
    double origin = 0.0;
    double length = 0.0;
    double tolerance = 0.0;

    bool contains(const Point& x) const
    {
        const double along = axis.dot(x) - origin;
        return -tolerance <= along && along <= length + tolerance;
    }
};

// The bounding arches reached from `first` through arches with a boundary condition that is not
// adiabatic and that touch the band, in the order a breadth-first walk takes them.
template <class Graph>
std::vector<const typename Graph::Arch*> collectBorderArches(const typename Graph::Arch* first,
                                                             const BoundarySolver& solver, const Band& band)
{
    using Arch = typename Graph::Arch;
    std::vector<const Arch*> collected;
    std::unordered_set<const Arch*> marked{first};
    std::deque<const Arch*> queue{first};
    const auto visit = [&](const Arch* next)
    {
        if (marked.count(next) != 0 || next->boundaryID == -1 ||
            solver.getType(next->boundaryID) == "adiabatic")
            return;
        if (!band.contains(next->v1) && !band.contains(next->v2))
            return;
        marked.insert(next);
        queue.push_back(next);
    };
    while (!queue.empty())
    {
        const Arch* arch = queue.front();
        queue.pop_front();
        collected.push_back(arch);
        for (const auto* node : {arch->getNode1(), arch->getNode2()})
        {
            if (node == nullptr)
                continue;
            for (const Arch* next : node->getInArches())
                visit(next);
            for (const Arch* next : node->getOutArches())
                visit(next);
        }
    }
    return collected;
}

// One collected arch as the walk follows it.
struct BorderPiece
{
    Point from;
    Point to;
    double length = 0.0;
};

// Distance along `piece` from its start to where its projection on the band's axis reaches
// `reference`; 0 for a piece across the axis.
inline double distanceToReference(const BorderPiece& piece, const Point& axis, double reference)
{
    const double projected = std::fabs(axis.dot(piece.to - piece.from));
    if (projected <= 0.0)
        return 0.0;
    return piece.length / projected * std::fabs(reference - axis.dot(piece.from));
}

// The collected arches in the order the walk takes them. A border made of several arches is met in
// the middle (the section's end lies on one of them), so the breadth-first order jumps from one side
// to the other, and drawn arches need not all point the same way: when the arches form one open
// chain they are walked from one end of it to the other, in the start arch's direction. Any other
// shape (a fork, a closed loop) keeps the breadth-first order, each arch in its own direction.
template <class Arch> std::vector<BorderPiece> orderBorderPieces(const std::vector<const Arch*>& arches)
{
    std::vector<BorderPiece> pieces;
    const auto plain = [&pieces, &arches]()
    {
        pieces.clear();
        for (const Arch* arch : arches)
            pieces.push_back(BorderPiece{Point(arch->v1), Point(arch->v2), arch->length});
        return pieces;
    };
    using Node = std::remove_cv_t<std::remove_pointer_t<decltype(arches.front()->getNode1())>>;
    std::unordered_map<const Node*, std::vector<const Arch*>> meeting;
    for (const Arch* arch : arches)
    {
        if (arch->getNode1() == nullptr || arch->getNode2() == nullptr ||
            arch->getNode1() == arch->getNode2())
            return plain();
        meeting[arch->getNode1()].push_back(arch);
        meeting[arch->getNode2()].push_back(arch);
    }
    for (const auto& entry : meeting)
        if (entry.second.size() > 2)
            return plain();
    // The other arch at `node` of the chain, or none.
    const auto across = [&meeting](const Node* node, const Arch* arch) -> const Arch*
    {
        for (const Arch* other : meeting.at(node))
            if (other != arch)
                return other;
        return nullptr;
    };
    const auto otherEnd = [](const Arch* arch, const Node* node)
    { return arch->getNode1() == node ? arch->getNode2() : arch->getNode1(); };

    // Back from the start arch against its direction to the chain's first arch.
    const Arch* first = arches.front();
    const Node* entry = first->getNode1();
    for (std::size_t guard = 0; guard < arches.size(); ++guard)
    {
        const Arch* previous = across(entry, first);
        if (previous == nullptr)
            break;
        entry = otherEnd(previous, entry);
        first = previous;
        if (first == arches.front())
            return plain(); // a closed loop
    }
    // Forward along the chain.
    const Arch* arch = first;
    const Node* from = entry;
    while (arch != nullptr && pieces.size() < arches.size())
    {
        const Node* to = otherEnd(arch, from);
        const bool forward = arch->getNode1() == from;
        pieces.push_back(BorderPiece{Point(forward ? arch->v1 : arch->v2),
                                     Point(forward ? arch->v2 : arch->v1), arch->length});
        arch = across(to, arch);
        from = to;
    }
    if (pieces.size() != arches.size())
        return plain();
    return pieces;
}

} // namespace result_sampling_detail

// Along the section: one vector per cut layer (empty for a layer of no thickness), each sampled at
// k + 1 evenly spaced points from the layer's start to its end, k following the layer's share of
// `count` samples over all layers.
template <class Mesh, class T>
void sampleAlongSection(const SectionElementResultsInput& record, Mesh& mesh,
                        const SimulationResult<T>& result, int quantity, int count,
                        std::vector<std::vector<double>>& samples)
{
    using result_sampling_detail::Point;
    const std::size_t layers = record.original_thicknesses.size();
    samples.assign(layers, std::vector<double>());
    if (count <= 0)
        return;
    const Point direction = result_sampling_detail::unitDirection(record.start, record.end);
    double total = 0.0;
    for (const double thickness : record.original_thicknesses)
        total += thickness;
    const double step = total / count;
    for (std::size_t j = 0; j < layers && j < record.extremities.size(); ++j)
    {
        if (record.original_thicknesses[j] < DBL_EPSILON)
            continue;
        const auto [a, b] = record.extremities[j];
        const double extent = b - a;
        const double steps = std::trunc(extent / step);
        const std::size_t k = steps >= 1.0 ? static_cast<std::size_t>(steps) : 1;
        std::vector<double>& layer = samples[j];
        layer.reserve(k + 1);
        for (std::size_t i = 0; i <= k; ++i)
        {
            const double at = a + static_cast<double>(i) * extent / static_cast<double>(k);
            layer.push_back(
                result_sampling_detail::samplePoint(record.start + direction * at, mesh, result, quantity));
        }
    }
}

// Along the border the section starts on (`fromStart`) or ends on: one vector of `count` + 1 samples
// evenly spaced over the bounding arches that lie across the element's reference segment, fewer when
// the arches end first, none when no bounding arch lies at the section's end.
template <class Mesh, class Graph, class T>
void sampleAlongBorder(const SectionElementResultsInput& record, Mesh& mesh,
                       const SimulationResult<T>& result, const Graph& graph, const BoundarySolver& solver,
                       bool fromStart, int quantity, int count, std::vector<std::vector<double>>& samples)
{
    using result_sampling_detail::Point;
    using Arch = typename Graph::Arch;
    samples.assign(1, std::vector<double>());
    std::vector<double>& out = samples.front();
    if (count <= 0 || record.extremities.empty())
        return;

    const Point direction = result_sampling_detail::unitDirection(record.start, record.end);
    const Point origin = record.start + direction * (fromStart ? record.extremities.front().first
                                                               : record.extremities.back().second);
    const Point span = record.end - record.start;
    const double tolerance = span.dot(span) < DBL_EPSILON ? 0.0 : 1e-4 * std::sqrt(span.dot(span));

    typename Graph::arch_list_t near;
    graph.findArches(origin - Point(tolerance, tolerance), origin + Point(tolerance, tolerance), near, true);
    const Arch* first = nullptr;
    for (const Arch* arch : near)
        if (arch->boundaryID != -1 && arch->sqrtA2B2 != 0.0)
            first = arch;
    if (first == nullptr)
        return;

    result_sampling_detail::Band band;
    band.axis = result_sampling_detail::unitDirection(record.start1, record.end1);
    band.origin = band.axis.dot(record.start1);
    const Point reference = record.end1 - record.start1;
    band.length = std::sqrt(reference.dot(reference));
    band.tolerance = tolerance;
    const std::vector<const Arch*> arches =
        result_sampling_detail::collectBorderArches<Graph>(first, solver, band);

    const std::vector<result_sampling_detail::BorderPiece> pieces =
        result_sampling_detail::orderBorderPieces(arches);

    const auto runsAlong = [&band](const result_sampling_detail::BorderPiece& piece)
    { return band.axis.dot(piece.to - piece.from) > 0.0; };
    const double startRef = band.axis.dot(record.start1);
    const double endRef = band.axis.dot(record.end1);
    const auto& head = pieces.front();
    const auto& tail = pieces.back();
    const double skipped =
        result_sampling_detail::distanceToReference(head, band.axis, runsAlong(head) ? startRef : endRef);
    const double beyond = band.axis.dot(tail.to - tail.from) == 0.0
                              ? 0.0
                              : tail.length - result_sampling_detail::distanceToReference(
                                                  tail, band.axis, runsAlong(tail) ? endRef : startRef);
    double walked = 0.0;
    for (const auto& piece : pieces)
        walked += piece.length;
    const double stride = (walked - skipped - beyond) / count;

    // The walk carries what is left of a stride over to the next piece and ends at the end of the
    // last one.
    std::size_t current = 0;
    double offset = skipped;
    out.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i)
    {
        if (i > 0)
            offset += stride;
        while (offset > pieces[current].length && current + 1 < pieces.size())
        {
            offset -= pieces[current].length;
            ++current;
        }
        const auto& piece = pieces[current];
        const bool atEnd = current + 1 == pieces.size() && offset >= piece.length;
        const Point direction = piece.length > 0.0 ? (piece.to - piece.from) / piece.length : Point(0.0, 0.0);
        const Point p = atEnd ? piece.to : piece.from + direction * offset;
        out.push_back(result_sampling_detail::samplePoint(p, mesh, result, quantity));
        if (atEnd)
            break;
    }
}

template <class T>
void ValidatorGraphSimulator<T>::sampleResultsInput(
    const boost::shared_ptr<Mesh>& mesh, const boost::shared_ptr<SimulationResult<T>>& result,
    const boost::shared_ptr<Analysis>&, const BoundaryGraphPtr& graph,
    const boost::shared_ptr<BoundarySolver>& solver,
    const boost::shared_ptr<SectionElementResultsInput>& record, int quantity, int count,
    std::vector<std::vector<double>>& samples) const
{
    samples.clear();
    if (!mesh || !result || !record)
        return;
    SectionElementResultsInputSample* sample = nullptr;
    const bool alongSection =
        !record->query_interface(iid_seri_sample, &sample) || record->projection_type == "along_section";
    if (alongSection)
    {
        sampleAlongSection(*record, *mesh, *result, quantity, count, samples);
        return;
    }
    if (!graph || !solver)
    {
        samples.assign(1, std::vector<double>());
        return;
    }
    const bool fromStart =
        record->projection_type == "along_start_border" || record->projection_type == "along_start_border_p";
    sampleAlongBorder(*record, *mesh, *result, *graph, *solver, fromStart, quantity, count, samples);
}

} // namespace ci::heat_conduction_2d
