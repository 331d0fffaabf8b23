/*
 * Turns a mesh and its computed temperature field into records of temperature, heat flow and
 * condensation for triangles, segments, regions, boundaries and the whole model. The constructor
 * calls init, which hands the concrete mesh and result to analyse. That pass fills the triangle
 * records first, then the segment records, whose flows read them, then the region records built
 * from both, and last the boundary records merged from the segments. inited_flag stops a second
 * pass until clear resets it. fixQ, subdivideSegmentAnalysis and transferRadiativeAnalysis work
 * later on the stored records, while the two checks at the end read just the graph.
 */
#pragma once

// Definitions of SimulationAnalysis: the element analysers, the analysis pass, the flow corrections
// and the model checks. Comparisons against running minima and maxima are strict: of equal values the
// first stays, and NaN never replaces a value. DBL_EPSILON is the zero threshold.

#include "heat_conduction_2d/primitive_analysis_def/RecordStorage.h"
#include "heat_conduction_2d/simulation_analysis_def/SimulationAnalysis.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"

#include <boost/container/small_vector.hpp>
#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace ci::heat_conduction_2d
{

namespace simulation_analysis_detail
{
using vec2_t = ci::math::vec2<double>;
// Start value of a running minimum and, negated, of a running maximum. A record that no value
// reaches keeps these two, so its minimum stays above its maximum.
constexpr double kLargest = std::numeric_limits<double>::max();
// Conductivities are taken at this temperature (°C).
constexpr double kConductivityTemperature = 10.0;

inline void competeMin(double value, double& min)
{
    if (value < min)
        min = value;
}
inline void competeMax(double value, double& max)
{
    if (value > max)
        max = value;
}

// Five-point Gauss-Legendre rule on [0, 1].
constexpr double kGaussT[5] = {0.046910077030668, 0.230765344947158, 0.5, 0.769234655052842, 0.953089922969332};
// The weights add up to 1, so a weighted sum of samples is already a mean over the segment and
// needs no division by its length.
constexpr double kGaussW[5] = {0.118463442528095, 0.239314335249683, 0.284444444444444, 0.239314335249683,
                               0.118463442528095};

// The triangles beside one segment: two in a conforming mesh, so they stay off the heap (the pass asks
// for them several times per segment).
using shared_triangles_t = boost::container::small_vector<unsigned, 4>;

// Triangles listed at both nodes of a segment, in ascending id order.
inline shared_triangles_t sharedTriangles(const std::vector<SimulationDataNode>& nodes, unsigned a, unsigned b)
{
    shared_triangles_t out;
    // Both ids index the node list directly and must be valid. A triangle listed at both nodes has
    // the segment as one of its edges.
    for (const unsigned t : nodes[a].triangle_indices)
        if (std::find(nodes[b].triangle_indices.begin(), nodes[b].triangle_indices.end(), t) !=
            nodes[b].triangle_indices.end())
            out.push_back(t);
    // An insertion sort: the list has two entries in a conforming mesh, which a library sort spends
    // more time setting up for than sorting.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j] < out[j - 1]; --j)
            std::swap(out[j], out[j - 1]);
    // unique drops only neighbouring duplicates, which is why the sort comes first. Callers
    // compare the size with 1 and 2 to tell an outer edge from an inner one, so a triangle listed
    // twice must count once.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The last triangle of node a's list that node b lists too, or -1.
inline long lastSharedTriangle(const std::vector<SimulationDataNode>& nodes, unsigned a, unsigned b)
{
    // "Last" follows the order of a's list, not the ids, so swapping a and b can give the other
    // triangle of an inner segment.
    const auto& la = nodes[a].triangle_indices;
    const auto& lb = nodes[b].triangle_indices;
    for (auto it = la.rbegin(); it != la.rend(); ++it)
        if (std::find(lb.begin(), lb.end(), *it) != lb.end())
            return static_cast<long>(*it);
    // The signed return type leaves room for -1 beside the unsigned ids; analyseSegmentT then
    // keeps its polynomial coefficients at 0.
    return -1;
}

// Surface temperature at which a temperature-dependent surface resistance is taken.
inline double resistanceSurfaceTemperature(const BoundarySolver& solver, int b, const SimulationAnalysisBase<double>* previous,
                                           const BoundarySolver::Point3& p)
{
    // A resistance that does not depend on temperature needs no real value here, so 0 is passed
    // and the look-ups are spared.
    if (!solver.surfaceResistanceNeedsTemperature(b))
        return 0.0;
    // The mean surface temperature of the previous analysis is preferred. Without one, or when it
    // has no record for b, the boundary's own temperature at p stands in.
    if (previous != nullptr && b >= 0 && b < previous->getNumBoundaryAnalysis())
        return previous->getBoundaryAnalysisBase(b).av_t;
    return solver.getProperty(b, BoundarySolver::Temperature, p);
}
} // namespace simulation_analysis_detail

// ---------------------------------------------------------------------------
// Base

template <class T>
T SimulationAnalysisBase<T>::getTemperatureForSurfaceResistance(const boost::shared_ptr<BoundarySolver>& solver,
                                                                int boundary, const ci::math::vec3<T>& point) const
{
    // Makes the same choice as resistanceSurfaceTemperature, but reads the boundary records of
    // this analysis instead of those of a previous one. A missing solver gives 0.
    if (!solver || !solver->surfaceResistanceNeedsTemperature(boundary))
        return 0;
    if (boundary >= 0 && boundary < getNumBoundaryAnalysis())
        return getBoundaryAnalysisBase(boundary).av_t;
    return solver->getProperty(boundary, BoundarySolver::Temperature, point);
}

// ---------------------------------------------------------------------------
// Construction and lifecycle

template <class G>
SimulationAnalysis<G>::SimulationAnalysis(const boost::shared_ptr<SimulationDataBase<double>>& mesh,
                                          const boost::shared_ptr<SimulationResultBase<double>>& result,
                                          const boost::shared_ptr<base_t>& previous, bool radiativeCavities, int step_,
                                          int maxSteps)
    : radiative_cavities(radiativeCavities), step(step_), max_steps(maxSteps)
{
    prev_analysis = previous;
    // This has to come before init, because the pass reads default_flow_direction for results of
    // degree 0. The cast gives null for a null previous, and the member then keeps its initial
    // value.
    if (const auto* p = dynamic_cast<const SimulationAnalysis*>(previous.get()))
        default_flow_direction = p->default_flow_direction;
    init(mesh, result, previous);
}

// Swapping with an empty temporary gives the memory back, where clear() on a vector would keep its
// capacity. The global, adiabatic and boundary records stay, and so does inited_flag, so analyse
// will not refill the dropped vectors until clear has run.
template <class G> void SimulationAnalysis<G>::makeMinimal()
{
    base_t::makeMinimal();
    std::vector<TriangleAnalysis>().swap(triangle_analysis);
    std::vector<PrimitiveAnalysis>().swap(segment_analysis);
    std::vector<PrimitiveAnalysis>().swap(per_cycle_analysis);
}

// Resetting inited_flag is what lets analyse run again. The step numbers, the order and the
// default flow direction keep their values.
template <class G> void SimulationAnalysis<G>::clear()
{
    makeMinimal();
    inited_flag = false;
    global_analysis = PrimitiveAnalysis();
    adiabatic_analysis = PrimitiveAnalysis();
    std::vector<PrimitiveAnalysis>().swap(boundary_analysis);
    std::vector<masked_map_t>().swap(masked_boundary_analysis);
}

template <class G>
void SimulationAnalysis<G>::init(const boost::shared_ptr<SimulationDataBase<double>>& mesh,
                                 const boost::shared_ptr<SimulationResultBase<double>>& result,
                                 const boost::shared_ptr<base_t>& previous)
{
    // A dynamic_cast of a null pointer is null too, so an absent mesh or result ends here just
    // like one of another type, with no record touched.
    const auto* m = dynamic_cast<const mesh_t*>(mesh.get());
    const auto* r = dynamic_cast<const result_t*>(result.get());
    if (m == nullptr || r == nullptr)
        return;
    // The raw pointer serves only during the call; the shared pointer kept in prev_analysis is
    // separate from it.
    analyse(*m, *r, previous.get());
}

// ---------------------------------------------------------------------------
// Records

template <class G>
const PrimitiveAnalysisBase<double>& SimulationAnalysis<G>::getMaskedBoundaryAnalysisBase(int b, unsigned mask) const
{
    // b must be a valid boundary index. The look-up uses find because operator[] would insert a
    // record, and an unknown mask yields the shared empty one. A reference into the map ends when
    // clear or fixQ replaces the maps.
    const auto& masks = masked_boundary_analysis[b];
    const auto it = masks.find(mask);
    return it == masks.end() ? empty_analysis : it->second;
}

template <class G> void SimulationAnalysis<G>::getMaskedBoundaryAnalysisMasks(int b, std::vector<unsigned>& out) const
{
    // The masks are appended, so whatever out already holds stays in front of them.
    for (const auto& entry : masked_boundary_analysis[b])
        out.push_back(entry.first);
}

template <class G> std::size_t SimulationAnalysis<G>::computeUsedMemory() const
{
    // An estimate from the record counts: spare vector capacity, map nodes and the condensation
    // lists inside the records are not included.
    std::size_t records = segment_analysis.size() + boundary_analysis.size() + per_cycle_analysis.size();
    for (const auto& masks : masked_boundary_analysis)
        records += masks.size();
    return sizeof(*this) + records * sizeof(PrimitiveAnalysis) +
           triangle_analysis.size() * sizeof(TriangleAnalysis);
}

template <class G> double SimulationAnalysis<G>::computeRadiativeRMS() const
{
    double sum = 0.0;
    std::size_t count = 0;
    for (const auto& r : segment_analysis)
        if (r.radiation_t > 0)
        {
            sum += r.av_t * r.av_t;
            ++count;
        }
    // With no segment that has a positive radiation_t the mean would be 0/0, so 0 is returned.
    if (count == 0)
        return 0.0;
    const double meanSquare = sum / static_cast<double>(count);
    return meanSquare < DBL_EPSILON ? meanSquare : std::sqrt(meanSquare);
}

template <class G> bool SimulationAnalysis<G>::isBoundaryCavityOrGas(const Material& m) const
{
    // Cavities take the cavity default and any other material the gas default; the material itself
    // then decides with that mode.
    const int mode = m.m_type == Material::Cavity ? default_cavity_ht : default_gas_ht;
    return m.isBoundaryCavityOrGas(static_cast<Material::CavityHeatTransmission>(mode));
}

// ---------------------------------------------------------------------------
// Element analysers

template <class G> double SimulationAnalysis<G>::computeTriangleArea(const vec2_t& p0, const vec2_t& p1, const vec2_t& p2)
{
    // Half the cross product of two edges; fabs makes the result independent of the node order.
    // For (0,0), (2,0), (0,1) it is |1·2 - 0·0| / 2 = 1.
    return std::fabs((p2.y - p0.y) * (p1.x - p0.x) - (p1.y - p0.y) * (p2.x - p0.x)) / 2.0;
}

template <class G> double SimulationAnalysis<G>::computeSegmentLength(const vec2_t& p0, const vec2_t& p1)
{
    const vec2_t d = p1 - p0;
    const double square = d.dot(d);
    // The threshold applies to the square, so lengths below about 1.5e-8 count as 0.
    return square < DBL_EPSILON ? 0.0 : std::sqrt(square);
}

// Extremes are sought among the three corners and the point where both gradients vanish, if that
// lies inside. c holds the factors of 1, x, y, x², xy and y²; dx and dy hold those of 1, x and y.
// All of them take coordinates relative to offset, while the corners and the returned points are
// absolute.
template <class T, class V>
void analyseQuadraticTriangleT(T t0, T t1, T t2, const V& p0, const V& p1, const V& p2, const T* c, const T* dx,
                               const T* dy, const V& offset, T& min, V& minPoint, T& max, V& maxPoint, T& average)
{
    const T eps = DBL_EPSILON;
    average = 0;
    min = std::numeric_limits<T>::max();
    max = -std::numeric_limits<T>::max();
    minPoint = V(0, 0);
    maxPoint = V(0, 0);
    const auto poly = [c](T x, T y) { return c[0] + c[1] * x + c[2] * y + c[3] * x * x + c[4] * x * y + c[5] * y * y; };
    const T g0 = dx[0], g1 = dx[1], g2 = dx[2];
    const T h0 = dy[0], h1 = dy[1], h2 = dy[2];
    bool stationary = false;
    T sx = 0, sy = 0;
    // Solves g0 + g1·x + g2·y = 0 and h0 + h1·x + h2·y = 0 by eliminating one unknown; the second
    // branch serves when g2 cannot be the divisor. For T = x² + y² - 2x - 4y, g is (-2, 2, 0) and
    // h is (-4, 0, 2), so the second branch gives sy = -4 / -2 = 2 and sx = 2 / 2 = 1. Parallel or
    // constant gradients leave stationary false.
    if (std::fabs(g2) > eps && std::fabs(g1 * h2 / g2 - h1) > eps)
    {
        sx = (h0 - h2 * g0 / g2) / (g1 * h2 / g2 - h1);
        sy = -(g1 * sx + g0) / g2;
        stationary = true;
    }
    else if (std::fabs(g1) > eps && std::fabs(g2 * h1 / g1 - h2) > eps)
    {
        sy = (h0 - g0 * h1 / g1) / (g2 * h1 / g1 - h2);
        sx = -(g2 * sy + g0) / g1;
        stationary = true;
    }
    // Back to absolute coordinates, as the inside test compares it with the corners.
    const V s(sx + offset.x, sy + offset.y);
    if (stationary)
    {
        // The three cross products share one sign exactly when s lies strictly inside, whichever
        // way the corners wind. A point on an edge gives a 0 and is rejected.
        const T a = (p1 - p0).cross(s - p0);
        const T b = (p2 - p1).cross(s - p1);
        const T d = (p0 - p2).cross(s - p2);
        stationary = (a > 0 && b > 0 && d > 0) || (a < 0 && b < 0 && d < 0);
    }
    const T temps[3] = {t0, t1, t2};
    const V points[3] = {p0, p1, p2};
    for (int k = 0; k < 3; ++k)
    {
        if (temps[k] < min)
        {
            min = temps[k];
            minPoint = points[k];
        }
        if (temps[k] > max)
        {
            max = temps[k];
            maxPoint = points[k];
        }
    }
    if (stationary)
    {
        // poly wants the relative coordinates sx and sy, not s. A saddle point may win neither
        // comparison.
        const T ts = poly(sx, sy);
        if (ts < min)
        {
            min = ts;
            minPoint = s;
        }
        if (ts > max)
        {
            max = ts;
            maxPoint = s;
        }
    }
    // Mean of seven equally weighted samples: the corners, the centroid and the points halfway
    // between each corner and the centroid. They are balanced about the centroid, so a linear
    // field gets its exact mean.
    const V centroid = (p0 + p1 + p2) * (T(1) / T(3));
    const auto at = [&](const V& p) { return poly(p.x - offset.x, p.y - offset.y); };
    average = (t0 + t1 + t2 + at(centroid) + at((p0 + centroid) * T(0.5)) + at((p1 + centroid) * T(0.5)) +
               at((p2 + centroid) * T(0.5))) /
              T(7);
}

template <class G>
void SimulationAnalysis<G>::analyseTriangleT(unsigned t, const mesh_t& mesh, const result_t& result, double& min,
                                             double& max, double& average) const
{
    // A result of another degree than 1 or 2 leaves these start values in place, which cannot win
    // a strict comparison against an actual temperature.
    min = simulation_analysis_detail::kLargest;
    max = -simulation_analysis_detail::kLargest;
    average = 0.0;
    const auto& tri = mesh.getTriangles()[t];
    const auto& p = mesh.getPositions();
    const auto& temps = result.temperatures;
    const double t0 = temps[tri.index_0], t1 = temps[tri.index_1], t2 = temps[tri.index_2];
    if (result.degree == 2)
    {
        vec2_t minPoint, maxPoint;
        // Each triangle owns 6 temperature and 3 + 3 gradient coefficients in flat arrays:
        // triangle 2 starts at coefficients[12] and at dx_coefficients[6]. Widening t first keeps
        // the product from wrapping in unsigned arithmetic.
        analyseQuadraticTriangleT(t0, t1, t2, p[tri.index_0], p[tri.index_1], p[tri.index_2],
                                  &result.coefficients[6 * std::size_t(t)], &result.dx_coefficients[3 * std::size_t(t)],
                                  &result.dy_coefficients[3 * std::size_t(t)], result.coefficients_offset, min, minPoint,
                                  max, maxPoint, average);
    }
    else if (result.degree == 1)
    {
        // A linear field has its extremes at the corners, and its mean is the mean of the three
        // corner values.
        for (const double v : {t0, t1, t2})
        {
            simulation_analysis_detail::competeMin(v, min);
            simulation_analysis_detail::competeMax(v, max);
        }
        average = (t0 + t1 + t2) / 3.0;
    }
}

template <class G>
void SimulationAnalysis<G>::analyseTriangleFlow(const Material& m, unsigned t, const mesh_t& mesh,
                                                const result_t& result, double& min, double& max, double& average,
                                                vec2_t& flow) const
{
    // x and y have their own conductivity, so anisotropic materials go through the same formulas.
    // The flow stored here is k∘∇T, which points towards the warmer side; the segment code negates
    // it to get the direction of heat.
    vec2_t k;
    m.getConductivity(k, simulation_analysis_detail::kConductivityTemperature);
    if (result.degree == 2)
    {
        const auto& tri = mesh.getTriangles()[t];
        const auto& p = mesh.getPositions();
        const vec2_t& o = result.coefficients_offset;
        const double* g = &result.dx_coefficients[3 * std::size_t(t)];
        const double* h = &result.dy_coefficients[3 * std::size_t(t)];
        // Mean of k∘∇T over the triangle: the edge-midpoint rule, exact for a linear gradient.
        const vec2_t p0 = p[tri.index_0], p1 = p[tri.index_1], p2 = p[tri.index_2];
        vec2_t v(0.0, 0.0);
        for (const vec2_t& q : {(p0 + p1) * 0.5, (p0 + p2) * 0.5, (p1 + p2) * 0.5})
        {
            const double x = q.x - o.x, y = q.y - o.y;
            v += vec2_t(k.x * (g[0] + g[1] * x + g[2] * y), k.y * (h[0] + h[1] * x + h[2] * y)) * (1.0 / 3.0);
        }
        double a = 0.0;
        // Magnitudes below about 1.5e-8 are reported as 0, while flow keeps its small components.
        if (!(std::fabs(v.x) <= DBL_EPSILON && std::fabs(v.y) <= DBL_EPSILON) && v.dot(v) >= DBL_EPSILON)
            a = std::sqrt(v.dot(v));
        flow = v;
        average = a;
        // These compete with what the record already holds, so this branch relies on the fresh
        // records that analyse sets up. The linear branch assigns its values outright.
        simulation_analysis_detail::competeMin(a, min);
        simulation_analysis_detail::competeMax(a, max);
    }
    else if (result.degree == 1)
    {
        // A linear field has a constant gradient, so the arrays hold one value per triangle and t
        // is the index itself, without the factor 3.
        const vec2_t v(k.x * result.dx_coefficients[t], k.y * result.dy_coefficients[t]);
        const double a = v.dot(v) < DBL_EPSILON ? 0.0 : std::sqrt(v.dot(v));
        flow = v;
        min = max = average = a;
    }
}

template <class G>
void SimulationAnalysis<G>::analyseSegment(const SimulationDataCycle& cycle, unsigned s, const mesh_t& mesh,
                                           const result_t& result, const base_t* previous)
{
    // Writes the record of s in place, so a later call for the same segment replaces the earlier
    // one. The triangle records must be complete, since the flow part reads them.
    PrimitiveAnalysis& record = segment_analysis[s];
    const SimulationDataSegment& segment = mesh.getSegments()[s];
    analyseSegmentT(segment, mesh, result, record);
    // A region with a parent is analysed with the parent's material.
    const Material& material =
        cycle.parent_cycle >= 0 ? mesh.getCycles()[cycle.parent_cycle].material() : cycle.material();
    analyseSegmentFlow(material, segment, mesh, result, previous, record);
    const auto& p = mesh.getPositions();
    record.dimension = computeSegmentLength(p[segment.index0], p[segment.index1]);
    // The three lists run in parallel, one entry per piece, and must be extended together.
    // Appending also means that a segment analysed twice would show its pieces twice in the global
    // record.
    global_analysis.condensation_segments.insert(global_analysis.condensation_segments.end(),
                                                 record.condensation_segments.begin(),
                                                 record.condensation_segments.end());
    global_analysis.condensation_factors.insert(global_analysis.condensation_factors.end(),
                                                record.condensation_factors.begin(), record.condensation_factors.end());
    global_analysis.condensation_cycles.insert(global_analysis.condensation_cycles.end(),
                                               record.condensation_cycles.begin(), record.condensation_cycles.end());
}

template <class G>
void SimulationAnalysis<G>::analyseSegmentT(const SimulationDataSegment& s, const mesh_t& mesh, const result_t& result,
                                            PrimitiveAnalysis& R) const
{
    using namespace simulation_analysis_detail;
    // Everything this method accumulates or appends is reset first, so the outcome does not depend
    // on earlier contents of R.
    R.min_t = kLargest;
    R.max_t = -kLargest;
    R.av_t = 0.0;
    R.condensation_segments.clear();
    R.condensation_factors.clear();
    R.condensation_cycles.clear();
    R.dew_length = R.mold_length = R.condensation_length = 0.0;

    const auto& positions = mesh.getPositions();
    const vec2_t P0 = positions[s.index0], P1 = positions[s.index1];
    const double T0 = result.temperatures[s.index0], T1 = result.temperatures[s.index1];
    // The end at index0 goes first and sets both extremes, so with equal end temperatures both
    // positions are P0.
    for (const auto& [value, point] : {std::make_pair(T0, P0), std::make_pair(T1, P1)})
    {
        if (value < R.min_t)
        {
            R.min_t = value;
            R.min_t_position = point;
        }
        if (value > R.max_t)
        {
            R.max_t = value;
            R.max_t_position = point;
        }
    }
    double L = std::sqrt((P1 - P0).dot(P1 - P0));
    // A segment of zero length keeps u at 0, which turns its slope and curvature into 0 instead of
    // dividing by 0.
    vec2_t u(0.0, 0.0);
    if (L != 0.0)
        u = (P1 - P0) * (1.0 / L);
    else
        L = 0.0;
    const vec2_t& o = result.coefficients_offset;
    // The coefficients belong to coordinates relative to the offset, so P0 has to be shifted
    // before it enters the polynomial.
    const double x0 = P0.x - o.x, y0 = P0.y - o.y;

    const long triangle = lastSharedTriangle(mesh.getNodes(), s.index0, s.index1);
    // Terms beyond n stay 0, so a linear result can use the quadratic formulas below. The size
    // test keeps a short coefficient array from being read past its end.
    double c[6] = {0, 0, 0, 0, 0, 0};
    const int n = result.getNumCoefficientsPerTriangle();
    if (triangle >= 0 && n > 0 && result.coefficients.size() >= std::size_t(triangle + 1) * std::size_t(n))
        for (int k = 0; k < n; ++k)
            c[k] = result.coefficients[std::size_t(triangle) * std::size_t(n) + std::size_t(k)];

    // Temperature along the segment: a0 + a1·s + a2·s², s in metres from P0.
    const double a2 = c[3] * u.x * u.x + c[4] * u.x * u.y + c[5] * u.y * u.y;
    // Substituting P0 + u·s into the triangle's polynomial gives these factors. For T = x² with P0
    // = (1, 0) and u = (1, 0) they are tAt0 = 1, slope0 = 2 and a2 = 1, and 1 + 2s + s² is indeed
    // (1 + s)².
    const double tAt0 = c[0] + c[1] * x0 + c[2] * y0 + c[3] * x0 * x0 + c[4] * x0 * y0 + c[5] * y0 * y0;
    const double slope0 = c[1] * u.x + c[2] * u.y + (2 * c[3] * u.x + c[4] * u.y) * x0 + (2 * c[5] * u.y + c[4] * u.x) * y0;
    if (result.degree == 1)
        R.av_t = (R.min_t + R.max_t) / 2.0;
    else if (result.degree == 2)
    {
        // With hardly any curvature there is no turning point to find, and the division below
        // would blow up.
        const double A = 2.0 * a2;
        if (std::fabs(A) > DBL_EPSILON)
        {
            // The derivative slope0 + 2·a2·s vanishes here. Only a point strictly between the ends
            // is of interest, as the ends have already competed. For 20 - 4s + 2s² on L = 2, sStar
            // is 4 / 4 = 1 with 18, below the 20 at both ends.
            const double sStar = -slope0 / A;
            if (sStar > 0 && sStar < L)
            {
                const double value = tAt0 + slope0 * sStar + a2 * sStar * sStar;
                if (value < R.min_t)
                {
                    R.min_t = value;
                    R.min_t_position = P0 + u * sStar;
                }
                if (value > R.max_t)
                {
                    R.max_t = value;
                    R.max_t_position = P0 + u * sStar;
                }
            }
        }
        // The exact integral of the polynomial from 0 to L. With the same 20 - 4s + 2s² it is 16/3
        // - 8 + 40 = 37.33, and divided by L = 2 the mean is 18.67.
        const double I = a2 * L * L * L / 3.0 + (slope0 / 2.0) * L * L + tAt0 * L;
        R.av_t = L > DBL_EPSILON ? I / L : I;
    }
    R.aux_t = R.av_t;

    // A segment without a boundary has no dew or mould limit to compare with. Its temperatures are
    // complete by now, and its condensation lists stay empty from the reset above.
    if (s.boundary_id == -1)
        return;
    const auto& solver = mesh.getBoundarySolver();
    if (!solver)
        return;

    // Condensation scan: the region beside the segment is the one of its triangles whose material is
    // the thickest (the first on ties).
    int beside = -1;
    double thickest = -kLargest;
    // Without a triangle beside the segment, beside stays -1 and goes into the list as such.
    for (const unsigned t : sharedTriangles(mesh.getNodes(), s.index0, s.index1))
    {
        const unsigned cycle = mesh.getTriangles()[t].cycle_id;
        const double thickness = mesh.getCycles()[cycle].m_dThickness;
        if (beside == -1 || thickness > thickest)
        {
            beside = static_cast<int>(cycle);
            thickest = thickness;
        }
    }
    double b0 = 0, b1 = 0, b2 = 0;
    if (result.degree == 1)
    {
        b0 = c[0] + c[1] * x0 + c[2] * y0;
        b1 = c[1] * u.x + c[2] * u.y;
    }
    else if (result.degree == 2)
    {
        b0 = tAt0;
        b1 = slope0;
        b2 = a2;
    }
    const auto along = [&](double v) { return b0 + b1 * v + b2 * v * v; };
    // The walk below relies on a positive piece length to advance towards L.
    const double piece = getCondensationSegmentation();
    double s0 = 0.0;
    double tStart = along(0.0);
    for (;;)
    {
        // The last piece is cut at L: a length of 0.025 in pieces of 0.01 gives 0 to 0.01, 0.01 to
        // 0.02 and 0.02 to 0.025.
        const double s1 = std::min(s0 + piece, L);
        const double tEnd = along(s1);
        const vec2_t Q0 = P0 + u * s0, Q1 = P0 + u * s1;
        const BoundarySolver::Point2 q0(Q0.x, Q0.y);
        // Both limits are taken at the start of the piece and hold for its two ends.
        const double tDew = solver->getProperty(s.boundary_id, BoundarySolver::TisMinDew, q0);
        const double tMould = solver->getProperty(s.boundary_id, BoundarySolver::TisMinMold, q0);
        // Both ends must lie below the mould limit; a piece that crosses it, or has an end exactly
        // on it, is left out.
        if (tStart < tMould && tEnd < tMould)
        {
            double f0 = 1.0, f1 = 1.0;
            // The factors run from 0 at the mould limit to 1 at the dew limit. With limits 13 and
            // 9, a start of 11 gives (13 - 11) / 4 = 0.5, and an end of 8 gives 1.25, cut to 1.
            // When the limits practically coincide both factors stay 1 and the division is
            // avoided.
            if (tMould - tDew > DBL_EPSILON)
            {
                f0 = std::clamp((tMould - tStart) / (tMould - tDew), 0.0, 1.0);
                f1 = std::clamp((tMould - tEnd) / (tMould - tDew), 0.0, 1.0);
            }
            // A piece counts with its own length (a shorter last piece included).
            const double length = s1 - s0;
            // One end at the dew limit is enough for the whole piece to count as dew. Each piece
            // goes into exactly one of the two lengths, so condensation_length is their sum.
            if (f0 >= 1.0 || f1 >= 1.0)
                R.dew_length += length;
            else
                R.mold_length += length;
            R.condensation_length += length;
            R.condensation_segments.emplace_back(Q0, Q1);
            R.condensation_factors.emplace_back(f0, f1);
            R.condensation_cycles.push_back(beside);
        }
        // The test comes after the work, so a segment of zero length still goes through one piece.
        if (s1 >= L)
            break;
        s0 = s1;
        tStart = tEnd;
    }
}

namespace simulation_analysis_detail
{
// What every triangle beside a segment shares in the segment's flow analysis: the mesh, the result,
// the segment's ends (also relative to the result's coefficient offset), length, direction and the
// conductivity of the segment's material.
template <class Mesh> struct SegmentFlowContext
{
    // The references bind a context to the objects it was built from; mesh, result and segment
    // have to outlive it.
    const Mesh& mesh;
    const SimulationResult<double>& result;
    const SimulationDataSegment& s;
    // May be null; resistanceSurfaceTemperature then falls back to the boundary's own temperature.
    const SimulationAnalysisBase<double>* previous;
    vec2_t P0, P1;
    double L;
    vec2_t u;
    double x0, y0, x1, y1;
    vec2_t kk;
};

template <class Mesh>
SegmentFlowContext<Mesh> segmentFlowContext(const Material& m, const SimulationDataSegment& s,
                                            const Mesh& mesh, const SimulationResult<double>& result,
                                            const SimulationAnalysisBase<double>* previous)
{
    const auto& positions = mesh.getPositions();
    const vec2_t P0 = positions[s.index0], P1 = positions[s.index1];
    const double L = std::sqrt((P1 - P0).dot(P1 - P0));
    vec2_t u(0.0, 0.0);
    // For a segment of zero length u stays 0, and so does the normal derived from it.
    if (L != 0.0)
        u = (P1 - P0) * (1.0 / L);
    const vec2_t& o = result.coefficients_offset;
    vec2_t kk;
    m.getConductivity(kk, kConductivityTemperature);
    // The values are matched to the fields by position, so a field added or moved in the struct
    // needs the same change here.
    return SegmentFlowContext<Mesh>{mesh, result,     s,          previous,   P0,         P1, L,
                                    u,    P0.x - o.x, P0.y - o.y, P1.x - o.x, P1.y - o.y, kk};
}

// The film of an environment boundary on a segment with one triangle: whether the segment's flow is
// taken from it, whether the air temperature varies along the segment and, when it does not, the
// air temperature and the film resistance.
struct SegmentFilm
{
    bool film = false;
    bool local = false;
    double tAir = 0.0;
    double rs = 0.0;
};

template <class Mesh> SegmentFilm segmentFilm(const SegmentFlowContext<Mesh>& c, std::size_t k)
{
    const auto& solver = c.mesh.getBoundarySolver();
    const int b = c.s.boundary_id;
    SegmentFilm f;
    // The order of the tests matters: the boundary id and the solver pointer are checked before
    // getType uses them. A segment between two triangles has no film.
    f.film = b != -1 && k == 1 && solver && solver->getType(b) == "environment_air";
    f.local = f.film && (solver->localProperty(b, BoundarySolver::Temperature) ||
                         solver->localProperty(b, BoundarySolver::NoProperty));
    if (f.film && !f.local)
    {
        f.tAir = solver->getProperty(b, BoundarySolver::Temperature);
        const double ts =
            resistanceSurfaceTemperature(*solver, b, c.previous, BoundarySolver::Point3(0.0, 0.0, 0.0));
        // The resistance does not vary along this segment, so one evaluation at the origin serves
        // for all of it.
        f.rs = c.mesh.getBoundaryResistance(c.s, ts, vec2_t(0.0, 0.0));
        // The resistance is a divisor later on. When it is practically 0 the film is given up, and
        // the flow comes from the temperature gradient in the triangle.
        f.film = f.rs > DBL_EPSILON;
    }
    return f;
}

// Air temperature and film resistance at parameter τ of the segment.
template <class Mesh> double localFilm(const SegmentFlowContext<Mesh>& c, double tau, double& air)
{
    const auto& solver = c.mesh.getBoundarySolver();
    const int b = c.s.boundary_id;
    // tau = 0 is P0 and tau = 1 is P1. Air temperature, surface temperature and resistance are
    // then requested for this same point.
    const vec2_t p = c.P1 * tau + c.P0 * (1.0 - tau);
    air = solver->getProperty(b, BoundarySolver::Temperature, BoundarySolver::Point2(p.x, p.y));
    const double ts =
        resistanceSurfaceTemperature(*solver, b, c.previous, BoundarySolver::Point3(p.x, p.y, 0.0));
    return c.mesh.getBoundaryResistance(c.s, ts, p);
}

// Adds the flow of one linear triangle (record tr, segment normal n into it, boundary and radiative
// flow qi) to the segment's record.
template <class Mesh>
void addLinearTriangleFlow(const SegmentFlowContext<Mesh>& c, const SegmentFilm& f,
                           const TriangleAnalysis& tr, const vec2_t& n, double qi, PrimitiveAnalysis& R)
{
    // The area is the weight of this triangle in the averaged densities; finishSegmentFlow divides
    // by the sum of the weights.
    const double A = tr.dimension;
    const auto& s = c.s;
    double F;
    if (f.film)
    {
        // The film flow is (air - surface) / resistance, positive when heat enters. With air at
        // 20, a surface mean of 15 and a resistance of 0.25, C is 20; a qi of 5 leaves F = 15. On
        // a length of 2 that adds 30 to q and 40 to conductive_q.
        const double tMean = (c.result.temperatures[s.index0] + c.result.temperatures[s.index1]) / 2.0;
        double C;
        if (f.local)
        {
            double air = 0.0;
            // The film is sampled at the middle of the segment, where a linear surface temperature
            // equals tMean.
            const double r = localFilm(c, 0.5, air);
            C = (air - tMean) / r;
        }
        else
            C = (f.tAir - tMean) / f.rs;
        F = C - qi;
        R.q += c.L * F;
        R.conductive_q += c.L * C;
    }
    else
    {
        // The record holds k∘∇T, so the minus sign gives the heat moving along n, that is into the
        // triangle. Positive therefore means inward, as in the film branch.
        F = -tr.v_av_flow.dot(n);
        R.q += c.L * F;
        R.conductive_q += c.L * F;
    }
    competeMin(F, R.min_flow);
    competeMax(F, R.max_flow);
    R.v_av_flow += tr.v_av_flow * A;
    R.av_flow += A * F;
}

// The mean film flow density along a quadratic edge from the end temperatures T0, T1 and the middle
// node's Tm, from the film's fixed air temperature or by the five-point rule over a varying one.
template <class Mesh>
double quadraticFilmFlow(const SegmentFlowContext<Mesh>& c, const SegmentFilm& f, double T0, double Tm,
                         double T1)
{
    // The parabola T0 + beta·τ + gamma·τ² passes through T0, Tm at τ = 0.5 and T1. For 10, 13 and
    // 14, beta is 8 and gamma is -4: the middle gives 10 + 4 - 1 = 13, and the mean is 10 + 8/2 -
    // 4/3 = 12.67.
    const double beta = -3 * T0 + 4 * Tm - T1;
    const double gamma = 2 * T0 - 4 * Tm + 2 * T1;
    double meanFilm = 0.0;
    if (f.local)
        for (int i = 0; i < 5; ++i)
        {
            const double tau = kGaussT[i];
            double air = 0.0;
            const double r = localFilm(c, tau, air);
            // Air and resistance change together along the segment, so each sample forms its own
            // quotient; dividing mean values would give another result.
            meanFilm += kGaussW[i] * (air - (T0 + beta * tau + gamma * tau * tau)) / r;
        }
    else
        meanFilm = (f.tAir - (T0 + beta / 2 + gamma / 3)) / f.rs;
    return meanFilm;
}

// Adds the flow of one quadratic triangle t (of area A; segment normal n into it, boundary and
// radiative flow qi) to the segment's record.
template <class Mesh, class Triangle>
void addQuadraticTriangleFlow(const SegmentFlowContext<Mesh>& c, const SegmentFilm& f, unsigned t,
                              const Triangle& tri, double A, const vec2_t& n, double qi, PrimitiveAnalysis& R)
{
    const auto& s = c.s;
    const auto& result = c.result;
    const double L = c.L;
    const vec2_t& u = c.u;
    const vec2_t& kk = c.kk;
    const double x0 = c.x0, y0 = c.y0, x1 = c.x1, y1 = c.y1;
    const unsigned c0 = tri.index_0, c1 = tri.index_1, c2 = tri.index_2;
    // Both directions count, because a segment may run against the node order of the triangle.
    const auto isEdge = [&](unsigned a, unsigned bb)
    { return (s.index0 == a && s.index1 == bb) || (s.index0 == bb && s.index1 == a); };
    // The edge number doubles as the index of the edge's middle node in the triangle's extra
    // nodes. -1 means that the segment is not an edge of this triangle, and the gradient branch is
    // taken.
    const int e = isEdge(c0, c1) ? 0 : (isEdge(c1, c2) ? 1 : (isEdge(c2, c0) ? 2 : -1));
    const auto& extra = result.triangles_extra_nodes;
    const double* g = &result.dx_coefficients[3 * std::size_t(t)];
    const double* h = &result.dy_coefficients[3 * std::size_t(t)];
    // The film formula needs the middle node's temperature. If the edge or the three extra nodes
    // are missing, the gradient branch takes over even on a film boundary.
    if (f.film && e != -1 && t < extra.size() && extra[t].size() == 3)
    {
        const double meanFilm =
            quadraticFilmFlow(c, f, result.temperatures[s.index0],
                              result.temperatures[extra[t][std::size_t(e)]], result.temperatures[s.index1]);
        R.q += (meanFilm - qi) * L;
        R.conductive_q = L * meanFilm;
    }
    else
    {
        // The gradient changes linearly along the segment, so its integral is the value at P0
        // times L plus the slope times L²/2. A component of 2 at P0 that grows by 1 per unit
        // length gives 2·2 + 1·4/2 = 6 on L = 2. Each component gets its own conductivity before
        // the projection on n.
        R.q -= ((g[0] + g[1] * x0 + g[2] * y0) * L + (g[1] * u.x + g[2] * u.y) * L * L / 2) * kk.x * n.x +
               ((h[0] + h[1] * x0 + h[2] * y0) * L + (h[1] * u.x + h[2] * u.y) * L * L / 2) * kk.y * n.y;
        R.conductive_q = R.q;
    }
    // Flow at the two ends, from the triangle's gradient in both branches above. It is linear in
    // between, so the ends hold the extremes, and half their sum is the mean along the segment.
    const vec2_t w0(kk.x * (g[0] + g[1] * x0 + g[2] * y0), kk.y * (h[0] + h[1] * x0 + h[2] * y0));
    const vec2_t w1(kk.x * (g[0] + g[1] * x1 + g[2] * y1), kk.y * (h[0] + h[1] * x1 + h[2] * y1));
    const double phi0 = -w0.dot(n), phi1 = -w1.dot(n);
    for (const double phi : {phi0, phi1})
    {
        competeMin(phi, R.min_flow);
        competeMax(phi, R.max_flow);
    }
    R.v_av_flow += (w0 + w1) * (A / 2.0);
    R.av_flow += A * (phi0 + phi1) / 2.0;
}

// The sign split of the segment's flow (with k triangles beside it) and its flux densities as means
// over the contributing triangles' weight W.
inline void finishSegmentFlow(std::size_t k, double W, PrimitiveAnalysis& R)
{
    // A segment carries its whole flow under one sign, 0 counting as positive. fixQ later shares
    // its corrections by these two parts.
    if (k >= 1)
    {
        if (R.q >= 0)
            R.positive_q = R.q;
        else
            R.negative_q = R.q;
    }
    // Without a contributing triangle there is no weight: the flux densities stay 0.
    if (W > 0.0)
    {
        R.v_av_flow = R.v_av_flow * (1.0 / W);
        R.av_flow /= W;
    }
    else
    {
        R.v_av_flow = vec2_t(0.0, 0.0);
        R.av_flow = 0.0;
    }
}
} // namespace simulation_analysis_detail

template <class G>
void SimulationAnalysis<G>::analyseSegmentFlow(const Material& m, const SimulationDataSegment& s,
                                               const mesh_t& mesh, const result_t& result,
                                               const base_t* previous, PrimitiveAnalysis& R) const
{
    using namespace simulation_analysis_detail;
    // Reads the records of the triangles beside the segment, so the triangle loop of analyse has
    // to come first. Each contributing triangle adds its part to R, and finishSegmentFlow turns
    // the weighted sums into means.
    const auto triangles = sharedTriangles(mesh.getNodes(), s.index0, s.index1);
    const std::size_t k = triangles.size();
    const SegmentFlowContext<mesh_t> context = segmentFlowContext(m, s, mesh, result, previous);

    // The sums start at 0 because every triangle adds to them. If none contributes, min_flow and
    // max_flow keep their start values.
    R.q = R.conductive_q = 0.0;
    R.v_av_flow = vec2_t(0.0, 0.0);
    R.av_flow = 0.0;
    R.min_flow = kLargest;
    R.max_flow = -kLargest;
    double W = 0.0;

    const bool cavity = m.m_type == Material::Cavity;
    for (const unsigned t : triangles)
    {
        const auto& tri = mesh.getTriangles()[t];
        // On a cavity segment with two or more triangles only those lying in a cavity region
        // contribute. Otherwise a transparent material contributes nothing, and neither does a
        // boundary cavity or gas on an outer edge while the switch is on. The relaxed load
        // suffices, as only the flag's own value is used.
        if (k >= 2 && cavity)
        {
            if (mesh.getCycles()[tri.cycle_id].m_type != Material::Cavity)
                continue;
        }
        else if (m.m_type == Material::Transparent ||
                 (k == 1 && m_bQuarvelTrick1.load(std::memory_order_relaxed) && isBoundaryCavityOrGas(m)))
            continue;

        const TriangleAnalysis& tr = triangle_analysis[t];
        const double A = tr.dimension;
        const vec2_t& u = context.u;
        // u turned by 90 degrees to the left when the segment runs with the triangle, to the right
        // when it runs against it, so n points inward in both cases. For u = (1, 0) that is (0, 1)
        // or (0, -1).
        const vec2_t n = mesh.isSegmentDirectionCoherent(s, tri) ? vec2_t(-u.y, u.x) : vec2_t(u.y, -u.x);
        const double qi = mesh.getBoundaryFlow(s) + mesh.getSegmentRadiativeFlow(s);
        const SegmentFilm film = segmentFilm(context, k);
        if (result.degree == 1)
            addLinearTriangleFlow(context, film, tr, n, qi, R);
        else if (result.degree == 2)
            addQuadraticTriangleFlow(context, film, t, tri, A, n, qi, R);
        // Skipped triangles never get here, so they neither add flow nor dilute the means.
        W += A;
    }
    finishSegmentFlow(k, W, R);
}

template <class G>
void SimulationAnalysis<G>::analyseCycleT(const SimulationDataCycle& cycle, const mesh_t& mesh, double& min,
                                          double& max, double& average) const
{
    using namespace simulation_analysis_detail;
    // Degree 0 gets fixed temperatures, without reading any segment or triangle record.
    if (order == 0)
    {
        min = 5.0;
        max = 15.0;
        average = 10.0;
        return;
    }
    min = kLargest;
    max = -kLargest;
    std::vector<unsigned> used;
    // The ids of the whole outline gather in one list, which relies on the call appending to it.
    for (const unsigned s : cycle.segment_indices)
        mesh.getUsedSimulationSegmentID(s, used);
    for (const unsigned u : used)
    {
        competeMin(segment_analysis[u].min_t, min);
        competeMax(segment_analysis[u].max_t, max);
    }
    double sum = 0.0, weight = 0.0;
    // In a cavity that exchanges heat by radiation alone the mean is taken over the outline,
    // weighted by length, and not over the triangles by area. A side of length 1 at 10 and one of
    // length 3 at 20 give 70 / 4 = 17.5.
    if (cycle.isRadiativeOnlyCavity(static_cast<Material::CavityHeatTransmission>(default_cavity_ht)))
        for (const unsigned u : used)
        {
            sum += segment_analysis[u].av_t * segment_analysis[u].dimension;
            weight += segment_analysis[u].dimension;
        }
    else
        for (const unsigned t : cycle.triangle_indices)
        {
            sum += triangle_analysis[t].av_t * triangle_analysis[t].dimension;
            weight += triangle_analysis[t].dimension;
        }
    average = weight > DBL_EPSILON ? sum / weight : sum;
}

template <class G>
void SimulationAnalysis<G>::analyseCycleFlow(const SimulationDataCycle& cycle, const mesh_t& mesh, vec2_t& direction) const
{
    // Degree 0 has no flow field to sum, so the direction set beforehand is handed out.
    if (order == 0)
    {
        direction = default_flow_direction;
        return;
    }
    vec2_t sum(0.0, 0.0);
    for (const unsigned t : cycle.triangle_indices)
        sum += triangle_analysis[t].v_av_flow * mesh.getTriangles()[t].area;
    const double length = std::sqrt(sum.dot(sum));
    // The result is a unit vector along the area-weighted sum, or 0 when the flows cancel or there
    // are none. The region record thus holds a direction in v_av_flow, not a magnitude.
    direction = length != 0.0 ? sum * (1.0 / length) : vec2_t(0.0, 0.0);
}

// ---------------------------------------------------------------------------
// The pass

template <class G>
void SimulationAnalysis<G>::mergeBoundarySegment(const mesh_t& mesh, const SimulationDataSegment& s,
                                                 const PrimitiveAnalysis& r)
{
    // The boundary id must be in range, which both callers check first. They also call
    // endCombining once the last segment has been merged.
    boundary_analysis[std::size_t(s.boundary_id)].combine(r);
    const auto triangles = simulation_analysis_detail::sharedTriangles(mesh.getNodes(), s.index0, s.index1);
    // The mask comes from the one region beside an outer edge; with two regions, or none, there is
    // no single mask to file the record under.
    if (triangles.size() != 1)
        return;
    const unsigned mask = mesh.getCycles()[mesh.getTriangles()[triangles[0]].cycle_id].m_uiMask;
    // Mask 0 gets no record of its own. For other masks operator[] creates the record at its first
    // segment.
    if (mask != 0)
        masked_boundary_analysis[std::size_t(s.boundary_id)][mask].combine(r);
}

template <class G> void SimulationAnalysis<G>::analyse(const mesh_t& mesh, const result_t& result, const base_t* previous)
{
    using namespace simulation_analysis_detail;
    // An empty mesh leaves inited_flag false, so the analysis can still be run later with a filled
    // one.
    if (inited_flag || mesh.getTriangles().empty())
        return;
    // Set before any element is analysed, since the region methods branch on it.
    order = result.degree;
    // Keeps the switch as it stood when the pass began.
    made_with_mode_1 = m_bQuarvelTrick1.load();
    global_analysis = PrimitiveAnalysis();

    const auto& triangles = mesh.getTriangles();
    const auto& segments = mesh.getSegments();
    const auto& cycles = mesh.getCycles();
    const auto& positions = mesh.getPositions();
    // One record per mesh element, so the ids of the mesh index these vectors directly.
    resetRecords(triangle_analysis, triangles.size());
    resetRecords(segment_analysis, segments.size());
    resetRecords(per_cycle_analysis, cycles.size());

    // Going through the regions supplies the material for each triangle's flow. A triangle that no
    // region lists keeps its reset record.
    for (const auto& cycle : cycles)
        for (const unsigned t : cycle.triangle_indices)
        {
            TriangleAnalysis& r = triangle_analysis[t];
            const auto& tri = triangles[t];
            r.dimension = computeTriangleArea(positions[tri.index_0], positions[tri.index_1], positions[tri.index_2]);
            analyseTriangleT(t, mesh, result, r.min_t, r.max_t, r.av_t);
            analyseTriangleFlow(cycle.material(), t, mesh, result, r.min_flow, r.max_flow, r.av_flow, r.v_av_flow);
            competeMin(r.min_t, global_analysis.min_t);
            competeMax(r.max_t, global_analysis.max_t);
            // A sum weighted by area for now; the division by the total area follows at the end of
            // the pass.
            global_analysis.av_t += r.av_t * r.dimension;
            competeMin(r.min_flow, global_analysis.min_flow);
            competeMax(r.max_flow, global_analysis.max_flow);
            global_analysis.v_av_flow += r.v_av_flow;
            global_analysis.dimension += r.dimension;
        }

    // Segments: each once, with the first region that reaches it, cavities first.
    std::vector<char> analysed(segments.size(), 0);
    std::vector<unsigned> used;
    for (const auto& cycle : cycles)
    {
        // Regions that share a segment compete for its record, and the first one decides the
        // material. Taking the cavities first gives them precedence over their neighbours.
        if (cycle.m_type != Material::Cavity)
            continue;
        for (const unsigned s : cycle.segment_indices)
        {
            if (analysed[s])
                continue;
            // The list is reused from segment to segment; leftovers would be analysed again and
            // repeat their condensation pieces.
            used.clear();
            mesh.getUsedSimulationSegmentID(s, used);
            for (const unsigned u : used)
            {
                analyseSegment(cycle, u, mesh, result, previous);
                // Marks each segment the look-up returned, not just s, so the second loop passes
                // over them.
                analysed[u] = 1;
            }
        }
    }
    for (const auto& cycle : cycles)
    {
        // These regions do not analyse their own outline. A segment they share with another region
        // gets its record from that one; if there is none, the record stays as reset.
        if (cycle.m_type == Material::Adiabatic || cycle.m_type == Material::FixedTemperature ||
            cycle.m_type == Material::Transparent)
            continue;
        for (const unsigned s : cycle.segment_indices)
            if (!analysed[s])
            {
                analyseSegment(cycle, s, mesh, result, previous);
                analysed[s] = 1;
            }
    }

    // Region values are built from the segment and triangle records, so both have to be finished
    // here.
    for (std::size_t c = 0; c < cycles.size(); ++c)
    {
        PrimitiveAnalysis& r = per_cycle_analysis[c];
        analyseCycleFlow(cycles[c], mesh, r.v_av_flow);
        analyseCycleT(cycles[c], mesh, r.min_t, r.max_t, r.av_t);
        double area = 0.0;
        for (const unsigned t : cycles[c].triangle_indices)
            area += triangle_analysis[t].dimension;
        r.dimension = area;
    }

    const auto& solver = mesh.getBoundarySolver();
    // Without a solver there are no boundary records, and the range test below then skips each
    // segment that names a boundary.
    const std::size_t boundaries = solver ? solver->boundaryCount() : 0;
    boundary_analysis.assign(boundaries, PrimitiveAnalysis());
    masked_boundary_analysis.assign(boundaries, masked_map_t());
    adiabatic_analysis = PrimitiveAnalysis();
    for (std::size_t s = 0; s < segments.size(); ++s)
    {
        const auto& seg = segments[s];
        const PrimitiveAnalysis& r = segment_analysis[s];
        if (seg.boundary_id == -1)
        {
            // No boundary and a single triangle means an outer edge that lets no heat through.
            // With two triangles the segment lies inside the model and is not counted.
            if (sharedTriangles(mesh.getNodes(), seg.index0, seg.index1).size() == 1)
                adiabatic_analysis.combine(r);
        }
        else if (seg.boundary_id >= 0 && std::size_t(seg.boundary_id) < boundaries)
        {
            mergeBoundarySegment(mesh, seg, r);
            global_analysis.q += r.q;
            global_analysis.dew_length += r.dew_length;
            global_analysis.mold_length += r.mold_length;
            global_analysis.condensation_length += r.condensation_length;
        }
    }
    // endCombining closes a record, so it runs only after the last segment has been merged.
    for (auto& r : boundary_analysis)
        r.endCombining();
    for (auto& masks : masked_boundary_analysis)
        for (auto& entry : masks)
            entry.second.endCombining();
    adiabatic_analysis.endCombining();

    if (global_analysis.dimension > DBL_EPSILON)
        global_analysis.av_t /= global_analysis.dimension;
    const vec2_t v = global_analysis.v_av_flow;
    const double a = v.dot(v) < DBL_EPSILON ? 0.0 : std::sqrt(v.dot(v));
    // The global flow is split into magnitude and unit direction: a sum of (3, 4) becomes av_flow
    // = 5 and (0.6, 0.8). The test keeps the division away from 0.
    if (a <= DBL_EPSILON)
        global_analysis.av_flow = 0.0;
    else
    {
        global_analysis.av_flow = a;
        global_analysis.v_av_flow = v * (1.0 / a);
    }
    // Set last, so a pass broken off by an exception does not count as done.
    inited_flag = true;
}

// ---------------------------------------------------------------------------
// Corrections and hand-overs

template <class G>
void SimulationAnalysis<G>::fixQ(double dPositive, double dNegative, const boost::shared_ptr<mesh_t>& meshPtr)
{
    // Shares the two corrections among the boundary segments in proportion to their flow of that
    // sign, then rebuilds the boundary records. With P = 10 and dPositive = 0.5, a segment with 4
    // gets 0.5 · 4 / 10 = 0.2 and ends at 4.2. The mesh must be the one analysed, and its segment
    // records must still be there.
    const mesh_t& mesh = *meshPtr;
    const auto& solver = mesh.getBoundarySolver();
    const std::size_t boundaries = solver ? solver->boundaryCount() : 0;
    const auto adiabatic = [&](int b) { return solver && solver->getType(b) == "adiabatic"; };
    // The totals come from the old boundary records, so they are needed before those are replaced
    // below. Adiabatic boundaries stay out because their segments are set to 0; counting them
    // would leave part of the correction undistributed.
    double P = 0.0, M = 0.0;
    for (std::size_t b = 0; b < boundary_analysis.size(); ++b)
        if (!adiabatic(int(b)))
        {
            P += boundary_analysis[b].positive_q;
            M += boundary_analysis[b].negative_q;
        }
    adiabatic_analysis.q = adiabatic_analysis.positive_q = adiabatic_analysis.negative_q = 0.0;
    const auto& segments = mesh.getSegments();
    for (std::size_t s = 0; s < segments.size(); ++s)
    {
        const int b = segments[s].boundary_id;
        // Segments without a boundary keep the flow of the pass.
        if (b == -1)
            continue;
        PrimitiveAnalysis& r = segment_analysis[s];
        // Once zeroed, the segment also receives no share, since its share is proportional to its
        // own flow.
        if (adiabatic(b))
            r.q = r.positive_q = r.negative_q = 0.0;
        // A sign without flow has nothing to share the correction by: it stays as it is.
        if (P != 0.0)
            r.positive_q += dPositive * r.positive_q / P;
        if (M != 0.0)
            r.negative_q += dNegative * r.negative_q / M;
        r.q = r.positive_q + r.negative_q;
    }
    // Only q is rebuilt in the global record; its temperatures and condensation lengths are not
    // affected by the correction.
    global_analysis.q = 0.0;
    // Merging adds to a record, so the old sums must go first. The fresh records then collect
    // every quantity of the segments again, not just the corrected flow.
    boundary_analysis.assign(boundaries, PrimitiveAnalysis());
    masked_boundary_analysis.assign(boundaries, masked_map_t());
    for (std::size_t s = 0; s < segments.size(); ++s)
    {
        const auto& seg = segments[s];
        if (seg.boundary_id < 0 || std::size_t(seg.boundary_id) >= boundaries)
            continue;
        mergeBoundarySegment(mesh, seg, segment_analysis[s]);
        global_analysis.q += segment_analysis[s].q;
    }
    for (auto& r : boundary_analysis)
        r.endCombining();
    for (auto& masks : masked_boundary_analysis)
        for (auto& entry : masks)
            entry.second.endCombining();
}

template <class G>
void SimulationAnalysis<G>::subdivideSegmentAnalysis(const std::vector<std::vector<std::pair<int, double>>>& map)
{
    // map[j] lists the pieces of old segment j as new id and length. An empty map leaves -1 and
    // hence no records.
    int largest = -1;
    for (const auto& pieces : map)
        for (const auto& piece : pieces)
            largest = std::max(largest, piece.first);
    // The copy is needed because new ids overlap old ones: if segment 0 becomes 0 and 1, writing
    // record 1 would destroy the old record 1 before its own pieces are made.
    const std::vector<PrimitiveAnalysis> old = segment_analysis;
    segment_analysis.resize(std::size_t(largest + 1));
    // An analysis with fewer records than the old mesh had segments (one never run) gives the pieces of
    // the missing ones initial records.
    for (std::size_t j = 0; j < map.size(); ++j)
        for (const auto& [id, length] : map[j])
        {
            segment_analysis[std::size_t(id)] = j < old.size() ? old[j] : PrimitiveAnalysis();
            segment_analysis[std::size_t(id)].dimension = length;
        }
}

template <class G>
void SimulationAnalysis<G>::transferRadiativeAnalysis(const boost::shared_ptr<SimulationAnalysis>& target) const
{
    // Records are matched by index, so the target must stem from the same mesh and hold at least
    // as many region and segment records as this analysis. Its other fields keep the target's own
    // values.
    for (std::size_t i = 0; i < per_cycle_analysis.size(); ++i)
    {
        auto& t = target->per_cycle_analysis[i];
        t.radiative_flow = per_cycle_analysis[i].radiative_flow;
        t.radiative_positive_flow = per_cycle_analysis[i].radiative_positive_flow;
        t.radiative_negative_flow = per_cycle_analysis[i].radiative_negative_flow;
    }
    target->global_analysis.radiative_flow = global_analysis.radiative_flow;
    target->global_analysis.radiative_positive_flow = global_analysis.radiative_positive_flow;
    target->global_analysis.radiative_negative_flow = global_analysis.radiative_negative_flow;
    // computeRadiativeRMS picks its segments by radiation_t, so this copy also decides which
    // segments count in the target.
    for (std::size_t i = 0; i < segment_analysis.size(); ++i)
        target->segment_analysis[i].radiation_t = segment_analysis[i].radiation_t;
}

template <class G> bool SimulationAnalysis<G>::getZeroConductivityCycles(const G& graph, std::set<int>& ids) const
{
    bool found = false;
    for (const auto* cycle : graph.getCycles())
    {
        // A region with a parent is skipped because its analysis uses the parent's material, which
        // is checked on the parent itself.
        if (cycle->getParent() != nullptr)
            continue;
        const Material& m = *cycle;
        const bool solid = m.m_type == Material::Standard || m.m_type == Material::Insulation10077 ||
                           m.m_type == Material::Gas || m.m_type == Material::Screw13947;
        // y is looked at only for anisotropic materials. Conductivities of 0.04 in x and 0 in y
        // are reported for an anisotropic material but not for an isotropic one.
        if (solid && (m.m_conductivity.x <= 1e-6 || (!m.m_bIsotropic && m.m_conductivity.y <= 1e-6)))
        {
            // Ids are added to whatever the set holds. found refers to this call, so it is true
            // even if the id was there before.
            ids.insert(cycle->getID());
            found = true;
        }
    }
    return found;
}

template <class G> bool SimulationAnalysis<G>::getZeroEmissivityArches(const G& graph, std::set<int>& ids) const
{
    bool found = false;
    for (const auto* cycle : graph.getCycles())
    {
        if (cycle->getParent() != nullptr)
            continue;
        const Material& m = *cycle;
        const bool solid = m.m_type == Material::Standard || m.m_type == Material::Insulation10077 ||
                           m.m_type == Material::Gas || m.m_type == Material::Screw13947;
        if (solid && m.m_dEmissivity <= 1e-6)
        {
            // A region's emissivity applies to its whole outline, so each of its arches is
            // reported; the set keeps an arch shared by two regions once.
            for (const auto* arch : cycle->getArches())
                ids.insert(arch->getID());
            found = true;
        }
        // Arches with a material of their own are checked in addition, whatever the type of the
        // region around them.
        for (const auto* arch : cycle->getArches())
        {
            // Null means that the arch has no material of its own and is judged by its region
            // alone.
            const Material* own = arch->material.get();
            if (own != nullptr &&
                (own->m_type == Material::StandardSegment || own->m_type == Material::RsbSegment10077) &&
                own->m_dEmissivity <= 1e-6)
            {
                ids.insert(arch->getID());
                found = true;
            }
        }
    }
    return found;
}

} // namespace ci::heat_conduction_2d
