/*
 * Turns the node temperatures of a step into one polynomial per triangle, then into derivative
 * polynomials and corner flows, and evaluates them. init runs initCoefficients first and builds
 * derivatives and flows from its output; two flags record which stage is done, so a repeated call
 * skips finished work. Polynomials are written about coefficients_offset, so each evaluation at a
 * point subtracts that offset first. makeMinimal drops what can be rebuilt, and for a result with
 * a store that includes the temperatures, which initCoefficients reads back.
 */
#pragma once

// Member definitions of SimulationResult. Included by the instantiation unit in lib_core.

#include "heat_conduction_2d/simulation_result/SimulationResult.h"
#include "heat_conduction_2d/simulation_result/simulation_result_util/MiddleNodes.h"
#include "heat_conduction_2d/simulation_result/simulation_result_util/PolynomialCoefficients.h"
#include "heat_conduction_2d/simulation_result/simulation_result_util/TriangleMiddleNodes.h"
#include "numeric/LargeArrays.h"
#include "numeric/ParallelChunks.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace ci::heat_conduction_2d
{

// Also the stride of the coefficient array: with degree 2, triangle 4 starts at entry 24. Other
// degrees give 0, which leaves the arrays empty.
template <class T> int SimulationResult<T>::getNumCoefficientsPerTriangle() const
{
    return this->degree == 1 ? 3 : (this->degree == 2 ? 6 : 0);
}

// Entries per direction: the slope of a linear field is constant, that of a quadratic one is
// linear in X and Y and needs three.
template <class T> int SimulationResult<T>::getNumDCoefficientsPerTriangle() const
{
    return this->degree == 1 ? 1 : (this->degree == 2 ? 3 : 0);
}

namespace simulation_result_detail
{
// Triangles per chunk of the passes that run on several threads.
constexpr std::size_t kTrianglesPerChunk = 8192;

// The six nodes of each triangle of a quadratic result, read where they are kept: corners from the
// mesh, middle nodes halfway along the edge that created them. A triangle without three middle nodes
// gives six copies of its first corner, a singular group whose coefficients are zeros.
template <class T> class QuadraticResultGroups final : public sim::fem::QuadraticGroupSource
{
public:
    using vec2_t = ci::math::vec2<T>;
    // Keeps references only, so the arguments must outlive the object. The edges must come from
    // the same numbering run that filled the lists, or position would place middle nodes on wrong
    // edges.
    QuadraticResultGroups(const std::vector<vec2_t>& nodes,
                          const std::vector<SimulationDataTriangle<T>>& triangles,
                          const TriangleMiddleNodes& lists,
                          const std::vector<std::pair<unsigned, unsigned>>& middleEdges,
                          const std::vector<T>& temperatures)
        : m_nodes(nodes), m_triangles(triangles), m_lists(lists), m_middleEdges(middleEdges),
          m_temperatures(temperatures)
    {
    }
    std::size_t size() const override { return m_triangles.size(); }
    void read(std::size_t t, sim::fem::QuadraticGroup& out) const override
    {
        // Triangles are taken by position t, their middle-node lists by id.
        const SimulationDataTriangle<T>& triangle = m_triangles[t];
        const std::uint32_t id = triangle.id;
        if (id >= m_lists.size() || m_lists[id].size() != 3)
        {
            // All six slots are filled here too, so the reader of the group never meets values
            // left over from another triangle.
            for (int k = 0; k < 6; ++k)
            {
                out.points[k] = m_nodes[triangle.index_0];
                out.values[k] = m_temperatures[triangle.index_0];
            }
            return;
        }
        const TriangleMiddleNodes::List list = m_lists[id];
        const unsigned nodes[6] = {triangle.index_0, triangle.index_1, triangle.index_2,
                                   list[0],          list[1],          list[2]};
        for (int k = 0; k < 6; ++k)
        {
            out.points[k] = position(nodes[k]);
            out.values[k] = m_temperatures[nodes[k]];
        }
    }

private:
    // Numbers from the mesh's node count upwards are middle nodes, in the order of the edge list.
    // With 100 mesh nodes, node 103 is entry 3; if that entry is the edge (4, 7), its position is
    // the mean of nodes 4 and 7.
    vec2_t position(unsigned node) const
    {
        if (node < m_nodes.size())
            return m_nodes[node];
        const auto& edge = m_middleEdges[node - m_nodes.size()];
        return (m_nodes[edge.first] + m_nodes[edge.second]) * 0.5;
    }

    const std::vector<vec2_t>& m_nodes;
    const std::vector<SimulationDataTriangle<T>>& m_triangles;
    const TriangleMiddleNodes& m_lists;
    const std::vector<std::pair<unsigned, unsigned>>& m_middleEdges;
    const std::vector<T>& m_temperatures;
};
} // namespace simulation_result_detail

template <class T>
void SimulationResult<T>::initCoefficients(const std::vector<vec2_t>& nodes,
                                           const std::vector<triangle_t>& triangles,
                                           const std::vector<SimulationDataCycle>& cycles,
                                           const temperature_function& /*temperatureAt*/)
{
    // Without triangles the offset below would divide by 0. The flag stays false in that case, so
    // a later call with a mesh still does the work.
    if (this->coefficients_initialized || nodes.empty() || triangles.empty())
        return;
    // Has to come before the temperature list is extended: a released list is empty, and every
    // node would otherwise be taken as unknown and set to 0.
    restoreTemperatures();
    const int degree = this->degree;
    const std::size_t n = triangles.size();
    std::vector<std::pair<unsigned, unsigned>> middleEdges;
    // The largest node any triangle uses.
    std::int64_t largestUsed = -1;
    if (degree == 2)
    {
        // Inner edges are shared by two triangles, so a mesh has about 1.5 edges per triangle plus
        // some for its border; 1000 triangles reserve 1516 entries.
        ci::numeric::reserveLarge(middleEdges, n * 3 / 2 + 16);
        MiddleNodeNumbering numbering;
        // Middle nodes are numbered from nodes.size() upwards, and the temperatures of a quadratic
        // step are listed under these numbers. The regions and the radiative-cavities flag must
        // therefore be those the step was computed with, or temperatures land on the wrong edges.
        numbering.number(triangles, markTrianglesNumberedLater(n, cycles, this->radiative_cavities),
                         static_cast<unsigned>(nodes.size()), triangles_extra_nodes, &middleEdges);
        largestUsed = std::max(numbering.largestCorner(), numbering.largestListed());
    }
    else
    {
        triangles_extra_nodes.assignEmpty(n);
        for (const auto& t : triangles)
            largestUsed = std::max<std::int64_t>({largestUsed, t.index_0, t.index_1, t.index_2});
    }

    // Every node a triangle uses has a temperature afterwards: 0 where none is known.
    auto& temperatures = this->temperatures;
    // The signed 64-bit value lets the start value -1 become a needed size of 0. With 100
    // temperatures and 120 as the largest node used, the list grows to 121 and the 21 new entries
    // hold the marker.
    if (static_cast<std::size_t>(largestUsed + 1) > temperatures.size())
    {
        ci::numeric::reserveLarge(temperatures, static_cast<std::size_t>(largestUsed + 1));
        temperatures.resize(static_cast<std::size_t>(largestUsed + 1),
                            SimulationResultBase<T>::kUnknownTemperature);
    }
    // The marker is the largest T and would ruin any polynomial it entered, so it must be replaced
    // before the coefficients are computed. Markers of nodes outside the triangles stay.
    const auto known = [&](unsigned node)
    {
        if (temperatures[node] == SimulationResultBase<T>::kUnknownTemperature)
            temperatures[node] = 0;
    };
    vec2_t sum(0, 0);
    for (const auto& triangle : triangles)
    {
        sum += nodes[triangle.index_0] + nodes[triangle.index_1] + nodes[triangle.index_2];
        known(triangle.index_0);
        known(triangle.index_1);
        known(triangle.index_2);
        if (degree == 2 && triangle.id < triangles_extra_nodes.size())
            for (const unsigned node : triangles_extra_nodes[triangle.id])
                known(node);
    }
    // The mean over triangle corners, where a node counts once for each triangle using it.
    // Triangles (0,0), (1,0), (0,1) and (1,0), (1,1), (0,1) sum to (3,3), and dividing by 6 gives
    // (0.5, 0.5). Coordinates taken from here stay small even when the mesh lies far from the
    // origin, so their squares lose fewer digits.
    coefficients_offset = sum / static_cast<T>(3 * n);

    const int m = getNumCoefficientsPerTriangle();
    auto& coefficients = this->coefficients;
    ci::numeric::assignLarge(coefficients, static_cast<std::size_t>(m) * n, T(0));
    if (degree == 1)
    {
        const vec2_t offset = coefficients_offset;
        // Each triangle writes its own three entries and the temperatures no longer change, so the
        // chunks need no lock.
        ci::numeric::forEachChunk(
            n, simulation_result_detail::kTrianglesPerChunk,
            [&](unsigned, std::size_t first, std::size_t end)
            {
                for (std::size_t t = first; t < end; ++t)
                {
                    const triangle_t& triangle = triangles[t];
                    const vec2_t p0 = nodes[triangle.index_0] - offset;
                    const vec2_t p1 = nodes[triangle.index_1] - offset;
                    const vec2_t p2 = nodes[triangle.index_2] - offset;
                    const T t0 = temperatures[triangle.index_0];
                    const T t1 = temperatures[triangle.index_1];
                    const T t2 = temperatures[triangle.index_2];
                    // Solves the three corner equations by Cramer's rule. The size of d is twice
                    // the triangle's area, so a triangle must have an area. With corners (0,0),
                    // (1,0), (0,1) relative to the offset and temperatures 10, 12, 15, d is -1 and
                    // the result is 10 + 2x + 5y.
                    const T d = p0.y * (p1.x - p2.x) + p0.x * (p2.y - p1.y) + p2.x * p1.y - p1.x * p2.y;
                    T* c = &coefficients[3 * t];
                    c[0] = (t0 * (p2.x * p1.y - p1.x * p2.y) + p0.y * (t2 * p1.x - t1 * p2.x) +
                            p0.x * (t1 * p2.y - t2 * p1.y)) /
                           d;
                    c[1] = -(p0.y * (t2 - t1) - t2 * p1.y + t1 * p2.y + t0 * (p1.y - p2.y)) / d;
                    c[2] = (t0 * (p1.x - p2.x) + p0.x * (t2 - t1) - t2 * p1.x + t1 * p2.x) / d;
                }
            });
    }
    else if (degree == 2)
    {
        // The offset goes in negated, as a shift of the points, so that both degrees give
        // polynomials about the same origin.
        sim::fem::computeQuadraticCoefficientsBatched(
            simulation_result_detail::QuadraticResultGroups<T>(nodes, triangles, triangles_extra_nodes,
                                                               middleEdges, temperatures),
            coefficients.data(), vec2_t(-coefficients_offset.x, -coefficients_offset.y));
    }
    // Set last, so that an exception on the way, for instance from reading the store, leaves the
    // flag false and a later call starts again.
    this->coefficients_initialized = true;
}

template <class T>
void SimulationResult<T>::init(const std::vector<vec2_t>& nodes, const std::vector<triangle_t>& triangles,
                               const std::vector<SimulationDataCycle>& cycles,
                               const temperature_function& temperatureAt)
{
    if (this->initialized || nodes.empty())
        return;
    // Returns at once when the coefficients survived makeMinimal; then only derivatives and flows
    // are rebuilt. The error indicators are not produced here.
    initCoefficients(nodes, triangles, cycles, temperatureAt);
    const std::size_t n = triangles.size();
    auto& c = this->coefficients;
    auto& dx = this->dx_coefficients;
    auto& dy = this->dy_coefficients;
    if (this->degree == 1 || this->degree == 2)
    {
        const std::size_t m = static_cast<std::size_t>(getNumCoefficientsPerTriangle());
        const std::size_t md = static_cast<std::size_t>(getNumDCoefficientsPerTriangle());
        // Ensures that the pass below finds m coefficients for each triangle, whatever size the
        // array had.
        c.resize(m * n, T(0));
        ci::numeric::assignLarge(dx, md * n, T(0));
        ci::numeric::assignLarge(dy, md * n, T(0));
        // Corner k of triangle t is entry 3 * t + k. Corners are not shared between triangles,
        // because the flow can differ on the two sides of an edge.
        ci::numeric::assignLarge(flows, 3 * n, vec2_t(0, 0));
        // A triangle listed by several regions takes the last one's conductivity; one listed by none
        // has no flows.
        constexpr std::uint32_t kNoRegion = std::numeric_limits<std::uint32_t>::max();
        std::vector<std::uint32_t> regionOf;
        ci::numeric::assignLarge(regionOf, n, kNoRegion);
        std::vector<vec2_t> conductivities(cycles.size());
        // Conductivities are fetched once per region before the threads start, so the parallel
        // pass only reads them. Triangle numbers past the list are ignored.
        for (std::size_t r = 0; r < cycles.size(); ++r)
        {
            ci::math::vec2<double> lambda;
            cycles[r].getConductivity(lambda, 10.0);
            conductivities[r] = vec2_t(static_cast<T>(lambda.x), static_cast<T>(lambda.y));
            for (const unsigned t : cycles[r].triangle_indices)
                if (t < n)
                    regionOf[t] = static_cast<std::uint32_t>(r);
        }
        ci::numeric::forEachChunk(n, simulation_result_detail::kTrianglesPerChunk,
                                  [&](unsigned, std::size_t first, std::size_t end)
                                  {
                                      for (std::size_t t = first; t < end; ++t)
                                      {
                                          // Derivatives are filled even for a triangle without a
                                          // region; its flows keep the zeros assigned above.
                                          computeDxCoefficients(&c[m * t], &dx[md * t]);
                                          computeDyCoefficients(&c[m * t], &dy[md * t]);
                                          if (regionOf[t] == kNoRegion)
                                              continue;
                                          const vec2_t& l = conductivities[regionOf[t]];
                                          for (int k = 0; k < 3; ++k)
                                          {
                                              // The strides follow the derivative count: one entry
                                              // per triangle for degree 1, three for degree 2.
                                              if (this->degree == 1)
                                                  computeFlow1(&dx[t], &dy[t], l, flows[3 * t + k]);
                                              else
                                                  computeFlow2(&dx[3 * t], &dy[3 * t], l,
                                                               nodes[triangles[t].corner(k)],
                                                               flows[3 * t + k]);
                                          }
                                      }
                                  });
    }
    this->initialized = true;
}

// Does not check that p lies in the triangle; outside it the polynomial is simply continued. The
// triangle is given by its position in the list passed to init.
template <class T> T SimulationResult<T>::sampleTemperature(unsigned triangle, const vec2_t& p) const
{
    if (!this->initialized || this->degree <= 0)
        return 0;
    const std::size_t m = static_cast<std::size_t>(getNumCoefficientsPerTriangle());
    // With degree 2 and 60 coefficients, triangle 9 needs exactly 60 and is sampled, while
    // triangle 10 would need 66 and gives 0.
    if (m == 0 || m * (static_cast<std::size_t>(triangle) + 1) > this->coefficients.size())
        return 0;
    const T* c = &this->coefficients[m * triangle];
    const T x = p.x - coefficients_offset.x;
    const T y = p.y - coefficients_offset.y;
    T value = c[0] + c[1] * x + c[2] * y;
    if (this->degree == 2)
        value += c[3] * x * x + c[4] * x * y + c[5] * y * y;
    return value;
}

// Works from the temperature polynomial itself, so it needs no derivative arrays; c points at the
// triangle's first coefficient. The vector is conductivity times gradient, so for positive
// conductivities it points to where the temperature rises. For degrees other than 1 and 2, out is
// left as it was.
template <class T>
void SimulationResult<T>::computeFlow(const T* c, const vec2_t& l, const vec2_t& p, vec2_t& out) const
{
    if (this->degree == 1)
    {
        out = vec2_t(l.x * c[1], l.y * c[2]);
    }
    else if (this->degree == 2)
    {
        const T x = p.x - coefficients_offset.x;
        const T y = p.y - coefficients_offset.y;
        out = vec2_t(l.x * (c[1] + 2 * c[3] * x + c[4] * y), l.y * (c[2] + c[4] * x + 2 * c[5] * y));
    }
}

// The gradient of a linear field is the same everywhere in the triangle, so no point is needed and
// the three corners get equal flows.
template <class T>
void SimulationResult<T>::computeFlow1(const T* dx, const T* dy, const vec2_t& l, vec2_t& out) const
{
    out = vec2_t(l.x * dx[0], l.y * dy[0]);
}

// Expects the entries in the order constant, X, Y. The factor 2 of the squared terms is already
// inside them and must not be applied again.
template <class T>
void SimulationResult<T>::computeFlow2(const T* dx, const T* dy, const vec2_t& l, const vec2_t& p,
                                       vec2_t& out) const
{
    const T x = p.x - coefficients_offset.x;
    const T y = p.y - coefficients_offset.y;
    out = vec2_t(l.x * (dx[0] + dx[1] * x + dx[2] * y), l.y * (dy[0] + dy[1] * x + dy[2] * y));
}

// Differentiates by X: c1 + 2·c3·X + c4·Y. With c1 = 1, c3 = 2 and c4 = 3 the entries are 1, 4, 3,
// which at X = 1, Y = 2 gives 11. out needs room for getNumDCoefficientsPerTriangle values.
template <class T> void SimulationResult<T>::computeDxCoefficients(const T* c, T* out) const
{
    if (this->degree == 1)
    {
        out[0] = c[1];
    }
    else if (this->degree == 2)
    {
        out[0] = c[1];
        out[1] = 2 * c[3];
        out[2] = c[4];
    }
}

// Differentiates by Y: c2 + c4·X + 2·c5·Y. The mixed coefficient belongs to X here, so the doubled
// one comes last instead of second.
template <class T> void SimulationResult<T>::computeDyCoefficients(const T* c, T* out) const
{
    if (this->degree == 1)
    {
        out[0] = c[2];
    }
    else if (this->degree == 2)
    {
        out[0] = c[2];
        out[1] = c[4];
        out[2] = 2 * c[5];
    }
}

// Puts p0 + s·d into the polynomial, which leaves a·s² + b·s + cc = 0 with s as the distance from
// p0. For the field X² with offset (0,0), the edge from (0,0) to (2,0) and temperature 1, a is 1,
// b is 0 and cc is -1, so s is 1 and out is (1,0). When false is returned, out is unchanged.
template <class T>
bool SimulationResult<T>::getSegmentPointWithTemperature(const std::vector<vec2_t>& nodes,
                                                         const triangle_t& triangle, T temperature, int edge,
                                                         vec2_t& out) const
{
    const vec2_t p0 = nodes[triangle.corner(edge)];
    const vec2_t p1 = nodes[triangle.corner((edge + 1) % 3)];
    vec2_t d = p1 - p0;
    // d becomes a unit vector so that s can be compared with the edge length. Coinciding corners
    // leave d at 0, which makes a equal 0 and ends in false.
    T length = std::sqrt(d.dot(d));
    if (length != 0)
        d = d / length;
    else
        length = 0;
    if (this->degree != 2 || 6 * (static_cast<std::size_t>(triangle.id) + 1) > this->coefficients.size())
        return false;
    // Coefficients are stored by position in the triangle list, so the triangle's id must equal
    // that position.
    const T* c = &this->coefficients[6 * static_cast<std::size_t>(triangle.id)];
    const T qx = p0.x - coefficients_offset.x;
    const T qy = p0.y - coefficients_offset.y;
    const T a = c[3] * d.x * d.x + c[4] * d.x * d.y + c[5] * d.y * d.y;
    const T b =
        c[1] * d.x + c[2] * d.y + 2 * c[3] * qx * d.x + c[4] * (qx * d.y + qy * d.x) + 2 * c[5] * qy * d.y;
    const T atP0 = c[0] + c[1] * qx + c[2] * qy + c[3] * qx * qx + c[4] * qx * qy + c[5] * qy * qy;
    const T cc = atP0 - temperature;
    const T delta = b * b - 4 * a * cc;
    // Rejects edges that never reach the temperature or only touch it, and those along which the
    // field is linear, where 2a could not serve as a divisor.
    if (delta <= DBL_EPSILON || std::abs(2 * a) < DBL_EPSILON)
        return false;
    const T root = std::sqrt(delta);
    const T s1 = (-b + root) / (2 * a);
    // When both crossings lie on the edge, this one wins: a = 1, b = -3, cc = 2 on an edge of
    // length 3 gives s1 = 2 and s2 = 1, and the point at 2 is returned. Both edge ends count as on
    // the edge.
    if (s1 >= 0 && s1 <= length)
    {
        out = p0 + d * s1;
        return true;
    }
    const T s2 = (-b - root) / (2 * a);
    if (s2 >= 0 && s2 <= length)
    {
        out = p0 + d * s2;
        return true;
    }
    return false;
}

template <class T> void SimulationResult<T>::makeMinimal()
{
    // Swapping with an empty vector gives the memory back, which clearing alone would not do.
    std::vector<T>().swap(this->errors);
    std::vector<vec2_t>().swap(flows);
    std::vector<T>().swap(this->dx_coefficients);
    std::vector<T>().swap(this->dy_coefficients);
    this->initialized = false;
    if (stored_temperatures)
    {
        std::vector<T>().swap(this->temperatures);
        std::vector<T>().swap(this->coefficients);
        triangles_extra_nodes = TriangleMiddleNodes();
        // Must go together with the arrays: were it still true, initCoefficients would return
        // early and leave them empty.
        this->coefficients_initialized = false;
    }
}

template <class T> void SimulationResult<T>::clear()
{
    // Comes first so that the makeMinimal called by the base skips its branch for stored results
    // and the middle-node lists stay. Copies that share the store keep it alive.
    stored_temperatures.reset();
    SimulationResultBase<T>::clear();
}

template <class T>
void SimulationResult<T>::storeTemperatures(const boost::shared_ptr<const StoredNodeTemperatures<T>>& stored)
{
    // The pointer must be set before makeMinimal, which releases temperatures and coefficients
    // only when it sees a store.
    stored_temperatures = stored;
    makeMinimal();
}

template <class T> void SimulationResult<T>::restoreTemperatures()
{
    // An empty list is the sign that the temperatures were released; present ones are not
    // overwritten.
    if (!stored_temperatures || !this->temperatures.empty())
        return;
    // Read into a local list first, so that a failing read leaves the result unchanged.
    std::vector<T> temperatures;
    stored_temperatures->read(temperatures);
    this->temperatures = std::move(temperatures);
    triangles_extra_nodes = stored_temperatures->middleNodes();
}

template <class T> std::size_t SimulationResult<T>::computeUsedMemory() const
{
    // Counts elements rather than reserved capacity; the contents of the middle-node lists and of
    // the shared store are not in the sum.
    return sizeof(*this) +
           sizeof(T) * (this->temperatures.size() + this->coefficients.size() + this->dx_coefficients.size() +
                        this->dy_coefficients.size() + this->errors.size()) +
           sizeof(vec2_t) * flows.size();
}

} // namespace ci::heat_conduction_2d
