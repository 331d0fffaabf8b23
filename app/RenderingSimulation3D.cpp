// The isotherm labels of 3D results, each centred on a pixel of its own
// isotherm in an offscreen image of the isotherm indices.
#include <GL/glew.h>

#include "RenderingResults.h"

#include "FrameLabels.h"
#include "RenderingText.h"

#include "Camera2DGUIManager.h"
#include "GLShaders.h"
#include "SimulationIsothermsSubRenderingData.h"
#include "SimulationResultGUIManagerBase.h"
#include "rendering/DeviceInfoOGL.h"
#include "units_manager/LengthText.h"
#include "units_manager/UnitsManager.h"

#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Veltrin
{

namespace
{

using Isotherms3D = ci::heat_conduction_3d::SimulationIsothermsSubRenderingData<double>;
using IsothermSettings = ci::heat_conduction_2d::SimulationRenderingDataIsothermSettings<double>;
using LabelSettings = ci::heat_conduction_2d::SimulationRenderingDataLabelsSettings<double>;

// Side of the square index image in pixels, independent of the window. The scan stretches it to
// the screen, so in a window 1024 wide one image pixel stands for two screen pixels.
constexpr int labelImageSize = 512;
// An index byte of 255 is the white background: no isotherm covers the pixel.
constexpr int backgroundIndex = 255;
// The unit the isotherm temperatures are stored in; the units manager turns it into the one shown.
const wchar_t* const celsius = L"°C";

// What the labelling needs of the isotherm record, copied so that a rebuild
// of the record during the call cannot pull it away.
struct IsothermLabelsInput
{
    // Four bytes per entry; the number of entries is the size divided by 4.
    std::vector<unsigned char> indexGradient;
    int indexGradientId = 0;
    // The order matters: the index read from a pixel of the image is a position in this vector.
    std::vector<IsothermSettings> isotherms;
    LabelSettings labels;
};

// False for another record or one without a usable index gradient at entry 1.
bool copyLabelsInput(const ci::heat_conduction_2d::SimulationIsothermsSubRenderingData<double>& data,
                     IsothermLabelsInput& input)
{
    const auto* record = dynamic_cast<const Isotherms3D*>(&data);
    // Entry 1 is needed from both vectors, the bytes and the texture id, so both are checked
    // before either is read.
    if (record == nullptr || record->textures.size() < 2 || record->textureIds.size() < 2)
        return false;
    const std::vector<unsigned char>& gradient = record->textures[1];
    // A size that is not a multiple of 4 would leave a partial last colour, and the entry count
    // passed on with the bytes would not match them.
    if (gradient.empty() || gradient.size() % 4 != 0)
        return false;
    input.indexGradient = gradient;
    input.indexGradientId = record->textureIds[1];
    input.isotherms = record->settings;
    input.labels = record->labels;
    return true;
}

// Creates a texture only where the state holds 0, so repeated calls reuse the same two until
// releaseGL. The binding of the caller is read first and put back at the end, because creating a
// texture has to bind it.
void createLabelTargets(IsothermLabels3DState& state)
{
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    if (state.imageTexture == 0)
    {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // GL's default minifying filter expects mipmaps, which are not made here, so a filter
        // without them has to be set.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Only allocates: the contents are undefined until drawIndexImage clears the image.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, labelImageSize, labelImageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        state.imageTexture = texture;
    }
    if (state.depthTexture == 0)
    {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Same size as the colour image. The depth lets the nearest surface win, so hidden parts
        // of an isotherm give no places for labels.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, labelImageSize, labelImageSize, 0,
                     GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        state.depthTexture = texture;
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

// Draws the index image of the temperature data into the label textures and
// reads it into the pixel buffer. False, with nothing read, when the
// framebuffer cannot be completed. Viewport, clear colour and the settings'
// framebuffer binding are restored either way.
bool drawIndexImage(const RenderingSettings& settings, const RenderingObjects& objects,
                    IsothermLabels3DState& state,
                    const ci::heat_conduction_2d::SimulationSubRenderingData<double>& data, double offset,
                    double scale)
{
    // Read before anything is changed, so that the values put back at the end are the caller's.
    GLint viewport[4] = {0, 0, 0, 0};
    GLfloat clearColour[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);

    // The framebuffer object lives for this call only; the two textures attached to it stay in the
    // state.
    GLuint framebuffer = 0;
    glGenFramebuffersEXT(1, &framebuffer);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D,
                              state.imageTexture, 0);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_TEXTURE_2D,
                              state.depthTexture, 0);
    const bool complete = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
    if (complete)
    {
        // The viewport has to match the image and not the window, or the scan's conversion from
        // image to screen pixels would be off.
        glViewport(0, 0, labelImageSize, labelImageSize);
        // White gives a red byte of 255, which equals backgroundIndex, so pixels that no surface
        // covers are skipped by the scan.
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The camera and the shaders are used without a test here; renderIsothermsLabels3D has
        // checked both.
        const Camera2DGUIManager& camera = *objects.camera;
        const auto& origin = data.coefficientsOffset;
        // Uses the same camera matrices as the view, so a point of the surface falls on the same
        // fraction of the image as of the screen.
        objects.shaders->renderTemperature(
            data.positions, data.normals, data.colors, data.coefficients, data.indices,
            camera.getViewProjectionMatrix(), camera.getInvViewProjectionMatrix(), camera.getViewMatrix(),
            camera.getInvViewMatrix(), camera.getProjectionMatrix(), static_cast<float>(offset),
            static_cast<float>(scale),
            ci::math::vec2<float>(static_cast<float>(labelImageSize), static_cast<float>(labelImageSize)),
            ci::math::vec3<double>(origin.x, origin.y, origin.z), data.auxPositions,
            GLShaders::isothermIndexImage);
        glFinish();
        GLint packAlignment = 4;
        glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
        // Rows without padding, as the scan's index 4 * (y * size + x) assumes. The caller's
        // alignment is put back after the read.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // 512 x 512 pixels of 4 bytes are 1,048,576 bytes; glReadPixels writes them without
        // checking the size, so the resize has to come first.
        state.pixels.resize(static_cast<std::size_t>(labelImageSize) * labelImageSize * 4);
        glReadPixels(0, 0, labelImageSize, labelImageSize, GL_RGBA, GL_UNSIGNED_BYTE, state.pixels.data());
        ++state.passes;
        glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    }
    // Reached in both cases, complete or not. It binds the settings' framebuffer, not one asked
    // from GL, and does so before the delete, since deleting a bound framebuffer would fall back
    // to framebuffer 0.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(settings.screenshotFramebuffer));
    glDeleteFramebuffersEXT(1, &framebuffer);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    return complete;
}

// A label's box at a point: its text centred there.
LabelBox centredOn(const ci::math::vec2<double>& point, const LabelBox& cover, double width, double height)
{
    // The cover's x and y are the box's offset from the text's corner. For the point (100, 50), a
    // text of 40 x 12 and a cover at (-2, -2) of 44 x 16 the box starts at (78, 42).
    return {point.x - 0.5 * width + cover.x, point.y - 0.5 * height + cover.y, cover.width, cover.height};
}

// The places of one label per labelled isotherm, its text centred on a pixel
// of that isotherm: the first the column scan meets (columns from the left,
// rows from the bottom), then every later one.
std::vector<IsothermLabels3DState::Label> scanIsothermLabels(const RenderingObjects& objects, const TextData& text,
                                                             const IsothermLabelsInput& input,
                                                             const std::vector<unsigned char>& pixels)
{
    const std::size_t count = input.isotherms.size();
    // The isotherm's pixels in the order of the scan, thinned to one within
    // a few pixels of the one before: each a place its label may take.
    constexpr int spacing = 2;
    // One list per isotherm, also for those without labels, whose lists stay empty.
    std::vector<std::vector<ci::math::vec2<double>>> places(count);
    std::vector<std::pair<int, int>> lastPixel(count, {-spacing, -spacing});
    const double width = text.screenWidth;
    const double height = text.screenHeight;
    // Columns are the outer loop, which makes the leftmost pixel of an isotherm its first place
    // and, within a column, the lowest one.
    for (int x = 0; x < labelImageSize; ++x)
        for (int y = 0; y < labelImageSize; ++y)
        {
            // The red byte of the pixel; the image holds four bytes per pixel, row after row.
            const int c = pixels[4 * (static_cast<std::size_t>(y) * labelImageSize + x)];
            // Indices beyond the vector are dropped along with the background, so the accesses
            // below stay in range. As 255 is taken, an index can be at most 254.
            if (c >= backgroundIndex || static_cast<std::size_t>(c) >= count)
                continue;
            const auto index = static_cast<std::size_t>(c);
            if (!input.isotherms[index].showLabels)
                continue;
            auto& [lastX, lastY] = lastPixel[index];
            // Compared with the last kept pixel only. After (10, 20) the pixel (10, 21) is skipped
            // and (10, 22) kept; then (11, 20) is kept as well, being two rows from (10, 22).
            if (!places[index].empty() && std::abs(x - lastX) < spacing && std::abs(y - lastY) < spacing)
                continue;
            lastX = x;
            lastY = y;
            // The half addresses the pixel's centre, and y is turned over because GL counts rows
            // from the bottom and the screen from the top. On a screen of 1024 x 768 the pixel (0,
            // 0) becomes (1, 767.25).
            places[index].emplace_back(width * (x + 0.5) / labelImageSize,
                                       height - height * (y + 0.5) / labelImageSize);
        }

    const bool boxed = input.labels.background;
    std::vector<IsothermLabels3DState::Label> labels;
    for (std::size_t i = 0; i < count; ++i)
    {
        // An isotherm that is hidden, outside the view or has its labels switched off left no
        // places and gets no label.
        if (places[i].empty())
            continue;
        IsothermLabels3DState::Label label;
        label.text = ci::formatLengthText(static_cast<double>(input.isotherms[i].temperature),
                                          objects.unitsManager.get(), celsius, text.isothermFormat);
        float w = 0.0f;
        float h = 0.0f;
        // Measured in the currently selected font, so the caller has to select the labels' font
        // before the scan.
        getStringExtent(label.text, text, w, h);
        label.cover = writtenBox(ci::math::vec2<double>(), w, h, text.textScale, boxed);
        // The order of the scan is kept, which makes the first pixel met the first candidate of
        // the layout.
        for (const auto& point : places[i])
            label.places.push_back(centredOn(point, label.cover, w, h));
        labels.push_back(std::move(label));
    }
    return labels;
}

// Hands the labels to the frame's labels, laid out with the frame's others.
void handIsothermLabels(TextData& text, const IsothermLabelsInput& input,
                        const std::vector<IsothermLabels3DState::Label>& labels)
{
    FrameLabels placing;
    const bool boxed = input.labels.background;
    const auto color = input.labels.color;
    const auto boxColor = input.labels.backgroundColor;
    for (const IsothermLabels3DState::Label& label : labels)
    {
        ci::geometry::LabelRequest request;
        // A copy, because the label stays in the state and serves later frames too.
        request.candidates = label.places;
        // The callback captures copies and not the label, so it stays valid if a new scan replaces
        // the state's labels.
        placing.add(LabelKind::label3D, std::move(request), text, label.text,
                    [value = label.text, cover = label.cover, color, boxColor, boxed](
                        TextData& frameText, const ci::geometry::LabelPlacement& placed)
                    {
                        // Undoes the offset that centredOn added: the box's corner minus the
                        // cover's offset is the corner of the text.
                        if (placed.placed())
                            glWriteString(ci::math::vec2<float>(static_cast<float>(placed.box.x - cover.x),
                                                                static_cast<float>(placed.box.y - cover.y)),
                                          color, value, frameText, boxed ? -1 : 0, boxColor, -1);
                    });
    }
    handLabels(text, std::move(placing));
}

// Gathers the values that decide whether the last scan can be reused: camera, screen, data, units,
// format, font and colours. A new input of the scan has to be added here and to the comparison, or
// old places would be kept after it changes.
IsothermLabels3DKey placementKey(const RenderingObjects& objects, const TextData& text,
                                 const IsothermLabelsInput& input, int isothermTextureId,
                                 const ci::heat_conduction_2d::SimulationSubRenderingData<double>& surface,
                                 double offset, double scale)
{
    IsothermLabels3DKey key;
    key.viewProjection = objects.camera->getViewProjectionMatrix();
    key.screenWidth = text.screenWidth;
    key.screenHeight = text.screenHeight;
    key.textScale = text.textScale;
    key.isothermTextureId = isothermTextureId;
    key.indexGradientId = input.indexGradientId;
    // Serves as an identity to compare, together with the number of vertices; the key does not
    // read through it.
    key.surface = surface.positions.data();
    key.surfaceVertices = surface.positions.size();
    key.offset = offset;
    key.scale = scale;
    // The unit changes the label's text and with it the width, so switching it calls for a new
    // scan.
    key.temperatureUnit = objects.unitsManager ? objects.unitsManager->getCurrentUnit(celsius) : celsius;
    key.format = text.isothermFormat;
    key.fontId = input.labels.fontId;
    key.background = input.labels.background;
    key.color = input.labels.color;
    key.backgroundColor = input.labels.backgroundColor;
    return key;
}

} // namespace

void renderIsothermsLabels3D(const RenderingSettings& settings, RenderingObjects& objects, TextData& text,
                             const EditorPtr& editor, double offset, double scale)
{
    using Results = ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>;
    const auto results = boost::dynamic_pointer_cast<Results>(editor);
    // The index image needs framebuffer objects; without them, or without results, shaders or
    // camera, no labels are drawn.
    if (!results || !objects.shaders || !objects.camera ||
        !objects.shaders->getDeviceInfo().m_bFramebufferObject)
        return;
    // Checked before the current data are asked for, so that this happens only with a valid
    // simulation selected.
    const int simulation = results->getCurrentSimulation();
    if (simulation < 0 || simulation >= results->getNumSimulations())
        return;
    const auto& temperature = results->getCurrentTemperatureData();
    if (temperature.positions.empty())
        return;
    const auto& record = results->getCurrentIsothermsData(settings.cameraInterpolationActive);
    IsothermLabelsInput input;
    if (!copyLabelsInput(record, input))
        return;
    // The state belongs to `objects`, so the textures and the places found outlast this call.
    IsothermLabels3DState& state = *objects.isothermLabels3D;
    const auto* isotherms = dynamic_cast<const Isotherms3D*>(&record);
    // The first texture's id becomes part of the key, so another isotherm texture leads to a new
    // scan; 0 stands for none.
    const int isothermTextureId = isotherms && !isotherms->textureIds.empty() ? isotherms->textureIds.front() : 0;
    const IsothermLabels3DKey key =
        placementKey(objects, text, input, isothermTextureId, temperature, offset, scale);

    // Has to stand before the scan, which measures the texts, and last until the labels are handed
    // over.
    const TextDataFontSelector font(text, input.labels.fontId);
    // The same places as the last scan's while nothing the scan depends on changed.
    if (!state.placed || state.key != key)
    {
        // Cleared first, so that a failed drawing leaves nothing marked as reusable and the next
        // call tries again.
        state.placed = false;
        // The gradient and the targets have to be in place before drawIndexImage, which draws with
        // the one into the other.
        objects.shaders->setGradientTexture(input.indexGradient.data(),
                                            static_cast<int>(input.indexGradient.size() / 4),
                                            input.indexGradientId, 1);
        createLabelTargets(state);
        if (!drawIndexImage(settings, objects, state, temperature, offset, scale))
            return;
        state.labels = scanIsothermLabels(objects, text, input, state.pixels);
        // Key and flag are set only after the scan has succeeded, so a matching key stands for
        // labels that belong to it.
        state.key = key;
        state.placed = true;
    }
    // Also runs when the places are reused: the labels are handed over anew on each call, only the
    // search for places is saved.
    handIsothermLabels(text, input, state.labels);
}

// Deleting textures needs the GL context they belong to, so this has to be called while it is
// current. A second call finds both names at 0 and deletes nothing.
void IsothermLabels3DState::releaseGL()
{
    // Goes through pointers so that the members themselves become 0, which is how
    // createLabelTargets knows to create them again.
    for (unsigned int* texture : {&imageTexture, &depthTexture})
        if (*texture != 0)
        {
            const GLuint name = *texture;
            glDeleteTextures(1, &name);
            *texture = 0;
        }
    pixels.clear();
    pixels.shrink_to_fit();
    // Forces a new index image on the next call, even if the key still matches.
    placed = false;
}

// The numbers are compared exactly, without a tolerance: the smallest movement of the camera
// counts as a change, and a view at rest compares equal.
bool IsothermLabels3DKey::operator==(const IsothermLabels3DKey& other) const
{
    return viewProjection == other.viewProjection && screenWidth == other.screenWidth &&
           screenHeight == other.screenHeight && textScale == other.textScale &&
           isothermTextureId == other.isothermTextureId && indexGradientId == other.indexGradientId &&
           surface == other.surface && surfaceVertices == other.surfaceVertices && offset == other.offset &&
           scale == other.scale && temperatureUnit == other.temperatureUnit && format == other.format &&
           fontId == other.fontId && background == other.background && color == other.color &&
           backgroundColor == other.backgroundColor;
}

} // namespace Veltrin
