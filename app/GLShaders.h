#pragma once

// The GLSL programs of the result drawing and the one-dimensional gradient
// textures they sample. The programs evaluate each element's temperature
// polynomial at every pixel, so that quadratic elements show their curved
// field rather than colours blended between the vertices; they draw 2D and 3D
// temperature maps, 3D isotherm surfaces, the isotherm index image from which
// 3D isotherm labels are placed, and the 3D condensation areas. Without GLSL,
// or when building the programs failed, temperature maps fall back to the
// per-vertex colours of the fixed-function pipeline and the 3D condensation
// draws nothing.
//
// GUI thread only, with the canvas's GL context current.

#include "math/matrix4x4.h"
#include "math/vec2.h"
#include "math/vec3.h"

#include <boost/enable_shared_from_this.hpp>

#include <wx/string.h>

#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace ci
{
struct DeviceInfoOGL;
}

namespace Veltrin
{

// A read-only run of floats handed to the drawing calls: a std::vector<float>
// or a vector of packed float vectors (positions, normals, colours), viewed
// without a copy.
class FloatArray
{
public:
    FloatArray(const std::vector<float>& values) : m_data(values.data()), m_size(values.size()) {}
    template <class V, class = std::enable_if_t<std::is_same_v<decltype(V::x), float> &&
                                                sizeof(V) % sizeof(float) == 0>>
    FloatArray(const std::vector<V>& values)
        : m_data(values.empty() ? nullptr : &values.front().x),
          m_size(values.size() * (sizeof(V) / sizeof(float)))
    {
    }

    const float* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

private:
    const float* m_data;
    std::size_t m_size;
};

class GLShaders : public boost::enable_shared_from_this<GLShaders>
{
public:
    using matrix4x4 = ci::math::matrix4x4<double>;

    // Shader ids, one enumeration for both stages; the name of each is its
    // source file's name without ".txt".
    enum ShaderId
    {
        vertexLinearTemperature = 0,
        vertexLinearTemperature3D = 1,
        vertexLinearIsotherms3D = 2,
        fragmentLinearTemperature = 3,
        fragmentLinearTemperature3D = 4,
        fragmentLinearIsotherms3D = 5,
        fragmentLinearIsothermsLabels3D = 6,
        fragmentLinearCondensation3D = 7,
        vertexQuadraticTemperature = 8,
        vertexQuadraticTemperature3D = 9,
        vertexQuadraticIsotherms3D = 10,
        fragmentQuadraticTemperature = 11,
        fragmentQuadraticTemperature3D = 12,
        fragmentQuadraticIsotherms3D = 13,
        fragmentQuadraticIsothermsLabels3D = 14,
        fragmentQuadraticCondensation3D = 15,
        shaderCount = 16
    };

    // Uniform parameters, indexing the locations of a program record.
    enum ParameterIndex
    {
        uniformWorldViewProj = 0,
        uniformWorldViewProjInv = 1,
        uniformTemperatureOffset = 2,
        uniformTemperatureScale = 3,
        uniformGradientMap = 4,
        uniformGradientMap1 = 5,
        uniformCoefficientsOffset = 6,
        uniformScreenSize = 7,
        uniformCameraDirection = 8,
        parameterCount = 9
    };

    static constexpr int programCount = 10;

    // What renderTemperature draws with the 3D programs.
    enum RenderMode
    {
        temperatureMap = 0,
        isothermSurface = 1,
        isothermIndexImage = 2
    };

    struct GLSLParameterDesc
    {
        int index;
        const char* name;
    };
    // The uniform that initGL looks up for each parameter index.
    static const std::array<GLSLParameterDesc, parameterCount> m_GLSLParameterDescs;

    struct ProgramDesc
    {
        int vertexShader;
        int fragmentShader;
    };
    // The vertex and fragment shader of each program, in creation order.
    static const std::array<ProgramDesc, programCount> m_ProgramDescs;

    struct Program
    {
        unsigned int program = 0;
        std::array<int, parameterCount> parameters{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    };

    GLShaders();
    // Deletes the shaders, programs and gradient textures when initGL ran and
    // its context is current; otherwise they are left to their context.
    ~GLShaders();
    GLShaders(const GLShaders&) = delete;
    GLShaders& operator=(const GLShaders&) = delete;

    // Probes the device, compiles the shaders of resourceFolder/Shaders and
    // links the programs, logging each shader to the calculation log. Works
    // once: later calls return the first outcome.
    bool initGL(const wxString& resourceFolder);
    // Loads, compiles and stores one shader at position id of shaders.
    bool loadShader(int id, unsigned int stage, const std::string& name,
                    std::vector<unsigned int>& shaders) const;

