// The simulated model's areas and boundary with their numbers, the operation
// labels at the cursor and the name of the shown simulation.
#include <GL/glew.h>

#include "RenderingBoundary.h"
#include "FrameLabels.h"
#include "RenderingResults.h"
#include "RenderingResultsGL.h"
#include "RenderingResultsRules.h"
#include "RenderingText.h"

#include "BoundaryRenderingDataManagerInst.h"
#include "CheckedFormat.h"
#include "CyclicRenderingDataManagerInst.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "LabelGUIManager.h"
#include "SimulationResultGUIManager3D.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph_extrusion/gui_manager/GraphExtrusionRenderingDataManager.h"
#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"
#include "parameter/Parameters.h"

#include <exception>

namespace Veltrin
{

namespace
{

using namespace results_gl;
using Color = ci::math::vec4<float>;
using Vec2 = ci::math::vec2<double>;
using Vec3 = ci::math::vec3<double>;
using ci::heat_conduction_2d::Material;
using AreaData = Results2D::AreaManager;
using BoundaryData = Results2D::BoundaryManager;

// Shared by the operation labels and the simulation name; the area numbers take their colours from
// AreaLabelLook instead.
const Color white(1.0f, 1.0f, 1.0f, 1.0f);
// Stands in the box colour argument of the cursor and name texts. Its negative components lie
// outside the 0 to 1 range of an ordinary colour.
const Color inverseBox(-1.0f, -1.0f, -1.0f, -1.0f);

// The look of the area numbers from the "areas" settings.
struct AreaLabelLook
{
    // These initial values are the complete look when the settings hold no "areas" map: black
    // numbers on a white box, cavities included.
    bool show = true;
    bool background = true;
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
    Color backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    int fontId = 0;
    bool showCavities = true;

