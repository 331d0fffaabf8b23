#pragma once

// The section transform: moves, rotates, scales or mirrors one whole section
// of a project in place (construction lines, elements groups with their
// section elements, areas, boundary graphs, labels and the groups-to-cycles
// binds of its areas sets), for the Transform dialog, the script functions
// and the project merger. It keeps no undo record.
//
// The transformation is the parameter map under "transformation": its
// "__descriptor_name__" chooses one of "__traslation__" ("traslation", a
// vec2<float> in metres), "__rotation__" ("rotation" in degrees and
// "center"), "__scale__" ("scale" factors and "center"), "__h_mirror__",
// "__v_mirror__" (about the world axes through the origin) and
// "__center_to_selected_nodes__". A transformation whose values are missing,
// unreadable or not finite, or a scale factor of magnitude below 1e-9,
// changes and invalidates nothing and is reported in the error log.
//
// Runs on its caller's thread (the merge task's included) and takes no lock.

#include "math/vec2.h"
#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci::heat_conduction_2d
{
class SectionElement;
}

namespace Veltrin
{

class LabelValidator;
class ProjectData;

// The six alternatives of the parameter "transformation" for the Transform
// dialog; built once, in the language active at the first call.
const ci::DescriptorList& getGraph2DTransformerParamDescriptors();

// Applies the transformation of `parameters` to section `section` of the
// project. `selectedNodes` (world positions) serve "Center to selected
// nodes" only; without them the middle of the lines' extents is moved to
// the origin. The caller's map is not changed.
void transform(const boost::shared_ptr<ProjectData>& project, int section, const ci::ParameterMap& parameters,
               const std::vector<ci::math::vec2<double>>& selectedNodes);

// The pieces, each taking the "transformation" map; an object whose
// transformation none of the readers below accepts is left as it was.
// Instantiated for the lines, elements, areas and boundary graphs.
template <class G> void transformGraph(G& graph, const ci::ParameterMap& transformation);
void transformSectionElement(ci::heat_conduction_2d::SectionElement& element,
                             const ci::ParameterMap& transformation);
void transformLabel(const boost::shared_ptr<LabelValidator>& label, const ci::ParameterMap& transformation);

// The readers: true when the map names their transformation and its values
// are readable, finite and (for the scale) not degenerate. The angle comes
// out in radians.
bool getTranslationParams(const ci::ParameterMap& transformation, ci::math::vec2<float>& shift);
bool getRotationParams(const ci::ParameterMap& transformation, float& angle, ci::math::vec2<float>& centre);
bool getScaleParams(const ci::ParameterMap& transformation, ci::math::vec2<float>& factors,
                    ci::math::vec2<float>& centre);
bool getHMirrorParams(const ci::ParameterMap& transformation);
bool getVMirrorParams(const ci::ParameterMap& transformation);

} // namespace Veltrin
