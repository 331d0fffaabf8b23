#pragma once

// The result of one simulation step on the 2D mesh: the node temperatures turned into one polynomial
// per triangle (degree 1: c0 + c1·X + c2·Y; degree 2: also c3·X² + c4·X·Y + c5·Y², with X, Y taken
// from the coefficients offset), with derivative coefficients and corner heat flows. Node numbers are
// the mesh's, then the edge middle nodes of a quadratic step in the order generateMiddleNodes gives.
//
// Geometry is never held: every operation that needs it takes the mesh's positions, triangles and
// regions. init and initCoefficients write the result (once each, until cleared); the other
// operations only read it and may run on several threads at once.
//
// Definitions: simulation_result_def/SimulationResultImpl.h; archive: SimulationResultSerialization.h;
// instantiated for double in lib_core.

#include "heat_conduction_2d/simulation_data_2/SimulationDataRecords.h"
#include "heat_conduction_2d/simulation_result/SimulationResultBase.h"
#include "heat_conduction_2d/simulation_result/simulation_result_util/StoredNodeTemperatures.h"
#include "heat_conduction_2d/simulation_result/simulation_result_util/TriangleMiddleNodes.h"
#include "math/vec2.h"

#include <boost/function.hpp>
#include <boost/serialization/version.hpp>

#include <vector>

namespace boost::serialization
{
class access;
} // namespace boost::serialization

namespace ci::heat_conduction_2d
{

template <class T> class SimulationResult : public SimulationResultBase<T>
{
public:
    using vec2_t = ci::math::vec2<T>;
    using triangle_t = SimulationDataTriangle<T>;
    using temperature_function = boost::function<T(const vec2_t&)>;

    SimulationResult() = default;
    SimulationResult(int degree, T time, const std::vector<T>& temperatures, bool radiativeCavities)
        : SimulationResultBase<T>(degree, time, temperatures, radiativeCavities)
    {
    }
    SimulationResult(const SimulationResult&) = default;
    SimulationResult& operator=(const SimulationResult&) = default;
    ~SimulationResult() override = default;

    // Ready for sampling: coefficients, derivative coefficients and flows. Nodes without a
    // temperature (beyond the list or holding the unknown marker) get 0; `temperatureAt` is not
    // called. Nothing happens when already initialised or without nodes.
    void init(const std::vector<vec2_t>& nodes, const std::vector<triangle_t>& triangles,
              const std::vector<SimulationDataCycle>& cycles, const temperature_function& temperatureAt);
    // Offset, middle-node lists and coefficients only.
    void initCoefficients(const std::vector<vec2_t>& nodes, const std::vector<triangle_t>& triangles,
                          const std::vector<SimulationDataCycle>& cycles,
                          const temperature_function& temperatureAt);

    // Temperature at p from the polynomial of triangle `triangle` (0 before init).
    T sampleTemperature(unsigned triangle, const vec2_t& p) const;
    void computeFlow(const T* c, const vec2_t& lambda, const vec2_t& p, vec2_t& out) const;
    void computeFlow1(const T* dx, const T* dy, const vec2_t& lambda, vec2_t& out) const;
    void computeFlow2(const T* dx, const T* dy, const vec2_t& lambda, const vec2_t& p, vec2_t& out) const;
    void computeDxCoefficients(const T* c, T* out) const;
    void computeDyCoefficients(const T* c, T* out) const;
    int getNumCoefficientsPerTriangle() const;
    int getNumDCoefficientsPerTriangle() const;
    // The point on edge `edge` (corner edge to corner edge + 1) of the triangle where a quadratic
    // field equals `temperature`.
    bool getSegmentPointWithTemperature(const std::vector<vec2_t>& nodes, const triangle_t& triangle,
                                        T temperature, int edge, vec2_t& out) const;

    const std::vector<vec2_t>& getFlows() const { return flows; }
    const vec2_t& getCoefficientsOffset() const { return coefficients_offset; }
    const TriangleMiddleNodes& getTrianglesExtraNodes() const { return triangles_extra_nodes; }

    // Drops errors, flows and derivative coefficients; coefficients and temperatures stay, so a later
    // init rebuilds only what was dropped. A result whose temperatures are stored also drops its
    // temperatures, coefficients and middle-node lists: init and initCoefficients read them back and
    // rebuild the same numbers.
    void makeMinimal() override;
    // Also forgets stored temperatures.
    void clear() override;

    // Hands the temperatures of a result with coefficients to `stored`, which holds the same values
    // and middle-node lists, and makes the result minimal. A kept step of a long series then holds
    // only its time, flags and coefficients offset in memory.
    void storeTemperatures(const boost::shared_ptr<const StoredNodeTemperatures<T>>& stored);
    bool hasStoredTemperatures() const { return static_cast<bool>(stored_temperatures); }
    // Reads stored temperatures back when they were released; the coefficients wait for
    // initCoefficients. Throws std::runtime_error when the store cannot be read.
    void restoreTemperatures();
    std::size_t computeUsedMemory() const override;

    // Archive (SimulationResultSerialization.h).
    template <class Archive> void serialize(Archive& ar, unsigned int version);

    std::vector<vec2_t> flows;
    vec2_t coefficients_offset{0, 0};
    // Middle nodes of each triangle by id (empty lists for a linear result).
    TriangleMiddleNodes triangles_extra_nodes;

private:
    friend class boost::serialization::access;
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
    // Checks a freshly loaded result and takes it over.
    void takeOver(SimulationResult& loaded);

    // Where the temperatures wait while a stored result is minimal; shared by copies (it never
    // changes) and never archived: an archive holds the temperatures themselves.
    boost::shared_ptr<const StoredNodeTemperatures<T>> stored_temperatures;
};

namespace simulation_result_archive
{
inline constexpr unsigned int resultVersion = 7;
} // namespace simulation_result_archive

} // namespace ci::heat_conduction_2d

namespace boost::serialization
{
template <class T> struct version<ci::heat_conduction_2d::SimulationResult<T>>
{
    typedef mpl::int_<7> type;
    typedef mpl::integral_c_tag tag;
    BOOST_STATIC_CONSTANT(int, value = version::type::value);
};
} // namespace boost::serialization