    // Takes the whole rendering settings map, not its "areas" part, and looks that part up itself.
    // Callers must have checked that the map exists before dereferencing it.
    explicit AreaLabelLook(const ci::ParameterMap& settings)
    {
        const ci::ParameterMap* areas = ci::pparam("areas", settings);
        // Leaving here keeps every default, and the font id stays 0 without asking the validator.
        if (!areas)
            return;
        ci::get_param("show_labels", *areas, show);
        ci::get_param("labels_background", *areas, background);
        ci::get_param("labels_color", *areas, color);
        ci::get_param("labels_bk_color", *areas, backgroundColor);
        ci::get_param("show_cavities", *areas, showCavities);
        std::string font;
        ci::get_param("labels_font", *areas, font);
        // The settings name the font by text while the font selector works with an id, so the
        // translation happens once here.
        fontId = ci::heat_conduction_2d::RenderingSettingsValidator::getFontID(font);
    }
};

// The areas editor's cycles, shown while the results have none, with the
// underlined edges of its graph in red over everything.
void drawAreasEditorCycles(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                           const ci::geometry::AreasGUIManager& areas, bool showCavities)
{
    // The cycles are drawn first so that the red edges below land on top of them.
    renderCyclicData(settings, objects, text, areas.getRenderingDataManager(), false,
                     settings.constructionLinesColor, showCavities, false, isInterpolated3D(objects));
    // The red pass needs both something underlined and a graph to look the ids up in; otherwise
    // the cycles alone are the result.
    if (objects.underlinedArches.empty() || !areas.getGraphCyclic())
        return;
    const auto& arches = areas.getGraphCyclic()->getArches();
    std::vector<Vec2> lines;
    // An id is an index into the graph's arches. It is checked against the current arch count and
    // for an empty slot, so an id the graph does not hold is skipped instead of read out of
    // bounds.
    for (const int id : objects.underlinedArches)
        if (id >= 0 && static_cast<std::size_t>(id) < arches.size() && arches[static_cast<std::size_t>(id)])
        {
            const auto* arch = arches[static_cast<std::size_t>(id)];
            // Each edge adds its two end points in turn, so three valid edges give six positions
            // and the list length stays even.
            lines.push_back(arch->getNode1()->position);
            lines.push_back(arch->getNode2()->position);
        }
    // Without the depth test, filled areas at the same depth cannot hide the edges. Both guards
    // are made before the state changes and last until the lines are drawn.
    const StateRestore depth(GL_DEPTH_TEST, false);
    const LineWidthRestore width;
    glLineWidth(3.0f);
    drawLines(lines, Color(1.0f, 0.0f, 0.0f, 1.0f));
}

using Results3D = ci::heat_conduction_3d::SimulationResultGUIManager<double>;

// The numbers of the cycles of one level of the extruded model, counted on
// from `index`.
template <class Manager>
void listLevelNumbers(Manager& level, const AreaLabelLook& look, int& index, std::vector<AreaNumber>& numbers)
{
    // Works for boundary and area managers alike, since it needs nothing but getCyclesData() with
    // a cycle and a center in each entry.
    for (const auto& cycle : level.getCyclesData())
    {
        // The number is taken before the skip test, so skipped cycles use one up too. With index 0
        // and three cycles of which the second is a hidden cavity, 0 and 2 are listed, shown later
        // as 1 and 3, and the next level starts at 3.
        const int number = index++;
        if (!cycle.cycle || (cycle.cycle->m_type == Material::Cavity && !look.showCavities))
            continue;
        numbers.push_back({cycle.center, number});
    }
}

// The result areas of a 3D project: its extruded model, filled or in x-ray as
// the "areas" settings say, and the numbers running on across the levels.
void renderSimulationAreas3D(const RenderingSettings& settings, const RenderingObjects& objects,
                             TextData& text, const Results3D& results, const EditorPtr& labelEditor,
                             bool noLabels)
{
    // Both the settings and the extruded model are needed; if either is missing, neither the model
    // nor its numbers are drawn.
    const ci::ParameterMap* renderingSettings = renderingSettingsOf(results);
    const auto& extrusion = results.getRenderingDataManager();
    if (!renderingSettings || !extrusion)
        return;
    const AreaLabelLook look(*renderingSettings);
    // The font has to be selected before the numbers are measured, because their extents are taken
    // through the same text data.
    const TextDataFontSelector font(text, look.fontId);
    bool xRay = false;
    ci::get_param("x_ray", subMapOrEmpty(*renderingSettings, "areas"), xRay);
    // The passed settings are constant and serve other drawing too, so the style is overridden in
    // a copy: 2 for x-ray, 0 for filled.
    RenderingSettings styled = settings;
    styled.renderStyle = xRay ? 2 : 0;
    // While the label tool is placing a label, the model is drawn opaque so
    // that the label's point is picked on the surface in front.
    const auto* labels = dynamic_cast<const LabelGUIManager*>(labelEditor.get());
    // A label editor that is absent or of another type gives a null cast and counts as not
    // labelling.
    const bool labelling = labels && labels->getOperationStep() > 0;
    renderGraphExtrusion(styled, objects, text, {}, extrusion, false, look.showCavities, labelling);

    if (noLabels || !look.show)
        return;
    // One counter runs through all levels, which keeps the numbers unique in the model instead of
    // restarting on each level.
    int index = 0;
    std::vector<AreaNumber> numbers;
    for (const auto& level : extrusion->getLayers())
    {
        // A level with both managers counts only its boundary cycles; counting the areas as well
        // would shift the numbers of every later level.
        if (level.boundary)
            listLevelNumbers(*level.boundary, look, index, numbers);
        else if (level.areas)
            listLevelNumbers(*level.areas, look, index, numbers);
    }
    // The numbers of all levels are handed over in one call, so they are laid out against each
    // other and not level by level.
    renderSimulationAreaLabels(objects, text, numbers, look.color, look.backgroundColor, look.background);
}

} // namespace

namespace results_gl
{

// The result points into the settings node and does not keep it alive. Use it at once, or copy
// what is needed if the node may be rebuilt in between.
const ci::ParameterMap* renderingSettingsOf(const Results& results)
{
    // The node is only asked for once a dictionary is there; results without one simply count as
    // having no settings.
    if (!results.getDictionary())
        return nullptr;
    try
    {
        const auto node = results.getCurrentRenderingSettings();
        return node ? &node->getParameterMap() : nullptr;
    }
    catch (const std::exception&)
    {
        // No rendering-settings node: nothing of it is drawn.
        return nullptr;
    }
}

} // namespace results_gl

// Draws the cycles and then their arches under one matrix, so both are mirrored alike. In the flat
// view the matrix stays as it was and the height is not used.
template <class Manager>
void renderInvertedCyclicData(const RenderingSettings& settings, const RenderingObjects& objects,
                              TextData& text, Manager& manager, bool /*unused*/, const Color& color,
                              double height, bool showCavities, bool opaque)
{
    // The arches at the end are drawn from this graph, so without it the cycles are left out as
    // well.
    const auto& graph = manager.getGraph();
    if (!graph)
        return;
    const bool view3D = isInterpolated3D(objects);
    const LineWidthRestore width;
    glLineWidth(scaledWidth(text));
    // The front face is not part of the matrix stack, so popping the matrix would not bring it
    // back; this guard does.
    const PolygonRestore frontFace;
    const MatrixScope matrix(GL_MODELVIEW);
    if (view3D)
    {
        // Mirrored under the surface: the areas hang below the raised map.
        glScaled(1.0, 1.0, -1.0);
        // The translation acts on the points first and the mirroring second, so z becomes height -
        // z. With a height of 5, a point at 0 lands at 5 and one at 2 lands at 3.
        glTranslated(0.0, 0.0, -height);
        // Mirroring one axis reverses the winding of each polygon, so clockwise has to count as
        // front for culling and lighting to see the same sides as before.
        glFrontFace(GL_CW);
    }
    renderCyclicData(settings, objects, text, manager, true, color, showCavities, opaque, view3D);
    renderCyclicDataArches<Manager>(objects, text, *graph, manager.getArchesData(),
                                    manager.getArchesDataArches(), opaque);
}

// Draws the boundary arches and, if wanted, the cycles with them. The order of the two depends on
// the view: cycles first when flat, arches first in the 3D view.
template <class Manager>
void renderBoundary(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                    Manager& manager, const typename Manager::graph_t& graph, const EditorPtr& resultsEditor,
                    bool readSettings, bool archesOnly)
{
    // With readSettings off these two values stand as they are and the results editor is not
    // consulted.
    bool showCavities = true;
    bool showWithBoundary = true;
    if (readSettings)
    {
        const auto* results = dynamic_cast<const Results*>(resultsEditor.get());
        const ci::ParameterMap* renderingSettings = results ? renderingSettingsOf(*results) : nullptr;
        // Once settings are asked for, having none means nothing is drawn; the defaults above are
        // not a fallback for that case.
        if (!renderingSettings)
            return;
        const ci::ParameterMap& areas = subMapOrEmpty(*renderingSettings, "areas");
        ci::get_param("show_cavities", areas, showCavities);
        ci::get_param("show_with_boundary", areas, showWithBoundary);
    }
    const bool view3D = isInterpolated3D(objects);
    // One lambda serves both places below, so the flat and the 3D view cannot drift apart in how
    // they draw the cycles.
    const auto drawCycles = [&]
    {
        renderCyclicData(settings, objects, text, manager, true, settings.constructionLinesColor,
                         showCavities, false, view3D);
    };
    if (!view3D && showWithBoundary && !archesOnly)
    {
        // Must come before getLinesPositions(), which is read right after it.
        manager.generate();
        {
            // The inner scope ends the depth override with the lines, so the cycles are drawn with
            // the caller's depth state again.
            const StateRestore depth(GL_DEPTH_TEST, false);
            drawLines(manager.getLinesPositions(), settings.constructionLinesColor);
        }
        drawCycles();
    }
    // In the flat view the arches come after the cycles, so the fills do not paint over them.
    renderCyclicDataArches<Manager>(objects, text, graph, manager.getBoundaryArchesData(),
                                    manager.getBoundaryArchesDataArches(), false);
    if (view3D && showWithBoundary)
        drawCycles();
}

void renderSimulationAreas(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                           const EditorPtr& resultsEditor, const EditorPtr& labelEditor,
                           const EditorPtr& areasEditor, bool noLabels)
{
    // The project kind decides alone: a 3D project whose editor is not a 3D one draws nothing and
    // does not fall through to the 2D path.
    if (settings.results3D)
    {
        if (const auto results3D = boost::dynamic_pointer_cast<const Results3D>(resultsEditor))
            renderSimulationAreas3D(settings, objects, text, *results3D, labelEditor, noLabels);
        return;
    }
    const auto* results = dynamic_cast<const Results2D*>(resultsEditor.get());
    const ci::ParameterMap* renderingSettings = results ? renderingSettingsOf(*results) : nullptr;
    if (!renderingSettings)
        return;
    const AreaLabelLook look(*renderingSettings);
    // Stays selected until the end of the function, so the numbers measured at the end use this
    // font.
    const TextDataFontSelector font(text, look.fontId);
    const bool view3D = isInterpolated3D(objects);

    auto& areas = results->getCurrentCyclicRenderingDataManager();
    const auto& cycles = areas.getCyclesData();
    // Before there are any result cycles, the areas editor supplies the picture; without such an
    // editor there is nothing to show.
    if (cycles.empty())
    {
        const auto* areasGUI = dynamic_cast<const ci::geometry::AreasGUIManager*>(areasEditor.get());
        if (!areasGUI)
            return;
        drawAreasEditorCycles(settings, objects, text, *areasGUI, look.showCavities);
    }

    renderCyclicData(settings, objects, text, areas, true, settings.constructionLinesColor, look.showCavities,
                     false, view3D);
    {
        // The arches are depth tested whatever the caller had set, and the brace puts its state
        // back before the numbers.
        const StateRestore depth(GL_DEPTH_TEST, true);
        if (const auto graph = results->getCurrentGraph())
            renderCyclicDataArches<AreaData>(objects, text, *graph, areas.getArchesData(),
                                             areas.getArchesDataArches(), false);
    }

    if (noLabels || !look.show)
        return;
    // Numbered by position, so that a hidden cavity leaves its number out.
    std::vector<AreaNumber> numbers;
    for (std::size_t i = 0; i < cycles.size(); ++i)
    {
        const auto* cycle = cycles[i].cycle;
        if (!cycle || (cycle->m_type == Material::Cavity && !look.showCavities))
            continue;
        numbers.push_back({cycles[i].center, static_cast<int>(i)});
    }
    renderSimulationAreaLabels(objects, text, numbers, look.color, look.backgroundColor, look.background);
}

// Works in two passes: first every number is projected and measured, then all are added to one
// FrameLabels and handed over together.
void renderSimulationAreaLabels(const RenderingObjects& objects, TextData& text,
                                const std::vector<AreaNumber>& numbers, const Color& color,
                                const Color& backgroundColor, bool background)
{
    // The camera is needed to turn model positions into screen positions.
    if (!objects.camera || numbers.empty())
        return;
    // Each number above its label point, laid out together: a number that
    // would cover another is left out.
    std::vector<ci::geometry::LabelRequest> requests;
    std::vector<std::wstring> texts;
    for (const AreaNumber& number : numbers)
    {
        Vec3 screen;
        objects.camera->worldToScreen(number.position, screen);
        // Indices count from 0 and the drawn numbers from 1, so index 0 reads "1".
        std::wstring label = ci::formatChecked(std::wstring(L"%i"), number.index + 1, std::wstring(L"%i"));
        float w = 0.0f;
        float h = 0.0f;
        getStringExtent(label, text, w, h);
        ci::geometry::LabelRequest request;
        // A single candidate and no slide distances are given, so a number has no other place to
        // go to. It sits 8 pixels off its point in y.
        request.candidates.push_back({screen.x, screen.y - 8.0, w, h});
        requests.push_back(std::move(request));
        texts.push_back(std::move(label));
    }
    FrameLabels placing;
    for (std::size_t i = 0; i < requests.size(); ++i)
        placing.add(LabelKind::areaNumber, std::move(requests[i]), text, texts[i],
                    [label = texts[i], color, backgroundColor, background](TextData& frameText,
                                                                           const ci::geometry::LabelPlacement& placed)
                    {
                        if (!placed.placed())
                            return;
                        const LabelBox& box = placed.box;
                        // The measured height is divided by the text scale and cut to whole units:
                        // 30 pixels at a scale of 1.5 give 20. Without a background, or with a
                        // scale that is not positive, 0 is passed and no division takes place.
                        const int boxHeight = background && frameText.textScale > 0.0
                                                  ? static_cast<int>(box.height / frameText.textScale)
                                                  : 0;
                        glWriteString(ci::math::vec2<float>(static_cast<float>(box.x), static_cast<float>(box.y)),
                                      color, label, frameText, boxHeight, backgroundColor, -1);
                    });
    handLabels(text, std::move(placing));
}

// The boundary editor is used only for 3D results; the 2D path takes the boundary and graph of the
// current results instead.
void renderSimulationBoundary(const RenderingSettings& settings, const RenderingObjects& objects,
                              TextData& text, const EditorPtr& boundary, const EditorPtr& resultsEditor)
{
    if (!dynamic_cast<const Results*>(resultsEditor.get()))
        return;
    if (settings.results3D)
        renderBoundary(settings, objects, text, boundary, resultsEditor);
    else if (const auto* results = dynamic_cast<const Results2D*>(resultsEditor.get()))
    {
        if (const auto graph = results->getCurrentGraph())
            renderBoundary(settings, objects, text, results->getCurrentBoundaryRenderingDataManager(), *graph,
                           resultsEditor, true, false);
    }
    // Comes last so that the cursor texts lie over the boundary, and runs even if the 2D results
    // have no current graph.
    renderSimulationOperationLabels(settings, objects, text, resultsEditor);
}

void renderSimulationOperationLabels(const RenderingSettings& settings, const RenderingObjects& objects,
                                     TextData& text, const EditorPtr& editor)
{
    // The labels follow the cursor, so they are dropped as soon as the mouse leaves the window.
    if (!settings.mouseInside || !editor || !objects.camera)
        return;
    const auto& mouse = objects.camera->getMousePosition();
    const StateRestore depth(GL_DEPTH_TEST, false);
    for (const auto& label : editor->getOperationGUILabels())
        glWriteString(ci::math::vec2<float>(static_cast<float>(mouse.x), static_cast<float>(mouse.y) - 15.0f),
                      white, label.second, text, -1, inverseBox, -1);
}

// Takes any kind of results, 2D or 3D, since the name comes from their common base.
void renderSimulationName(TextData& text, const EditorPtr& resultsEditor)
{
    const auto* results = dynamic_cast<const Results*>(resultsEditor.get());
    if (!results)
        return;
    std::wstring name;
    results->getCurrentSimulationName(name);
    if (name.empty())
        return;
    // The width is measured first because the text is aligned to the right border: in an 800 pixel
    // window, a name 120 pixels wide starts at 674 and leaves 6 free.
    const float w = getStringExtentX(name, text);
    glWriteString(ci::math::vec2<float>(static_cast<float>(text.screenWidth) - w - 6.0f, 3.0f), white, name,
                  text, -1, inverseBox, -1);
}

// The template bodies are in this source file, so other units can link only to the types
// instantiated here. A new manager type needs its own line, or its callers fail to link.
template void renderInvertedCyclicData<AreaData>(const RenderingSettings&, const RenderingObjects&, TextData&,
                                                 AreaData&, bool, const Color&, double, bool, bool);
template void renderInvertedCyclicData<BoundaryData>(const RenderingSettings&, const RenderingObjects&,
                                                     TextData&, BoundaryData&, bool, const Color&, double,
                                                     bool, bool);
// Only the boundary manager is instantiated for renderBoundary.
template void renderBoundary<BoundaryData>(const RenderingSettings&, const RenderingObjects&, TextData&,
                                           BoundaryData&, const BoundaryData::graph_t&, const EditorPtr&,
                                           bool, bool);

} // namespace Veltrin
