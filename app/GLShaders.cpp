// GLEW first: it refuses to load after <GL/gl.h>, which <GL/glx.h> includes.
#include <GL/glew.h>

#include "GLShaders.h"

#include "ProcessLog.h"
#include "SimulationRenderingDataManagerBase.h"
#include "rendering/DeviceInfoOGL.h"
#include "rendering/GLSLShader.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <sstream>

// Last: X11's macros (None, Bool, Status) must not reach the headers above.
#include <GL/glx.h>

namespace Veltrin
{

// Each row names its own slot, so the order of rows is free. The strings must match the uniforms
// in the shader sources; a name that a program lacks yields location -1, which
// setupTemperatureProgram skips.
const std::array<GLShaders::GLSLParameterDesc, GLShaders::parameterCount> GLShaders::m_GLSLParameterDescs = {{
    {uniformWorldViewProj, "worldViewProj"},
    {uniformWorldViewProjInv, "worldViewProjInv"},
    {uniformTemperatureOffset, "temperatureOffset"},
    {uniformTemperatureScale, "temperatureScale"},
    {uniformCoefficientsOffset, "coefficientsOffset"},
    {uniformGradientMap, "gradientMap"},
    {uniformGradientMap1, "gradientMap1"},
    {uniformScreenSize, "screenSize"},
    {uniformCameraDirection, "cameraDirection"},
}};

// The row number is the program number, and other code computes with it: selectProgram returns 0,
// 1 + mode, 5 or 6 + mode, and renderCondensation3D uses 4 and 9. Moving a row would silently draw
// with the wrong shaders.
const std::array<GLShaders::ProgramDesc, GLShaders::programCount> GLShaders::m_ProgramDescs = {{
    {vertexLinearTemperature, fragmentLinearTemperature},
    {vertexLinearTemperature3D, fragmentLinearTemperature3D},
    {vertexLinearIsotherms3D, fragmentLinearIsotherms3D},
    {vertexLinearIsotherms3D, fragmentLinearIsothermsLabels3D},
    {vertexLinearTemperature3D, fragmentLinearCondensation3D},
    {vertexQuadraticTemperature, fragmentQuadraticTemperature},
    {vertexQuadraticTemperature3D, fragmentQuadraticTemperature3D},
    {vertexQuadraticIsotherms3D, fragmentQuadraticIsotherms3D},
    {vertexQuadraticIsotherms3D, fragmentQuadraticIsothermsLabels3D},
    {vertexQuadraticTemperature3D, fragmentQuadraticCondensation3D},
}};

namespace
{

// Indexed by shader id, so the order must follow the ids. Each name is also the file name, without
// ".txt", that loadShader opens.
const char* const kShaderNames[GLShaders::shaderCount] = {
    "vertexLinearTemperature",         "vertexLinearTemperature3D",    "vertexLinearIsotherms3D",
    "fragmentLinearTemperature",       "fragmentLinearTemperature3D",  "fragmentLinearIsotherms3D",
    "fragmentLinearIsothermsLabels3D", "fragmentLinearCondensation3D", "vertexQuadraticTemperature",
    "vertexQuadraticTemperature3D",    "vertexQuadraticIsotherms3D",   "fragmentQuadraticTemperature",
    "fragmentQuadraticTemperature3D",  "fragmentQuadraticIsotherms3D", "fragmentQuadraticIsothermsLabels3D",
    "fragmentQuadraticCondensation3D",
};

// The ids of both stages come from one numbering, so the two lists tell buildPrograms which stage
// to compile an id for.
const int kVertexShaderIds[] = {
    GLShaders::vertexLinearTemperature,      GLShaders::vertexLinearTemperature3D,
    GLShaders::vertexLinearIsotherms3D,      GLShaders::vertexQuadraticTemperature,
    GLShaders::vertexQuadraticTemperature3D, GLShaders::vertexQuadraticIsotherms3D};

const int kFragmentShaderIds[] = {
    GLShaders::fragmentLinearTemperature,          GLShaders::fragmentLinearTemperature3D,
    GLShaders::fragmentLinearIsotherms3D,          GLShaders::fragmentLinearIsothermsLabels3D,
    GLShaders::fragmentLinearCondensation3D,       GLShaders::fragmentQuadraticTemperature,
    GLShaders::fragmentQuadraticTemperature3D,     GLShaders::fragmentQuadraticIsotherms3D,
    GLShaders::fragmentQuadraticIsothermsLabels3D, GLShaders::fragmentQuadraticCondensation3D};

// Compiled in front of "util.txt" and every shader: the sources name their
// varyings and fragment output through these macros.
const char kShaderHeader[] = "#version 120\n \t\t\t\t\t #define varying_out varying\n \t\t\t\t\t #define "
                             "varying_in varying\n \t\t\t\t\t #define frag_color_declaration\n \t\t\t\t\t "
                             "#define fragColor gl_FragColor\n";

// Texels of the default temperature gradient.
constexpr int kRampTexels = 256;

// The attribute every program reads its positions from; bound to location 0,
// which in a compatibility context stands for the vertex position itself, so
// that the draws never depend on the fixed-function vertex array.
const char kPositionAttribute[] = "inPosition";

bool readSource(const std::string& path, std::string& text)
{
    char* source = nullptr;
    unsigned long length = 0;
    // Any result but 0 is a failure, and then nothing is unloaded.
    if (ci::rendering::glslLoadShader(path, source, length) != 0)
        return false;
    // The copy ends at the first zero byte, whatever `length` says. It must be made before the
    // loader's buffer is released.
    text.assign(source, std::strlen(source));
    ci::rendering::glslUnloadshader(source);
    return true;
}

std::string toUtf8(const wxString& text)
{
    // The buffer is held in a variable because the string is copied from its memory.
    const wxScopedCharBuffer utf8 = text.ToUTF8();
    return std::string(utf8.data(), utf8.length());
}

void toFloats(const ci::math::matrix4x4<double>& m, GLfloat out[16])
{
    // The element order is kept and the upload does not transpose, so the matrices must already be
    // laid out column by column, as OpenGL expects.
    for (int i = 0; i < 16; ++i)
        out[i] = static_cast<GLfloat>(m[i]);
}

// The attribute arrays one draw enables, disabled again when it ends.
class AttributeArrays
{
public:
    explicit AttributeArrays(GLuint program) : m_program(program) {}
    // Runs at the end of the block around a draw, early returns included. An array left enabled
    // would make later draws read through a stale pointer.
    ~AttributeArrays()
    {
        for (const GLint location : m_enabled)
            glDisableVertexAttribArray(static_cast<GLuint>(location));
    }
    // A copy would disable the same arrays a second time, perhaps in the middle of another draw.
    AttributeArrays(const AttributeArrays&) = delete;
    AttributeArrays& operator=(const AttributeArrays&) = delete;

