// The result programs drawing into framebuffer objects on llvmpipe: every
// probed pixel is compared with the ramp's colour of the exact polynomial
// value at the pixel's centre, computed here in double precision.

#include "ShaderTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace shader_test
{
namespace
{

using Veltrin::GLShaders;

// One set of programs for the suite: building them is the slow part.
class GLShadersDrawTest : public ::testing::Test
{
protected:
    // GoogleTest runs this once before the first test of the suite. The result of initGL is only
    // stored here; SetUp asserts it before each test.
    static void SetUpTestSuite()
    {
        s_shaders = std::make_unique<GLShaders>();
        s_ready = s_shaders->initGL(VELTRIN_DEFAULT_RESOURCES);
    }
    // Destroys the shared object when the suite ends instead of leaving it to static destruction
    // at program exit.
    static void TearDownTestSuite() { s_shaders.reset(); }

    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test draws with
        // programs that failed to build. TearDown still runs.
        ASSERT_TRUE(s_ready);
        plainState();
        // Several tests load their own gradient, isotherm or index texture into the shared object.
        // Setting the default ramp again before each test keeps the results independent of the
        // order in which tests run.
        s_shaders->setDefaultGradientTexture();
    }
    // GL keeps an error flag until it is read, so one query at the end catches an error raised by
    // a call anywhere in the test body.
    void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

    static GLShaders& shaders() { return *s_shaders; }

private:
    static inline std::unique_ptr<GLShaders> s_shaders;
    static inline bool s_ready = false;
};

// The unit square [0, 1]^2 as two triangles of one element, at height z(x, y).
Mesh unitSquare(
    const std::vector<float>& coefficients, const Vec3d& origin,
    const std::function<double(double, double)>& z = [](double, double) { return 0.0; })
{
    // Both triangles share the diagonal from (0, 0) to (1, 1) and get the same coefficients and
    // origin, so the field runs on across the diagonal. A probe with equal x and y may therefore
    // fall into either triangle.
    const auto corner = [&z](double x, double y) { return Vec3d(x, y, z(x, y)); };
    Mesh mesh;
    mesh.addTriangle({corner(0, 0), corner(1, 0), corner(1, 1)}, coefficients, origin);
    mesh.addTriangle({corner(0, 0), corner(1, 1), corner(0, 1)}, coefficients, origin);
    return mesh;
}

// World x or y of the centre of pixel i of n across [low, high].
double pixelCentre(int i, int n, double low = 0.0, double high = 1.0)
{
    // The half moves from the pixel's left or lower border to its centre: pixel 100 of 200 across
    // [0, 1] lies at 100.5 / 200 = 0.5025, not at 0.5.
    return low + (high - low) * (i + 0.5) / n;
}

TEST_F(GLShadersDrawTest, QuadraticEdgeShowsItsCurvedFieldNotTheVertexMix)
{
    // T = X^2 along the edge from X = 0 to X = 1: t = 0.25 (cyan) in the
    // middle, where the vertex colours blend blue and red into purple.
    Mesh mesh;
    // The six coefficients stand for 1, X, Y, X^2, XY and Y^2, so the single 1 in fourth place
    // gives T = X^2. The vertex colours are the ramp's at the vertex values 0, 1 and 0.5^2 = 0.25;
    // they agree with the field at the corners and differ from it only in between.
    mesh.addTriangle({Vec3d(0, 0, 0), Vec3d(1, 0, 0), Vec3d(0.5, 1, 0)}, {0, 0, 0, 1, 0, 0}, Vec3d(),
                     {rampBytes(0.0), rampBytes(1.0), rampBytes(0.25)});
    OffscreenTarget target(200, 200);
    ASSERT_TRUE(target.complete());
    target.clear(0, 0, 0, 0);
    drawTemperature(shaders(), mesh, ortho(0, 1, 0, 1), target.size(), Vec3d(), 0.0f, 1.0f, 0);
    target.read();
    const double x = pixelCentre(100, 200);
    // Row 1 is just inside the bottom edge: its centre is at y = 1.5 / 200 = 0.0075, so the top
    // vertex has a weight of only 0.0075. The expected t is 0.5025^2, about 0.2525.
    const Rgba middle = target.pixel(100, 1);
    EXPECT_TRUE(near(middle, rampBytes(x * x), 4)) << middle[0] << " " << middle[1] << " " << middle[2];
    EXPECT_TRUE(near(middle, {0, 255, 255, 64}, 6, false));

    // initGL is never called on this object, so the same helper draws the interpolated vertex
    // colours. Blue and red at nearly equal weights give about 127 each, which the tolerance of 4
    // accepts as 128.
    GLShaders fixedFunction;
    // Without this clear, a second draw that produced nothing would leave the first draw's pixels
    // to be probed.
    target.clear(0, 0, 0, 0);
    drawTemperature(fixedFunction, mesh, ortho(0, 1, 0, 1), target.size(), Vec3d(), 0.0f, 1.0f, 0);
    target.read();
    EXPECT_TRUE(near(target.pixel(100, 1), {128, 0, 128, 255}, 4, false)) << target.pixel(100, 1)[0];
}

// One element kind with its expected field. The lambda repeats the polynomial by hand in double
// precision, so a change to the coefficients must be made in both places.
struct FieldCase
{
    const char* what;
    std::vector<float> coefficients;
    Vec3d origin;   // element origin (3D) or coefficient origin (2D)
    double tilt[3]; // z = tilt[0] x + tilt[1] y + tilt[2]
    std::function<double(double, double, double)> temperature; // of X, Y, Z relative to the origin
};

TEST_F(GLShadersDrawTest, EachElementKindMatchesItsPolynomialAtInteriorPixels)
{
    // The order of the terms differs between the dimensions. In 2D it is 1, X, Y, X^2, XY, Y^2; in
    // 3D it is 1, X, Y, Z, X^2, Y^2, Z^2, XY, XZ, YZ, with the squares before the mixed terms.
    // Within each case the coefficients are distinct and nonzero, so exchanging two terms changes
    // the field.
    const std::vector<FieldCase> cases = {
        {"2D linear",
         {2.0f, 3.0f, -1.0f},
         Vec3d(0, 0, 0),
         {0, 0, 0},
         [](double X, double Y, double) { return 2.0 + 3.0 * X - Y; }},
        {"2D linear, shifted origin",
         {2.0f, 3.0f, -1.0f},
         Vec3d(0.3, -0.4, 0),
         {0, 0, 0},
         [](double X, double Y, double) { return 2.0 + 3.0 * X - Y; }},
        {"2D quadratic",
         {1.0f, 0.5f, -0.7f, 2.0f, -1.5f, 0.8f},
         Vec3d(0, 0, 0),
         {0, 0, 0},
         [](double X, double Y, double)
         { return 1.0 + 0.5 * X - 0.7 * Y + 2.0 * X * X - 1.5 * X * Y + 0.8 * Y * Y; }},
        {"2D quadratic, shifted origin",
         {1.0f, 0.5f, -0.7f, 2.0f, -1.5f, 0.8f},
         Vec3d(0.25, 0.6, 0),
         {0, 0, 0},
         [](double X, double Y, double)
         { return 1.0 + 0.5 * X - 0.7 * Y + 2.0 * X * X - 1.5 * X * Y + 0.8 * Y * Y; }},
        {"3D linear, tilted",
         {0.4f, 1.2f, -0.6f, 2.5f},
         Vec3d(0.1, 0.2, 0.3),
         {0.5, -0.3, 0.2},
         [](double X, double Y, double Z) { return 0.4 + 1.2 * X - 0.6 * Y + 2.5 * Z; }},
        {"3D quadratic, tilted",
         {0.3f, 0.8f, -0.4f, 1.1f, 0.9f, -0.5f, 1.4f, 0.7f, -1.3f, 1.6f},
         Vec3d(0.2, -0.1, 0.4),
         {0.6, 0.4, -0.3},
         [](double X, double Y, double Z)
         {
             return 0.3 + 0.8 * X - 0.4 * Y + 1.1 * Z + 0.9 * X * X - 0.5 * Y * Y + 1.4 * Z * Z +
                    0.7 * X * Y - 1.3 * X * Z + 1.6 * Y * Z;
         }},
    };

    const int n = 160;
    for (const FieldCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // 3 and 6 coefficients are the 2D kinds, 4 and 10 the 3D ones. The flag decides whether
        // height enters the field and by which route the origin reaches the drawing.
        const bool threeD = c.coefficients.size() == 4 || c.coefficients.size() == 10;
        const auto z = [&c](double x, double y) { return c.tilt[0] * x + c.tilt[1] * y + c.tilt[2]; };
        const auto field = [&](double x, double y)
        { return c.temperature(x - c.origin.x, y - c.origin.y, threeD ? z(x, y) - c.origin.z : 0.0); };
        // The gradient spans the field's range over the square (sampled).
        double low = 1e300;
        double high = -1e300;
        // The 21 by 21 samples include the corners, where a linear field takes its extremes. A
        // quadratic field may peak between samples, which puts t slightly outside 0 to 1 there.
        for (int i = 0; i <= 20; ++i)
            for (int j = 0; j <= 20; ++j)
            {
                low = std::min(low, field(i / 20.0, j / 20.0));
                high = std::max(high, field(i / 20.0, j / 20.0));
            }
        // Turns T into t = (T - low) * scale. For the first case T runs from 1 at (0, 1) to 5 at
        // (1, 0), so the scale is 0.25 and T = 2 at the origin gives t = 0.25.
        const double scale = 1.0 / (high - low);

        // A 3D element carries its origin in the mesh, while a 2D field gets it as the coefficient
        // origin of the draw below. The route not used is given a zero vector.
        const Mesh mesh = unitSquare(c.coefficients, threeD ? c.origin : Vec3d(), z);
        OffscreenTarget target(n, n);
        ASSERT_TRUE(target.complete());
        target.clear(0, 0, 0, 0);
        drawTemperature(shaders(), mesh, ortho(0, 1, 0, 1), target.size(), threeD ? Vec3d() : c.origin,
                        static_cast<float>(low), static_cast<float>(scale), 0);
        target.read();

        int failures = 0;
        // Every seventh pixel from 2 to 156 is probed in both directions, 23 by 23 in all. The
        // margin of two pixels keeps the probes off the outer edges, where coverage would matter
        // as well as colour.
        for (int py = 2; py < n - 2; py += 7)
            for (int px = 2; px < n - 2; px += 7)
            {
                const double t = (field(pixelCentre(px, n), pixelCentre(py, n)) - low) * scale;
                const Rgba expected = rampBytes(t);
                const Rgba actual = target.pixel(px, py);
                // The count rises for each wrong pixel, but only the first five are printed, so a
                // wholly wrong image does not flood the log. The increment must stay behind the &&
                // to count failures only.
                if (!near(actual, expected, 4) && ++failures <= 5)
                    ADD_FAILURE() << "pixel " << px << "," << py << " t " << t << ": " << actual[0] << " "
                                  << actual[1] << " " << actual[2] << " " << actual[3] << ", expected "
                                  << expected[0] << " " << expected[1] << " " << expected[2] << " "
                                  << expected[3];
            }
        EXPECT_EQ(failures, 0);
    }
}

// Mode 3 is no 3D mode: 4 coefficients fall back to the 2D linear program,
// which reads the first three relative to the coefficient origin.
TEST_F(GLShadersDrawTest, ModeThreeDrawsFourCoefficientsAsTheTwoDimensionalMap)
{
    // The offset of 0.1, the height of 0.4 and the fourth coefficient are there to tell the two
    // maps apart. Read as a 3D field, T would change by -0.05 - 0.03 + 0.9 * 0.3 = 0.19, a shift
    // along the ramp that the probes would show.
    const Mesh mesh =
        unitSquare({0.2f, 0.5f, 0.3f, 0.9f}, Vec3d(0.1, 0.1, 0.1), [](double, double) { return 0.4; });
    const int n = 64;
    OffscreenTarget target(n, n);
    target.clear(0, 0, 0, 0);
    drawTemperature(shaders(), mesh, ortho(0, 1, 0, 1), target.size(), Vec3d(), 0.0f, 1.0f, 3);
    target.read();
    // One probe above the diagonal, one below it and one on it, so both triangles are covered.
    for (const auto& [px, py] : {std::pair{10, 50}, std::pair{40, 20}, std::pair{60, 60}})
    {
        const double t = 0.2 + 0.5 * pixelCentre(px, n) + 0.3 * pixelCentre(py, n);
        EXPECT_TRUE(near(target.pixel(px, py), rampBytes(t), 4)) << px << "," << py;
    }
}

TEST_F(GLShadersDrawTest, AlphaCarriesTheGradientCoordinateForTheAlphaTest)
{
    // T = 0.6 x + 0.4 y and t = 4 (T - 0.375): the line t = 0.5 runs across
    // the square diagonally, and t changes by more than the 8-bit steps in
    // which the driver compares alphas from one pixel to the next.
    const Mesh mesh = unitSquare({0.0f, 0.6f, 0.4f}, Vec3d());
    const int n = 128;
    // From one pixel to the next t changes by 4 * 0.6 / 128, about 0.019, along a row and by 4 *
    // 0.4 / 128 = 0.0125 along a column. An 8-bit step is about 0.004.
    const auto t = [n](int px, int py)
    { return 4.0 * (0.6 * pixelCentre(px, n) + 0.4 * pixelCentre(py, n) - 0.375); };
    OffscreenTarget target(n, n);
    target.clear(0, 0, 0, 0);
    glEnable(GL_ALPHA_TEST);
    // Fragments with an alpha of 0.5 or less are discarded and leave the cleared zeros in the
    // target.
    glAlphaFunc(GL_GREATER, 0.5f);
    drawTemperature(shaders(), mesh, ortho(0, 1, 0, 1), target.size(), Vec3d(), 0.375f, 4.0f, 0);
    glDisable(GL_ALPHA_TEST);
    target.read();
    for (int px = 0; px < n; ++px)
    {
        int kept = 0;
        int expected = 0;
        for (int py = 0; py < n; ++py)
        {
            const Rgba pixel = target.pixel(px, py);
            expected += t(px, py) > 0.5 ? 1 : 0;
            // A kept pixel has an alpha above one half, so zero can only be the clear value and
            // marks a discarded one.
            if (pixel[3] == 0)
                continue;
            ++kept;
            // Towards the upper right corner t rises to 4 * (1 - 0.375) = 2.5, while the stored
            // alpha stops at 255; hence the minimum with 1.
            EXPECT_NEAR(pixel[3], 255.0 * std::min(1.0, t(px, py)), 2.0) << px << "," << py;
        }
        // The count may be off by one pixel, the one nearest the line t = 0.5, where rounding
        // decides. The leftmost column expects no kept pixel and the rightmost all 128.
        EXPECT_NEAR(kept, expected, 1) << "column " << px;
    }
}

// An isotherm texture of n texels in the given colour whose alpha flips at
// the texel of t = 0.5.
std::vector<unsigned char> halfwayIsotherm(int n, const Rgba& colour)
{
    std::vector<unsigned char> texels;
    // The colour is the same in every texel and only alpha changes; the alpha in the colour
    // argument is not used. With n = 512 the step lies between texels 255 and 256, at t = 256 /
    // 512 = 0.5.
    for (int i = 0; i < n; ++i)
        texels.insert(texels.end(),
                      {static_cast<unsigned char>(colour[0]), static_cast<unsigned char>(colour[1]),
                       static_cast<unsigned char>(colour[2]),
                       static_cast<unsigned char>(i < n / 2 ? 0 : 255)});
    return texels;
}

TEST_F(GLShadersDrawTest, IsothermLinesKeepTheirWidthAtEveryZoom)
{
    const Rgba magenta = {255, 0, 255, 255};
    const std::vector<unsigned char> lines = halfwayIsotherm(512, magenta);
    shaders().setGradientTexture(lines.data(), 512, 5000, 1);

    struct Kind
    {
        const char* what;
        std::vector<float> coefficients;
        double lineX; // where t = 0.5
    };
    // Four coefficients give T = x, which is 0.5 at x = 0.5. In the ten the fifth belongs to X^2,
    // so T = x^2 reaches 0.5 at the square root of 0.5, about 0.707.
    const std::vector<Kind> kinds = {
        {"linear", {0.0f, 1.0f, 0.0f, 0.0f}, 0.5},
        {"quadratic", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, std::sqrt(0.5)},
    };
    const int n = 256;
    // The windows are 1 and 0.1 wide on the same 256 pixels, so t changes ten times more slowly
    // per pixel in the second. The limits below are in pixels and are the same for both.
    for (const Kind& kind : kinds)
        for (const double halfSpan : {0.5, 0.05})
        {
            SCOPED_TRACE(std::string(kind.what) + (halfSpan > 0.1 ? ", zoom 1" : ", zoom 10"));
            const double left = kind.lineX - halfSpan;
            const double right = kind.lineX + halfSpan;
            // The surface is tilted along x, but the coefficients of the terms in Z are zero, so
            // the height does not change the temperature.
            const Mesh mesh =
                unitSquare(kind.coefficients, Vec3d(), [](double x, double) { return 0.2 * x; });
            OffscreenTarget target(n, n);
            target.clear(0, 0, 0, 0);
            drawTemperature(shaders(), mesh, ortho(left, right, 0, 1), target.size(), Vec3d(), 0.0f, 1.0f,
                            GLShaders::isothermSurface);
            target.read();
            const double linePixel = (kind.lineX - left) / (right - left) * n;
            for (int px = 0; px < n; ++px)
            {
                const double distance = std::abs(px + 0.5 - linePixel);
                const double x = pixelCentre(px, n, left, right);
                // A window centred on the line can reach past the square. For the quadratic at
                // zoom 1 it runs from 0.207 to 1.207, so columns from 203 on show no surface and
                // are skipped.
                if (x < 0.0 || x > 1.0)
                    continue;
                const double t = kind.coefficients.size() == 4 ? x : x * x;
                for (const int py : {30, 128, 220})
                {
                    const Rgba actual = target.pixel(px, py);
                    if (distance < 0.5)
                    {
                        EXPECT_TRUE(near(actual, magenta, 2, false)) << "line pixel " << px << "," << py;
                    }
                    else if (distance >= 3.0)
                    {
                        // From three pixels off the line on, the surface must show the plain ramp
                        // colour, at either zoom.
                        EXPECT_TRUE(near(actual, rampBytes(t), 4, false)) << "pixel " << px << "," << py;
                    }
                }
            }
        }
}

TEST_F(GLShadersDrawTest, IndexImageHoldsExactIsothermIndices)
{
    // Isotherm j at the gradient coordinate of texel boundary e_j.
    const std::vector<double> isotherms = {0.625, 0.1875, 0.40625};
    // In a texture of 128 texels the three values fall on the boundaries 80, 24 and 52. They are
    // deliberately not sorted, so an index has to follow the position in the list and not the size
    // of the value.
    const std::vector<unsigned char> indices = indexTexture(isotherms);
    shaders().setGradientTexture(indices.data(), 128, 6000, 1);

    struct Kind
    {
        const char* what;
        std::vector<float> coefficients;
        std::function<double(double, double)> temperature;
        float scale;
    };
    // The steep case spans about one and a half texels a pixel: the sampler
    // would choose an averaged mipmap level there.
    const std::vector<Kind> kinds = {
        {"linear", {0.0f, 0.7f, 0.3f, 0.0f}, [](double x, double y) { return 0.7 * x + 0.3 * y; }, 1.0f},
        {"quadratic",
         {0, 0.2f, 0.1f, 0, 0.6f, 0.1f, 0, 0, 0, 0},
         [](double x, double y) { return 0.2 * x + 0.1 * y + 0.6 * x * x + 0.1 * y * y; },
         1.0f},
        {"linear, steep",
         {0.0f, 0.7f, 0.3f, 0.0f},
         [](double x, double y) { return 0.7 * x + 0.3 * y; },
         8.0f},
    };
    const int n = 512;
    for (const Kind& kind : kinds)
    {
        SCOPED_TRACE(kind.what);
        const Mesh mesh = unitSquare(kind.coefficients, Vec3d());
        OffscreenTarget target(n, n);
        // White gives a red of 255, the value that stands for no isotherm below, so an untouched
        // pixel reads the same as one away from the lines.
        target.clear(1, 1, 1, 1);
        drawTemperature(shaders(), mesh, ortho(0, 1, 0, 1), target.size(), Vec3d(), 0.0f, kind.scale,
                        GLShaders::isothermIndexImage);
        const auto t = [&kind](double x, double y) { return kind.scale * kind.temperature(x, y); };
        target.read();

        std::map<int, int> counts;
        int misplaced = 0;
        int missed = 0;
        for (int py = 0; py < n; ++py)
            for (int px = 0; px < n; ++px)
            {
                const int red = target.pixel(px, py)[0];
                const double x = pixelCentre(px, n);
                const double y = pixelCentre(py, n);
                // u in texels, and its change from one pixel to the next.
                const double u = t(x, y) * 128.0;
                // Length of the gradient of u, from forward differences to the right and upwards.
                // For the first linear case it is hypot(0.175, 0.075), about 0.19 texels a pixel.
                // Measuring in steps lets the same limits serve flat and steep fields.
                const double step =
                    std::hypot(t(x + 1.0 / n, y) - t(x, y), t(x, y + 1.0 / n) - t(x, y)) * 128.0;
                ++counts[red];
                if (red == 255)
                {
                    // A pixel without an index whose centre is within a quarter of a step of an
                    // isotherm is a gap in that line.
                    for (const double iso : isotherms)
                        missed += std::abs(u - iso * 128.0) < 0.25 * step ? 1 : 0;
                    continue;
                }
                // An averaged texel would show up here: 0 mixed with 255 gives a red near 128,
                // which is no index. The assertion also has to come before red is used as a
                // subscript.
                ASSERT_LT(red, static_cast<int>(isotherms.size())) << "pixel " << px << "," << py;
                // An index is accepted up to one and a half steps from its own isotherm. An
                // average of two indices that happens to be a third one is caught here, since it
                // would lie too far from that one's line.
                misplaced +=
                    std::abs(u - isotherms[static_cast<std::size_t>(red)] * 128.0) > 1.5 * step ? 1 : 0;
            }
        EXPECT_EQ(misplaced, 0);
        EXPECT_EQ(missed, 0);
        // The shortest line is t = 0.1875 in the steep case. It cuts the lower left corner at y =
        // 0.078, or 40 rows, so the bound of 32 still holds there.
        for (int j = 0; j < static_cast<int>(isotherms.size()); ++j)
            EXPECT_GT(counts[j], 32) << "isotherm " << j;
        // The three indices and 255 are the only values allowed. The lookups above insert missing
        // keys, so it is their own bound that detects an absent isotherm.
        EXPECT_EQ(counts.size(), isotherms.size() + 1);
    }
}

// With one colour in all 256 texels the result does not depend on t, and the colour of a pixel
// tells which gradient was used.
std::vector<unsigned char> flatGradient(const Rgba& colour)
{
    std::vector<unsigned char> texels;
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 4; ++c)
            texels.push_back(static_cast<unsigned char>(colour[static_cast<std::size_t>(c)]));
    return texels;
}

