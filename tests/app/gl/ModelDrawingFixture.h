#pragma once

// The fixture of the model drawing tests: the shader set once per suite, a
// framebuffer object seen through the real canvas camera over the world
// square [0, 10] x [0, 10], a one-glyph font and settings with distinct
// colours, in the GL state a frame starts from.

#include "DrawingTestSupport.h"
#include "ShaderTestSupport.h"

#include "Camera2DGUIManager.h"
#include "GLShaders.h"
#include "RenderingContext.h"

#include <gtest/gtest.h>

#include <string>

namespace rendering_test
{

using Vec = ci::math::vec2<double>;

constexpr int side = 200;

const Rgba white{255, 255, 255, 255};
const Rgba red{255, 0, 0, 255};
const Rgba green{0, 255, 0, 255};
const Rgba blue{0, 0, 255, 255};

class ModelDrawingFixture : public RenderingObjectsSuite<ModelDrawingFixture>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_ready);
        ASSERT_TRUE(world.complete());
        const auto font = rendering_test::oneGlyphFont();
        ASSERT_TRUE(font);
        useFont(text, font, 1.0, side);

        settings.constructionLinesColor = {1, 0, 0, 1};
        settings.inactiveConstructionLinesColor = {0, 1, 0, 1};
        settings.fadedConstructionLinesColor = {0, 0, 1, 1};
        settings.constructionAxesColor = {0, 1, 1, 1};
        settings.residualLinesColor = {0.5f, 0.5f, 0.5f, 1};
        settings.elementsColor = {0, 0, 1, 1};
        settings.elementsSecondColor = {0, 1, 0, 1};
        settings.constructionLinesWidth = 3.0f;
        settings.pointSize = 4.0;

        camera = world.camera();
        objects = *s_objects;
        objects.camera = camera;

        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        world.beginPlain();
    }
    void TearDown() override { world.endChecked(); }

    Rgba at(const Vec& p) const { return world.at(p); }
    void read() { world.read(); }
    bool seen(const Vec& p, const Rgba& color) const { return world.seen(p, color); }


    rendering_test::WorldTarget world{side};
    Veltrin::RenderingSettings settings;
    Veltrin::RenderingObjects objects;
    Veltrin::TextData text;
    boost::shared_ptr<Veltrin::Camera2DGUIManager> camera;
};

} // namespace rendering_test
