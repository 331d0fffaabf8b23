#include "rendering/GLPicking.h"

#include "rendering/GLDrawing.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using ci::math::vec3;
using ci::math::vec4;

TEST(GLPickingColorTest, LowBytesGoToRedGreenBlue)
{
    vec4<float> colour(0.5f, 0.5f, 0.5f, 0.25f);
    ci::rendering::toGLPickingColor(65793u, colour); // 1 + 256 + 65536
    EXPECT_FLOAT_EQ(colour.x, 1.0f / 255.0f);
    EXPECT_FLOAT_EQ(colour.y, 1.0f / 255.0f);
    EXPECT_FLOAT_EQ(colour.z, 1.0f / 255.0f);
    EXPECT_FLOAT_EQ(colour.w, 0.25f);
    EXPECT_EQ(ci::rendering::toGLPickingID(vec4<float>(1.0f, 1.0f, 1.0f, 0.0f)), 65793u);

    ci::rendering::toGLPickingColor((1u << 24) + 5u, colour);
    EXPECT_FLOAT_EQ(colour.x, 5.0f / 255.0f);
    EXPECT_FLOAT_EQ(colour.y, 0.0f);
    EXPECT_FLOAT_EQ(colour.z, 0.0f);
    EXPECT_EQ(ci::rendering::toGLPickingID(vec4<float>(5.0f, 0.0f, 0.0f, 77.0f)), 5u);
    EXPECT_EQ(ci::rendering::toGLPickingID(vec4<float>(255.0f, 255.0f, 255.0f, 0.0f)), 0xFFFFFFu);
}

TEST(GLPickingRectangleTest, SquareIsCutByTheViewportSize)
{
    struct Case
    {
        int x, y, size, left, bottom, width, height;
    };
    for (const Case& c :
         {Case{2, 3, 5, 0, 1, 5, 5}, Case{99, 79, 5, 97, 77, 3, 3}, Case{50, 40, 1, 50, 40, 1, 1},
          Case{50, 40, 0, 50, 40, 1, 1}, Case{0, 0, 5, 0, 0, 3, 3}, Case{-2, 40, 5, 0, 38, 1, 5},
          // Past the border nothing of the viewport is read.
          Case{150, 40, 5, 100, 38, 0, 5}, Case{-3, 40, 5, 0, 38, 0, 5}, Case{50, 82, 5, 48, 80, 5, 0}})
    {
        const ci::rendering::PickRectangle r = ci::rendering::pickingRectangle(c.x, c.y, c.size, 100, 80);
        EXPECT_EQ(r.left, c.left) << c.x << "," << c.y;
        EXPECT_EQ(r.bottom, c.bottom);
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, c.height);
    }
}

// Two triangles making the rectangle [x0, x1] x [y0, y1] in the id's colour.
void addRectangle(double x0, double y0, double x1, double y1, unsigned int id,
                  std::vector<vec3<double>>& vertices, std::vector<vec4<float>>& colours,
                  std::vector<unsigned int>& indices)
{
    const unsigned int first = static_cast<unsigned int>(vertices.size());
    vertices.insert(vertices.end(), {vec3<double>(x0, y0, 0), vec3<double>(x1, y0, 0),
                                     vec3<double>(x1, y1, 0), vec3<double>(x0, y1, 0)});
    vec4<float> colour(0.0f, 0.0f, 0.0f, 1.0f);
    ci::rendering::toGLPickingColor(id, colour);
    colours.insert(colours.end(), 4, colour);
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void drawPicking(const std::vector<vec3<double>>& vertices, const std::vector<vec4<float>>& colours,
                 const std::vector<unsigned int>& indices)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    ci::rendering::renderGLPicking(vertices, colours, indices);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

std::vector<int> pickAt(int x, int y, int size)
{
    std::vector<int> ids = {-1};
    ci::rendering::getGLPicking(x, y, size, ids);
    return ids;
}

TEST(GLPickingTest, IdsDrawnAsColoursReadBackExactly)
{
    ci::test::beginFlatDrawing(100, 80);
    std::vector<vec3<double>> vertices;
    std::vector<vec4<float>> colours;
    std::vector<unsigned int> indices;
    addRectangle(0, 0, 50, 80, 65793u, vertices, colours, indices);
    addRectangle(50, 0, 100, 60, 0x123456u, vertices, colours, indices);
    addRectangle(10, 10, 20, 20, (1u << 24) + 5u, vertices, colours, indices);
    drawPicking(vertices, colours, indices);

    EXPECT_EQ(pickAt(30, 40, 1), std::vector<int>{65793});
    EXPECT_EQ(pickAt(30, 40, 7), std::vector<int>{65793}); // one colour, one id
    EXPECT_EQ(pickAt(75, 30, 1), std::vector<int>{0x123456});
    EXPECT_EQ(pickAt(15, 15, 1), std::vector<int>{5});
    EXPECT_EQ(pickAt(50, 40, 4), (std::vector<int>{65793, 0x123456}));
    EXPECT_EQ(pickAt(90, 75, 1), std::vector<int>{0}); // the black background
    EXPECT_EQ(pickAt(99, 79, 5), (std::vector<int>{0}));
    EXPECT_EQ(pickAt(98, 61, 5), (std::vector<int>{0, 0x123456}));
    // At the border only the viewport's part of the square is read; past it nothing.
    EXPECT_EQ(pickAt(0, 40, 5), std::vector<int>{65793});
    EXPECT_TRUE(pickAt(120, 40, 5).empty());
    EXPECT_TRUE(pickAt(50, -10, 5).empty());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(GLPickingTest, IndicesPastTheVerticesDrawNothing)
{
    ci::test::beginFlatDrawing(100, 80);
    std::vector<vec3<double>> vertices;
    std::vector<vec4<float>> colours;
    std::vector<unsigned int> indices;
    addRectangle(0, 0, 100, 80, 42u, vertices, colours, indices);
    std::vector<unsigned int> broken = indices;
    broken.back() = 4;
    drawPicking(vertices, colours, broken);
    EXPECT_EQ(pickAt(50, 40, 1), std::vector<int>{0});
    colours.pop_back();
    drawPicking(vertices, colours, indices);
    EXPECT_EQ(pickAt(50, 40, 1), std::vector<int>{0});
    colours.push_back(colours.back());
    drawPicking(vertices, colours, indices);
    EXPECT_EQ(pickAt(50, 40, 1), std::vector<int>{42});
}

} // namespace
