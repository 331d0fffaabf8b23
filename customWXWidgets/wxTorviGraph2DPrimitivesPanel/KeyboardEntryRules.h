#pragma once

// Typed entry of the running construction-line tool, apart from any window:
// what the editor's state offers as first values, which dialog each tool
// opens (its descriptor list and title), and what the confirmed values ask of
// the editor, with the geometry it cannot take refused before any edit.

#include "math/vec2.h"
#include "parameter/ParameterMap.h"

#include <string>
#include <vector>

namespace TorviKastelworksWidgets::keyboard_entry
{

using vec2f = ci::math::vec2<float>;
using vec2d = ci::math::vec2<double>;

// What the running tool holds when typed entry starts.
struct Inputs
{
    vec2f p0;          // the tool's first point; (0, 0) without one
    vec2f q;           // the rubber-band point under the mouse; (0, 0) without one
    vec2f d{0.f, 1.f}; // unit direction from p0 to q; (0, 0) when q is p0
    double len = 0.1;  // |q - p0| in single precision; 0 when q is p0
    vec2f last;        // the tool's last point; (0, 0) without one
    bool fromFirstPoint = false;
};

// `positions` are the tool's points, `guiPositions` its preview (the corner
// under the mouse is position 3 of a rectangle's eight, else position 1);
// `byEnter` is true for the Enter road (an event without an event object).
Inputs deriveInputs(const std::vector<vec2d>& positions, const std::vector<vec2d>& guiPositions,
                    bool byEnter);

enum class Entry
{
    none,
    line,
    lineStripPoint,
    rectangle,
    arch,
    circle,
    moveNodes,
    addAxis,
    moveAxis,
    offset
};

// The editor's state that picks the dialog.
struct ToolState
{
    int mode = 0;
    int step = 0;
    std::size_t positions = 0; // points the tool holds
    bool hasSelectedNodes = false;
    bool circleMode = false; // the arches tool draws full circles
    int selectedHAxis = -1;
    int selectedVAxis = -1;
};
Entry entryFor(const ToolState& state);

// The translated title of an entry's dialog; empty for none.
std::wstring title(Entry entry);

// Descriptor lists of the dialogs. Number fields and point components are
// strict (a text that is no number is refused at OK); lengths and radii must
// also be greater than zero, a rectangle's width and height other than zero.
std::vector<ci::ParameterMap> lineDescriptors(const Inputs& in);
std::vector<ci::ParameterMap> lineStripPointDescriptors(const Inputs& in);
std::vector<ci::ParameterMap> rectangleDescriptors(const Inputs& in);
std::vector<ci::ParameterMap> archDescriptors(const vec2f& first, const vec2f& second, double r);
std::vector<ci::ParameterMap> circleDescriptors(const vec2f& centre, double r);
std::vector<ci::ParameterMap> moveNodesDescriptors();
std::vector<ci::ParameterMap> addAxisDescriptors();
std::vector<ci::ParameterMap> moveAxisDescriptors();
std::vector<ci::ParameterMap> offsetDescriptors();

// The first and second end of the arc the arches tool has begun: its first
// point, and its second once clicked, else the point under the mouse.
void archEnds(const std::vector<vec2d>& positions, const Inputs& in, vec2f& first, vec2f& second);

// One editor call made from a confirmed dialog.
struct Call
{
    enum Kind
    {
        none,
        line,        // addLine(a, b)
        rectCorners, // addRect(a, b)
        rectSize,    // addRect(a, w, h)
        stripPoint,  // addLineStripPoint(a)
        arch,        // addArch(a, b, value)
        circle,      // addCircle(a, value)
        moveNodes,   // moveSelectedNodes(a)
        hAxis,       // addHorizontalConstructionAxis(value)
        vAxis,       // addVerticalConstructionAxis(value)
        shiftHAxis,  // shiftHorizontalConstructionAxis(index, value)
        shiftVAxis,  // shiftVerticalConstructionAxis(index, value)
        offset       // offsetLinesImmediate(selected lines, value)
    };
    Kind kind = none;
    vec2d a;
    vec2d b;
    double w = 0.0;
    double h = 0.0;
    double value = 0.0;
    int index = -1;
    // Untranslated refusal, saying what the values must be, shown while the
    // dialog stays open with them; empty when the call is made.
    std::string refusal;
    bool restartsTool = false;
};

extern const char* const samePointsRefusal;
extern const char* const noDirectionRefusal;
extern const char* const flatRectangleRefusal;
extern const char* const shortRadiusRefusal;

// What the returned parameter map asks. A missing key keeps its fallback.
Call lineCall(const ci::ParameterMap& values, const Inputs& in);
Call lineStripPointCall(const ci::ParameterMap& values, const Inputs& in);
Call rectangleCall(const ci::ParameterMap& values, const Inputs& in);
Call archCall(const ci::ParameterMap& values);
Call circleCall(const ci::ParameterMap& values);
Call moveNodesCall(const ci::ParameterMap& values);
Call addAxisCall(const ci::ParameterMap& values, int mode);
Call moveAxisCall(const ci::ParameterMap& values, int selectedHAxis, int selectedVAxis);
Call offsetCall(const ci::ParameterMap& values);

// The box of the rectangle a call adds (either form, width and height of
// either sign), which the tab brings into view when it lies outside it; false
// for a refused call and for every other kind.
bool rectangleBox(const Call& call, vec2d& min, vec2d& max);

} // namespace TorviKastelworksWidgets::keyboard_entry