    // Points the program's attribute `name` at `size` floats per vertex,
    // `stride` floats apart, from `data`; false when the program lacks it.
    bool feed(const char* name, int size, int stride, const float* data)
    {
        // The linker drops attributes that a shader does not use, so a missing one is normal and
        // callers may ignore the result. The program must be linked before locations can be asked
        // for.
        const GLint location = glGetAttribLocation(m_program, name);
        if (location < 0)
            return false;
        // Only the address is stored here: the data must stay alive and unmoved until the draw. No
        // array buffer may be bound, or GL would take the address for an offset into it. A stride
        // of 6 floats becomes 24 bytes.
        glVertexAttribPointer(static_cast<GLuint>(location), size, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(stride * sizeof(float)), data);
        glEnableVertexAttribArray(static_cast<GLuint>(location));
        m_enabled.push_back(location);
        return true;
    }

private:
    GLuint m_program;
    std::vector<GLint> m_enabled;
};

// Feeds positions, coefficients and offsets for k coefficients per vertex,
// as the vertex shaders of the programs read them.
void feedElementAttributes(AttributeArrays& arrays, int k, FloatArray positions, FloatArray coefficients,
                           FloatArray offsets)
{
    arrays.feed(kPositionAttribute, 3, 3, positions.data());
    const float* c = coefficients.data();
    // An attribute holds at most four floats, so 6 coefficients travel as 3 + 3 and 10 as 4 + 4 +
    // 2. The stride stays k floats, which leads each part to the same part of the next vertex.
    switch (k)
    {
    case 3:
    case 4:
        arrays.feed("inCoefficients", k, k, c);
        break;
    case 6:
        arrays.feed("inCoefficients1", 3, 6, c);
        arrays.feed("inCoefficients2", 3, 6, c + 3);
        break;
    case 10:
        arrays.feed("inCoefficients1", 4, 10, c);
        arrays.feed("inCoefficients2", 4, 10, c + 4);
        arrays.feed("inCoefficients3", 2, 10, c + 8);
        break;
    default:
        break;
    }
    // Only the programs for 4 and 10 coefficients take offsets; callers check the length of the
    // list before they get here.
    if (k == 4 || k == 10)
        arrays.feed("inOffset", 3, 3, offsets.data());
}

// k from the coefficient list: 0 unless it holds a whole number per vertex.
int coefficientsPerVertex(std::size_t coefficientCount, std::size_t vertexCount)
{
    // 40 coefficients for 10 vertices give 4, while 45 give 0. The test for no vertices comes
    // first to avoid a division by zero.
    if (vertexCount == 0 || coefficientCount % vertexCount != 0)
        return 0;
    const std::size_t k = coefficientCount / vertexCount;
    // The limit also keeps the cast to int in range. Values such as 5 pass here and are turned
    // down by selectProgram.
    return k <= 10 ? static_cast<int>(k) : 0;
}

bool isDrawableIndexCount(std::size_t count)
{
    // glDrawElements takes a signed count, so a larger size would turn negative in the cast.
    return count > 0 && count <= static_cast<std::size_t>(INT_MAX);
}

} // namespace

// The device record exists from the start, so the destructor can hand it over even if initGL has
// not run; initGL fills it in.
GLShaders::GLShaders() : m_pDeviceInfo(std::make_unique<ci::DeviceInfoOGL>()) {}

GLShaders::~GLShaders()
{
    // GL objects go first, while the device record still exists. They are deleted only if the
    // context of initGL is current at this point.
    releaseGL();
    ci::cleanupDeviceOGL(*m_pDeviceInfo);
}

void GLShaders::releaseGL()
{
    // Deleting in another context, or with none, would hit that context's
    // objects or nothing at all: only the context of initGL owns these names.
    if (!m_bInitialized || m_pGLContext == nullptr || glXGetCurrentContext() != m_pGLContext)
        return;
    // GL ignores the name 0, so the empty slots that loadShader leaves between ids do no harm. A
    // shader still attached to a program is only marked and disappears with that program.
    for (const unsigned int shader : m_VertexShaders)
        glDeleteShader(shader);
    for (const unsigned int shader : m_FragmentShaders)
        glDeleteShader(shader);
    for (const Program& program : m_Programs)
        if (program.program != 0)
            glDeleteProgram(program.program);
    if (!m_GradientTextures.empty())
        glDeleteTextures(static_cast<GLsizei>(m_GradientTextures.size()), m_GradientTextures.data());
}

// Needs a current GL context. The first call decides for the life of the object: later calls
// return its result, and a different resource folder is then ignored.
bool GLShaders::initGL(const wxString& resourceFolder)
{
    if (m_bInitialized)
        return m_bReady;
    // Set before any step that can fail, so a failed start is not repeated on each frame.
    m_bInitialized = true;
    m_strResourceFolder = resourceFolder;
    // Recorded before the build, so that releaseGL can also delete the shaders of a build that
    // stopped halfway.
    m_pGLContext = glXGetCurrentContext();

    ci::initDeviceOGL(*m_pDeviceInfo);
    // m_bReady stays false on this way out, which sends renderTemperature to the per-vertex
    // colours.
    if (!m_pDeviceInfo->m_bOpenGL2)
        return false;
    if (!buildPrograms())
        return false;
    // Must come before m_bReady is set: the programs sample gradient slot 0, which therefore has a
    // texture whenever they are used.
    setDefaultGradientTexture();
    m_bReady = true;
    return true;
}

bool GLShaders::buildPrograms()
{
    // All shaders are compiled before the first program, as programs share them:
    // vertexLinearTemperature3D, for example, serves programs 1 and 4.
    for (const int id : kVertexShaderIds)
        if (!loadShader(id, GL_VERTEX_SHADER, kShaderNames[id], m_VertexShaders))
            return false;
    for (const int id : kFragmentShaderIds)
        if (!loadShader(id, GL_FRAGMENT_SHADER, kShaderNames[id], m_FragmentShaders))
            return false;

    for (int p = 0; p < programCount; ++p)
    {
        const ProgramDesc& desc = m_ProgramDescs[static_cast<std::size_t>(p)];
        Program& program = m_Programs[static_cast<std::size_t>(p)];
        program.program =
            ci::rendering::createProgram(m_VertexShaders[static_cast<std::size_t>(desc.vertexShader)],
                                         m_FragmentShaders[static_cast<std::size_t>(desc.fragmentShader)]);
        if (program.program == 0)
        {
            calculationLog(true) << "unable to link shader program " << p << "\n";
            return false;
        }
        // A binding takes effect only at the next link, so the link has to follow it and the
        // status has to be read after that.
        glBindAttribLocation(program.program, 0, kPositionAttribute);
        glLinkProgram(program.program);
        GLint linked = 0;
        glGetProgramiv(program.program, GL_LINK_STATUS, &linked);
        if (linked == 0)
        {
            calculationLog(true) << "unable to link shader program " << p << "\n";
            return false;
        }
    }

    // Locations are fixed by the link, so they are read once here and reused in every draw. -1 is
    // stored where a program lacks the uniform.
    for (Program& program : m_Programs)
        for (const GLSLParameterDesc& desc : m_GLSLParameterDescs)
            program.parameters[static_cast<std::size_t>(desc.index)] =
                glGetUniformLocation(program.program, desc.name);
    return true;
}

// Reads "util.txt" and the shader's own file, compiles them as one source and stores the result at
// `shaders[id]`. Each way out writes exactly one log entry.
bool GLShaders::loadShader(int id, unsigned int stage, const std::string& name,
                           std::vector<unsigned int>& shaders) const
{
    // One item per shader, so that lines of other threads cannot split it.
    std::ostringstream log;
    log << "compiling shader " << name << ": ";
    const auto fail = [&log](const char* reason)
    {
        log << reason << "\n";
        calculationLog(true) << log.str();
        return false;
    };

    const std::string folder = toUtf8(m_strResourceFolder + "/Shaders/");
    std::string util;
    if (!readSource(folder + "util.txt", util))
        return fail("unable to load util shader\n");
    std::string text;
    if (!readSource(folder + name + ".txt", text))
        return fail("unable to load shader\n");

    // A negative id would become a huge index in the casts below.
    if (id < 0)
        return fail("unable to load shader\n");
    // The list grows just far enough, filled with 0: id 5 in an empty list makes six slots.
    // Existing entries keep their places.
    if (shaders.size() < static_cast<std::size_t>(id) + 1)
        shaders.resize(static_cast<std::size_t>(id) + 1, 0u);

    // The header must lead because GLSL wants #version before anything else, and the shared code
    // must precede the shader because names have to be declared before use.
    const std::string source = kShaderHeader + util + text;
    if (source.size() > static_cast<std::size_t>(INT_MAX))
        return fail("unable to load shader\n");
    std::string compilerLog;
    const unsigned int shader =
        ci::rendering::createShader(source.c_str(), static_cast<int>(source.size()), stage, compilerLog);
    // Stored even when compilation failed; the slot then holds 0, which marks no shader.
    shaders[static_cast<std::size_t>(id)] = shader;
    // A successful compilation can leave messages as well, so warnings reach the log too.
    if (!compilerLog.empty())
        log << "\n" << compilerLog << "\n";
    if (shader == 0)
    {
        log << "unable to load shader\n";
        calculationLog(true) << log.str();
        return false;
    }
    log << "ok\n";
    calculationLog(true) << log.str();
    return true;
}

// Picks a row of m_ProgramDescs. With 3 or 6 coefficients the mode has no influence; with 4 or 10
// an accepted mode is added to the first 3D row, so 10 coefficients and a mode of 1 give program
// 7. A mode out of range falls back to the flat program 0 or 5, and any other count gives -1, on
// which the caller draws nothing.
int GLShaders::selectProgram(int coefficientsPerVertex, int mode)
{
    const bool shaderMode = mode >= temperatureMap && mode <= isothermIndexImage;
    switch (coefficientsPerVertex)
    {
    case 3:
        return 0;
    case 4:
        return shaderMode ? 1 + mode : 0;
    case 6:
        return 5;
    case 10:
        return shaderMode ? 6 + mode : 5;
    default:
        return -1;
    }
}

// Uploads uniforms and binds the gradients for a draw. The program must already be in use, because
// glUniform writes to the current program and not to the one numbered here.
void GLShaders::setupTemperatureProgram(int program, const matrix4x4& invView, const matrix4x4& worldViewProj,
                                        const matrix4x4& worldViewProjInv,
                                        const ci::math::vec3<double>& coefficientOrigin,
                                        float temperatureOffset, float temperatureScale,
                                        const ci::math::vec2<float>& screenSize) const
{
    if (program < 0 || program >= programCount)
        return;
    const Program& record = m_Programs[static_cast<std::size_t>(program)];
    const auto location = [&record](ParameterIndex index) { return record.parameters[index]; };

    // The origin is narrowed to single precision only here. As with the uniforms below, -1 means
    // that the program has no use for the value.
    if (location(uniformCoefficientsOffset) != -1)
        glUniform3f(location(uniformCoefficientsOffset), static_cast<GLfloat>(coefficientOrigin.x),
                    static_cast<GLfloat>(coefficientOrigin.y), static_cast<GLfloat>(coefficientOrigin.z));
    if (location(uniformTemperatureOffset) != -1)
        glUniform1f(location(uniformTemperatureOffset), temperatureOffset);
    if (location(uniformTemperatureScale) != -1)
        glUniform1f(location(uniformTemperatureScale), temperatureScale);
    // Elements 8 to 10 are the third column of the inverse view matrix, the camera's z axis in
    // world space. An OpenGL camera looks along its negative z, hence the signs.
    if (location(uniformCameraDirection) != -1)
        glUniform3f(location(uniformCameraDirection), static_cast<GLfloat>(-invView[8]),
                    static_cast<GLfloat>(-invView[9]), static_cast<GLfloat>(-invView[10]));
    if (location(uniformScreenSize) != -1)
        glUniform2f(location(uniformScreenSize), screenSize.x, screenSize.y);
    GLfloat matrix[16];
    if (location(uniformWorldViewProj) != -1)
    {
        // GL copies the matrix during the call, so one buffer can serve both uploads.
        toFloats(worldViewProj, matrix);
        glUniformMatrix4fv(location(uniformWorldViewProj), 1, GL_FALSE, matrix);
    }
    if (location(uniformWorldViewProjInv) != -1)
    {
        toFloats(worldViewProjInv, matrix);
        glUniformMatrix4fv(location(uniformWorldViewProjInv), 1, GL_FALSE, matrix);
    }

    // A sampler takes the number of a texture unit, not the name of a texture.
    if (location(uniformGradientMap) != -1)
        glUniform1i(location(uniformGradientMap), 0);
    glActiveTexture(GL_TEXTURE0);
    if (!m_GradientTextures.empty())
        glBindTexture(GL_TEXTURE_1D, m_GradientTextures[0]);
    // The second gradient is optional: with a single slot, unit 1 and its sampler are left alone.
    if (m_GradientTextures.size() > 1 && m_GradientTextures[1] != 0)
    {
        if (location(uniformGradientMap1) != -1)
            glUniform1i(location(uniformGradientMap1), 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_1D, m_GradientTextures[1]);
    }
    // Unit 0 must be active again, because setGradientTexture binds to whichever unit is active.
    glActiveTexture(GL_TEXTURE0);
}

namespace
{

// The fixed-function drawing from per-vertex colours, under the given
// model-view and projection matrices; the canvas keeps the vertex array
// enabled for the whole frame.
void renderVertexColors(FloatArray positions, const FloatArray* normals, FloatArray colors,
                        const std::vector<unsigned int>& indices,
                        const ci::math::matrix4x4<double>& modelView,
                        const ci::math::matrix4x4<double>& projection)
{
    const std::size_t vertexCount = positions.size() / 3;
    // Four floats of colour are needed per vertex. The index values themselves are not checked and
    // must stay below vertexCount.
    if (vertexCount == 0 || colors.size() < 4 * vertexCount || !isDrawableIndexCount(indices.size()))
        return;

    // Both matrices are saved and replaced, so the caller's own come back after the draw. The
    // matrix mode does not: it ends as GL_MODELVIEW.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadMatrixd(projection.data());
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadMatrixd(modelView.data());

    glVertexPointer(3, GL_FLOAT, 0, positions.data());
    // A normal array left enabled by the caller must not read past short normals.
    const bool normalsUsable = normals != nullptr && normals->size() >= 3 * vertexCount;
    const bool normalArrayOn = glIsEnabled(GL_NORMAL_ARRAY) == GL_TRUE;
    if (normalsUsable)
        glNormalPointer(GL_FLOAT, 0, normals->data());
    else if (normalArrayOn)
        glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, 0, colors.data());

    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());

