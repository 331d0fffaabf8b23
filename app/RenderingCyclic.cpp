// The filled cycles and the material edges of a cyclic graph, and the areas
// view that draws them with its lines.
#include <GL/glew.h>

#include "Rendering.h"
#include "RenderingArrays.h"
#include "RenderingDepth.h"
#include "RenderingMaterial.h"

#include "BoundaryRenderingDataManagerInst.h"
#include "Camera2DGUIManager.h"
#include "CyclicRenderingDataManagerInst.h"
#include "GLShaders.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "heat_conduction_2d/Material.h"
#include "image/gl/ImageLibraryOGL.h"
#include "rendering/DeviceInfoOGL.h"

#include <algorithm>

namespace Veltrin
{

namespace
{

using ci::heat_conduction_2d::Material;
using Color = ci::math::vec4<float>;

// Walls can be blended with a constant alpha only where GL offers a blend colour; without a shader
// set the answer is no.
bool hasBlendColor(const RenderingObjects& objects)
{
    return objects.shaders && objects.shaders->getDeviceInfo().m_bBlendColor;
}

// Without a camera the view counts as flat.
bool isInterpolated3D(const RenderingObjects& objects)
{
    return objects.camera && objects.camera->isInterpolatedView3D();
}

float scaledWidth(const TextData& text)
{
    return static_cast<float>(std::max(text.textScale, 1.0));
}

// GL reads four consecutive floats from the address of x, so this relies on the vector holding x,
// y, z and w packed in that order.
void setLitColor(const Color& diffuse, const Color& ambient)
{
    const GLfloat specular[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &diffuse.x);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &ambient.x);
}

// Pushes the texture matrix with texturing off; at the end turns texturing
// and texture coordinates off, pops the matrix and binds the texture bound
// before.
class TextureMatrixScope
{
public:
    TextureMatrixScope()
    {
        glGetIntegerv(GL_MATRIX_MODE, &m_mode);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_texture);
        // The mode must be switched before the push, which acts on the stack of the current mode.
        // It stays GL_TEXTURE for the whole scope, so a matrix call made inside it changes the
        // texture matrix unless it selects another mode first.
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glDisable(GL_TEXTURE_2D);
    }
    ~TextureMatrixScope()
    {
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        // Selected again because drawing inside the scope may have changed the mode, and the pop
        // must hit the stack that was pushed. The caller's mode comes back only after that.
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        glMatrixMode(static_cast<GLenum>(m_mode));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(m_texture));
    }
    TextureMatrixScope(const TextureMatrixScope&) = delete;
    TextureMatrixScope& operator=(const TextureMatrixScope&) = delete;

private:
    GLint m_mode = GL_MODELVIEW;
    GLint m_texture = 0;
};

template <class Cycle> bool isCavity(const Cycle& cycle)
{
    return cycle.m_type == Material::Cavity;
}

// Decides in which pass renderCyclicData draws a cycle when translucency is in use.
template <class Cycle> bool isOpaque(const Cycle& cycle)
{
    return cycle.m_dOpacity >= opaqueOpacity;
}

