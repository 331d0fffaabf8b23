#pragma once

// Label text as the benches draw it: the bitmap font loaded from its file, the text record of a
// frame at scale 1, and the median time of frames of text, each cleared first and timed to
// glFinish.

#include <GL/glew.h>

#include "RenderingContext.h"
#include "Timing.h"
#include "rendering/OGLText.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace bench_common
{

// The font in the file at `path` loaded with the font's `flags`; null, with a message, when it does
// not load.
inline boost::shared_ptr<Veltrin::Font> loadFont(const std::wstring& path, int flags)
{
    auto font = boost::make_shared<Veltrin::Font>();
    if (font->init(path, flags) != 1)
    {
        std::fprintf(stderr, "the label font did not load\n");
        return nullptr;
    }
    return font;
}

// Labels of a width x height frame in `font`, at scale 1.
inline void setLabelText(Veltrin::TextData& text, const boost::shared_ptr<Veltrin::Font>& font, int width,
                         int height)
{
    text.font = font;
    text.fonts = {font};
    text.textScale = 1.0;
    text.screenWidth = width;
    text.screenHeight = height;
}

// Labels of a width x height frame in the font file at `path`, at scale 1;
// false, with a message, when the font does not load.
inline bool labelText(Veltrin::TextData& text, const std::string& path, int width, int height)
{
    const auto font = loadFont(std::wstring(path.begin(), path.end()), 0);
    if (!font)
        return false;
    setLabelText(text, font, width, height);
    return true;
}

// The median milliseconds of `repeats` frames of `draw`, each on a cleared colour buffer the
// GPU has finished with, timed up to glFinish.
template <class Draw> double medianTextFrame(int repeats, Draw draw)
{
    std::vector<double> times;
    for (int r = 0; r < repeats; ++r)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        const bench::Clock::time_point start = bench::Clock::now();
        draw();
        glFinish();
        times.push_back(bench::millisecondsSince(start));
    }
    return bench::median(times);
}

} // namespace bench_common
