// The stacked sections of a 3D model in fill, wire and x-ray styles, the
// current section as a wireframe, and the 3D section elements drawn over the
// model with their texts.
#include <GL/glew.h>

#include "RenderingGraphExtrusion.h"

#include "FrameLabels.h"
#include "Rendering.h"
#include "RenderingArrays.h"
#include "RenderingDepth.h"
#include "RenderingText.h"

#include "Camera2DGUIManager.h"
#include "GLShaders.h"
#include "geometry/graph_extrusion/gui_manager/ElementsGraphExtrusionGUIManager.h"
#include "heat_conduction_3d/SectionElement.h"
#include "parameter/Parameters.h"
#include "rendering/DeviceInfoOGL.h"
#include "units_manager/LengthText.h"

#include <boost/pointer_cast.hpp>

#include <memory>
#include <type_traits>

namespace Veltrin
{

namespace
{

using ci::geometry::ElementsGraphExtrusionGUIManager;
using ci::geometry::GraphExtrusionGUIManager;
using Level = ci::geometry::GraphExtrusionRenderingDataManager::layer_t;
using AreasLayer = ci::geometry::CyclicRenderingDataManager<ci::geometry::AreasGraph2D>;
using BoundaryLayer = ci::geometry::CyclicRenderingDataManager<ci::geometry::BoundaryGraph2D>;
using Color = ci::math::vec4<float>;
using Point = ci::math::vec3<double>;

// Draws the layers of a 3D model and, over them, the section elements with their texts.
// renderElementsGroups3D is the path for an elements editor: it has renderGraphExtrusion draw the
// model unless a simulation is shown, then draws the element shapes, then hands over the texts as
// callbacks for a joint layout. Both kinds of layer go through one generic body by way of
// withLevelData. GL state is changed through scope objects, so the order in which they are
// declared and the blocks they live in decide what each draw sees.
enum RenderStyle
{
    StyleFill = 0,
    StyleWire = 1,
    StyleXRay = 2,
};

// Calls f with the level's data in its graph type; nothing for a level
// without data.
template <class F> void withLevelData(const Level& level, F&& f)
{
    // Areas win when a level holds both kinds of data. The callable is compiled for both layer
    // types, so it may use just what they share.
    if (level.areas)
        f(*level.areas);
    else if (level.boundary)
        f(*level.boundary);
}

// The faces of every cycle of a layer, as lines.
template <class Layer> void drawWireframe(Layer& layer)
{
    // The indices describe filled triangles; they come out as lines because the caller has set the
    // polygon mode to GL_LINE. Cycles without indices or positions are passed over.
    for (const auto& cycle : layer.getCyclesData())
        if (!cycle.indices.empty() && !cycle.positions.empty())
        {
            glVertexPointer(3, GL_DOUBLE, 0, cycle.positions.data());
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cycle.indices.size()), GL_UNSIGNED_INT,
                           cycle.indices.data());
        }
}

// Stride 0 means tightly packed points, so V has to be exactly three doubles. The mode groups the
// points: 8 of them are four segments as GL_LINES or two faces as GL_QUADS.
template <class V> void drawArrayOf(const std::vector<V>& points, GLenum mode)
{
    if (points.empty())
        return;
    glVertexPointer(3, GL_DOUBLE, 0, points.data());
    glDrawArrays(mode, 0, static_cast<GLsizei>(points.size()));
}

ci::math::vec2<double> toScreen(const RenderingObjects& objects, const Point& world)
{
    Point pixel;
    // Without a camera the point keeps its default value, so every world position then maps to the
    // same pixel.
    if (objects.camera)
        objects.camera->worldToScreen(world, pixel);
    return {pixel.x, pixel.y};
}

bool lockedElement(const ci::heat_conduction_3d::SectionElement& element)
{
    // Set beforehand, so an element whose parameters leave the variable alone counts as unlocked.
    bool locked = false;
    ci::get_param("locked", element.getParameterMap(), locked);
    return locked;
}

} // namespace

namespace graph_extrusion
{

std::wstring elementText(const ci::heat_conduction_3d::SectionElement& element, const TextData& text,
                         const boost::shared_ptr<ci::UnitsManager>& units)
{
    std::wstring name;
    ci::get_param("name", element.getParameterMap(), name);
    // The line break belongs to the name, so an unnamed element starts directly with its symbol
    // line and has no blank line on top.
    std::wstring out = name.empty() ? std::wstring() : name + L"\n";
    const double dimension = element.getDimension();
    const double value = element.getValue();
    out += element.m_symbol + L": " +
           ci::formatLengthText(dimension, units.get(), element.m_dimensionUnit, text.lengthFormat);
    out += L"\n" + element.m_valueName + L": " +
           ci::formatLengthText(value, units.get(), element.m_valueUnit, text.sectionElementFormat);
    // The heat flow per kelvin from the stored values, so that it stays right
    // whatever units the two lines above are shown in.
    out += L"\n" + element.m_valueName + L"x" + element.m_symbol + L": " +
           ci::formatLengthText(value * dimension, units.get(), L"W/K", text.sectionElementFormat);
    return out;
}

std::vector<Point> labelAnchors(const ci::geometry::ElementsRenderingData& data)
{
    // The centre is always present, so the list is never empty, and its order becomes the
    // candidate numbers of the layout. A centre (0, 0, 0) with one handle at (4, 2, 0) gives (0,
    // 0, 0) and (2, 1, 0).
    std::vector<Point> anchors{data.center};
    for (const Point& handle : data.handles)
        anchors.push_back((data.center + handle) / 2.0);
    return anchors;
}

} // namespace graph_extrusion

