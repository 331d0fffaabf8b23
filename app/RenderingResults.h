#pragma once

// The drawing of simulation results: the temperature and flow-rate maps, the
// isotherms with their labels, the subdivision, the error map, the flow
// direction, the result areas and boundary with their numbers, surface
// condensation, the points of minimum temperature and the name of the shown
// simulation. The maps and isotherms come from the result rendering data of
// the results editor; the areas and boundary from its cyclic and boundary
// rendering data. Like the model drawing, every function leaves the GL state
// it changes as it found it (renderTFIGLStart excepted, whose changes the
// caller undoes) and draws nothing, and reports nothing, when an editor, its
// data or its rendering settings are missing.
//
// GUI thread only; the canvas's GL context current.

#include "Rendering.h"

#include "math/matrix4x4.h"

#include <functional>
#include <string>
#include <vector>

namespace ci::heat_conduction_2d
{
template <class T> class SimulationSubRenderingData;
template <class T> class SimulationResultGUIManagerBase;
} // namespace ci::heat_conduction_2d

namespace Veltrin
{

// What renderTemperatureFlowIsotherms draws.
enum SubRenderMode
{
    subRenderTemperature = 0,
    subRenderIsotherms = 1,
    subRenderFlow = 2
};

using ResultsEditorPtr = boost::shared_ptr<ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>>;

// Face culling off, the depth test on in the 3D view, the alpha test of the
// view mode's alpha mode and value, and with `blend` the half blending of a
// see-through map. True when it enabled the alpha test.
bool renderTFIGLStart(const RenderingSettings& settings, const RenderingObjects& objects, bool blend);

// The element edges over the result's surface (raised in 2D, the model's in
// 3D), fading with the camera's move between the 2D and the 3D view, in
// front of the surface by the camera's separation of one surface's drawings
// (EdgesInFront).
void renderTFITriangulation(const RenderingSettings& settings, const RenderingObjects& objects,
                            TextData& text, const ci::math::vec4<float>& color,
                            const ci::math::matrix4x4<double>& modelView,
                            const ci::heat_conduction_2d::SimulationSubRenderingData<double>& data);

// The temperature (mode 0), isotherm (1) and flow-rate (2) views of a 2D
// result, with what `params` (the view mode's rendering settings) asks around
// them. The boundary editor is not read; extentsMax is the upper corner of
// the project extents. Writes the graph height of objects.interpolation while
// the camera does not animate.
void renderTemperatureFlowIsotherms(const RenderingSettings& settings, RenderingObjects& objects,
                                    TextData& text, const ci::ParameterMap& params, const EditorPtr& boundary,
                                    const EditorPtr& results, const ci::math::vec3<double>& extentsMax,
                                    SubRenderMode mode);

// The temperature labels of the isotherms of a 3D result. The isotherm
// lines exist only inside the shader, so the isotherm surface is drawn once
// more into an offscreen 512 x 512 image holding each pixel's isotherm index
// (255: none), read back and scanned column by column from the left, rows
// from the bottom; each labelled isotherm is written once, at the first pixel
// of it the scan meets, unless the label would cover another. `offset` and
// `scale` are the colour range of the temperature map of the same frame.
// Nothing happens without framebuffer objects, a results editor with a
// current simulation, temperature positions or the 3D isotherm record with
// its index gradient (entry 1). Restores viewport, clear colour and the
// framebuffer binding of the settings; the depth test is on afterwards.
void renderIsothermsLabels3D(const RenderingSettings& settings, RenderingObjects& objects, TextData& text,
                             const EditorPtr& results, double offset, double scale);

// The temperature (mode 0), isotherm (1) and flow-rate (2) views of a 3D
// result on the surfaces of the extruded model, over the result areas drawn
// from the three editors (the results first, then the label and areas
// editors); any other mode draws the areas alone. The maps are evaluated per
// pixel by the result programs; the isotherm lines come from the first
// texture of the 3D isotherm record and are left out when the record has
// none. stipple makes a see-through map stippled instead of blended,
// forceTransparency makes it see-through whatever `params` say, drawLabels
// lets the isotherm view place its labels. Nothing, and no GL state changed,
// without a results editor, a current simulation or data to draw. Leaves the
// depth test and face culling on, stipple, alpha test and blending off with
// (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA) and line width 1.
void renderTemperatureFlowIsotherms3D(const RenderingSettings& settings, RenderingObjects& objects,
                                      TextData& text, const ci::ParameterMap& params,
                                      const EditorPtr& results, const EditorPtr& labelEditor,
                                      const EditorPtr& areasEditor, SubRenderMode mode, bool stipple,
                                      bool forceTransparency, bool drawLabels);

// Surface condensation and mould of a 3D result: the extruded model under the
// condensation map, whose boundary groups each take their condensation
// texture from gradient slot i; with "min_temperature_points" the markers of
// the lowest surface temperatures. False, with nothing drawn, when `results`
// is not a 3D results editor (the caller then draws the 2D view); true
// otherwise, drawn or not. Leaves blending off and the depth test on.
bool renderCondensation3D(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                          const ci::ParameterMap& params, const EditorPtr& results, bool showCavities);

// The isotherm lines of `data` and, with `labels`, their temperature labels
// placed beside the strips' ends and kept inside the window. Instances: the
// 2D and the 3D isotherm data.
template <class IsothermsData>
void renderIsotherms(const RenderingObjects& objects, TextData& text, const IsothermsData& data, bool labels);

// The areas under a 70 % temperature map with the isotherms over them.
void renderAreasAndIsotherms(const RenderingSettings& settings, RenderingObjects& objects, TextData& text,
                             const ci::ParameterMap& params, const EditorPtr& results,
                             const EditorPtr& labelEditor, const EditorPtr& areasEditor,
                             const ci::math::vec3<double>& extentsMax);

// The element subdivision as lines: in `color` when `uniformColor` is set or
// the data has no colours, otherwise in its per-vertex colours.
void renderTriangulation(const EditorPtr& results, const ci::math::vec4<float>& color, bool uniformColor);
// The error estimate from its per-vertex colours.
void renderError(const EditorPtr& results);
// The heat-flow direction lines over the areas filled with the background
// colour of the "flow" settings (2D) or over a faint subdivision (3D).
void renderFlowDirection(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                         const EditorPtr& results);

// The label text of a temperature in degrees Celsius: in the current unit
// with the temperature format, a blank and the unit.
void formatTemperature(const RenderingObjects& objects, TextData& text, double temperature,
                       std::wstring& out);

// The result areas with their outlines and material edges and, unless
// noLabels, their numbers; the areas editor's areas while the results have
// none.
void renderSimulationAreas(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                           const EditorPtr& results, const EditorPtr& labelEditor,
                           const EditorPtr& areasEditor, bool noLabels);
// An area's label point and its index; its number is index + 1.
struct AreaNumber
{
    ci::math::vec3<double> position;
    int index = 0;
};
// The numbers of areas, each above its label point, laid out together with
// the frame's other labels; one that would cover another is left out.
void renderSimulationAreaLabels(const RenderingObjects& objects, TextData& text,
                                const std::vector<AreaNumber>& numbers, const ci::math::vec4<float>& color,
                                const ci::math::vec4<float>& backgroundColor, bool background);
// Surface condensation and mould: the strips along the boundary, the
// condensation isotherms and, when asked, the minimum temperatures; with
// `areas` the result areas under them.
void renderCondensation(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                        const EditorPtr& results, const ci::math::vec3<double>& extentsMax, bool areas);
// The points of minimum temperature with their values, handed to the frame's
// labels (the lowest first; each at the point, below, below left, above or
// above left of it, slid to stay inside the window); the markers go over the
// labels once they are written. With `shown`, only the points it accepts.
void renderMinTemperaturePoints(const RenderingObjects& objects, TextData& text,
                                const ResultsEditorPtr& results,
                                const std::function<bool(const ci::math::vec3<double>&)>& shown = {});
// The boundary of the simulated model followed by the editor's operation labels.
void renderSimulationBoundary(const RenderingSettings& settings, const RenderingObjects& objects,
                              TextData& text, const EditorPtr& boundary, const EditorPtr& results);
// The editor's operation texts beside the cursor while it is inside the canvas.
void renderSimulationOperationLabels(const RenderingSettings& settings, const RenderingObjects& objects,
                                     TextData& text, const EditorPtr& editor);
// The shown simulation's name at the top right corner.
void renderSimulationName(TextData& text, const EditorPtr& results);

// The cycles of a cyclic rendering data with their outlines and edges; in the
// 3D view mirrored under the surface, which then stands `height` above it.
template <class Manager>
void renderInvertedCyclicData(const RenderingSettings& settings, const RenderingObjects& objects,
                              TextData& text, Manager& manager, bool unused,
                              const ci::math::vec4<float>& color, double height, bool showCavities,
                              bool opaque);
// The boundary graph of a boundary rendering data: its outline and cycles
// (unless archesOnly or the "areas" settings say otherwise, when readSettings
// is set) and its boundary edges.
template <class Manager>
void renderBoundary(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                    Manager& manager, const typename Manager::graph_t& graph, const EditorPtr& results,
                    bool readSettings, bool archesOnly);

} // namespace Veltrin