TEST_F(GLShadersDrawTest, CondensationGroupsTakeTheGradientOfTheirOwnSlot)
{
    const Rgba red = {200, 40, 40, 255};
    const Rgba blue = {40, 40, 200, 255};
    const Rgba green = {40, 200, 40, 255};
    // Left half (indices 0 to 5) and right half (6 to 11) of the unit square.
    Mesh mesh;
    const std::vector<float> c = {0.0f, 1.0f, 0.0f, 0.0f};
    mesh.addTriangle({Vec3d(0, 0, 0), Vec3d(0.5, 0, 0), Vec3d(0.5, 1, 0)}, c);
    mesh.addTriangle({Vec3d(0, 0, 0), Vec3d(0.5, 1, 0), Vec3d(0, 1, 0)}, c);
    mesh.addTriangle({Vec3d(0.5, 0, 0), Vec3d(1, 0, 0), Vec3d(1, 1, 0)}, c);
    mesh.addTriangle({Vec3d(0.5, 0, 0), Vec3d(1, 1, 0), Vec3d(0.5, 1, 0)}, c);
    shaders().setGradientTextures({flatGradient(red), flatGradient(blue), flatGradient(green)},
                                  {7001, 7002, 7003});

    const Matrix view = ortho(0, 1, 0, 1);
    const Matrix identity;
    const int n = 64;
    OffscreenTarget target(n, n);
    const auto draw = [&](const std::vector<unsigned int>& starts)
    {
        target.clear(0, 0, 0, 0);
        // Each entry of starts is the first index of a group, which ends where the next one
        // begins; the last group ends with the indices.
        shaders().renderCondensation3D(mesh.positions, mesh.coefficients, mesh.indices, starts, view,
                                       view.inverse(), identity, identity, view, 0.0f, 1.0f, target.size(),
                                       mesh.offsets);
        target.read();
        // The probes lie at x = 16.5 / 64 = 0.258 and x = 48.5 / 64 = 0.758, one well inside each
        // half.
        return std::pair{target.pixel(16, 32), target.pixel(48, 32)};
    };

    auto [left, right] = draw({0, 6});
    EXPECT_TRUE(near(left, red, 1));
    EXPECT_TRUE(near(right, blue, 1));

    // An empty group is skipped; the next one still uses its own slot.
    std::tie(left, right) = draw({0, 6, 6});
    EXPECT_TRUE(near(left, red, 1));
    // The starts {0, 6, 6} make group 1 run from 6 to 6 and give indices 6 to 11 to group 2. Green
    // shows that the slot is the group's position in the list, not a count of the groups drawn.
    EXPECT_TRUE(near(right, green, 1));

    // Groups past the last slot are not drawn with another group's gradient.
    std::vector<unsigned int> starts(shaders().getGradientTextures().size(), 0u);
    // One zero per slot makes as many empty groups, which use up all slots. The two groups that
    // follow hold the left and right halves and have no slot of their own.
    starts.insert(starts.end(), {0u, 6u});
    std::tie(left, right) = draw(starts);
    EXPECT_TRUE(near(left, {0, 0, 0, 0}, 0));
    EXPECT_TRUE(near(right, {0, 0, 0, 0}, 0));
}

