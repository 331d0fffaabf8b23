#pragma once

#include <functional>

// The choice of a pixel format for an OpenGL canvas: attribute lists for the
// toolkit's GL canvas and the search for the depth size and sample count that
// the display supports. Plain functions of a display probe, so that the rules
// hold (and are tested) for any display.

namespace TorviKastelworksWidgets
{

// Bits of the `flags` of an attribute list.
constexpr long kGLDoubleBuffer = 1;
constexpr long kGLMultisample = 2;

// Length of every attribute list; the used part ends with a 0.
constexpr int kGLAttributesListLength = 256;

// Whether the display offers a pixel format for a 0-terminated attribute list.
using GLDisplayProbe = std::function<bool(const int* attributes)>;

// The toolkit's answer for the running display (needs the toolkit started).
GLDisplayProbe toolkitGLDisplayProbe();

// A new list of kGLAttributesListLength ints (release with delete[]): RGBA,
// double buffering with kGLDoubleBuffer, the depth size, sample buffers and
// the sample count with kGLMultisample and samples above 0, then 0.
int* newGLAttributesList(long flags, int depthBits, int samples);

// The first of 32, 24, 16 and 8 bits, starting at `depthBits` and going down,
// whose list (flags, depth, samples) the probe accepts, with *ok true. The
// request itself with *ok false when none is accepted, or without probing when
// the request is none of the candidates. `ok` may be null.
int supportedGLDepthBits(long flags, int depthBits, int samples, bool* ok, const GLDisplayProbe& probe);

// The best list the probe accepts: the supported depth, and with samples
// above 0 multisampling with the first of samples, 8, 6, 4, 2 that the display
// offers at some depth; without multisampling when it offers none. Double
// buffering as the flags ask in every case.
int* newBestGLAttributesList(long flags, int depthBits, int samples, const GLDisplayProbe& probe);

} // namespace TorviKastelworksWidgets
