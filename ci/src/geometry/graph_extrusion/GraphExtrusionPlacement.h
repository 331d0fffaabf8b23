#pragma once

// Placement of a section stack in space. Matrices are read with column
// vectors (p' = M p) and every step applies its transformation after the
// current one (M := X M). Angles of the maps are degrees, converted with the
// single-precision value of pi that stored models were built with; lengths are
// metres; a missing value reads as 0.0 and a missing flag as false.
//
// Start transformation of section i:  S = T K Rz Ry Rx, where K, Ry and Rx
//   apply only to section 0 or a detached section (the others take their
//   tilt from the end of the section below).
// End transformation:                 E = T(0, 0, depth) T K Rz Ry Rx,
//   expressed in the frame of the section's bottom face.
// T translates by ("tx", "ty", "tz"), "tz" only for a detached section; K is
// the skew z' = z + tan("skew_z") x + tan("skew_zx") y.

#include "math/matrix4x4.h"
#include "parameter/ParameterMap.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci::geometry
{

class Graph2DBase;
class GraphExtrusion;
class GraphExtrusionInput;

using GraphExtrusionMatrix = ci::math::matrix4x4<double>;
// Returns the graph to extrude for a section: here a transformed copy of the
// section graph under its in-plane placement.
using GraphExtrusionTransform = boost::function<boost::shared_ptr<Graph2DBase>(
    const boost::shared_ptr<const Graph2DBase>&, const GraphExtrusionMatrix&)>;

// Degrees to radians as the stored models expect (pi in single precision).
double graphExtrusionRadians(double degrees);

void shiftGraphExtrusionMatrix(const ParameterMap& section, const ParameterMap& transformation,
                               GraphExtrusionMatrix& matrix);
// Sets the matrix to the skew with tan(a2) (z from x) and tan(a1) (z from y);
// angles in radians.
void skew_z(double a1, double a2, GraphExtrusionMatrix& matrix);
void rotateGraphExtrusionStartMatrix(const ParameterMap& section, const ParameterMap& transformation,
                                     GraphExtrusionMatrix& matrix, int sectionIndex);
void rotateGraphExtrusionEndMatrix(const ParameterMap& section, const ParameterMap& transformation,
                                   GraphExtrusionMatrix& matrix);
void generateGraphExtrusionStartMatrix(const ParameterMap& section, const ParameterMap& transformation,
                                       GraphExtrusionMatrix& matrix, int sectionIndex);
void generateGraphExtrusionEndMatrix(const ParameterMap& section, const ParameterMap& transformation,
                                     GraphExtrusionMatrix& matrix, int unused);
// Rotation by "s_gamma" about the section origin, then ("s_tx", "s_ty").
void generate2DGraphMatrix(const ParameterMap& section, GraphExtrusionMatrix& matrix);

// Fills the record: per section the graph (through `transform` when it is not
// empty) and its bottom and top face matrices. Returns false, leaving the
// record empty, when a graph id names no graph of `graphs` (or a pointer is
// null).
bool generateGraphExtrusion(const std::vector<boost::shared_ptr<Graph2DBase>>& graphs,
                            const boost::shared_ptr<const GraphExtrusionInput>& input,
                            const boost::shared_ptr<GraphExtrusion>& record, const GraphExtrusionTransform& transform);

} // namespace ci::geometry
