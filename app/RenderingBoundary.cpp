// The boundary view: the 2D boundary graph and the 3D boundary mesh with its
// volumes, picking frame and underlined volumes.
#include <GL/glew.h>

#include "RenderingBoundary.h"
#include "RenderingMaterial.h"
#include "RenderingResults.h"
#include "RenderingResultsGL.h"

#include "BoundaryRenderingDataManagerInst.h"
#include "Graph2DBoundaryGUIManagerInst.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionGUIManager.h"
#include "rendering/GLPicking.h"

#include <algorithm>

namespace Veltrin
{

namespace
{

using namespace results_gl;
using Color = ci::math::vec4<float>;
using ci::geometry::BoundaryGraphExtrusionGUIManager;
using ci::geometry::BoundaryGraphExtrusionRenderingData;
using ci::geometry::BoundaryGraphExtrusionRenderingVolumeData;

// Indices that stay inside the vertex list; an index past it would read
// memory that is not the mesh's.
bool indicesInRange(const std::vector<unsigned int>& indices, std::size_t vertices)
{
    // The indices are unsigned, so only the upper end needs a test: with 4 vertices, 3 passes and
    // 4 fails. An empty index list passes and draws nothing.
    return std::all_of(indices.begin(), indices.end(), [vertices](unsigned int i) { return i < vertices; });
}

// GL reads one colour per vertex it fetches, so there must be at least as many colours as
// positions; extra ones do no harm. The rule holds even for draws that leave the colours out.
bool drawable(const BoundaryGraphExtrusionRenderingData& group)
{
    return !group.positions.empty() && group.colors.size() >= group.positions.size() &&
           indicesInRange(group.indices, group.positions.size());
}

// Enabling the colour array is the caller's job; this only sets its pointer. With colors false the
// triangles take the current GL colour. A group that fails the check is skipped and the others are
// still drawn.
void drawGroups(const std::vector<BoundaryGraphExtrusionRenderingData>& groups, bool colors)
{
    for (const auto& group : groups)
    {
        if (!drawable(group))
            continue;
        glVertexPointer(3, GL_DOUBLE, 0, group.positions.data());
        if (colors)
            glColorPointer(4, GL_FLOAT, 0, group.colors.data());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(group.indices.size()), GL_UNSIGNED_INT,
                       group.indices.data());
    }
}

// The texture matrix pushed with texturing off; texturing, texture
// coordinates, the matrix and the bound texture put back at the end.
class VolumeTextureScope
{
public:
    // The members are set up before this body runs, so texturing and the coordinate array are
    // recorded before texturing is switched off here.
    VolumeTextureScope() : m_matrix(GL_TEXTURE)
    {
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_texture);
        glDisable(GL_TEXTURE_2D);
    }
    // Runs before the members' destructors, which then put back the matrix, the coordinate array
    // and the texturing, in that order.
    ~VolumeTextureScope() { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(m_texture)); }
    VolumeTextureScope(const VolumeTextureScope&) = delete;
    VolumeTextureScope& operator=(const VolumeTextureScope&) = delete;

private:
    // Starting from the current value changes nothing on entry; the member is there for its
    // destructor, since the volume draws switch this state between entry and exit.
    StateRestore m_texturing{GL_TEXTURE_2D, glIsEnabled(GL_TEXTURE_2D) == GL_TRUE};
    ClientStateRestore m_coordinates{GL_TEXTURE_COORD_ARRAY, glIsEnabled(GL_TEXTURE_COORD_ARRAY) == GL_TRUE};
    MatrixScope m_matrix;
    GLint m_texture = 0;
};