// Needs the data to draw anything; the editor matters just for the wireframe of the current
// section, so a null editor still gets the model drawn.
void renderGraphExtrusion(
    const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
    const boost::shared_ptr<const GraphExtrusionGUIManager>& editor,
    const boost::shared_ptr<const ci::geometry::GraphExtrusionRenderingDataManager>& data,
    bool currentSection, bool showCavities, bool opaque)
{
    if (!data)
        return;
    const int style = settings.renderStyle;
    // Culling is kept only for filled faces, and only if it was already on. Wire and x-ray show
    // the back faces too.
    const StateRestore culling(GL_CULL_FACE, style == StyleFill && glIsEnabled(GL_CULL_FACE));
    const BlendRestore blend;
    const PolygonModeRestore polygonMode(style == StyleWire ? GL_LINE : GL_FILL);
    if (style == StyleXRay)
    {
        glEnable(GL_BLEND);
        // glBlendColor is an entry point loaded through GLEW, so it is called only when the device
        // reports support. With it a source of 0.8 over 0.2 gives 0.5 * 0.8 + 0.5 * 0.2 = 0.5; the
        // fallback weighs by the source colour and gives 0.64 + 0.04 = 0.68.
        if (objects.shaders && objects.shaders->getDeviceInfo().m_bBlendColor)
        {
            glBlendFunc(GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR);
            glBlendColor(0.5f, 0.5f, 0.5f, 0.5f);
        }
        else
            glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR);
    }

    data->generate();
    const auto& layers = data->getLayers();
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (data->isRenderingDataVisible(static_cast<int>(i)))
            withLevelData(layers[i],
                          [&](auto& layer)
                          {
                              using Layer = std::decay_t<decltype(layer)>;
                              // The layer type is decayed first because the deduced type may carry
                              // const. X-ray passes the opaque flag as true whatever the caller
                              // asked for.
                              renderCyclicData<Layer>(settings, objects, text, layer, false,
                                                      settings.constructionLinesColor, showCavities,
                                                      opaque || style == StyleXRay, true);
                          });

    if (!currentSection || !editor)
        return;
    const int section = editor->getCurrentSection();
    // The negative test comes before the cast, as -1 would turn into a huge unsigned index. A
    // section without data ends here, before any matrix is pushed.
    if (section < 0 || static_cast<std::size_t>(section) >= layers.size() ||
        !layers[static_cast<std::size_t>(section)].hasData())
        return;
    const StateRestore noCulling(GL_CULL_FACE, false);
    const PolygonModeRestore lines(GL_LINE);
    setColor(settings.constructionLinesColor);
    GLint matrixMode = GL_MODELVIEW;
    // The caller's matrix mode is remembered because the push, the translation and the pop must
    // all act on the modelview stack.
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // A section being moved is shown where it would go.
    if (editor->getOperationMode() == GraphExtrusionGUIManager::OperationMoveSection &&
        editor->getOperationStep() == 1)
    {
        const Point& offset = editor->getPendingOffset();
        glTranslated(offset.x, offset.y, offset.z);
    }
    {
        // Over the level's own faces where it stays: in front of them, whole.
        const EdgesInFront inFront(objects.camera.get());
        withLevelData(layers[static_cast<std::size_t>(section)], [](auto& layer) { drawWireframe(layer); });
    }
    // The edge scope above has to be closed by now. Its depth shift puts back the mode it found,
    // the modelview, and if it ended later it would overwrite the caller's mode restored on the
    // next line.
    glPopMatrix();
    glMatrixMode(static_cast<GLenum>(matrixMode));
}