// The plain cycles' top faces from the manager's merged arrays: runs of consecutive plain entries, one
// indexed draw each, with the cycles' colours written into the merged colours where they changed.
class FlatBatch
{
public:
    // One flag per merged range, indexed like the manager's cycles.
    explicit FlatBatch(std::size_t entries) : m_ranges(entries) {}
    // Must hold before add is called with the same entry, since add indexes the ranges unchecked;
    // isPlain makes this test.
    template <class Merged> static bool covers(const Merged& merged, std::size_t entry)
    {
        return entry < merged.ranges.size() && merged.ranges[entry].valid;
    }
    template <class Merged> void add(Merged& merged, std::size_t entry, const Color& color)
    {
        const auto& range = merged.ranges[entry];
        m_ranges[entry] = true;
        m_any = true;
        // The first vertex stands for the whole range, because a new colour is written to all of
        // its vertices at once. The count is tested first, so an empty range never reads a colour.
        // Such an entry is still flagged and does not split a run.
        if (range.vertexCount == 0 || merged.colors[range.firstVertex] == color)
            return;
        std::fill_n(merged.colors.begin() + range.firstVertex, range.vertexCount, color);
    }
    bool empty() const { return !m_any; }
    template <class Merged> void draw(const Merged& merged) const
    {
        if (!m_any)
            return;
        const ClientStateRestore colors(GL_COLOR_ARRAY, true);
        static_assert(sizeof(merged.positions[0]) == 3 * sizeof(float), "packed float positions");
        glVertexPointer(3, GL_FLOAT, 0, merged.positions.data());
        glColorPointer(4, GL_FLOAT, 0, merged.colors.data());
        // Flags 1, 1, 0, 1 give two draws: entries 0 to 1 together, then entry 3 alone.
        for (std::size_t first = 0; first < m_ranges.size();)
        {
            if (!m_ranges[first])
            {
                ++first;
                continue;
            }
            std::size_t last = first;
            while (last + 1 < m_ranges.size() && m_ranges[last + 1])
                ++last;
            const auto& a = merged.ranges[first];
            const auto& b = merged.ranges[last];
            // Relies on the ranges lying one after another in entry order. If the run starts at
            // index 0 and its last range starts at index 30 with 12 indices, 42 indices are drawn.
            const unsigned int count = b.firstIndex + b.indexCount - a.firstIndex;
            // The end vertex passed to GL is inclusive: a last range of 8 vertices from vertex 20
            // ends at 27. The check that the run has vertices keeps the unsigned subtraction from
            // wrapping.
            if (count > 0 && b.firstVertex + b.vertexCount > a.firstVertex)
                glDrawRangeElements(GL_TRIANGLES, a.firstVertex, b.firstVertex + b.vertexCount - 1,
                                    static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                    merged.indices.data() + a.firstIndex);
            first = last + 1;
        }
    }

private:
    std::vector<bool> m_ranges;
    bool m_any = false;
};

// A cycle the flat batch may draw: a valid merged range, no texture, not the selection.
template <class CycleData, class Merged>
bool isPlain(const RenderingObjects& objects, const CycleData& cycle, const Merged& merged, std::size_t entry)
{
    // The selected cycle is left out because it needs the polygon stipple, which
    // renderCyclicRenderingDataArea switches on for it alone.
    if (objects.selection == static_cast<const void*>(cycle.cycle) || !FlatBatch::covers(merged, entry))
        return false;
    const int texture = cycle.cycle->m_iTextureID;
    // A texture id counts only when the image library resolves it to a GL texture; otherwise the
    // cycle is drawn in its plain colour and can be batched.
    return !(texture >= 0 && objects.imageLibrary && objects.imageLibrary->getTextureID(texture) != 0);
}

} // namespace

// Draws one cycle, either in its own material or, as soon as any element is underlined, in red or
// grey. Unlit drawing uses the leading faceIndexCount indices, lit drawing uses all of them and
// needs one normal per position; without matching normals a lit cycle draws nothing. textureOn
// goes in and out, so that consecutive cycles know whether texturing is already enabled.
template <class Manager>
void renderCyclicRenderingDataArea(const RenderingObjects& objects,
                                   const typename Manager::cycle_data_t& cycle, bool& textureOn, bool opaque,
                                   bool lit)
{
    if (!cycle.cycle || cycle.positions.empty())
        return;
    const Material& material = *cycle.cycle;
    // Bounded by the index array, so a face count of 36 with 30 indices draws 30.
    const auto faceCount =
        static_cast<GLsizei>(std::min<std::size_t>(cycle.faceIndexCount, cycle.indices.size()));
    const auto allCount = static_cast<GLsizei>(cycle.indices.size());
    const bool hasNormals = cycle.normals.size() == cycle.positions.size();
    glVertexPointer(3, GL_DOUBLE, 0, cycle.positions.data());

    if (objects.underlinedElements.empty())
    {
        // Filled by preRenderMaterial and handed to postRenderMaterial below, so the two calls
        // belong together around the draw.
        bool translucent = false;
        // Texture coordinates are passed on only when there is one for each position; GL would
        // otherwise read past the end of the array.
        const double* texCoords = cycle.textureCoordinates.size() == cycle.positions.size()
                                      ? &cycle.textureCoordinates[0].x
                                      : nullptr;
        preRenderMaterial(objects, material, opaque, textureOn, translucent, texCoords);
        const bool selected = objects.selection == static_cast<const void*>(&material);
        // Selection shows as a stipple over the cycle's own material. When unselected, the current
        // state is passed on, so a stipple enabled by the caller stays.
        const StateRestore stipple(GL_POLYGON_STIPPLE, selected || glIsEnabled(GL_POLYGON_STIPPLE));
        // Set again after preRenderMaterial, so the draw does not depend on the vertex pointer
        // that call leaves behind.
        glVertexPointer(3, GL_DOUBLE, 0, cycle.positions.data());
        if (!lit)
        {
            setColor(material.m_color);
            glDrawElements(GL_TRIANGLES, faceCount, GL_UNSIGNED_INT, cycle.indices.data());
        }
        else if (hasNormals)
        {
            setupRenderMaterial(material);
            glNormalPointer(GL_DOUBLE, 0, cycle.normals.data());
            glDrawElements(GL_TRIANGLES, allCount, GL_UNSIGNED_INT, cycle.indices.data());
        }
        postRenderMaterial(objects, translucent);
        return;
    }

    // Emphasis replaces the materials, so texturing is switched off and the carried flag is
    // brought in line with the GL state for the next cycle.
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    textureOn = false;
    const bool underlined = objects.underlinedElements.count(cycle.cycle->getID()) != 0;
    // Here the stipple marks the cycles that are not underlined, the reverse of its use for the
    // selection above.
    const StateRestore stipple(GL_POLYGON_STIPPLE, !underlined || glIsEnabled(GL_POLYGON_STIPPLE));
    const Color red(1.0f, 0.0f, 0.0f, 1.0f);
    const Color grey(0.9f, 0.9f, 0.9f, 1.0f);
    if (!lit)
    {
        setColor(underlined ? red : grey);
        glDrawElements(GL_TRIANGLES, faceCount, GL_UNSIGNED_INT, cycle.indices.data());
    }
    else if (hasNormals)
    {
        // The ambient part is a tenth of the diffuse colour: 0.1 for the red and 0.09 for the grey
        // of 0.9.
        setLitColor(underlined ? red : grey,
                    underlined ? Color(0.1f, 0.0f, 0.0f, 0.1f) : Color(0.09f, 0.09f, 0.09f, 0.1f));
        glNormalPointer(GL_DOUBLE, 0, cycle.normals.data());
        glDrawElements(GL_TRIANGLES, allCount, GL_UNSIGNED_INT, cycle.indices.data());
    }
}

