/*
 * Carries typed entry from the state of the drawing tool to a single editor call, without touching
 * the editor. deriveInputs reduces the tool's points to starting values, entryFor picks the
 * dialog, a descriptor function lists its fields, and the matching call function reads the
 * confirmed values back into a Call. The two halves are tied only by the bind strings and
 * descriptor ids, which must be the same in both. Geometry that cannot be drawn leaves a refusal
 * in the Call instead of raising an error.
 */
#include "KeyboardEntryRules.h"

#include "Translation.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <algorithm>
#include <cmath>

namespace TorviKastelworksWidgets::keyboard_entry
{

// The extern declarations in the header give these const pointers external linkage; without them
// each would be local to this source file.
const char* const samePointsRefusal = "The two vertices must be different points.";
const char* const noDirectionRefusal =
    "The line has no direction: the pointer was on its first vertex. Cancel and point elsewhere.";
const char* const flatRectangleRefusal =
    "A rectangle needs a width and a height other than zero: its corners must differ in X and in Y.";
const char* const shortRadiusRefusal = "The radius must be at least half the distance between the two vertices.";

namespace keyboard_rules_detail
{
vec2f narrow(const vec2d& v)
{
    // Dialog points are float while tool points and calls are double, so a point that passes
    // through a dialog keeps only single precision.
    return vec2f(static_cast<float>(v.x), static_cast<float>(v.y));
}
vec2d widen(const vec2f& v)
{
    return vec2d(static_cast<double>(v.x), static_cast<double>(v.y));
}
const std::wstring& tr(const char* text)
{
    return ci::Translation::getTranslation(text);
}

// Only the name and the unit are text for the user. The bind is the key under which the call
// functions look up the value, so it stays untranslated.
ci::ParameterMap field(const char* name, const char* bind, const char* type)
{
    ci::ParameterMap d;
    d["name"] = tr(name);
    d["bind"] = std::string(bind);
    d["type"] = std::string(type);
    d["format"] = std::wstring(L"%.2f");
    d["unit"] = std::wstring(L"mm");
    d["strict"] = true;
    return d;
}
ci::ParameterMap point(const char* name, const char* bind, const vec2f& value)
{
    ci::ParameterMap d = field(name, bind, "vec2");
    d["default"] = value;
    return d;
}
enum class Sign
{
    any,
    positive,
    nonZero // a size that goes either way from its corner
};

ci::ParameterMap number(const char* name, const char* bind, double value, Sign sign = Sign::any)
{
    ci::ParameterMap d = field(name, bind, "double");
    d["default"] = value;
    // A sign limit is written only where one applies; without either key the number may be
    // negative or zero.
    if (sign == Sign::positive)
        d["positive"] = true;
    else if (sign == Sign::nonZero)
        d["nonzero"] = true;
    return d;
}
// Alternatives for one choice share the same bind and differ in id. The call functions read that
// id back to learn which form was confirmed.
ci::ParameterMap alternative(const char* name, const char* bind, const char* typeName, const char* id,
                             std::vector<ci::ParameterMap> fields)
{
    ci::ParameterMap d;
    d["name"] = tr(name);
    d["bind"] = std::string(bind);
    d["type"] = std::string("parameter_map");
    d["type_name"] = tr(typeName);
    d["__descriptor_name__"] = std::string(id);
    d["parameter_map"] = std::move(fields);
    return d;
}

vec2f readPoint(const ci::ParameterMap& values, const char* key, const vec2f& fallback)
{
    vec2f v = fallback;
    ci::get_param(key, values, v);
    return v;
}
double readNumber(const ci::ParameterMap& values, const char* key, double fallback)
{
    double v = fallback;
    ci::get_param(key, values, v);
    return v;
}
// Gives the nested map of the chosen alternative and its id. On null the id is left as the caller
// set it; callers start with an empty one, which matches no form, and return a Call of kind none.
const ci::ParameterMap* readMap(const ci::ParameterMap& values, const char* key, std::string& id)
{
    const ci::ParameterMap* map = nullptr;
    if (!ci::get_param(key, values, map) || map == nullptr)
        return nullptr;
    ci::get_param("__descriptor_name__", *map, id);
    return map;
}

// The line from `start` by `length` along `direction`, computed in single
// precision as the points are; refused when it has no length.
Call lineAlong(const vec2f& start, const vec2f& direction, double length)
{
    const float l = static_cast<float>(length);
    const vec2f end(start.x + l * direction.x, start.y + l * direction.y);
    Call call;
    call.kind = Call::line;
    call.a = widen(start);
    call.b = widen(end);
    call.restartsTool = true;
    // Compared after rounding to float, so a zero direction is caught whatever the length typed.
    if (call.a.x == call.b.x && call.a.y == call.b.y)
        call.refusal = noDirectionRefusal;
    return call;
}
} // namespace keyboard_rules_detail

using namespace keyboard_rules_detail;

// Without any point the defaults stand, fromFirstPoint included, even when Enter was used. With a
// point but fewer than two preview positions, the direction stays up and the length 0.1.
Inputs deriveInputs(const std::vector<vec2d>& positions, const std::vector<vec2d>& guiPositions, bool byEnter)
{
    Inputs in;
    if (positions.empty())
        return in;
    in.p0 = narrow(positions.front());
    in.last = narrow(positions.back());
    in.fromFirstPoint = byEnter;
    if (guiPositions.size() < 2)
        return in;
    in.q = narrow(guiPositions.size() >= 4 ? guiPositions[3] : guiPositions[1]);
    const float dx = in.q.x - in.p0.x;
    const float dy = in.q.y - in.p0.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    in.len = length;
    // The test avoids a division by zero when the pointer is on the first point. From (1, 1) to
    // (4, 5) the length is 5 and the direction (0.6, 0.8).
    in.d = length > 0.f ? vec2f(dx / length, dy / length) : vec2f(0.f, 0.f);
    return in;
}

Entry entryFor(const ToolState& s)
{
    switch (s.mode)
    {
    case 1:
        return s.hasSelectedNodes ? Entry::moveNodes : Entry::none;
    case 3:
        return Entry::line;
    case 4:
        return Entry::lineStripPoint;
    case 5:
        return Entry::rectangle;
    case 6:
        // Tested before the step and the point count, so a circle can be typed before anything is
        // clicked.
        if (s.circleMode)
            return Entry::circle;
        // The chord form with its first end clicked, before the arc is made.
        return s.positions > 0 && (s.step == 1 || s.step == 2) ? Entry::arch : Entry::none;
    case 8:
        return Entry::offset;
    case 11:
    case 12:
        return Entry::addAxis;
    case 14:
        // An index of -1 means no selection: -1 and -1 give no entry, 2 and -1 open the move
        // dialog.
        return s.selectedHAxis != s.selectedVAxis ? Entry::moveAxis : Entry::none;
    default:
        return Entry::none;
    }
}

std::wstring title(Entry entry)
{
    switch (entry)
    {
    case Entry::line:
        return tr("Add Line");
    case Entry::lineStripPoint:
        return tr("Add Vertex");
    case Entry::rectangle:
        return tr("Add Rectangle");
    case Entry::arch:
        return tr("Add Arch");
    case Entry::circle:
        return tr("Add Circle");
    case Entry::moveNodes:
        return tr("Move nodes");
    case Entry::addAxis:
        return tr("Add axis");
    case Entry::moveAxis:
        return tr("Translate axis");
    case Entry::offset:
        return tr("Offset");
    case Entry::none:
        break;
    }
    return {};
}

// Two layouts: started from the first point, a flat list with the keys v and l, the direction
// being that of the pointer; otherwise two alternatives under the key line. lineCall has to be
// given the same Inputs, since fromFirstPoint also tells it which layout to read.
std::vector<ci::ParameterMap> lineDescriptors(const Inputs& in)
{
    if (in.fromFirstPoint)
        return {point("First vertex", "v", in.p0), number("Length", "l", in.len, Sign::positive)};
    ci::ParameterMap dir;
    dir["name"] = tr("Direction");
    dir["bind"] = std::string("dir");
    dir["type"] = std::string("choice");
    dir["default"] = std::string("up");
    // The second string of each choice is the id that lineCall compares, so changing one means
    // changing it there too.
    dir["choices"] =
        ci::ChoiceList{{tr("Up"), "up"}, {tr("Down"), "down"}, {tr("Left"), "left"}, {tr("Right"), "right"}};
    return {alternative("Line", "line", "Line by vertices", "__line_by_vertices__",
                        {point("First vertex", "v1", in.p0), point("Second vertex", "v2", vec2f(0.f, 0.f))}),
            alternative("Line", "line", "Line by length", "__line_by_length__",
                        {point("First vertex", "v", in.p0), number("Length", "l", 0.1, Sign::positive), dir})};
}

std::vector<ci::ParameterMap> lineStripPointDescriptors(const Inputs& in)
{
    return {point("Vertex", "v", in.last)};
}

// The size form is wrapped as an alternative even when it is the only one, so rectangleCall reads
// the key rect in both cases and needs no Inputs.
std::vector<ci::ParameterMap> rectangleDescriptors(const Inputs& in)
{
    std::vector<ci::ParameterMap> list;
    if (!in.fromFirstPoint)
        list.push_back(alternative("Rectangle", "rect", "Rectangle by corners", "__rect_by_corners__",
                                   {point("First corner", "v1", in.p0), point("Second corner", "v2", in.q)}));
    // Width and height keep their sign, which tells the side of the corner: a first x of 5 and a
    // pointer x of 2 offer a width of -3.
    list.push_back(alternative("Rectangle", "rect", "Rectangle by size", "__rect_by_size__",
                               {point("Corner", "v", in.p0), number("Width", "w", in.q.x - in.p0.x, Sign::nonZero),
                                number("Height", "h", in.q.y - in.p0.y, Sign::nonZero)}));
    return list;
}

std::vector<ci::ParameterMap> archDescriptors(const vec2f& first, const vec2f& second, double r)
{
    return {point("First vertex", "v1", first), point("Second vertex", "v2", second),
            number("Radius", "r", r, Sign::positive)};
}

std::vector<ci::ParameterMap> circleDescriptors(const vec2f& centre, double r)
{
    return {point("Center", "center", centre), number("Radius", "r", r, Sign::positive)};
}

std::vector<ci::ParameterMap> moveNodesDescriptors()
{
    return {point("Translation", "t", vec2f(0.f, 0.f))};
}

// One list serves both orientations; addAxisCall takes the orientation from the mode.
std::vector<ci::ParameterMap> addAxisDescriptors()
{
    return {number("Position", "pos", 0.0)};
}

std::vector<ci::ParameterMap> moveAxisDescriptors()
{
    return {number("Translate", "translation", 0.0)};
}

std::vector<ci::ParameterMap> offsetDescriptors()
{
    return {number("Offset", "offset", 0.0)};
}

void archEnds(const std::vector<vec2d>& positions, const Inputs& in, vec2f& first, vec2f& second)
{
    first = positions.empty() ? vec2f(0.f, 0.f) : narrow(positions[0]);
    second = positions.size() >= 2 ? narrow(positions[1]) : in.q;
}

// Reads what lineDescriptors offered. An unknown or missing alternative gives a Call of kind none,
// for which apply() does nothing.
Call lineCall(const ci::ParameterMap& values, const Inputs& in)
{
    if (in.fromFirstPoint)
        return lineAlong(readPoint(values, "v", in.p0), in.d, readNumber(values, "l", in.len));
    std::string id;
    const ci::ParameterMap* line = readMap(values, "line", id);
    if (line == nullptr)
        return {};
    if (id == "__line_by_vertices__")
    {
        Call call;
        call.kind = Call::line;
        call.a = widen(readPoint(*line, "v1", vec2f(0.f, 0.f)));
        call.b = widen(readPoint(*line, "v2", vec2f(0.f, 0.f)));
        call.restartsTool = true;
        if (call.a.x == call.b.x && call.a.y == call.b.y)
            call.refusal = samePointsRefusal;
        return call;
    }
    if (id == "__line_by_length__")
    {
        std::string dir;
        ci::get_param("dir", *line, dir);
        // Starts from the pointer's direction, which remains if the choice is none of the four
        // ids.
        vec2f direction = in.d;
        if (dir == "up")
            direction = vec2f(0.f, 1.f);
        else if (dir == "down")
            direction = vec2f(0.f, -1.f);
        else if (dir == "left")
            direction = vec2f(-1.f, 0.f);
        else if (dir == "right")
            direction = vec2f(1.f, 0.f);
        return lineAlong(readPoint(*line, "v", in.p0), direction, readNumber(*line, "l", in.len));
    }
    return {};
}

// restartsTool stays false, so apply() adds the vertex without restarting the operation and the
// strip can go on.
Call lineStripPointCall(const ci::ParameterMap& values, const Inputs& in)
{
    Call call;
    call.kind = Call::stripPoint;
    call.a = widen(readPoint(values, "v", in.last));
    return call;
}

Call rectangleCall(const ci::ParameterMap& values, const Inputs& /*in*/)
{
    std::string id;
    const ci::ParameterMap* rect = readMap(values, "rect", id);
    if (rect == nullptr)
        return {};
    Call call;
    call.restartsTool = true;
    if (id == "__rect_by_corners__")
    {
        call.kind = Call::rectCorners;
        call.a = widen(readPoint(*rect, "v1", vec2f(0.f, 0.f)));
        call.b = widen(readPoint(*rect, "v2", vec2f(0.f, 0.f)));
        // One shared coordinate is enough to make the rectangle flat: (0, 0) and (5, 0) are
        // refused although the points differ.
        if (call.a.x == call.b.x || call.a.y == call.b.y)
            call.refusal = flatRectangleRefusal;
        return call;
    }
    if (id == "__rect_by_size__")
    {
        call.kind = Call::rectSize;
        call.a = widen(readPoint(*rect, "v", vec2f(0.f, 0.f)));
        // The fallbacks are not zero, so a missing size does not lead to the refusal below.
        call.w = readNumber(*rect, "w", 0.1);
        call.h = readNumber(*rect, "h", 0.1);
        if (call.w == 0.0 || call.h == 0.0)
            call.refusal = flatRectangleRefusal;
        return call;
    }
    return {};
}

bool rectangleBox(const Call& call, vec2d& min, vec2d& max)
{
    if (!call.refusal.empty() || (call.kind != Call::rectCorners && call.kind != Call::rectSize))
        return false;
    // The size form is turned into an opposite corner first, so one min and max serves both forms.
    // Corner (5, 5) with width -3 and height 2 gives (2, 7), hence the box (2, 5) to (5, 7).
    const vec2d other = call.kind == Call::rectCorners ? call.b : vec2d(call.a.x + call.w, call.a.y + call.h);
    min = vec2d(std::min(call.a.x, other.x), std::min(call.a.y, other.y));
    max = vec2d(std::max(call.a.x, other.x), std::max(call.a.y, other.y));
    return true;
}

Call archCall(const ci::ParameterMap& values)
{
    Call call;
    call.kind = Call::arch;
    call.restartsTool = true;
    call.a = widen(readPoint(values, "v1", vec2f(0.f, 0.f)));
    call.b = widen(readPoint(values, "v2", vec2f(0.f, 0.f)));
    call.value = readNumber(values, "r", 0.01);
    const double dx = call.b.x - call.a.x;
    const double dy = call.b.y - call.a.y;
    // Equal ends are tested first, because with a distance of zero any positive radius would pass
    // the next test.
    if (dx == 0.0 && dy == 0.0)
        call.refusal = samePointsRefusal;
    else if (call.value < 0.5 * std::sqrt(dx * dx + dy * dy))
        call.refusal = shortRadiusRefusal;
    return call;
}

// Nothing is refused here; the positive flag set in circleDescriptors is what asks for a radius
// above zero.
Call circleCall(const ci::ParameterMap& values)
{
    Call call;
    call.kind = Call::circle;
    call.restartsTool = true;
    call.a = widen(readPoint(values, "center", vec2f(0.f, 0.f)));
    call.value = readNumber(values, "r", 0.01);
    return call;
}

// Here the point a is a displacement, not a position; a missing one moves the nodes by zero.
Call moveNodesCall(const ci::ParameterMap& values)
{
    Call call;
    call.kind = Call::moveNodes;
    call.a = widen(readPoint(values, "t", vec2f(0.f, 0.f)));
    return call;
}

Call addAxisCall(const ci::ParameterMap& values, int mode)
{
    Call call;
    // Every mode other than 11 makes a vertical axis, so call this only for the modes that
    // entryFor maps to addAxis.
    call.kind = mode == 11 ? Call::hAxis : Call::vAxis;
    call.value = readNumber(values, "pos", 0.0);
    return call;
}

Call moveAxisCall(const ci::ParameterMap& values, int selectedHAxis, int selectedVAxis)
{
    Call call;
    call.value = readNumber(values, "translation", 0.0);
    // The horizontal axis wins if both are selected. With neither, the kind stays none and no axis
    // is shifted.
    if (selectedHAxis != -1)
    {
        call.kind = Call::shiftHAxis;
        call.index = selectedHAxis;
    }
    else if (selectedVAxis != -1)
    {
        call.kind = Call::shiftVAxis;
        call.index = selectedVAxis;
    }
    return call;
}

// The Call carries only the distance, which may have either sign. The lines are fetched by apply()
// when it runs, and it makes no edit if it gets no points.
Call offsetCall(const ci::ParameterMap& values)
{
    Call call;
    call.kind = Call::offset;
    call.value = readNumber(values, "offset", 0.0);
    return call;
}

} // namespace TorviKastelworksWidgets::keyboard_entry
