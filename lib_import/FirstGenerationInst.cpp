/*
 * Compiles the first-generation project templates for one set of types: double coordinates, Point
 * points, float values and Colour colours. The Impl headers bring in the member bodies that an
 * explicit instantiation needs, while FirstGenerationInst.h declares the same model classes
 * extern, so its includers link against the code produced here. The quadtrees are instantiated
 * member by member, first for vertices, then lines, then triangles. The model classes and the two
 * undo stacks follow as whole classes.
 */
#include "FirstGenerationInst.h"

#include "geometry/quadtree_def/QuadtreeImpl.h"
#include "heat_conduction_2d/areas_def/AreasImpl.h"
#include "heat_conduction_2d/construction_lines_def/ConstructionLinesImpl.h"
#include "heat_conduction_2d/construction_lines_def/ConstructionLinesOptimizeImpl.h"
#include "heat_conduction_2d/ox1_stream/ProjectStreamImpl.h"
#include "heat_conduction_2d/project_data_def/ProjectDataImpl.h"
#include "heat_conduction_2d/simulation_data_def/SimulationDataImpl.h"

namespace ci::geometry
{

// The point trees use the point queries, the segment trees the segment ones;
// each instance gets the members that apply to its elements.
#define VELTRIN_QUADTREE_COMMON(E)                                                                           \
    template Quadtree<double, ci::math::vec2<double>, E>::Quadtree(                                          \
        const ci::math::vec2<double>&, const ci::math::vec2<double>&, double, double);                       \
    template Quadtree<double, ci::math::vec2<double>, E>::Quadtree(const Quadtree&);                         \
    template Quadtree<double, ci::math::vec2<double>, E>::Quadtree(Quadtree&&) noexcept;                     \
    template Quadtree<double, ci::math::vec2<double>, E>&                                                    \
    Quadtree<double, ci::math::vec2<double>, E>::operator=(const Quadtree&);                                 \
    template Quadtree<double, ci::math::vec2<double>, E>&                                                    \
    Quadtree<double, ci::math::vec2<double>, E>::operator=(Quadtree&&) noexcept;                             \
    template void Quadtree<double, ci::math::vec2<double>, E>::clear();                                      \
    template int Quadtree<double, ci::math::vec2<double>, E>::init(const std::vector<E>&);                   \
    template Quadtree<double, ci::math::vec2<double>, E>*                                                    \
    Quadtree<double, ci::math::vec2<double>, E>::smallestContaining(const E&, const Quadtree*);

using FirstGenerationVertex = ci::heat_conduction_2d::first_generation::ConstructionLinesD::Vertex;
using FirstGenerationLine = ci::heat_conduction_2d::first_generation::ConstructionLinesD::Line;

// The vertex tree adds an area query and a leaf lookup to the common members. Since members are
// instantiated one by one, a call to a non-inline member that is not listed fails at link time
// unless the caller includes the Impl header. The macro ends in its own semicolon, so its uses
// carry none.
VELTRIN_QUADTREE_COMMON(FirstGenerationVertex)
template void Quadtree<double, ci::math::vec2<double>, FirstGenerationVertex>::findElements(
    const ci::math::vec2<double>&, const ci::math::vec2<double>&, std::vector<int>&,
    const std::vector<FirstGenerationVertex>&) const;
template int Quadtree<double, ci::math::vec2<double>, FirstGenerationVertex>::findElementOnLeaf(
    double, double, int&, const std::vector<FirstGenerationVertex>&, Quadtree**);

// Naming the members, instead of instantiating the whole class, keeps the compiler from having to
// compile each remaining member body for this element type.
VELTRIN_QUADTREE_COMMON(FirstGenerationLine)
template void Quadtree<double, ci::math::vec2<double>, FirstGenerationLine>::findSemiContainedElements(
    const ci::math::vec2<double>&, const ci::math::vec2<double>&, std::vector<int>&,
    const std::vector<FirstGenerationLine>&) const;
// Relocating and removing are instantiated for the line trees alone; the vertex and triangle
// instances here do not get them.
template int Quadtree<double, ci::math::vec2<double>, FirstGenerationLine>::relocateElement(
    int, const std::vector<FirstGenerationLine>&);
template int Quadtree<double, ci::math::vec2<double>, FirstGenerationLine>::removeElement(
    int, const std::vector<FirstGenerationLine>&);

using FirstGenerationTriangle = ci::heat_conduction_2d::first_generation::SimulationDataD::Triangle;
// The triangle tree gets the common members and no area query.
VELTRIN_QUADTREE_COMMON(FirstGenerationTriangle)

#undef VELTRIN_QUADTREE_COMMON

} // namespace ci::geometry

namespace ci::heat_conduction_2d::first_generation
{

// These definitions answer the extern declarations of FirstGenerationInst.h one for one. Template
// arguments have to agree on both sides: a changed or missing line here leaves the includers of
// that header with unresolved symbols.
template class ConstructionLines<double, Point, float, Colour>;
template class ConstructionLinesSimpleVersion<double, Point, float, Colour>;
template class Areas<double, Point, float, Colour>;
template class AreasSimpleVersion<double, Point, float, Colour>;
template class SimulationData<double, Point, float, Colour>;
template class ProjectData<double, Point, float, Colour>;
// The aliases name the same specialisations as the spelled-out lines above, so a change to the
// argument list in the header has to be made in those lines too.
template class UndoStack<ConstructionLinesD, ConstructionLinesSimpleVersionD>;
template class UndoStack<AreasD, AreasSimpleVersionD>;

} // namespace ci::heat_conduction_2d::first_generation
