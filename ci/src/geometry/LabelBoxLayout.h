#pragma once

// The one rule by which automatic labels share a picture (the canvas's
// annotations, the bridge preview, the charts): each label asks for one of a
// few boxes, the more important labels are placed first, and a lesser label
// that would cover a placed one is moved to another of its boxes, slid a
// little or moved along a line it belongs to, or left out. Every placed box
// lies wholly inside the frame. Plain arithmetic on boxes, without a window:
// callers measure their texts, lay them out here and draw what was placed.

#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

namespace ci::geometry
{

// An axis-aligned box in pixels; y may grow either way, as long as all boxes
// of one layout use the same direction.
struct LabelBox
{
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool operator==(const LabelBox& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

// How boxes without area (a width or a height of zero or less) take part.
enum class EmptyLabelBoxes
{
    // Like any other box: they keep the gap and are kept clear of.
    keepApart,
    // They cover nothing: such a label is placed wherever its frame allows,
    // and such a box keeps no label out (a chart's boxes of whole pixels,
    // where an empty box covers no pixel).
    coverNothing,
};

// True when the boxes come closer than `gap`: with gap 0 they share area,
// and boxes that only touch along an edge do not conflict.
bool labelBoxesConflict(const LabelBox& a, const LabelBox& b, double gap,
                        EmptyLabelBoxes empty = EmptyLabelBoxes::keepApart);

// True when `box` lies wholly inside `frame` (edges included).
bool labelBoxInside(const LabelBox& box, const LabelBox& frame);

struct LabelPoint
{
    double x = 0.0;
    double y = 0.0;
};

// A line a label belongs to and moves along instead of sliding freely (an
// isotherm's value kept on its own isotherm): the label's boxes are placed
// where the line is at `start`, and a box moves with the line's point, so
// that the point of the box that stood on the line stays on it.
struct LabelPath
{
    // The polyline, in the layout's pixels; fewer than two points leave the
    // boxes where they are, a point that is not finite leaves the label out.
    std::vector<LabelPoint> points;
    // Where the boxes stand, as a length along the line from its first
    // point; held to the line's length.
    double start = 0.0;
    // How far along the line, either way, a box may move.
    double slide = std::numeric_limits<double>::infinity();
};

// The length of a line, and its point at a length from its first point
// (held to the line; the first point of a line of one point, (0, 0) of an
// empty one), as the layout measures them.
double labelPathLength(const std::vector<LabelPoint>& points);
LabelPoint labelPathPoint(const std::vector<LabelPoint>& points, double length);

struct LabelRequest
{
    // The boxes the label may take, the preferred one first: the same text
    // elsewhere, or a shorter text (the caller knows which text each is).
    std::vector<LabelBox> candidates;
    // Greater priorities are placed first; equal ones in the order given.
    int priority = 0;
    // How far a candidate may be slid along x and along y to clear the
    // placed boxes or to come inside the frame; 0 keeps it where it is.
    double slideX = 0.0;
    double slideY = 0.0;
    // A frame of the label's own: it stays inside this one as well as the
    // layout's (a chart's value label kept on the plot area).
    std::optional<LabelBox> frame = std::nullopt;
    // A candidate that reaches past the left or the right side of its frame
    // is first moved along its row until it lies inside, however far that is
    // (one wider than the frame stays where it is); a slide starts from there.
    bool moveRowIntoFrame = false;
    // With a line, each box moves along it only: slideX, slideY and
    // moveRowIntoFrame do not apply.
    std::optional<LabelPath> path = std::nullopt;
};

struct LabelPlacement
{
    // The candidate taken, -1 when the label is left out.
    int candidate = -1;
    // Where it goes: the candidate's box, slid.
    LabelBox box;
    // With a line: the length along it, from its first point, at which the
    // box stands.
    double pathPosition = 0.0;

    bool placed() const { return candidate >= 0; }
    // How far the box was moved from its candidate.
    double shiftX(const LabelRequest& request) const;
    double shiftY(const LabelRequest& request) const;
};

// One placement per request, in the order of `labels`. A label takes the
// first of its candidates that fits, at the smallest slide (|dx| + |dy|,
// then the smaller |dx|) that keeps it inside `frame` (and its own frame)
// and at least `gap` from every box of `taken` and every label placed
// before it; a label with a line takes the first candidate that fits
// somewhere along it within its slide, at the length nearest its start (the
// shorter length on equal distances). A candidate with a negative or
// non-finite size or position is never taken; nothing fits an empty frame.
std::vector<LabelPlacement> layoutLabels(const LabelBox& frame, const std::vector<LabelRequest>& labels,
                                         const std::vector<LabelBox>& taken = {}, double gap = 0.0,
                                         EmptyLabelBoxes empty = EmptyLabelBoxes::keepApart);

} // namespace ci::geometry