// Draws the areas in a fixed order: first the cycles that need their own state, then the batch of
// plain ones, then, unless opaque is set, the translucent ones, and at last the outlines. The
// batch is filled while the first loop runs but drawn after it, so plain cycles do not follow
// their list position. Colours changed in the batch are stored in the manager's arrays, which is
// why the manager is not const.
template <class Manager>
void renderCyclicData(const RenderingSettings& /*settings*/, const RenderingObjects& objects, TextData& text,
                      Manager& manager, bool outlines, const Color& outlineColor, bool showCavities,
                      bool opaque, bool lit)
{
    const LineWidthRestore width;
    // Lit drawing needs the depth test; flat drawing keeps the caller's setting.
    const StateRestore depth(GL_DEPTH_TEST, lit || glIsEnabled(GL_DEPTH_TEST));
    glLineWidth(scaledWidth(text));
    const auto& cycles = manager.getCyclesData();
    {
        const StateRestore lighting(GL_LIGHTING, lit || glIsEnabled(GL_LIGHTING));
        const ClientStateRestore normals(GL_NORMAL_ARRAY, lit || glIsEnabled(GL_NORMAL_ARRAY));
        const TextureMatrixScope textureMatrix;
        const BlendRestore blend;
        bool textureOn = false;
        // In the flat view the plain cycles (untextured, unselected, no emphasis) differ only in
        // colour: they come from the manager's merged top faces, built once per change of the
        // drawing data, one draw with per-vertex colours per run of consecutive plain cycles.
        const bool batch = !lit && objects.underlinedElements.empty();
        auto* faces = batch ? &manager.getMergedTopFaces() : nullptr;
        // Holds no entries when batching is off, so it stays empty and its draw is skipped.
        FlatBatch merged(faces ? faces->ranges.size() : 0);
        for (std::size_t i = 0; i < cycles.size(); ++i)
        {
            const auto& cycle = cycles[i];
            if (!cycle.cycle || (isCavity(*cycle.cycle) && !showCavities))
                continue;
            // Translucent cycles wait until the opaque ones are in the framebuffer, because
            // blending needs the colours behind them. With opaque set, opacity is ignored and none
            // are held back.
            if (!opaque && !isOpaque(*cycle.cycle))
                continue;
            if (faces && isPlain(objects, cycle, *faces, i))
                merged.add(*faces, i, cycle.cycle->m_color);
            else
                renderCyclicRenderingDataArea<Manager>(objects, cycle, textureOn, opaque, lit);
        }
        // The batch has no texture coordinates, so texturing left on by the last textured cycle
        // would tint it. Clearing textureOn also tells the translucent pass to start without
        // texturing.
        if (textureOn && !merged.empty())
        {
            glDisable(GL_TEXTURE_2D);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            textureOn = false;
        }
        if (faces)
            merged.draw(*faces);
        if (!opaque)
            for (const auto& cycle : cycles)
                if (cycle.cycle && !isOpaque(*cycle.cycle))
                    renderCyclicRenderingDataArea<Manager>(objects, cycle, textureOn, opaque, lit);
    }

    if (outlines)
    {
        // In the 3D view the outline runs along the top face's edge: in front
        // of it, whole, from any side.
        const EdgesInFront inFront(lit ? objects.camera.get() : nullptr);
        // The push and translate below must act on the modelview matrix; the caller's mode is put
        // back after the loop.
        GLint mode = GL_MODELVIEW;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        glMatrixMode(GL_MODELVIEW);
        setColor(outlineColor);
        // Half a pixel in world units lifts the outline off the top face, so the two do not
        // compete in the depth test. Without a camera there is no lift.
        const double h = objects.camera ? objects.camera->screenToWorld(0.5) : 0.0;
        for (const auto& cycle : cycles)
        {
            if (!cycle.cycle || cycle.outline.empty())
                continue;
            const bool selected = objects.selection == static_cast<const void*>(cycle.cycle);
            if (selected)
                glLineWidth(4.0f);
            const double z = Manager::getCycleHeight(*cycle.cycle) + h;
            // The outline has only x and y, so its height comes from the translation. GL does not
            // close a line strip, so a closed outline must repeat its first point.
            glVertexPointer(2, GL_DOUBLE, 0, cycle.outline.data());
            glPushMatrix();
            glTranslated(0.0, 0.0, z);
            glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(cycle.outline.size()));
            glPopMatrix();
            if (selected)
            {
                // Drawn a second time after the pop, so the selected cycle's outline also appears
                // at the untranslated height, still at width 4.
                glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(cycle.outline.size()));
                glLineWidth(scaledWidth(text));
            }
        }
        glMatrixMode(static_cast<GLenum>(mode));
    }
}