bool renderElementsGroups3D(const RenderingSettings& settings, const RenderingObjects& objects,
                            TextData& text, const EditorPtr& editorPtr, bool simulation)
{
    // A false result means that nothing was drawn and no state was touched, so the caller can go
    // on with its 2D picture.
    const auto editor = boost::dynamic_pointer_cast<const ElementsGraphExtrusionGUIManager>(editorPtr);
    if (!editor)
        return false;
    if (!simulation)
    {
        // The model is drawn without the current section's wireframe, and as opaque in operation
        // modes other than 0 and 5.
        const int mode = editor->getOperationMode();
        renderGraphExtrusion(settings, objects, text, editor, editor->getRenderingDataManager(), false, true,
                             mode != 0 && mode != 5);
    }

    const LineWidthRestore width;
    const PointSizeRestore pointSize;
    // The test is enabled although GL_ALWAYS lets each fragment pass: with the test disabled GL
    // would not write depth either.
    const StateRestore depth(GL_DEPTH_TEST, true);
    // The elements stay visible through the model.
    const DepthFuncRestore always(GL_ALWAYS);
    glLineWidth(2.0f);
    glPointSize(static_cast<float>(settings.pointSize * text.textScale));
    const auto& elements = editor->getSectionElements();
    {
        // The stipple leaves out part of the pixels of the filled quads, which lets the model show
        // through without blending or sorting. It does not affect the lines. Culling is off so
        // that a quad shows from both sides.
        const StateRestore stipple(GL_POLYGON_STIPPLE, true);
        const StateRestore culling(GL_CULL_FACE, false);
        glPolygonStipple(getPolygonHalfTone().data());
        setColor(settings.elementsColor);
        for (std::size_t i = 0; i < elements.size(); ++i)
        {
            const auto& data = editor->getRenderingData(static_cast<int>(i));
            drawArrayOf(data.lines, GL_LINES);
            drawArrayOf(data.quads, GL_QUADS);
        }
    }

    // Each element's text at its centre or half-way to one of its handles,
    // the first of those places that is free; the texts laid out together.
    struct ElementText
    {
        // Index in the editor's element list, not in the list of texts; the two differ once a null
        // element has been skipped.
        int element;
        std::wstring label;
        std::vector<ci::math::vec2<double>> anchors;
    };
    std::vector<ElementText> texts;
    // Runs parallel to texts: entry n of both belongs to the same element, so they are always
    // extended together.
    std::vector<ci::geometry::LabelRequest> requests;
    for (std::size_t i = 0; i < elements.size(); ++i)
    {
        if (!elements[i])
            continue;
        const auto& element = *elements[i];
        const auto& data = editor->getRenderingData(static_cast<int>(i));
        // Handles are drawn for editing, not in a simulation; a locked element's handles take the
        // plain element colour instead of the highlight.
        if (!simulation && !data.handles.empty())
            drawPoints(data.handles,
                       lockedElement(element) ? settings.elementsColor : settings.highlightColor);

        ElementText written{
            static_cast<int>(i), graph_extrusion::elementText(element, text, objects.unitsManager), {}};
        // Measured once for each element, since the label is the same at all of its candidate
        // places.
        float w = 0.0f;
        float h = 0.0f;
        getStringExtent(written.label, text, w, h);
        ci::geometry::LabelRequest request;
        for (const Point& candidate : graph_extrusion::labelAnchors(data))
        {
            ci::math::vec2<double> anchor = toScreen(objects, candidate);
            // Moves the text 4 pixels to the side of the projected point, for example from x = 100
            // to x = 104.
            anchor.x += 4.0;
            // The anchor and the box are pushed in pairs, because the layout answers with a
            // candidate number that is later used as an index into the anchors.
            written.anchors.push_back(anchor);
            request.candidates.push_back(writtenBox(anchor, w, h, text.textScale, true));
        }
        texts.push_back(std::move(written));
        requests.push_back(std::move(request));
    }
    FrameLabels placing;
    for (std::size_t n = 0; n < texts.size(); ++n)
    {
        // Copied before the call: the capture below moves the whole entry away, and the order in
        // which arguments are evaluated is not fixed, so reading the label inside the call could
        // find it empty.
        std::wstring recorded = texts[n].label;
        placing.add(LabelKind::sectionElementValue, std::move(requests[n]), text, std::move(recorded),
                    [written = std::move(texts[n])](TextData& frameText, const ci::geometry::LabelPlacement& placed)
                    {
                        // A text with no free place still stands at its last place: the
                        // element's text is where a click on it finds the element.
                        const auto& anchors = written.anchors;
                        // Keeps size() - 1 below from wrapping around on an empty list.
                        if (anchors.empty())
                            return;
                        // With three anchors and no free place this gives index 2, the last
                        // handle's midpoint.
                        const std::size_t k =
                            placed.placed() ? static_cast<std::size_t>(placed.candidate) : anchors.size() - 1;
                        glWriteString(ci::math::vec2<float>(static_cast<float>(anchors[k].x),
                                                            static_cast<float>(anchors[k].y)),
                                      Color(1, 1, 1, 1), written.label, frameText, -1, Color(0, 0, 0, 1),
                                      written.element);
                    });
    }
    // Each callback owns its label and anchors through the move, so it does not depend on the
    // local vectors, which end with this function.
    handLabels(text, std::move(placing));

    renderOperationPositions(editor->getOperationGUIPositions3D(), settings.constructionLinesColor);
    return true;
}

} // namespace Veltrin
