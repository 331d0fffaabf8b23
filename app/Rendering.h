#pragma once

// The drawing of what users draw and edit: construction lines, filled areas
// with their material edges, element groups and section elements, and the
// report page. Every function draws with the fixed-function pipeline from
// client arrays of doubles (the caller keeps the vertex array enabled) and
// leaves each GL state it changes as it found it, because the frame resets
// nothing between them.
//
// GUI thread only; the canvas's GL context current.

#include "RenderingContext.h"

#include "math/vec2.h"
#include "math/vec3.h"
#include "math/vec4.h"
#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci::geometry
{
template <class T> class Graph2DGUIManagerBase;
class GraphExtrusionGUIManager;
class GraphExtrusionRenderingDataManager;
} // namespace ci::geometry

namespace Veltrin
{

using EditorPtr = boost::shared_ptr<ci::geometry::Graph2DGUIManagerBase<double>>;

// The construction lines editor: background sections, active and inactive
// lines, group outlines, selected nodes, construction axes, the guide lines
// and the texts of the running operation. Nothing for an empty pointer or
// another editor.
void renderConstructionLines(const RenderingSettings& settings, const RenderingObjects& objects,
                             TextData& text, const EditorPtr& editor);

// Guide lines of an editor operation: consecutive pairs of points, dashed,
// in the colour's RGB, drawn over everything.
void renderOperationPositions(const std::vector<ci::math::vec2<double>>& points,
                              const ci::math::vec4<float>& color);
void renderOperationPositions(const std::vector<ci::math::vec3<double>>& points,
                              const ci::math::vec4<float>& color);

// The stacked sections of a 3D model, lit, in the frame's render style (fill,
// wire, or x-ray: blended at one half and drawn as opaque); with
// currentSection, the editor's current section as a wireframe on top, where
// it would go while it is being moved. Nothing without data.
void renderGraphExtrusion(
    const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
    const boost::shared_ptr<const ci::geometry::GraphExtrusionGUIManager>& editor,
    const boost::shared_ptr<const ci::geometry::GraphExtrusionRenderingDataManager>& data,
    bool currentSection, bool showCavities, bool opaque);

// The filled cycles of a cyclic graph's rendering data: the opaque ones first,
// then (unless opaque) the translucent ones; with outlines, each cycle's
// outline on top of its prism, the selected one wider and once more at z = 0.
// The settings are not read. Instances: the areas and boundary graphs'
// cyclic rendering data and the boundary rendering data.
template <class Manager>
void renderCyclicData(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                      Manager& manager, bool outlines, const ci::math::vec4<float>& outlineColor,
                      bool showCavities, bool opaque, bool lit);
// The walls and top edges of the material edges of a cyclic graph.
template <class Manager>
void renderCyclicDataArches(const RenderingObjects& objects, TextData& text,
                            const typename Manager::graph_t& graph,
                            const std::vector<typename Manager::arch_data_t>& arches,
                            const std::vector<const typename Manager::arch_t*>& archList, bool opaque);
// One cycle in its material (or in the emphasis colours when elements are
// underlined). textureOn carries the texture state from cycle to cycle.
template <class Manager>
void renderCyclicRenderingDataArea(const RenderingObjects& objects,
                                   const typename Manager::cycle_data_t& cycle, bool& textureOn, bool opaque,
                                   bool lit);

// The areas view: the areas editor's cycles and edges over the lines, the
// second areas editor's cycles stippled as reference, and in the flat view
// the background lines, group outlines and the selected outline. Nothing
// without an areas editor.
void renderAreas(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                 const EditorPtr& areas, const EditorPtr& lines, const EditorPtr& second);

// The elements view: the element groups' outlines and section elements over
// the lines; with only a lines editor, its lines.
void renderElementsGroups(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                          const EditorPtr& elements, const EditorPtr& lines);
// The 3D section elements over the extruded model (the model itself only
// while editing, not in the result views): false, with nothing drawn, unless
// the editor is the 3D section-element editor.
bool renderElementsGroups3D(const RenderingSettings& settings, const RenderingObjects& objects,
                            TextData& text, const EditorPtr& editor, bool simulation);

// The report page in page coordinates: the white frame around the drawing
// area, the page grid of `divisions` (not when printing) and the outlines.
void renderReportPaper(const ci::math::vec2<double>& pageMin, const ci::math::vec2<double>& pageMax,
                       const ci::math::vec2<double>& areaMin, const ci::math::vec2<double>& areaMax,
                       int divisions, bool printing);

} // namespace Veltrin
