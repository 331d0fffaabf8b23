#pragma once

// A framebuffer object of a test's own size with a pixel projection (y up),
// bound on the current GL context (the shared GL test canvas's), and its
// pixels read back; the viewport is given back and the projection reset when
// it goes.

#include <GL/glew.h>

#include <array>
#include <cstddef>
#include <vector>

namespace ci::test
{

class FramebufferTarget
{
public:
    FramebufferTarget(int width, int height) : m_width(width), m_height(height)
    {
        glGetIntegerv(GL_VIEWPORT, m_viewport);
        glGenFramebuffers(1, &m_framebuffer);
        glGenRenderbuffers(1, &m_colour);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
        m_complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    ~FramebufferTarget()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
        glDeleteRenderbuffers(1, &m_colour);
        glDeleteFramebuffers(1, &m_framebuffer);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
    }
    FramebufferTarget(const FramebufferTarget&) = delete;
    FramebufferTarget& operator=(const FramebufferTarget&) = delete;

    bool complete() const { return m_complete; }

    void clear()
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void read()
    {
        m_pixels.assign(static_cast<std::size_t>(4 * m_width * m_height), 0);
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
    }
    // Rows count from the bottom.
    std::array<int, 3> rgb(int x, int y) const
    {
        const std::size_t at = static_cast<std::size_t>(4 * (y * m_width + x));
        return {m_pixels[at], m_pixels[at + 1], m_pixels[at + 2]};
    }
    bool red(int x, int y) const
    {
        const std::array<int, 3> p = rgb(x, y);
        return p[0] > 200 && p[1] < 50 && p[2] < 50;
    }
    bool black(int x, int y) const
    {
        const std::array<int, 3> p = rgb(x, y);
        return p[0] < 50 && p[1] < 50 && p[2] < 50;
    }
    // Pixels passing `test(x, y)` inside the rectangle [x0, x1) x [y0, y1)
    // and outside it.
    template <class Test> std::array<int, 2> count(Test&& test, int x0, int y0, int x1, int y1) const
    {
        std::array<int, 2> counts{0, 0};
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (test(x, y))
                    ++counts[(x >= x0 && x < x1 && y >= y0 && y < y1) ? 0 : 1];
        return counts;
    }
    // Red pixels inside and outside the rectangle [x0, x1) x [y0, y1).
    std::array<int, 2> redCounts(int x0, int y0, int x1, int y1) const
    {
        return count([this](int x, int y) { return red(x, y); }, x0, y0, x1, y1);
    }

private:
    int m_width;
    int m_height;
    GLint m_viewport[4] = {0, 0, 0, 0};
    GLuint m_framebuffer = 0;
    GLuint m_colour = 0;
    bool m_complete = false;
    std::vector<unsigned char> m_pixels;
};

} // namespace ci::test
