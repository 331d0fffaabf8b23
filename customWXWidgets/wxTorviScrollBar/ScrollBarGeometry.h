#pragma once

// Geometry of the overlay scroll bar, apart from any window: the thumb for a
// target's scrolling, and the target's scrolling for a moved thumb.

#include <optional>

namespace TorviKastelworksWidgets
{

// The shortest thumb, in pixels.
constexpr int scrollBarMinimumThumb = 40;

struct ScrollThumb
{
    int start = 0; // equal to end: no thumb
    int end = 0;
    double scale = 1.0;      // content pixels per bar pixel
    bool scrollable = false; // whether moving the thumb scrolls the target
};

// The thumb for a target whose content (virtualExtent) is longer than its
// window (targetExtent) by the range, on a bar of trackLength pixels, with
// the target scrolled to viewStart units of pixelsPerUnit. No thumb when the
// range is under 1 pixel. A bar too short for the minimum thumb shows the
// thumb over its whole length and does not scroll; nor does a target without
// a positive scroll rate.
ScrollThumb scrollBarThumb(int virtualExtent, int targetExtent, int trackLength, int viewStart, int pixelsPerUnit);

// The new thumb start after moving a thumb of `length` by delta from base:
// at least 0, and at most limit - length.
int scrollBarShiftedStart(int delta, int base, int length, int limit);

// The target's view start, in whole units rounded up, for a thumb starting at
// thumbStart; none when the thumb does not scroll its target.
std::optional<int> scrollBarViewStart(const ScrollThumb& thumb, int thumbStart, int pixelsPerUnit);

} // namespace TorviKastelworksWidgets