// Draws the mesh in its picking colours, reads back what lies under the mouse and passes the click
// to the editor. It works in two passes over the same triangles: the first fills only the depth
// buffer, the second writes the picking colours where that depth allows it.
void pickingFrame(const RenderingSettings& settings, const RenderingObjects& objects, const TextData& text,
                  const EditorPtr& editor,
                  const ci::geometry::BoundaryGraphExtrusionRenderingDataManager& data)
{
    {
        // White names no triangle (picking ids count from 0, so a black or
        // dark background would read as the first triangles of the mesh).
        GLfloat clearColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        // The clear colour is context state and would change the next frame's background, so it is
        // saved and put back around this clear.
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
        glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
        const StateRestore culling(GL_CULL_FACE, false);
        const AlphaTestRestore alpha;
        // The alpha test of the first pass needs the alpha of the display colours, so the colour
        // array is on even though no colour is written.
        const ClientStateRestore colors(GL_COLOR_ARRAY, true);
        glEnable(GL_ALPHA_TEST);
        // What the user sees hides what lies behind it, also a face that
        // takes no condition (the faint wall of an adiabatic volume): the
        // shown faces' depth first, with the display's alpha threshold, so
        // that a click on such a face picks nothing behind it.
        glAlphaFunc(GL_GREATER, settings.hideAssignedBoundaries ? 0.2f : 0.1f);
        // Display colours left in the buffer would be read back as triangle ids, so this pass
        // leaves depth only.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        drawGroups(data.getTriangles(), true);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        GLint depthFunction = GL_LESS;
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
        // The second pass draws the same triangles at the depths just stored. With GL_LESS they
        // would fail against themselves and no id would be written.
        glDepthFunc(GL_LEQUAL);
        glAlphaFunc(GL_GREATER, 0.1f);
        for (const auto& group : data.getTriangles())
            if (!group.positions.empty())
                ci::rendering::renderGLPicking(group.positions, group.pickingColors, group.indices);
        glDepthFunc(static_cast<GLenum>(depthFunction));
    }
    // With another editor or no camera the picking colours are drawn but no click is delivered.
    auto* boundary = dynamic_cast<BoundaryGraphExtrusionGUIManager*>(editor.get());
    if (!boundary || !objects.camera)
        return;
    const auto& mouse = objects.camera->getMousePosition();
    std::vector<int> ids;
    // GL counts rows from the bottom of the window while the mouse counts from the top: at a
    // height of 800, a mouse y of 100 becomes row 700.
    ci::rendering::getGLPicking(mouse.x, text.screenHeight - mouse.y, static_cast<int>(settings.pointSize),
                                ids);
    // The ids go in before the click, so that the editor already holds the triangles of this click
    // when it handles it.
    boundary->setPickedTriangleIDs(ids);
    boundary->OnMouseLeftDown(objects.camera->getMouseWorld3D(), settings.pointSizeWorld);
}

} // namespace

// Chooses by the editor's type: the 2D graph, which also gets the results editor, or the 3D mesh.
// Any other editor, or a 2D editor without a graph, draws nothing.
void renderBoundary(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                    const EditorPtr& boundaryEditor, const EditorPtr& results)
{
    if (const auto* boundary = dynamic_cast<const ci::geometry::BoundaryGUIManager*>(boundaryEditor.get()))
    {
        if (boundary->getGraph())
            renderBoundary(settings, objects, text, boundary->getRenderingDataManager(),
                           *boundary->getGraph(), results, false, false);
    }
    else if (const auto* mesh = dynamic_cast<const BoundaryGraphExtrusionGUIManager*>(boundaryEditor.get()))
        renderBoundary(settings, objects, text, boundaryEditor, mesh->getBoundaryRenderingDataManager(),
                       false, false);
}

