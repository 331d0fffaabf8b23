// Building the result programs from the project's shader folder on Mesa, the
// failures of a broken folder with what is drawn afterwards, the program
// choice, and who deletes the GL names.

#include "ShaderTestSupport.h"

#include "ProcessLog.h"
#include "rendering/DeviceInfoOGL.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

// Last: X11's macros (None, Bool, Status) must not reach the headers above.
#include <GL/glx.h>

namespace shader_test
{
namespace
{

using Veltrin::GLShaders;

// Only the source for ShaderFolderCopy. initGL is given the folder above it and finds Shaders
// below that by itself, so the two paths must not be mixed up.
const std::filesystem::path kShaderFolder = std::filesystem::path(VELTRIN_DEFAULT_RESOURCES) / "Shaders";

// The calculation log is shared by the whole process: tests read what was
// written after a mark.
class LogMark
{
public:
    // Stores the length of the log at construction, so a mark has to be made before the call whose
    // output is wanted. This works while the log only grows: if it became shorter than the mark,
    // substr would throw.
    LogMark() : m_start(calculationLogText().size()) {}
    // Cuts the log anew on each call, so a later call also returns what was written in between;
    // with nothing written the result is an empty string.
    std::string text() const { return calculationLogText().substr(m_start); }

private:
    std::size_t m_start;
};

// A copy of the project's resource folder's shaders, to be broken by a test.
class ShaderFolderCopy
{
public:
    ShaderFolderCopy()
    {
        std::filesystem::create_directory(m_folder / "Shaders");
        // The copy is flat: copy_file throws for a directory entry, so a subfolder among the
        // shaders would end the test with an exception.
        for (const auto& entry : std::filesystem::directory_iterator(kShaderFolder))
            std::filesystem::copy_file(entry.path(), m_folder / "Shaders" / entry.path().filename());
    }
    std::filesystem::path file(const std::string& name) const { return m_folder / "Shaders" / name; }
    wxString resourceFolder() const { return wxString::FromUTF8(m_folder.path().string()); }

private:
    ci::test::ScratchFolder m_folder;
};

// The names in the order initGL compiles them.
const char* const kCompileOrder[] = {
    "vertexLinearTemperature",         "vertexLinearTemperature3D",    "vertexLinearIsotherms3D",
    "vertexQuadraticTemperature",      "vertexQuadraticTemperature3D", "vertexQuadraticIsotherms3D",
    "fragmentLinearTemperature",       "fragmentLinearTemperature3D",  "fragmentLinearIsotherms3D",
    "fragmentLinearIsothermsLabels3D", "fragmentLinearCondensation3D", "fragmentQuadraticTemperature",
    "fragmentQuadraticTemperature3D",  "fragmentQuadraticIsotherms3D", "fragmentQuadraticIsothermsLabels3D",
    "fragmentQuadraticCondensation3D",
};

TEST(GLShadersInitTest, CompilesEveryShaderAndLinksEveryProgramOnce)
{
    plainState();
    const LogMark mark;
    GLShaders shaders;
    ASSERT_TRUE(shaders.initGL(VELTRIN_DEFAULT_RESOURCES)) << mark.text();
    EXPECT_TRUE(shaders.isReady());
    EXPECT_TRUE(shaders.getDeviceInfo().m_bOpenGL2);

    // The whole text is compared, not searched, so a shader compiled twice, a changed order or one
    // additional message fails here.
    std::string expectedLog;
    for (const char* name : kCompileOrder)
        expectedLog += std::string("compiling shader ") + name + ": ok\n";
    EXPECT_EQ(mark.text(), expectedLog);

    // Shader ids are not positions in kCompileOrder: the six vertex shaders are compiled first,
    // yet their ids are 0 to 2 and 8 to 10. Sixteen different names without 0 mean that each id
    // has a shader object of its own.
    std::set<unsigned int> names;
    for (const int id : {0, 1, 2, 8, 9, 10})
        names.insert(shaders.getVertexShaders().at(static_cast<std::size_t>(id)));
    for (const int id : {3, 4, 5, 6, 7, 11, 12, 13, 14, 15})
        names.insert(shaders.getFragmentShaders().at(static_cast<std::size_t>(id)));
    EXPECT_EQ(names.count(0u), 0u);
    EXPECT_EQ(names.size(), 16u);

    // The uniforms each program's sources use; the rest are absent (-1).
    using P = GLShaders::ParameterIndex;
    const std::set<int> common = {P::uniformWorldViewProj, P::uniformTemperatureOffset,
                                  P::uniformTemperatureScale};
    // Keyed by program number, with the uniforms used beyond the common ones. Rows 5 to 9 repeat
    // rows 0 to 4. A new program needs a row here, because extra.at(p) throws for a missing one.
    const std::map<int, std::set<int>> extra = {
        {0, {P::uniformCoefficientsOffset, P::uniformGradientMap}},
        {1, {P::uniformGradientMap}},
        {2, {P::uniformGradientMap, P::uniformGradientMap1}},
        {3, {P::uniformGradientMap1}},
        {4, {P::uniformGradientMap}},
        {5, {P::uniformCoefficientsOffset, P::uniformGradientMap}},
        {6, {P::uniformGradientMap}},
        {7, {P::uniformGradientMap, P::uniformGradientMap1}},
        {8, {P::uniformGradientMap1}},
        {9, {P::uniformGradientMap}},
    };
    for (int p = 0; p < GLShaders::programCount; ++p)
    {
        const GLShaders::Program& program = shaders.getProgram(p);
        // Fatal, because the location queries below would raise a GL error for program 0.
        ASSERT_NE(program.program, 0u) << "program " << p;
        EXPECT_EQ(glGetAttribLocation(program.program, "inPosition"), 0) << "program " << p;
        for (const GLShaders::GLSLParameterDesc& desc : GLShaders::m_GLSLParameterDescs)
        {
            const bool used = common.count(desc.index) != 0 || extra.at(p).count(desc.index) != 0;
            const int location = program.parameters[static_cast<std::size_t>(desc.index)];
            // This comparison alone would pass for a misspelt uniform, as both sides would be -1;
            // the next one catches that. For program 3, uniformGradientMap must be -1 and
            // uniformGradientMap1 must not.
            EXPECT_EQ(location, glGetUniformLocation(program.program, desc.name)) << p << " " << desc.name;
            EXPECT_EQ(location != -1, used) << "program " << p << " uniform " << desc.name;
        }
    }
    // The default gradient is in slot 0.
    ASSERT_EQ(shaders.getGradientIds().size(), 1u);
    EXPECT_EQ(shaders.getGradientIds()[0], -1);

    // A second call does no work and answers the first outcome.
    const LogMark second;
    const unsigned int program0 = shaders.getProgram(0).program;
    // A folder that cannot be read would fail if it were looked at. The answer true, the empty log
    // and the unchanged program name and folder together show that the call returns early.
    EXPECT_TRUE(shaders.initGL("/nonexistent"));
    EXPECT_EQ(second.text(), "");
    EXPECT_EQ(shaders.getProgram(0).program, program0);
    EXPECT_EQ(shaders.getResourceFolder(), VELTRIN_DEFAULT_RESOURCES);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// One way to break a fresh copy of the folder and what initGL must then have logged.
// expectedLogEnd is compared with the end of the log, so it also proves that nothing follows the
// failure. An empty compilerLogMark skips the checks of the compiler's own output.
struct FailureCase
{
    const char* what;
    std::function<void(const ShaderFolderCopy&)> breakFolder;
    // The log from the first shader that is not "ok" to the end.
    std::string expectedLogEnd;
    // For a compile error: a text the compiler's own log must hold.
    std::string compilerLogMark;
    // The first failure stops the compiling, so this equals the broken shader's position in
    // kCompileOrder counted from 0: fragmentLinearIsotherms3D gives 8. A link error comes after
    // all 16.
    std::size_t okLines;
};

TEST(GLShadersInitTest, BrokenShaderFoldersFailAndLeaveTheFallbacks)
{
    const std::vector<FailureCase> cases = {
        {"missing util.txt", [](const ShaderFolderCopy& f) { std::filesystem::remove(f.file("util.txt")); },
         "compiling shader vertexLinearTemperature: unable to load util shader\n\n", "", 0},
        {"empty shader file",
         [](const ShaderFolderCopy& f)
         { ci::test::writeFileBytes(f.file("fragmentLinearIsotherms3D.txt"), ""); },
         "compiling shader fragmentLinearIsotherms3D: unable to load shader\n\n", "", 8},
        {"missing shader file",
         [](const ShaderFolderCopy& f) { std::filesystem::remove(f.file("vertexQuadraticTemperature.txt")); },
         "compiling shader vertexQuadraticTemperature: unable to load shader\n\n", "", 3},
        {"compile error",
         [](const ShaderFolderCopy& f)
         {
             // The compiler's wording depends on the driver, so the test relies only on the
             // undeclared identifier being quoted in it.
             ci::test::writeFileBytes(f.file("fragmentQuadraticTemperature.txt"),
                                      "void main()\n{\n    fragColor = undeclaredColour;\n}\n");
         },
         "unable to load shader\n", "undeclaredColour", 11},
        {"link error",
         [](const ShaderFolderCopy& f)
         {
             // A fragment shader without main still compiles, which is why 16 ok lines are
             // expected; the error appears only when program 4 is linked.
             ci::test::writeFileBytes(f.file("fragmentLinearCondensation3D.txt"),
                                      "vec4 notMain()\n{\n    return vec4(1.0);\n}\n");
         },
         "unable to link shader program 4\n", "", 16},
    };

    for (const FailureCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ShaderFolderCopy folder;
        c.breakFolder(folder);
        plainState();
        const LogMark mark;
        GLShaders shaders;
        EXPECT_FALSE(shaders.initGL(folder.resourceFolder()));
        EXPECT_FALSE(shaders.isReady());
        // The attempt counts as made even though it failed. That is why the call with the intact
        // folder at the end of the loop still answers false.
        EXPECT_TRUE(shaders.isInitialized());
        const std::string log = mark.text();
        // Guards the subtraction below: with a shorter log the unsigned difference would wrap
        // around and substr would throw.
        ASSERT_GE(log.size(), c.expectedLogEnd.size()) << log;
        EXPECT_EQ(log.substr(log.size() - c.expectedLogEnd.size()), c.expectedLogEnd) << log;
        std::size_t okLines = 0;
        for (std::size_t at = log.find(": ok\n"); at != std::string::npos; at = log.find(": ok\n", at + 1))
            ++okLines;
        EXPECT_EQ(okLines, c.okLines) << log;
        if (!c.compilerLogMark.empty())
        {
            // Nothing but a line break follows the colon here: the compiler's log starts on the
            // next line, in place of "ok" or a loading message.
            EXPECT_NE(log.find("compiling shader fragmentQuadraticTemperature: \n"), std::string::npos)
                << log;
            EXPECT_NE(log.find(c.compilerLogMark), std::string::npos) << log;
        }
        if (c.okLines == 0)
        {
            EXPECT_TRUE(shaders.getVertexShaders().empty()) << "nothing may be compiled";
        }

        // The temperature map falls back to the per-vertex colours; the 3D
        // condensation draws nothing.
        OffscreenTarget target(64, 64);
        ASSERT_TRUE(target.complete());
        target.clear(0, 0, 0, 0);
        Mesh mesh;
        const Rgba colour = {51, 102, 153, 255};
        // The triangle covers the whole view from 0 to 1, since its long side x + y = 2 only
        // touches the corner (1, 1). The coefficients describe t = x, so a working temperature
        // program would give pixel 20 the ramp colour of about 0.32, a greenish cyan, and not the
        // vertex colour expected below.
        mesh.addTriangle({Vec3d(-1, -1, 0), Vec3d(3, -1, 0), Vec3d(-1, 3, 0)}, {0, 1, 0, 0}, Vec3d(),
                         {colour, colour, colour});
        drawTemperature(shaders, mesh, ortho(0, 1, 0, 1), target.size(), Vec3d(), 0, 1, 0);
        target.read();
        EXPECT_TRUE(near(target.pixel(20, 20), colour, 1)) << target.pixel(20, 20)[0];

        // Removes the triangle just drawn; with a tolerance of 0, whatever the condensation call
        // left at the pixel would show.
        target.clear(0, 0, 0, 0);
        const Matrix view = ortho(0, 1, 0, 1);
        const Matrix identity;
        shaders.renderCondensation3D(mesh.positions, mesh.coefficients, mesh.indices, {0}, view, view,
                                     identity, identity, view, 0, 1, target.size(), mesh.offsets);
        target.read();
        EXPECT_TRUE(near(target.pixel(20, 20), {0, 0, 0, 0}, 0));

        // The first outcome stands.
        EXPECT_FALSE(shaders.initGL(VELTRIN_DEFAULT_RESOURCES));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// Needs no GLShaders object, as selectProgram is static. With 3 or 6 coefficients the mode has no
// influence, with 4 or 10 it picks the program, and 5 has none (-1). Programs 4 and 9 do not come
// out of this table.
TEST(GLShadersInitTest, ProgramChoiceByCoefficientsAndMode)
{
    // Rows k = 3, 4, 5, 6, 10; columns modes 0 to 3.
    const std::map<int, std::array<int, 4>> expected = {
        {3, {0, 0, 0, 0}}, {4, {1, 2, 3, 0}}, {5, {-1, -1, -1, -1}}, {6, {5, 5, 5, 5}}, {10, {6, 7, 8, 5}},
    };
    for (const auto& [k, programs] : expected)
        for (int mode = 0; mode < 4; ++mode)
            EXPECT_EQ(GLShaders::selectProgram(k, mode), programs[static_cast<std::size_t>(mode)])
                << "k " << k << " mode " << mode;
    // A mode outside the table ends at the same program as mode 3, whereas an unknown coefficient
    // count gives -1.
    EXPECT_EQ(GLShaders::selectProgram(4, -1), 0);
    EXPECT_EQ(GLShaders::selectProgram(0, 0), -1);
}

// The names belong to the context of initGL: deleted when it is current at
// destruction, left alone without a current context.
TEST(GLShadersInitTest, NamesAreDeletedOnlyInTheirCurrentContext)
{
    // Kept outside the block so that the names can still be queried once the object is gone.
    unsigned int program = 0;
    unsigned int shader = 0;
    unsigned int texture = 0;
    {
        GLShaders shaders;
        ASSERT_TRUE(shaders.initGL(VELTRIN_DEFAULT_RESOURCES));
        program = shaders.getProgram(7).program;
        shader = shaders.getFragmentShaders().at(13);
        texture = shaders.getGradientTextures().at(0);
        // Shows that the name was alive before; without this the GL_FALSE below would prove
        // nothing.
        EXPECT_EQ(glIsProgram(program), GL_TRUE);
    }
    EXPECT_EQ(glIsProgram(program), GL_FALSE);
    // A deleted shader stays a shader while it is attached to a program, so this also needs the
    // programs holding it to be deleted or the shader detached.
    EXPECT_EQ(glIsShader(shader), GL_FALSE);
    EXPECT_EQ(glIsTexture(texture), GL_FALSE);

    // Asked for while the context is current: after it is released these queries return nothing to
    // restore it with.
    Display* const display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    const GLXContext context = glXGetCurrentContext();
    ASSERT_NE(context, nullptr);
    {
        // On the heap so that reset() can run the destructor exactly between releasing the context
        // and making it current again.
        auto shaders = std::make_unique<GLShaders>();
        ASSERT_TRUE(shaders->initGL(VELTRIN_DEFAULT_RESOURCES));
        program = shaders->getProgram(2).program;
        ASSERT_TRUE(glXMakeCurrent(display, None, nullptr));
        shaders.reset();
        ASSERT_TRUE(glXMakeCurrent(display, drawable, context));
    }
    // Can only be asked with the context current again. The program outlived its object, so the
    // test deletes it itself.
    EXPECT_EQ(glIsProgram(program), GL_TRUE);
    glDeleteProgram(program);

    // Never initialised: nothing of GL is touched.
    {
        GLShaders unused;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace shader_test