    // The program for k coefficients per vertex and a render mode, -1 for
    // none: k = 3 program 0, k = 6 program 5, k = 4 and 10 programs 1 and 6
    // plus the mode for modes 0 to 2 and the 2D programs 0 and 5 otherwise.
    static int selectProgram(int coefficientsPerVertex, int mode);

    // Sets the uniforms of a program (made current by the caller) and binds
    // slot 0 on unit 0 and, when it exists, slot 1 on unit 1.
    void setupTemperatureProgram(int program, const matrix4x4& invView, const matrix4x4& worldViewProj,
                                 const matrix4x4& worldViewProjInv,
                                 const ci::math::vec3<double>& coefficientOrigin, float temperatureOffset,
                                 float temperatureScale, const ci::math::vec2<float>& screenSize) const;

    // Draws the triangles of indices. With the programs: the temperature map
    // (mode 0), the isotherm surface (1) or the isotherm index image (2),
    // chosen by the coefficients per vertex; without them: the per-vertex
    // colours under the model-view and projection matrices. Draws nothing
    // without a vertex, or when the coefficient list is not a whole number of
    // coefficients per vertex or another stream is too short.
    void renderTemperature(FloatArray positions, FloatArray normals, FloatArray colors,
                           FloatArray coefficients, const std::vector<unsigned int>& indices,
                           const matrix4x4& worldViewProj, const matrix4x4& worldViewProjInv,
                           const matrix4x4& modelView, const matrix4x4& invView, const matrix4x4& projection,
                           float temperatureOffset, float temperatureScale,
                           const ci::math::vec2<float>& screenSize,
                           const ci::math::vec3<double>& coefficientOrigin, FloatArray offsets,
                           int mode) const;

    // Draws 3D condensation areas group by group, group i (index positions
    // groupStarts[i] up to the next start) with the gradient of slot i; a
    // group without a slot is not drawn. Draws nothing without the programs.
    void renderCondensation3D(FloatArray positions, FloatArray coefficients,
                              const std::vector<unsigned int>& indices,
                              const std::vector<unsigned int>& groupStarts, const matrix4x4& worldViewProj,
                              const matrix4x4& worldViewProjInv, const matrix4x4& modelView,
                              const matrix4x4& invView, const matrix4x4& projection, float temperatureOffset,
                              float temperatureScale, const ci::math::vec2<float>& screenSize,
                              FloatArray offsets) const;

    // The flow-rate map, always from its per-vertex colours with the
    // fixed-function pipeline.
    void renderFlow(FloatArray positions, FloatArray colors, const std::vector<unsigned int>& indices,
                    const matrix4x4& worldViewProj, const matrix4x4& modelView, const matrix4x4& projection,
                    float, float) const;

    // Creates gradient slots up to `slot`, new ones with id -2.
    void checkTexturesSlots(int slot);
    // Uploads count RGBA texels into a slot unless the slot holds gradientId
    // already; a gradient without texels is not uploaded.
    void setGradientTexture(const unsigned char* rgba, int count, int gradientId, int slot);
    // Gradient i with id i into slot i, up to the shorter of the two lists; a
    // gradient whose byte count is not a whole number of texels is skipped.
    void setGradientTextures(const std::vector<std::vector<unsigned char>>& gradients,
                             const std::vector<int>& ids);
    // The 256-texel temperature ramp into slot 0 (id -1), unless it is there.
    void setDefaultGradientTexture();

    const ci::DeviceInfoOGL& getDeviceInfo() const { return *m_pDeviceInfo; }
    bool isInitialized() const { return m_bInitialized; }
    bool isReady() const { return m_bReady; }
    const wxString& getResourceFolder() const { return m_strResourceFolder; }
    const Program& getProgram(int program) const { return m_Programs.at(static_cast<std::size_t>(program)); }
    const std::vector<unsigned int>& getVertexShaders() const { return m_VertexShaders; }
    const std::vector<unsigned int>& getFragmentShaders() const { return m_FragmentShaders; }
    const std::vector<unsigned int>& getGradientTextures() const { return m_GradientTextures; }
    const std::vector<int>& getGradientIds() const { return m_GradientIds; }

private:
    bool buildPrograms();
    void releaseGL();

    std::unique_ptr<ci::DeviceInfoOGL> m_pDeviceInfo;
    bool m_bInitialized = false;
    bool m_bReady = false;
    std::vector<unsigned int> m_VertexShaders;
    std::vector<unsigned int> m_FragmentShaders;
    std::array<Program, programCount> m_Programs{};
    wxString m_strResourceFolder;
    std::vector<unsigned int> m_GradientTextures;
    std::vector<int> m_GradientIds;
    // The GL context current during initGL; names are deleted only in it.
    const void* m_pGLContext = nullptr;
};

} // namespace Veltrin