    // GL leaves the current colour undefined after a draw with a colour array, so later
    // fixed-function drawing has to set its own.
    glDisableClientState(GL_COLOR_ARRAY);
    // Switched on again only if it was switched off above, so the caller finds the normal array as
    // it left it.
    if (!normalsUsable && normalArrayOn)
        glEnableClientState(GL_NORMAL_ARRAY);
    // Each matrix mode has a stack of its own, so the mode must be chosen before each pop.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

} // namespace

// Draws triangles coloured by shaders from per-vertex coefficients, or from ready-made vertex
// colours when the shaders cannot be used. Lists that do not fit together lead to no drawing
// rather than to reads past their end.
void GLShaders::renderTemperature(FloatArray positions, FloatArray normals, FloatArray colors,
                                  FloatArray coefficients, const std::vector<unsigned int>& indices,
                                  const matrix4x4& worldViewProj, const matrix4x4& worldViewProjInv,
                                  const matrix4x4& modelView, const matrix4x4& invView,
                                  const matrix4x4& projection, float temperatureOffset,
                                  float temperatureScale, const ci::math::vec2<float>& screenSize,
                                  const ci::math::vec3<double>& coefficientOrigin, FloatArray offsets,
                                  int mode) const
{
    const std::size_t vertexCount = positions.size() / 3;
    if (vertexCount == 0)
        return;
    // Reached when initGL has not run or has failed. Coefficients, offsets and gradients play no
    // part here, so `colors` must be filled for this case.
    if (!m_bReady || !m_pDeviceInfo->m_bOpenGL2)
    {
        renderVertexColors(positions, &normals, colors, indices, modelView, projection);
        return;
    }

    // 12 position floats are 4 vertices; 16 coefficients then give k = 4 and thereby one of the 3D
    // programs.
    const int k = coefficientsPerVertex(coefficients.size(), vertexCount);
    const int program = selectProgram(k, mode);
    if (program < 0 || !isDrawableIndexCount(indices.size()))
        return;
    const bool threeD = k == 4 || k == 10;
    // GL does not know the length of the list, so a short one would be read past its end.
    if (threeD && offsets.size() < 3 * vertexCount)
        return;

    const GLuint name = m_Programs[static_cast<std::size_t>(program)].program;
    glUseProgram(name);
    {
        AttributeArrays arrays(name);
        feedElementAttributes(arrays, k, positions, coefficients, offsets);
        // Normals are optional: without enough of them the array stays off and the shader sees one
        // constant value for all vertices.
        if (threeD && normals.size() >= 3 * vertexCount)
            arrays.feed("inNormal", 3, 3, normals.data());

        glEnable(GL_TEXTURE_1D);
        setupTemperatureProgram(program, invView, worldViewProj, worldViewProjInv, coefficientOrigin,
                                temperatureOffset, temperatureScale, screenSize);
        // The index list is read from memory here, and so are the arrays fed above; the lists are
        // not needed after this call.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());
        glUseProgram(0);
    }
    // Left disabled whatever the caller had set.
    glDisable(GL_TEXTURE_1D);
}

