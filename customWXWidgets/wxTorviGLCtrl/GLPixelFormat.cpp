// GLEW before anything that includes <GL/gl.h>: the files of the canvas may
// share a unity batch.
#include <GL/glew.h>

#include "GLPixelFormat.h"

#include <wx/glcanvas.h>

#include <array>
#include <memory>

namespace TorviKastelworksWidgets
{

GLDisplayProbe toolkitGLDisplayProbe()
{
    return [](const int* attributes) { return wxGLCanvas::IsDisplaySupported(attributes); };
}

// The list stays in a unique_ptr until the last line, and release() then hands it to the caller.
// With both flags, 24 depth bits and 4 samples it holds RGBA, DOUBLEBUFFER, DEPTH_SIZE, 24,
// SAMPLE_BUFFERS, 1, SAMPLES, 4, 0.
int* newGLAttributesList(long flags, int depthBits, int samples)
{
    auto list = std::make_unique<int[]>(kGLAttributesListLength); // zero-filled: terminated anywhere
    int n = 0;
    list[n++] = WX_GL_RGBA;
    if (flags & kGLDoubleBuffer)
        list[n++] = WX_GL_DOUBLEBUFFER;
    list[n++] = WX_GL_DEPTH_SIZE;
    list[n++] = depthBits;
    if ((flags & kGLMultisample) && samples > 0)
    {
        list[n++] = WX_GL_SAMPLE_BUFFERS;
        list[n++] = 1;
        list[n++] = WX_GL_SAMPLES;
        list[n++] = samples;
    }
    list[n] = 0;
    return list.release();
}

int supportedGLDepthBits(long flags, int depthBits, int samples, bool* ok, const GLDisplayProbe& probe)
{
    static constexpr std::array<int, 4> candidates{32, 24, 16, 8};
    bool found = false;
    int result = depthBits;
    bool started = false;
    for (const int depth : candidates)
    {
        // Once the requested depth is met, started stays true for the smaller ones: 24 skips 32
        // and probes 24, 16 and 8. A request of 20 matches no candidate, so the loop ends without
        // a probe.
        started = started || depth == depthBits;
        if (!started)
            continue;
        const std::unique_ptr<int[]> list(newGLAttributesList(flags, depth, samples));
        if (probe(list.get()))
        {
            found = true;
            result = depth;
            break;
        }
    }
    if (ok)
        *ok = found;
    return result;
}

int* newBestGLAttributesList(long flags, int depthBits, int samples, const GLDisplayProbe& probe)
{
    if (samples == 0)
        return newGLAttributesList(flags, supportedGLDepthBits(flags, depthBits, 0, nullptr, probe), 0);

    const long multisampled = samples > 0 ? flags | kGLMultisample : flags;
    // The sample count outranks the depth, because each count runs through the depths before the
    // next is tried: 8 samples at 16 bits win over 6 at 24.
    for (const int count : {samples, 8, 6, 4, 2})
    {
        bool ok = false;
        const int depth = supportedGLDepthBits(multisampled, depthBits, count, &ok, probe);
        if (ok)
            return newGLAttributesList(multisampled, depth, count);
    }
    // The search result is not checked here, so the caller gets a list even when the probe refuses
    // everything.
    const long single = flags & ~kGLMultisample;
    return newGLAttributesList(single, supportedGLDepthBits(single, depthBits, 0, nullptr, probe), 0);
}

} // namespace TorviKastelworksWidgets