// Draws the arches in up to two passes: in the 3D view each one first as a lit wall of four
// corners, then in both views as a line between its first two points, raised to the wall's height.
// arches and archList are matched by index; an arch without a partner in archList is drawn as
// unselected.
template <class Manager>
void renderCyclicDataArches(const RenderingObjects& objects, TextData& text,
                            const typename Manager::graph_t& graph,
                            const std::vector<typename Manager::arch_data_t>& arches,
                            const std::vector<const typename Manager::arch_t*>& archList, bool opaque)
{
    if (arches.empty())
        return;
    const bool view3D = isInterpolated3D(objects);
    // Walls are single quads, so with culling on they would vanish when seen from behind.
    const StateRestore culling(GL_CULL_FACE, false);
    const StateRestore depth(GL_DEPTH_TEST, view3D);
    const ClientStateRestore colors(GL_COLOR_ARRAY, true);
    const LineWidthRestore width;
    const BlendRestore blend;
    const float base = scaledWidth(text);
    glLineWidth(base * (objects.selection ? 2.0f : 3.0f));
    const double p = objects.camera ? objects.camera->screenToWorld(1.0) : 0.0;
    const auto& adjacency = graph.getArchAdjacencyMap();

    // An arch is selected when it, or the first cycle listed along it, is the
    // selection; an arch without an adjacency entry has no cycles.
    const auto isSelected = [&](const typename Manager::arch_t* arch)
    {
        if (!arch || !objects.selection)
            return false;
        if (objects.selection == static_cast<const void*>(arch))
            return true;
        const auto found = adjacency.find(arch->getID());
        if (found == adjacency.end() || !found->second || found->second->empty())
            return false;
        return objects.selection == static_cast<const void*>(found->second->front().first);
    };

    if (view3D)
    {
        const StateRestore lighting(GL_LIGHTING, true);
        const ClientStateRestore normals(GL_NORMAL_ARRAY, true);
        for (std::size_t i = 0; i < arches.size(); ++i)
        {
            const auto& record = arches[i];
            // The quad reads four positions and four colours, so shorter records are skipped.
            if (record.positions.size() < 4 || record.colors.size() < 4)
                continue;
            const bool selected = isSelected(i < archList.size() ? archList[i] : nullptr);
            const float alpha = record.colors[0].w;
            // The limit lies just below 1, so an alpha of exactly 1.0 is drawn without blending.
            const bool translucent = !opaque && alpha < 0.99999988f;
            const StateRestore stipple(GL_POLYGON_STIPPLE, selected || glIsEnabled(GL_POLYGON_STIPPLE));
            // A selected wall is stippled instead of blended, and without blend colour support a
            // translucent wall is drawn solid.
            const bool blended = !selected && translucent && hasBlendColor(objects);
            if (blended)
            {
                const float a = std::max(alpha, 0.0f);
                glEnable(GL_BLEND);
                // The constant factors weigh the wall by a and the background by 1 - a: with an
                // alpha of 0.25 the result is a quarter wall and three quarters of what was there.
                // Depth writes are off meanwhile, so a translucent wall does not hide what is
                // drawn behind it later.
                glBlendFunc(GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR);
                glBlendColor(a, a, a, a);
                glDepthMask(GL_FALSE);
            }
            const bool withNormals = record.normals.size() >= 4;
            if (withNormals)
            {
                const Color& c = record.colors[0];
                setLitColor(c, Color(c.x * 0.1f, c.y * 0.1f, c.z * 0.1f, c.w * 0.1f));
                glNormalPointer(GL_DOUBLE, 0, record.normals.data());
            }
            glVertexPointer(3, GL_DOUBLE, 0, record.positions.data());
            glColorPointer(4, GL_FLOAT, 0, record.colors.data());
            glDrawArrays(GL_QUADS, 0, 4);
            if (blended)
            {
                // Undone for each arch, because the next wall may be solid and must write depth
                // again.
                glDisable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_TRUE);
            }
        }
    }

    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_MODELVIEW);
    for (std::size_t i = 0; i < arches.size(); ++i)
    {
        const auto& record = arches[i];
        // Only two points are drawn, but the third is read for the height.
        if (record.positions.size() < 3 || record.colors.size() < 2)
            continue;
        // Stricter than isSelected: selecting a cycle stipples the walls along it, but the dashed,
        // wider line is for an arch that is itself the selection.
        const bool selected =
            i < archList.size() && archList[i] && objects.selection == static_cast<const void*>(archList[i]);
        const StateRestore stipple(GL_LINE_STIPPLE, selected || glIsEnabled(GL_LINE_STIPPLE));
        if (selected)
            glLineWidth(base * 6.0f);
        glPushMatrix();
        // The first two points are lifted by the third corner's z plus one pixel in world units.
        // With base points at z 0, a corner at 10 and a pixel of 0.5, the line lies at 10.5.
        glTranslated(0.0, 0.0, record.positions[2].z + p);
        glVertexPointer(3, GL_DOUBLE, 0, record.positions.data());
        glColorPointer(4, GL_FLOAT, 0, record.colors.data());
        glDrawArrays(GL_LINE_STRIP, 0, 2);
        glPopMatrix();
        if (selected)
            glLineWidth(base);
    }
    glMatrixMode(static_cast<GLenum>(mode));
}