// Draws a 3D mesh in groups of triangles, group n with the gradient in slot n. `groupStarts` holds
// the first index of each group in ascending order. Unlike renderTemperature it has no fallback:
// without shaders nothing appears.
void GLShaders::renderCondensation3D(FloatArray positions, FloatArray coefficients,
                                     const std::vector<unsigned int>& indices,
                                     const std::vector<unsigned int>& groupStarts,
                                     const matrix4x4& worldViewProj, const matrix4x4& worldViewProjInv,
                                     const matrix4x4& modelView, const matrix4x4& invView,
                                     const matrix4x4& projection, float temperatureOffset,
                                     float temperatureScale, const ci::math::vec2<float>& screenSize,
                                     FloatArray offsets) const
{
    if (!m_bReady || !m_pDeviceInfo->m_bOpenGL2)
        return;
    const std::size_t vertexCount = positions.size() / 3;
    const int k = coefficientsPerVertex(coefficients.size(), vertexCount);
    // Only 4 or 10 coefficients have a condensation program. An empty vertex list gives k = 0 and
    // ends here as well.
    const int program = k == 4 ? 4 : (k == 10 ? 9 : -1);
    if (program < 0 || offsets.size() < 3 * vertexCount || !isDrawableIndexCount(indices.size()))
        return;

    const Program& record = m_Programs[static_cast<std::size_t>(program)];
    glUseProgram(record.program);
    {
        AttributeArrays arrays(record.program);
        feedElementAttributes(arrays, k, positions, coefficients, offsets);
        glEnable(GL_TEXTURE_1D);
        // One set of uniforms serves all groups. This also binds slot 0, which the loop replaces
        // before each draw.
        setupTemperatureProgram(program, invView, worldViewProj, worldViewProjInv,
                                ci::math::vec3<double>(0, 0, 0), temperatureOffset, temperatureScale,
                                screenSize);

        for (std::size_t group = 0; group < groupStarts.size(); ++group)
        {
            const std::size_t begin = groupStarts[group];
            // The last group runs to the end of the indices. With starts 0, 6, 6 and 12 indices,
            // group 0 draws 0 to 5, group 1 is empty and group 2 draws 6 to 11 with slot 2. The
            // cap keeps a start beyond the list from being read.
            const std::size_t end = std::min<std::size_t>(
                group + 1 < groupStarts.size() ? groupStarts[group + 1] : indices.size(), indices.size());
            if (begin >= end)
                continue;
            // Another group's gradient would show a wrong result: a group
            // without its own slot stays undrawn.
            if (group >= m_GradientTextures.size())
                continue;
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_1D, m_GradientTextures[group]);
            if (record.parameters[uniformGradientMap] != -1)
                glUniform1i(record.parameters[uniformGradientMap], 0);
            // Groups share the vertex arrays, so only the place in the index list moves.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(end - begin), GL_UNSIGNED_INT,
                           indices.data() + begin);
        }
        glUseProgram(0);
    }
    glDisable(GL_TEXTURE_1D);
}

