#pragma once

// The result of one step of a 3D simulation: the temperature of every node of
// the tetrahedral mesh and, derived from them, one temperature polynomial per
// tetrahedron (linear or quadratic, in coordinates measured from the
// tetrahedron's corner 0), the polynomials of its three partial derivatives
// and the conduction flow vectors at its four corners. A flow vector is the
// conductivity-weighted temperature gradient: it points towards rising
// temperature, opposite to the heat flux. Lengths in m, temperatures in °C,
// flows in W/m².
//
// Order 1: coefficients of 1, x, y, z; order 2: of 1, x, y, z, x², y², z², xy,
// xz, yz; the derivatives of order 2 in 1, x, y, z.

#include "heat_conduction_2d/simulation_result/SimulationResultBase.h"
#include "heat_conduction_3d/MeshTypes.h"
#include "math/vec3.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/version.hpp>

#include <cstddef>
#include <memory>
#include <vector>

namespace sim::fem
{
struct part_runner;
} // namespace sim::fem

namespace ci::heat_conduction_3d
{

class SimulationResult : public ci::heat_conduction_2d::SimulationResultBase<double>
{
public:
    using vec3_t = ci::math::vec3<double>;
    using triangle_t = SimulationMesh::triangle_t;
    using volume_t = SimulationMesh::volume_t;

    // Degree 1, time 0, nothing derived.
    SimulationResult() = default;
    SimulationResult(int degree, double time, const std::vector<double>& temperatures,
                     bool radiativeCavities);

    // The coefficients (through initCoefficients), the derivative
    // coefficients and the corner flows (with each material's conductivity at
    // 10 °C); then flows are ready. Runs whenever the flows are not ready,
    // also on coefficients made before; nothing for an empty list or an order
    // other than 1 or 2.
    void init(const std::vector<vec3_t>& positions, const std::vector<triangle_t>& triangles,
              const std::vector<volume_t>& volumes);
    // The coefficients only; nothing when they are ready, for an empty list or
    // for an order other than 1 or 2. A node that has no temperature gets 0 °C
    // (the list grows); a degenerate tetrahedron gets zero coefficients.
    void initCoefficients(const std::vector<vec3_t>& positions, const std::vector<triangle_t>& triangles,
                          const std::vector<volume_t>& volumes);

    // The nodes of every tetrahedron of a mesh in local order (corners 0 to 3,
    // the first node of each face, then for order 2 the six mid-edge nodes),
    // `perTet` per tetrahedron; `valid[t]` tells whether its faces and nodes
    // exist (the entries of the others are -1). It depends on the mesh alone:
    // the time steps of one mesh find it once and hand it to init. The corners
    // of a tetrahedron whose mid-edge nodes are missing are still listed.
    struct TetrahedronNodes
    {
        std::size_t perTet = 0;
        std::vector<int> nodes;
        std::vector<char> valid;
        int largest = -1; // the largest node listed, or -1
        // The tetrahedra's distinct materials in order of first use.
        std::vector<const ci::heat_conduction_2d::Material*> materials;
        // Order 1: the interpolation systems of the tetrahedra, which depend on
        // the positions alone, factored once, so that the coefficients of each
        // field on this mesh need only a back substitution. Not made for order
        // 2, whose factors would take about 840 bytes per tetrahedron. Without
        // them init factors the systems itself; the values are the same.
        struct Factors;
        std::shared_ptr<const Factors> factors;
    };
    static TetrahedronNodes tetrahedronNodes(const std::vector<vec3_t>& positions,
                                             const std::vector<triangle_t>& triangles,
                                             const std::vector<volume_t>& volumes, int order,
                                             const sim::fem::part_runner& runner);
    // init with the tetrahedra's nodes found before (for this result's degree
    // and this mesh) and the passes run by `runner` (the step's threads). The
    // values are those of init.
    void init(const std::vector<vec3_t>& positions, const std::vector<triangle_t>& triangles,
              const std::vector<volume_t>& volumes, const TetrahedronNodes& nodes,
              const sim::fem::part_runner& runner);

private:
    void initCoefficients(const std::vector<vec3_t>& positions, const std::vector<volume_t>& volumes,
                          const TetrahedronNodes& nodes, const sim::fem::part_runner& runner);

public:
    bool flowsReady() const { return initialized; }
    bool coefficientsReady() const { return coefficients_initialized; }

    // Coefficients per tetrahedron: 4 or 10, and 1 or 4 per derivative; 0 for
    // another order.
    int getNumC() const;
    int getNumDC() const;

    // Derivative coefficients of one tetrahedron's temperature coefficients.
    void computeDxCoefficients(const double* c, double* out) const;
    void computeDyCoefficients(const double* c, double* out) const;
    void computeDzCoefficients(const double* c, double* out) const;
    static void computeDxCoefficients1(const double* c, double* out);
    static void computeDyCoefficients1(const double* c, double* out);
    static void computeDzCoefficients1(const double* c, double* out);
    static void computeDxCoefficients2(const double* c, double* out);
    static void computeDyCoefficients2(const double* c, double* out);
    static void computeDzCoefficients2(const double* c, double* out);

    // The flow vector at p from one tetrahedron's derivative coefficients
    // (origin: its corner 0), or from its temperature coefficients; `flow` is
    // left as it was for another order.
    void computeFlow(const double* dcx, const double* dcy, const double* dcz, const vec3_t& origin,
                     const vec3_t& conductivity, const vec3_t& p, vec3_t& flow) const;
    void computeFlow(const double* c, const vec3_t& origin, const vec3_t& conductivity, const vec3_t& p,
                     vec3_t& flow) const;
    static void computeFlow1(const double* dcx, const double* dcy, const double* dcz,
                             const vec3_t& conductivity, vec3_t& flow);
    static void computeFlow2(const double* dcx, const double* dcy, const double* dcz, const vec3_t& origin,
                             const vec3_t& conductivity, const vec3_t& p, vec3_t& flow);

    // Temperature at p of tetrahedron `tet` (origin: its corner 0); the point
    // is not checked to lie inside. 0 before the coefficients, for an order
    // other than 1 or 2 and for a tetrahedron without coefficients.
    double sampleTemperature(const int& tet, const vec3_t& origin, const vec3_t& p) const;

    // The base's clear (time 0, everything but the order and the radiative
    // flag released) reaches the derived arrays through makeMinimal.
    // Releases the errors, the derivative coefficients and the corner flows;
    // temperatures and coefficients stay.
    void makeMinimal() override;
    std::size_t computeUsedMemory() const override;

    // Four per tetrahedron, 4 t + c for corner c.
    std::vector<vec3_t> corner_flows;
    std::vector<double> dz_coefficients;

private:
    friend class boost::serialization::access;
    // "degree", "temperatures" (as float), "errors", "time",
    // "radiative_cavities"; versions 0 and 1 also "coefficients_offset",
    // which is read and dropped. Loaded into a fresh result and taken over
    // whole; an order other than 1 or 2 is "Unsupported file format".
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace ci::heat_conduction_3d

BOOST_CLASS_VERSION(ci::heat_conduction_3d::SimulationResult, 2)