// The templates are defined in this source file, so a manager type used elsewhere must be listed
// below or its calls fail to link. A new manager has to offer the nested types cycle_data_t,
// arch_data_t, arch_t and graph_t.
#define VELTRIN_CYCLIC_INSTANCES(Manager)                                                                    \
    template void renderCyclicData<Manager>(const RenderingSettings&, const RenderingObjects&, TextData&,    \
                                            Manager&, bool, const Color&, bool, bool, bool);                 \
    template void renderCyclicDataArches<Manager>(                                                           \
        const RenderingObjects&, TextData&, const Manager::graph_t&,                                         \
        const std::vector<Manager::arch_data_t>&, const std::vector<const Manager::arch_t*>&, bool);         \
    template void renderCyclicRenderingDataArea<Manager>(const RenderingObjects&,                            \
                                                         const Manager::cycle_data_t&, bool&, bool, bool);

VELTRIN_CYCLIC_INSTANCES(ci::geometry::CyclicRenderingDataManager<ci::geometry::AreasGraph2D>)
VELTRIN_CYCLIC_INSTANCES(ci::geometry::CyclicRenderingDataManager<ci::geometry::BoundaryGraph2D>)
VELTRIN_CYCLIC_INSTANCES(ci::geometry::BoundaryRenderingDataManager<ci::geometry::BoundaryGraph2D>)

#undef VELTRIN_CYCLIC_INSTANCES

} // namespace Veltrin
