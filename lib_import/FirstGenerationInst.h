/*
 * Fixes one set of template arguments for the first-generation model and gives the resulting
 * classes short names. Point and Colour come first, the model classes are built from them, and
 * each undo stack pairs a model class with its simple version. The extern declarations at the end
 * tell includers not to instantiate these classes themselves, which leaves the work to
 * FirstGenerationInst.cpp.
 */
#pragma once

// The first-generation project model over the types of its files: double
// coordinates, vec2<double> points, float values and vec4<float> colours.

#include "heat_conduction_2d/areas_def/Areas.h"
#include "heat_conduction_2d/construction_lines_def/ConstructionLines.h"
#include "heat_conduction_2d/project_data_def/ProjectData.h"
#include "heat_conduction_2d/simulation_data_def/SimulationData.h"
#include "heat_conduction_2d/undo_stack/UndoStack.h"
#include "math/vec2.h"
#include "math/vec4.h"

namespace ci::heat_conduction_2d::first_generation
{

using Point = ci::math::vec2<double>;
using Colour = ci::math::vec4<float>;

using ConstructionLinesD = ConstructionLines<double, Point, float, Colour>;
using ConstructionLinesSimpleVersionD = ConstructionLinesSimpleVersion<double, Point, float, Colour>;
using AreasD = Areas<double, Point, float, Colour>;
using AreasSimpleVersionD = AreasSimpleVersion<double, Point, float, Colour>;
using SimulationDataD = SimulationData<double, Point, float, Colour>;
using ProjectDataD = ProjectData<double, Point, float, Colour>;
using ConstructionLinesUndoStack = UndoStack<ConstructionLinesD, ConstructionLinesSimpleVersionD>;
using AreasUndoStack = UndoStack<AreasD, AreasSimpleVersionD>;

using VertexTree = ConstructionLinesD::VertexTree;
using LineTree = ci::geometry::Quadtree<double, Point, ConstructionLinesD::Line>;

// Each extern line needs its definition in FirstGenerationInst.cpp; without it, code that includes
// this header still compiles and fails at link time. The two tree aliases have no extern line
// here.
extern template class ConstructionLines<double, Point, float, Colour>;
extern template class ConstructionLinesSimpleVersion<double, Point, float, Colour>;
extern template class Areas<double, Point, float, Colour>;
extern template class AreasSimpleVersion<double, Point, float, Colour>;
extern template class SimulationData<double, Point, float, Colour>;
extern template class ProjectData<double, Point, float, Colour>;
extern template class UndoStack<ConstructionLinesD, ConstructionLinesSimpleVersionD>;
extern template class UndoStack<AreasD, AreasSimpleVersionD>;

} // namespace ci::heat_conduction_2d::first_generation