TEST_F(GLShadersDrawTest, DegenerateStreamsDrawNothing)
{
    const Mesh valid = unitSquare({0.5f, 0.0f, 0.0f}, Vec3d());
    Mesh noVertex;
    Mesh ragged = valid;
    // Six vertices with three coefficients each need 18 values; 17 cannot be divided evenly among
    // them.
    ragged.coefficients.pop_back();
    const Mesh fiveCoefficients = unitSquare({0.5f, 0, 0, 0, 0}, Vec3d());
    // Four coefficients select the 3D linear kind, which needs the element offsets, and three
    // entries cannot serve six vertices.
    Mesh shortOffsets = unitSquare({0.5f, 0, 0, 0}, Vec3d());
    shortOffsets.offsets.resize(3);

    // Without initGL this object draws from the vertex colours, which is why the shortened colours
    // are tried on it.
    GLShaders fixedFunction;
    Mesh shortColours = valid;
    // Four values are the red, green, blue and alpha of a single vertex.
    shortColours.colors.resize(4);

    struct Draw
    {
        const char* what;
        const GLShaders* shaders;
        const Mesh* mesh;
    };
    const Draw draws[] = {
        {"no vertex", &shaders(), &noVertex},
        {"no vertex, fixed function", &fixedFunction, &noVertex},
        {"coefficients not a whole number per vertex", &shaders(), &ragged},
        {"five coefficients per vertex", &shaders(), &fiveCoefficients},
        {"offsets shorter than the vertices", &shaders(), &shortOffsets},
        {"colours shorter than the vertices, fixed function", &fixedFunction, &shortColours},
    };
    OffscreenTarget target(32, 32);
    for (const Draw& d : draws)
    {
        SCOPED_TRACE(d.what);
        target.clear(0, 0, 0, 0);
        drawTemperature(*d.shaders, *d.mesh, ortho(0, 1, 0, 1), target.size(), Vec3d(), 0.0f, 1.0f, 0);
        target.read();
        // The middle of the square is covered by any successful draw, so exact zeros mean that
        // nothing was drawn.
        EXPECT_TRUE(near(target.pixel(16, 16), {0, 0, 0, 0}, 0));
        // Checked after each draw so that the trace names the stream that raised the error;
        // TearDown could only report it for the whole test.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // The flow map draws its vertex colours with or without programs.
    Mesh flow = unitSquare({}, Vec3d());
    // Sets red and alpha of every vertex to 1. Green and blue keep the values addTriangle gave
    // them and have to be zero for the opaque red expected below.
    for (std::size_t i = 0; i < flow.colors.size(); i += 4)
        flow.colors[i] = flow.colors[i + 3] = 1.0f;
    target.clear(0, 0, 0, 0);
    const Matrix view = ortho(0, 1, 0, 1);
    shaders().renderFlow(flow.positions, flow.colors, flow.indices, view, Matrix(), view, 0.0f, 1.0f);
    target.read();
    EXPECT_TRUE(near(target.pixel(16, 16), {255, 0, 0, 255}, 1));
}

} // namespace
} // namespace shader_test
