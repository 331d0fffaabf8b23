// The isotherm labels of 3D results, placed from an offscreen image of the
// isotherm indices.
#include <GL/glew.h>

#include "RenderingResults.h"
#include "RenderingText.h"

#include "Camera2DGUIManager.h"
#include "GLShaders.h"
#include "SimulationIsothermsSubRenderingData.h"
#include "SimulationResultGUIManagerBase.h"
#include "rendering/DeviceInfoOGL.h"
#include "units_manager/LengthText.h"

#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <vector>

namespace Veltrin
{

namespace
{

using Isotherms3D = ci::heat_conduction_3d::SimulationIsothermsSubRenderingData<double>;
using IsothermSettings = ci::heat_conduction_2d::SimulationRenderingDataIsothermSettings<double>;
using LabelSettings = ci::heat_conduction_2d::SimulationRenderingDataLabelsSettings<double>;

constexpr int labelImageSize = 512;
// An index byte of 255 is the white background: no isotherm covers the pixel.
constexpr int backgroundIndex = 255;
const wchar_t* const celsius = L"°C";

// What the labelling needs of the isotherm record, copied so that a rebuild
// of the record during the call cannot pull it away.
struct IsothermLabelsInput
{
    std::vector<unsigned char> indexGradient;
    int indexGradientId = 0;
    std::vector<IsothermSettings> isotherms;
    LabelSettings labels;
};

// False for another record or one without a usable index gradient at entry 1.
bool copyLabelsInput(const ci::heat_conduction_2d::SimulationIsothermsSubRenderingData<double>& data,
                     IsothermLabelsInput& input)
{
    const auto* record = dynamic_cast<const Isotherms3D*>(&data);
    if (record == nullptr || record->textures.size() < 2 || record->textureIds.size() < 2)
        return false;
    const std::vector<unsigned char>& gradient = record->textures[1];
    if (gradient.empty() || gradient.size() % 4 != 0)
        return false;
    input.indexGradient = gradient;
    input.indexGradientId = record->textureIds[1];
    input.isotherms = record->settings;
    input.labels = record->labels;
    return true;
}

void createLabelTargets(RenderingObjects& objects)
{
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    if (objects.labelImageTexture == 0)
    {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, labelImageSize, labelImageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        objects.labelImageTexture = texture;
    }
    if (objects.labelDepthTexture == 0)
    {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, labelImageSize, labelImageSize, 0,
                     GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        objects.labelDepthTexture = texture;
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    if (objects.labelPixels == nullptr)
        objects.labelPixels = new unsigned char[labelImageSize * labelImageSize * 4];
}

// Draws the index image of the temperature data into the label textures and
// reads it into the pixel buffer. False, with nothing read, when the
// framebuffer cannot be completed. Viewport, clear colour and the settings'
// framebuffer binding are restored either way.
bool drawIndexImage(const RenderingSettings& settings, const RenderingObjects& objects,
                    const ci::heat_conduction_2d::SimulationSubRenderingData<double>& data, double offset,
                    double scale)
{
    GLint viewport[4] = {0, 0, 0, 0};
    GLfloat clearColour[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);

    GLuint framebuffer = 0;
    glGenFramebuffersEXT(1, &framebuffer);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D,
                              objects.labelImageTexture, 0);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_TEXTURE_2D,
                              objects.labelDepthTexture, 0);
    const bool complete = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
    if (complete)
    {
        glViewport(0, 0, labelImageSize, labelImageSize);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const Camera2DGUIManager& camera = *objects.camera;
        const auto& origin = data.coefficientsOffset;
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
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, labelImageSize, labelImageSize, GL_RGBA, GL_UNSIGNED_BYTE, objects.labelPixels);
        glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    }
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(settings.screenshotFramebuffer));
    glDeleteFramebuffersEXT(1, &framebuffer);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    return complete;
}

// Writes one label per isotherm still to do, at the first pixel of it met
// by the column scan.
void writeLabels(const RenderingObjects& objects, TextData& text, const IsothermLabelsInput& input)
{
    const std::size_t count = input.isotherms.size();
    std::vector<bool> done(count, false);
    std::size_t left = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        done[i] = !input.isotherms[i].showLabels;
        left += done[i] ? 0 : 1;
    }
    if (left == 0)
        return;

    const TextDataFontSelector font(text, input.labels.fontId);
    const int boxHeight = input.labels.background ? -1 : 0;
    const double width = text.screenWidth;
    const double height = text.screenHeight;
    const unsigned char* pixels = objects.labelPixels;
    for (int x = 0; x < labelImageSize && left > 0; ++x)
        for (int y = 0; y < labelImageSize && left > 0; ++y)
        {
            const int c = pixels[4 * (y * labelImageSize + x)];
            if (c >= backgroundIndex || static_cast<std::size_t>(c) >= count ||
                done[static_cast<std::size_t>(c)])
                continue;
            const IsothermSettings& isotherm = input.isotherms[static_cast<std::size_t>(c)];
            const std::wstring label =
                ci::formatLengthText(static_cast<double>(isotherm.temperature), objects.unitsManager.get(),
                                     celsius, text.isothermFormat);
            float w = 0.0f;
            float h = 0.0f;
            getStringExtent(label, text, w, h);
            ci::math::vec2<double> anchor(width * x / labelImageSize + 2.0,
                                          height - height * y / labelImageSize - 2.0);
            // A label that would run past the right or bottom border goes to
            // the other side of its pixel, and no further out than 2 pixels
            // from the border: near the edge the other side alone still
            // leaves it cut off.
            if (anchor.x + w > width - 2.0)
                anchor.x = std::min(anchor.x - w, width - 2.0 - w);
            if (anchor.y + h > height - 2.0)
                anchor.y = std::min(anchor.y - h, height - 2.0 - h);
            if (checkLabelVisibility(anchor, w, h, text))
                glWriteString(
                    ci::math::vec2<float>(static_cast<float>(anchor.x), static_cast<float>(anchor.y)),
                    input.labels.color, label, text, boxHeight, input.labels.backgroundColor, -1);
            // One try per isotherm and frame, written or not.
            done[static_cast<std::size_t>(c)] = true;
            --left;
        }
}

} // namespace

void renderIsothermsLabels3D(const RenderingSettings& settings, RenderingObjects& objects, TextData& text,
                             const EditorPtr& editor, double offset, double scale)
{
    using Results = ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>;
    const auto results = boost::dynamic_pointer_cast<Results>(editor);
    if (!results || !objects.shaders || !objects.camera ||
        !objects.shaders->getDeviceInfo().m_bFramebufferObject)
        return;
    const int simulation = results->getCurrentSimulation();
    if (simulation < 0 || simulation >= results->getNumSimulations())
        return;
    const auto& temperature = results->getCurrentTemperatureData();
    if (temperature.positions.empty())
        return;
    IsothermLabelsInput input;
    if (!copyLabelsInput(results->getCurrentIsothermsData(settings.cameraInterpolationActive), input))
        return;
    objects.shaders->setGradientTexture(input.indexGradient.data(),
                                        static_cast<int>(input.indexGradient.size() / 4),
                                        input.indexGradientId, 1);

    createLabelTargets(objects);
    const bool drawn = drawIndexImage(settings, objects, temperature, offset, scale);
    glDisable(GL_DEPTH_TEST);
    if (drawn)
        writeLabels(objects, text, input);
    glEnable(GL_DEPTH_TEST);
}

} // namespace Veltrin