void renderBoundary(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                    const EditorPtr& editor, const BoundaryMeshDataPtr& data, bool /*unused*/, bool opaque)
{
    if (!data)
        return;
    const StateRestore depth(GL_DEPTH_TEST, true);
    // Both the picking frame and the display read these triangles, so they are generated before
    // the two part ways.
    data->generate(settings.hideAssignedBoundaries);
    // A picking frame replaces the display: nothing below is drawn. The settings are const here,
    // so ending the request is up to the caller.
    if (settings.pickRequested)
    {
        pickingFrame(settings, objects, text, editor, *data);
        return;
    }

    const auto& groups = data->getTriangles();
    const LineWidthRestore width;
    // This scope and the next three record state that the code below switches with plain GL calls,
    // in several blocks and under several conditions. The restore happens once, when the function
    // returns.
    const PolygonRestore polygon;
    const StateRestore culling(GL_CULL_FACE, glIsEnabled(GL_CULL_FACE) == GL_TRUE);
    const StateRestore stipple(GL_POLYGON_STIPPLE, glIsEnabled(GL_POLYGON_STIPPLE) == GL_TRUE);
    const AlphaTestRestore alpha;
    glLineWidth(scaledWidth(text));
    glEnable(GL_POLYGON_OFFSET_FILL);

    if (settings.showMaterials)
    {
        // Behind the boundary layer, which lies on the same triangles: the
        // units term keeps faces seen head-on (no depth slope) apart too.
        glPolygonOffset(2.0f, 2.0f);
        const StateRestore lighting(GL_LIGHTING, true);
        const ClientStateRestore normals(GL_NORMAL_ARRAY, true);
        const StateRestore noCulling(GL_CULL_FACE, false);
        const VolumeTextureScope texture;
        // Starts false to match the texturing that the scope above has just switched off, then
        // passes through both loops so that each volume knows the state the previous one left.
        bool textureOn = false;
        const auto& volumes = data->getVolumes();
        // Opaque volumes come first so that translucent ones blend over what is already there.
        // With opaque set, this pass takes every volume that has a material and the second pass is
        // left out. Volumes without a material appear in neither.
        for (const auto& volume : volumes)
            if (volume.material && (opaque || volume.material->m_dOpacity >= opaqueOpacity))
                renderBoundaryGraphExtrusionVolume(objects, volume, opaque, textureOn, false, false);
        if (!opaque)
            for (const auto& volume : volumes)
                if (volume.material && volume.material->m_dOpacity < opaqueOpacity)
                    renderBoundaryGraphExtrusionVolume(objects, volume, false, textureOn, false, false);
    }

    {
        const ClientStateRestore colors(GL_COLOR_ARRAY, true);
        if (settings.showMaterials)
        {
            // The boundary colours as a half-tone veil over the materials.
            glPolygonStipple(getPolygonHalfTone().data());
            // Stays on after this block, until the stipple scope ends with the function. Polygon
            // stipple acts on filled polygons only, so the edges drawn in line mode further down
            // stay whole.
            glEnable(GL_POLYGON_STIPPLE);
        }
        if (settings.hideAssignedBoundaries)
            glDisable(GL_CULL_FACE);
        // Fragments whose alpha is not above the threshold are dropped: one with alpha 0.15 is
        // shown normally but disappears when assigned boundaries are hidden.
        glAlphaFunc(GL_GREATER, settings.hideAssignedBoundaries ? 0.2f : 0.1f);
        glEnable(GL_ALPHA_TEST);
        // Half the offset of the materials: on a face seen head-on the slope term is zero, leaving
        // 1 unit here against 2 there, so this layer wins the depth test.
        glPolygonOffset(1.0f, 1.0f);
        drawGroups(groups, true);
    }
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);

    if (!settings.showMaterials)
    {
        // The triangles' edges lie on the faces just drawn: in front of them,
        // whole, also on a side seen square on.
        glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
        // Line mode draws the outline of each triangle from the same index lists, so no separate
        // edge list is needed.
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        // The edges are tested against the depth of the faces but do not write their own, so what
        // is drawn later still compares with the faces.
        glDepthMask(GL_FALSE);
        {
            const EdgesInFront inFront(objects.camera.get());
            drawGroups(groups, false);
        }
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glDepthMask(GL_TRUE);
    }

    if (settings.hideAssignedBoundaries)
    {
        // The edges of the boundaries still to assign, in their red channel.
        const ClientStateRestore colors(GL_COLOR_ARRAY, true);
        // Stricter than the threshold of the fill: a face with alpha 0.4 is filled but gets no
        // edge here.
        glAlphaFunc(GL_GREATER, 0.5f);
        glEnable(GL_ALPHA_TEST);
        // Green and blue keep what is already in the buffer. Without blending, an edge with red 1
        // over a pixel of (0.2, 0.6, 0.6) gives (1, 0.6, 0.6).
        glColorMask(GL_TRUE, GL_FALSE, GL_FALSE, GL_TRUE);
        glDisable(GL_CULL_FACE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glLineWidth(3.0f);
        {
            const EdgesInFront inFront(objects.camera.get());
            drawGroups(groups, true);
        }
        // The mask also limits glClear, so leaving it partial would keep old green and blue in the
        // next frame.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
}

// Draws one volume in its own material or, with emphasis, in a fixed colour. The underlined flag
// counts only with emphasis. textureOn is both read and updated, so the caller must pass the same
// variable for every volume of a run.
void renderBoundaryGraphExtrusionVolume(const RenderingObjects& objects,
                                        const BoundaryGraphExtrusionRenderingVolumeData& volume, bool opaque,
                                        bool& textureOn, bool emphasis, bool underlined)
{
    const std::size_t count = volume.positions.size();
    // Normals are fetched per vertex like positions, so too few of them rule the volume out. A
    // missing material matters only without emphasis, because emphasis brings its own.
    if (count == 0 || volume.normals.size() < count || !indicesInRange(volume.indices, count) ||
        (!emphasis && !volume.material))
        return;
    bool translucent = false;
    if (emphasis)
    {
        // A temporary material stands in for the volume's own: solid red when underlined,
        // otherwise grey and stippled, so that the underlined volumes stand out.
        ci::heat_conduction_2d::Material shown;
        shown.m_color = underlined ? Color(1.0f, 0.0f, 0.0f, 1.0f) : Color(0.5f, 0.5f, 0.5f, 1.0f);
        if (!underlined)
            glEnable(GL_POLYGON_STIPPLE);
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        // Kept in step with the two calls above; otherwise the next textured volume would take
        // texturing to be on already.
        textureOn = false;
        setupRenderMaterial(shown);
    }
    else
    {
        // Too few coordinates give null instead of a short array. The first element exists
        // whenever it is addressed, since count is at least 1 here.
        const double* texCoords =
            volume.textureCoordinates.size() >= count ? &volume.textureCoordinates[0].x : nullptr;
        preRenderMaterial(objects, *volume.material, opaque, textureOn, translucent, texCoords);
        setupRenderMaterial(*volume.material);
    }
    glVertexPointer(3, GL_DOUBLE, 0, volume.positions.data());
    glNormalPointer(GL_DOUBLE, 0, volume.normals.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(volume.indices.size()), GL_UNSIGNED_INT,
                   volume.indices.data());
    // Blending is wound up according to the translucent flag that the preparation set. The stipple
    // is switched off only in the case that switched it on.
    if (!emphasis)
        postRenderMaterial(objects, translucent);
    else if (!underlined)
        glDisable(GL_POLYGON_STIPPLE);
}

void renderUnderlinedElements3D(const RenderingSettings& /*settings*/, const RenderingObjects& objects,
                                const EditorPtr& editor)
{
    // Another editor, an empty pointer or an editor without mesh data all end in the one test on
    // data below.
    const auto* boundary = dynamic_cast<const BoundaryGraphExtrusionGUIManager*>(editor.get());
    const auto data = boundary ? boundary->getBoundaryRenderingDataManager() : BoundaryMeshDataPtr();
    if (!data)
        return;
    const StateRestore depth(GL_DEPTH_TEST, true);
    const StateRestore lighting(GL_LIGHTING, true);
    const ClientStateRestore normals(GL_NORMAL_ARRAY, true);
    const StateRestore culling(GL_CULL_FACE, true);
    const StateRestore stipple(GL_POLYGON_STIPPLE, glIsEnabled(GL_POLYGON_STIPPLE) == GL_TRUE);
    const VolumeTextureScope texture;
    // The pattern is set once for the whole run; each grey volume only switches the stipple on and
    // off.
    glPolygonStipple(getPolygonHalfTone().data());
    data->generate(false);
    bool textureOn = false;
    const auto& volumes = data->getVolumes();
    // A volume is identified by its position in the list: with 2 as the only underlined element,
    // volume 2 is solid red and volumes 0, 1 and 3 are stippled grey.
    for (std::size_t i = 0; i < volumes.size(); ++i)
        renderBoundaryGraphExtrusionVolume(objects, volumes[i], false, textureOn, true,
                                           objects.underlinedElements.count(static_cast<int>(i)) != 0);
}

} // namespace Veltrin
