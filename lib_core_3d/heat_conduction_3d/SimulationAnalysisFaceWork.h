#pragma once

// The work of the analysis on one face, in two parts. The mesh part reads
// only the mesh, the result and conductivities read beforehand: the face's
// area, its temperature samples and their extremes, the flow statistics of
// its corners and its conducted heat flow; it may run on several threads at
// once. The boundary part asks the boundary solver, which is not safe for
// concurrent calls: the dew and mould limits at each sample and, on an air
// face, the air side at the centroid. It runs on one thread, face after face
// in the order of the analysis pass, so that the solver sees the queries it
// saw when both parts ran together.

#include "heat_conduction_3d/PrimitiveAnalysis.h"
#include "heat_conduction_3d/SimulationAnalysis.h"

#include "math/vec3.h"

#include <cstddef>
#include <vector>

namespace ci::heat_conduction_2d
{
class BoundarySolver;
} // namespace ci::heat_conduction_2d

namespace ci::heat_conduction_3d
{

class SimulationData;
class SimulationResult;

namespace analysis_detail
{

using vec3_t = ci::math::vec3<double>;

// What the analysis needs of one boundary that does not depend on a position:
// asked once per pass.
struct BoundaryFacts
{
    bool air = false;
    bool resistanceNeedsTemperature = false;
    // The boundary-wide surface resistance, m²K/W.
    double resistance = 0.0;
};

// The facts of every boundary of the data's solver, by boundary id.
std::vector<BoundaryFacts> boundaryFacts(const SimulationData& data);

// One analysed face.
struct FaceWork
{
    PrimitiveAnalysis record;
    int tet = -1;
    // The tetrahedron's source volume, as the face's facts have it.
    int volume = -1;
    int triangle = -1;
    // The face's boundary id as the mesh has it.
    int boundary = -1;
    // The mask of the material behind the face, 0 without one.
    unsigned mask = 0;
    bool outer = false;
    // An outer face with a material: its flows are analysed.
    bool flows = false;
    // The temperature samples (3 corners, and 4 more points on a quadratic
    // face); none when the result has no coefficients.
    std::size_t sampleCount = 0;
    // The mesh nodes of the three corner samples.
    int sampleNodes[3] = {-1, -1, -1};
    vec3_t samplePositions[7];
    double sampleTemperatures[7] = {};
    // The face centroid from its area coordinates, as the air side is asked
    // there, and (linear) the result's temperature at it.
    vec3_t centroid;
    double centroidTemperature = 0.0;
    // The conducted heat flow, where the result has the derivatives for it.
    bool conductedReady = false;
    double conductedQ = 0.0;
};

// The dew and mould limits of one boundary at one mesh node, each asked of
// the solver the first time a face of that boundary samples the node (every
// corner is a corner of several faces).
struct NodeLimits
{
    int boundary = -1;
    bool dewAsked = false;
    bool mouldAsked = false;
    double dew = 0.0;
    double mould = 0.0;
};

using AnalysedFace = SimulationAnalysis::AnalysedFace;

// The mesh's facts of face `triangle` of tetrahedron `tet`.
AnalysedFace analysedFace(const SimulationMesh& mesh, int tet, int triangle);

// Mesh part: the temperature samples and their statistics.
// `work.record.dimension` must hold the face area.
void sampleTemperatures(int tet, const AnalysedFace& face, const SimulationData& data,
                        const SimulationResult& result, FaceWork& work);
// Mesh part of a face with a material of conductivity `lambda` at 10 °C: the
// corner flow statistics and, on an outer face, the centroid and the
// conducted flow. `corners` are the face's local corners in the tetrahedron.
void analyseFlows(int tet, const AnalysedFace& face, const int* corners, const vec3_t& lambda,
                  const SimulationData& data, const SimulationResult& result, FaceWork& work);

// Boundary part: the dew and mould areas of the samples, on a face whose
// boundary id names a boundary. With `nodeLimits` (one entry per mesh node
// of the corner samples) the limits at a corner are asked once per boundary
// and node, and read from there by the other faces at that node.
void addDewAndMould(const ci::heat_conduction_2d::BoundarySolver& solver, FaceWork& work,
                    std::vector<NodeLimits>* nodeLimits = nullptr);
// Boundary part of an outer face with a material: its heat flow, with the air
// side asked at the centroid on an air face (at the quadrature points of a
// quadratic face with a surface resistance).
void addHeatFlow(const SimulationData& data, const SimulationResult& result,
                 const SimulationAnalysis& previous, const std::vector<BoundaryFacts>& facts, FaceWork& work);

} // namespace analysis_detail

} // namespace ci::heat_conduction_3d