void GLShaders::renderFlow(FloatArray positions, FloatArray colors, const std::vector<unsigned int>& indices,
                           const matrix4x4& /*worldViewProj*/, const matrix4x4& modelView,
                           const matrix4x4& projection, float, float) const
{
    // Drawn without shaders in every case, so it works even if initGL failed. Passing no normals
    // switches the normal array off for this draw.
    renderVertexColors(positions, nullptr, colors, indices, modelView, projection);
}

// Makes sure that slots 0 to `slot` have a texture name. The list only grows, so names already
// given stay valid.
void GLShaders::checkTexturesSlots(int slot)
{
    if (slot < 0)
        return;
    while (m_GradientTextures.size() <= static_cast<std::size_t>(slot))
    {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        m_GradientTextures.push_back(texture);
    }
    // -2 marks a slot with nothing uploaded yet and -1 the default gradient, so callers' own ids
    // should avoid both. Ids of existing slots are kept.
    m_GradientIds.resize(m_GradientTextures.size(), -2);
}

// Uploads `count` RGBA texels into a slot unless it already holds `gradientId`. The id alone
// decides: changed texels under the same id are not uploaded, so a changed gradient needs a new
// id.
void GLShaders::setGradientTexture(const unsigned char* rgba, int count, int gradientId, int slot)
{
    if (rgba == nullptr || count <= 0 || slot < 0)
        return;
    checkTexturesSlots(slot);
    int& uploaded = m_GradientIds[static_cast<std::size_t>(slot)];
    if (uploaded == gradientId)
        return;
    uploaded = gradientId;

    glEnable(GL_TEXTURE_1D);
    glBindTexture(GL_TEXTURE_1D, m_GradientTextures[static_cast<std::size_t>(slot)]);
    // Values beyond either end take the end colour instead of wrapping round to the other end.
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Must be set before the image, since the smaller levels are made as it is uploaded. The
    // minifying filter above needs them: without the full set the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_1D, GL_GENERATE_MIPMAP, GL_TRUE);
    glHint(GL_GENERATE_MIPMAP_HINT, GL_FASTEST);
    glTexImage1D(GL_TEXTURE_1D, 0, 4, count, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glDisable(GL_TEXTURE_1D);
}

// The place in the list is the slot. If the lists differ in length, the surplus is ignored.
void GLShaders::setGradientTextures(const std::vector<std::vector<unsigned char>>& gradients,
                                    const std::vector<int>& ids)
{
    const std::size_t count = std::min(gradients.size(), ids.size());
    for (std::size_t i = 0; i < count && i <= static_cast<std::size_t>(INT_MAX); ++i)
    {
        const std::vector<unsigned char>& gradient = gradients[i];
        // A texel is four bytes, so 1024 bytes make 256 texels. A list that does not fit is passed
        // over; its slot keeps its old content and later gradients keep their own slots.
        if (gradient.empty() || gradient.size() % 4 != 0 ||
            gradient.size() / 4 > static_cast<std::size_t>(INT_MAX))
            continue;
        setGradientTexture(gradient.data(), static_cast<int>(gradient.size() / 4), ids[i],
                           static_cast<int>(i));
    }
}

void GLShaders::setDefaultGradientTexture()
{
    checkTexturesSlots(0);
    // Slot 0 holds the default already. Once another gradient has been uploaded there its id
    // differs, and the default is built and uploaded again.
    if (m_GradientIds[0] == -1)
        return;
    std::vector<unsigned char> texels(4 * kRampTexels);
    for (int i = 0; i < kRampTexels; ++i)
    {
        ci::math::vec4<float> colour;
        // The argument runs from 0 to 255/256, so the colour for exactly 1 is not sampled.
        ci::heat_conduction_2d::SimulationRenderingDataManagerBase<double>::getTemperatureGradientColor(
            static_cast<double>(i) / kRampTexels, colour);
        const float channels[4] = {colour.x, colour.y, colour.z, colour.w};
        // The cast cuts off the fraction: 0.5 becomes 127. Channels must lie between 0 and 1, as a
        // value that does not fit a byte makes the conversion undefined.
        for (int c = 0; c < 4; ++c)
            texels[static_cast<std::size_t>(4 * i + c)] =
                static_cast<unsigned char>(static_cast<double>(channels[c]) * 255.0);
    }
    setGradientTexture(texels.data(), kRampTexels, -1, 0);
}

} // namespace Veltrin
