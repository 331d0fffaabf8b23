/*
 * Walks a DXF stream as pairs of lines and hands an entity to the policy once its values have been
 * read. The top level reads plain lines to find the sections, and inside a section the pairs come
 * through nextGroup. A parser usually learns that its record is over by meeting the next code 0,
 * which it puts back for the loop that called it. The line, arc and lightweight polyline parsers
 * serve both entities and hatch paths, and their result tells which code stopped them, or -1 when
 * the stream ended first. The one put-back slot is shared by all of them and must be empty again
 * before the top level goes on with lines.
 */
#pragma once

#include "geometry/graph2D/DXFReader.h"

#include "NumberText.h"
#include "geometry/graph2D/DXFImportOutputPolicy.h"

#include <istream>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

namespace io
{

namespace dxf_detail
{

// A whole number of the range, blanks around it allowed (ci::parseIntegerText);
// no value, with the reason, for any other text.
inline std::optional<long long> parseInteger(const std::string& text, long long lowest, long long highest,
                                             std::string& reason)
{
    return ci::parseIntegerText(text, reason, lowest, highest);
}

} // namespace dxf_detail

// For char the result refers to the argument, so the text must outlive its use; for other
// character types it is a new string.
template <class Policy, class Char> decltype(auto) dxf_io<Policy, Char>::narrow(const string_t& text)
{
    // Narrow text is the line itself: most values of a drawing are numbers,
    // parsed where they stand.
    if constexpr (std::is_same_v<Char, char>)
        return (text);
    else
    {
        std::string result;
        result.reserve(text.size());
        for (const Char c : text)
            result.push_back(static_cast<char>(c));
        return result;
    }
}

template <class Policy, class Char>
[[noreturn]] void dxf_io<Policy, Char>::refuseValue(const Group& group, const std::string& reason) const
{
    // The value stands on the line after its code.
    throw parse_error("group code " + std::to_string(group.code) + ": " + reason, group.line + 1);
}

// Called just for the codes an entity makes use of, so odd text in a group that is passed over
// does not stop the import.
template <class Policy, class Char> double dxf_io<Policy, Char>::real(const Group& group) const
{
    std::string reason;
    const auto value = ci::parseNumberText(narrow(group.value), reason);
    if (!value)
        refuseValue(group, reason);
    return *value;
}

template <class Policy, class Char> int dxf_io<Policy, Char>::integer(const Group& group) const
{
    std::string reason;
    const auto value = dxf_detail::parseInteger(narrow(group.value), std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max(), reason);
    if (!value)
        refuseValue(group, reason);
    return static_cast<int>(*value);
}

// The range is that of the return type, so the cast loses nothing: -1 and 65536 are both refused
// instead of wrapping round.
template <class Policy, class Char> std::uint16_t dxf_io<Policy, Char>::flags(const Group& group) const
{
    std::string reason;
    const auto value = dxf_detail::parseInteger(narrow(group.value), 0, 65535, reason);
    if (!value)
        refuseValue(group, reason);
    return static_cast<std::uint16_t>(*value);
}

// Takes the line number as an argument because the text here is the code line itself; refuseValue
// would name a group code and point one line further down.
template <class Policy, class Char>
int dxf_io<Policy, Char>::code(const string_t& line, long lineNumber) const
{
    std::string reason;
    const auto value = dxf_detail::parseInteger(narrow(line), std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max(), reason);
    if (!value)
        throw parse_error("group code: " + reason, lineNumber);
    return static_cast<int>(*value);
}

template <class Policy, class Char> bool dxf_io<Policy, Char>::get_line(istream_t& in, string_t& line)
{
    if (!std::getline(in, line))
    {
        line.clear();
        return false;
    }
    // Counted only when a line was really read, so the number stays at the last line after the end
    // of the stream.
    ++m_lineNumber;
    if (!line.empty() && line.back() == Char('\r'))
        line.pop_back();
    return true;
}

template <class Policy, class Char> bool dxf_io<Policy, Char>::nextGroup(istream_t& in, Group& group)
{
    // A group that was put back comes first and keeps its own line number, while m_lineNumber
    // stays where the stream is.
    if (m_havePending)
    {
        m_havePending = false;
        group = std::move(m_pending);
        return true;
    }
    string_t code;
    if (!get_line(in, code))
        return false;
    // Noted before the value is read, since that moves m_lineNumber on by one.
    group.line = m_lineNumber;
    if (!get_line(in, group.value))
        return false;
    // Converted only after the value line has arrived, so a lone last line is an end and not an
    // error. When the method fails, group.code keeps its former value; parse_polyline relies on
    // that. The this-> is needed because the local string hides the member function.
    group.code = this->code(code, group.line);
    return true;
}

// There is room for one group: a second call before the next nextGroup would overwrite the first.
// The parsers put back the group they have just read, which keeps to this.
template <class Policy, class Char> void dxf_io<Policy, Char>::putBack(Group group)
{
    m_pending = std::move(group);
    m_havePending = true;
}

// Code 0 does not stop the scan, so it can run past the end of a record. When it returns false the
// group holds leftovers and must not be used.
template <class Policy, class Char> bool dxf_io<Policy, Char>::scanFor(istream_t& in, int code, Group& group)
{
    while (nextGroup(in, group))
        if (group.code == code)
            return true;
    return false;
}

template <class Policy, class Char> void dxf_io<Policy, Char>::read(istream_t& in)
{
    // A UTF-8 byte-order mark is passed over; anything else is read again.
    const auto start = in.tellg();
    // The stream must be able to seek, as the three bytes are read again when they are no mark.
    Char mark[3] = {};
    in.read(mark, 3);
    if (!(in.gcount() == 3 && static_cast<unsigned char>(mark[0]) == 0xEF &&
          static_cast<unsigned char>(mark[1]) == 0xBB && static_cast<unsigned char>(mark[2]) == 0xBF))
    {
        // A stream shorter than three characters has set its end and fail bits, and seekg does
        // nothing while the fail bit is set, so the state is cleared first.
        in.clear();
        in.seekg(start);
    }

    // The end of the stream ends the drawing wherever it comes, in a section
    // or between two: what came before counts, and endMarkerRead() tells that
    // the marker was missing. A stream that holds no line at all is no drawing.
    // A code is read only once its value line is there: a drawing cut after
    // a code line, or ending in a blank line, ends where the pairs end.
    m_bEndMarker = false;
    string_t line;
    string_t value;
    while (get_line(in, line))
    {
        // Kept for the messages, as reading the value moves the line number on.
        const long codeLine = m_lineNumber;
        if (!get_line(in, value))
            return;
        const int code = this->code(line, codeLine);
        // Code 999 carries a comment, which may stand between sections.
        if (code == 999)
            continue;
        if (code != 0)
            throw parse_error("unknown group code", codeLine);
        if (value == "SECTION")
        {
            if (!get_line(in, line))
                return;
            // The name pair follows the same order as above: both lines are fetched before the
            // code is converted, so a cut between them ends the reading quietly.
            const long nameCodeLine = m_lineNumber;
            if (!get_line(in, value))
                return;
            if (this->code(line, nameCodeLine) != 2)
                throw parse_error("parse_section", nameCodeLine);
            if (value == "ENTITIES")
                parse_entities(in);
            else
                passOverSection(in);
        }
        else if (value == "EOF")
        {
            // Whatever follows the marker stays unread.
            m_bEndMarker = true;
            return;
        }
        else
            throw parse_error("read: unknown group type", m_lineNumber);
    }
    // Reached when no further code line comes. The number is still 0 only if not a single line was
    // read; a file of one line has already returned above.
    if (m_lineNumber == 0)
        throw parse_error("the file is empty", 0);
}

// ENDSEC counts only as the value of code 0, so the same word in a text value does not end the
// section. Code lines are converted here too, and one that is no number throws even in a section
// that is passed over.
template <class Policy, class Char> void dxf_io<Policy, Char>::passOverSection(istream_t& in)
{
    Group group;
    while (nextGroup(in, group))
        if (group.code == 0 && group.value == "ENDSEC")
            return;
}

// Expects each parser to leave the next code 0 group to be read again, or to stop inside its
// record. Pairs left over from a record, such as the rest of a hatch after its paths, fall through
// the code test. It returns after reading ENDSEC or at the end of the stream, so no group is
// pending when read goes on.
template <class Policy, class Char> void dxf_io<Policy, Char>::parse_entities(istream_t& in)
{
    Group group;
    while (nextGroup(in, group))
    {
        if (group.code != 0)
            continue;
        const string_t& name = group.value;
        if (name == "LINE")
        {
            vec3_t start{};
            vec3_t end{};
            // The result is 0 when the next record began and -1 when the stream ended first, in
            // which case the line is not added. addSegment expects metres, so the scale is applied
            // here; the curve methods take drawing units and scale for themselves.
            if (parse_line(in, -1, start, end) != -1)
                m_policy.addSegment(vec2_t(start.x, start.y) * m_policy.m_dScaleFactor,
                                    vec2_t(end.x, end.y) * m_policy.m_dScaleFactor);
        }
        else if (name == "ARC")
        {
            vec3_t centre{};
            vec3_t extrusion(0, 0, 1);
            double radius = 0, startAngle = 0, endAngle = 0, thickness = 0;
            // Stays 1 when the record has no code 73, so such an arc runs counterclockwise.
            int counterClockwise = 1;
            if (parse_arc(in, -1, centre, radius, startAngle, endAngle, extrusion, thickness,
                          counterClockwise) != -1)
                m_policy.arc(centre, radius, startAngle, endAngle, extrusion, thickness,
                             counterClockwise == 1);
        }
        else if (name == "CIRCLE")
            parse_circle(in);
        else if (name == "ELLIPSE")
            parse_ellipse(in);
        else if (name == "POLYLINE")
            parse_polyline(in);
        else if (name == "LWPOLYLINE")
            parse_lwpolyline(in, std::string(), 0, 0);
        else if (name == "HATCH")
            parse_hatch(in);
        else if (name == "ENDSEC")
            return;
    }
}

// With xCode 11 the codes 11, 21 and 31 set x, y and z. A false result leaves the point alone and
// lets the caller try another meaning for the group.
template <class Policy, class Char>
bool dxf_io<Policy, Char>::readPoint(const Group& group, int xCode, vec3_t& point) const
{
    if (group.code == xCode)
        point.x = real(group);
    else if (group.code == xCode + 10)
        point.y = real(group);
    else if (group.code == xCode + 20)
        point.z = real(group);
    else
        return false;
    return true;
}

// Components the file leaves out keep the caller's values, which start at (0, 0, 1), the
// unmirrored case.
template <class Policy, class Char>
bool dxf_io<Policy, Char>::readExtrusion(const Group& group, vec3_t& extrusion, double& thickness) const
{
    if (group.code == 39)
        thickness = real(group);
    else if (group.code == 210)
        extrusion.x = real(group);
    else if (group.code == 220)
        extrusion.y = real(group);
    else if (group.code == 230)
        extrusion.z = real(group);
    else
        return false;
    return true;
}

template <class Policy, class Char>
int dxf_io<Policy, Char>::parse_line(istream_t& in, int stopCode, vec3_t& start, vec3_t& end)
{
    Group group;
    while (nextGroup(in, group))
    {
        if (group.code == 0)
        {
            putBack(std::move(group));
            return 0;
        }
        if (!readPoint(group, 10, start))
            readPoint(group, 11, end);
        // Tested after the value has been stored: a hatch edge stops at 21 and has its end's y by
        // then. The stop group is used up, not put back.
        if (group.code == stopCode)
            return stopCode;
    }
    return -1;
}

// An ARC entity is read up to the next code 0, an arc edge of a hatch up to its code 73, which is
// stored before the loop stops. The angles stay in degrees, as the policy expects them.
template <class Policy, class Char>
int dxf_io<Policy, Char>::parse_arc(istream_t& in, int stopCode, vec3_t& centre, double& radius,
                                    double& startAngle, double& endAngle, vec3_t& extrusion,
                                    double& thickness, int& counterClockwise)
{
    Group group;
    while (nextGroup(in, group))
    {
        if (group.code == 0)
        {
            putBack(std::move(group));
            return 0;
        }
        if (!readPoint(group, 10, centre) && !readExtrusion(group, extrusion, thickness))
        {
            if (group.code == 40)
                radius = real(group);
            else if (group.code == 50)
                startAngle = real(group);
            else if (group.code == 51)
                endAngle = real(group);
            else if (group.code == 73)
                counterClockwise = integer(group);
        }
        if (group.code == stopCode)
            return stopCode;
    }
    return -1;
}

// The circle is emitted on meeting the next record, so one cut off by the end of the stream gives
// nothing.
template <class Policy, class Char> int dxf_io<Policy, Char>::parse_circle(istream_t& in)
{
    vec3_t centre{};
    vec3_t extrusion(0, 0, 1);
    double radius = 0, thickness = 0;
    Group group;
    while (nextGroup(in, group))
    {
        if (group.code == 0)
        {
            putBack(std::move(group));
            m_policy.circle(centre, radius, extrusion, thickness);
            return 0;
        }
        if (!readPoint(group, 10, centre) && !readExtrusion(group, extrusion, thickness) && group.code == 40)
            radius = real(group);
    }
    return -1;
}

template <class Policy, class Char> int dxf_io<Policy, Char>::parse_ellipse(istream_t& in)
{
    vec3_t centre{};
    // What the record leaves out falls back to a full circle of radius 1. Codes 41 and 42 are in
    // radians and are passed on unconverted, unlike the degrees of an ARC.
    vec3_t major(1, 0, 0);
    vec3_t extrusion(0, 0, 1);
    double ratio = 1, start = 0, end = ci::geometry::importDXF_detail::kSingleTwoPi, thickness = 0;
    Group group;
    while (nextGroup(in, group))
    {
        if (group.code == 0)
        {
            putBack(std::move(group));
            m_policy.ellipse(centre, major, ratio, start, end, extrusion, thickness);
            return 0;
        }
        if (readPoint(group, 10, centre) || readPoint(group, 11, major) ||
            readExtrusion(group, extrusion, thickness))
            continue;
        if (group.code == 40)
            ratio = real(group);
        else if (group.code == 41)
            start = real(group);
        else if (group.code == 42)
            end = real(group);
    }
    return -1;
}

// The header pairs come first, up to the first code 0, and then one record per vertex. The policy
// is called at SEQEND only, so a polyline without it gives nothing.
template <class Policy, class Char> int dxf_io<Policy, Char>::parse_polyline(istream_t& in)
{
    std::uint16_t polylineFlags = 0;
    vec3_t extrusion(0, 0, 1);
    double thickness = 0;
    Group group;
    while (nextGroup(in, group) && group.code != 0)
        if (!readExtrusion(group, extrusion, thickness) && group.code == 70)
            polylineFlags = flags(group);
    // A failed nextGroup leaves the last header code in the group. A code other than 0 therefore
    // means that the stream ended inside the header.
    if (group.code != 0)
        return 0;
    putBack(std::move(group));

    // The records up to SEQEND; any other record is passed over.
    std::vector<vec2_t> vertices;
    std::vector<double> bulges;
    while (nextGroup(in, group))
    {
        if (group.code != 0)
            continue;
        if (group.value == "VERTEX")
        {
            // Both lists grow together, so a vertex and its bulge share an index. A value the
            // record lacks stays 0.
            vertices.emplace_back(0, 0);
            bulges.push_back(0);
            // The references into the vectors hold because nothing is appended while the vertex is
            // read. The result can be ignored: after the end of the stream the loop finds no
            // further group either.
            parse_vertex(in, vertices.back(), bulges.back());
        }
        else if (group.value == "SEQEND")
        {
            m_policy.polyline(vertices, bulges, extrusion, thickness, polylineFlags, 0, std::string(), 0);
            return 0;
        }
    }
    return 0;
}

template <class Policy, class Char>
int dxf_io<Policy, Char>::parse_vertex(istream_t& in, vec2_t& point, double& bulge)
{
    Group group;
    while (nextGroup(in, group))
    {
        if (group.code == 0)
        {
            putBack(std::move(group));
            return 0;
        }
        if (group.code == 10)
            point.x = real(group);
        else if (group.code == 20)
            point.y = real(group);
        else if (group.code == 42)
            bulge = real(group);
    }
    return -1;
}

// Reads an LWPOLYLINE entity, with path flags 0, as well as a hatch's polyline path, with the
// flags of that path. The first ends at code 0, which is put back; the second may end at 97, which
// is used up. At the end of the stream nothing is emitted and the result is -1.
template <class Policy, class Char>
int dxf_io<Policy, Char>::parse_lwpolyline(istream_t& in, const std::string& layer, std::uint16_t pathFlags,
                                           int hatchIndex)
{
    std::vector<vec2_t> vertices;
    std::vector<double> bulges;
    std::uint16_t polylineFlags = 0;
    vec3_t extrusion(0, 0, 1);
    double thickness = 0;
    double x = 0;
    // Gives the vertices before the latest one a bulge of 0 where they have none, so that a
    // following code 42 lands at the latest vertex. With three vertices and the first 42 after the
    // third, two zeros are filled in and the value gets index 2.
    const auto padBulges = [&]()
    {
        if (!vertices.empty() && bulges.size() < vertices.size() - 1)
            bulges.resize(vertices.size() - 1, 0.0);
    };
    Group group;
    while (nextGroup(in, group))
    {
        if (group.code == 0 || group.code == 97)
        {
            padBulges();
            // Covers the closing edge when the last vertex brought no bulge. If it did bring one,
            // this entry is surplus and the policy does not look at it.
            if ((polylineFlags & 1) != 0 && !vertices.empty())
                bulges.push_back(0);
            const int code = group.code;
            if (code == 0)
                putBack(std::move(group));
            m_policy.polyline(vertices, bulges, extrusion, thickness, polylineFlags, pathFlags, layer,
                              hatchIndex);
            return code;
        }
        if (readExtrusion(group, extrusion, thickness))
            continue;
        // The x waits for its y: the vertex is appended when code 20 arrives.
        if (group.code == 10)
            x = real(group);
        else if (group.code == 20)
            vertices.emplace_back(x, real(group));
        else if (group.code == 42)
        {
            padBulges();
            bulges.push_back(real(group));
        }
        else if (group.code == 70)
            polylineFlags = flags(group);
    }
    return -1;
}

// The layer in force is the last code 8 before the path count, and a 91 that comes before any
// layer is passed over. The flag is kept apart from the text because a layer name may be empty.
template <class Policy, class Char> int dxf_io<Policy, Char>::parse_hatch(istream_t& in)
{
    std::string layer;
    bool haveLayer = false;
    Group group;
    while (nextGroup(in, group))
    {
        if (group.code == 8)
        {
            layer = narrow(group.value);
            haveLayer = true;
        }
        else if (group.code == 91 && haveLayer)
        {
            const int paths = integer(group);
            // One number per hatch, used by the policy to compare only boundaries of the same
            // hatch. It is taken once, before the loop, so all paths of the hatch share it.
            const int index = m_hatchIndex++;
            // The announced count is only an upper limit; the loop also stops when a path reports
            // the end of the stream.
            for (int k = 0; k < paths; ++k)
                if (!parse_hatch_loop(in, layer, index))
                    break;
            return 91;
        }
    }
    return -1;
}

template <class Policy, class Char>
bool dxf_io<Policy, Char>::parse_hatch_loop(istream_t& in, const std::string& layer, int hatchIndex)
{
    Group group;
    if (!scanFor(in, 92, group))
        return false;
    const std::uint16_t pathFlags = flags(group);
    // Values 0 and 1 lead to typed edges, any value with bit 2 to the polyline form, and other odd
    // values, such as 5 or 17, to the plain edge reader. For the rest, such as 16, nothing is
    // read, and the next scan for 92 passes over their pairs.
    if (pathFlags == 0 || pathFlags == 1)
        parse_hatch_loop_lines(in, layer, hatchIndex);
    else if ((pathFlags & 2) != 0)
        return parse_lwpolyline(in, layer, pathFlags, hatchIndex) != -1;
    else if ((pathFlags & 1) != 0)
        parse_external_boundary(in, layer, hatchIndex);
    return true;
}

// The path flags are fixed at 1, so the policy treats the polygon as an outer boundary, also when
// the path itself had flags 0. The bulges are zero because arcs arrive here already cut into
// points. A polygon with fewer than two vertices is dropped by the policy.
template <class Policy, class Char>
void dxf_io<Policy, Char>::emitHatchPolygon(const std::vector<vec2_t>& vertices, const std::string& layer,
                                            int hatchIndex)
{
    const std::vector<double> bulges(vertices.size(), 0.0);
    m_policy.polyline(vertices, bulges, vec3_t(0, 0, 1), 0, 1, 1, layer, hatchIndex);
}

template <class Policy, class Char>
int dxf_io<Policy, Char>::parse_hatch_loop_lines(istream_t& in, const std::string& layer, int hatchIndex)
{
    std::vector<vec2_t> vertices;
    Group group;
    if (scanFor(in, 93, group))
    {
        const int edges = integer(group);
        // The count is tested before the scan, so after the last edge no pair of the following
        // path is used up.
        for (int k = 0; k < edges && scanFor(in, 72, group); ++k)
        {
            const int type = integer(group);
            if (type == 1)
            {
                vec3_t start{};
                vec3_t end{};
                const int stop = parse_line(in, 21, start, end);
                if (stop == -1)
                    break;
                // Only the start is kept: the end is the start of the next edge, and the policy
                // adds the edge that closes the polygon.
                vertices.emplace_back(start.x, start.y);
            }
            else if (type == 2)
            {
                vec3_t centre{};
                vec3_t extrusion(0, 0, 1);
                double radius = 0, startAngle = 0, endAngle = 0, thickness = 0;
                int counterClockwise = 1;
                if (parse_arc(in, 73, centre, radius, startAngle, endAngle, extrusion, thickness,
                              counterClockwise) == -1)
                    break;
                // This overload adds no segments and gives points in drawing units, the unit the
                // boundary polygons are kept in.
                std::vector<vec3_t> points;
                m_policy.arc(centre, radius, startAngle, endAngle, extrusion, thickness,
                             counterClockwise == 1, points);
                // The last point is left out for the same reason as the end of a line edge. An arc
                // of 10 chords has 11 points and adds 10 vertices. Writing the bound as p + 1 also
                // copes with an empty list.
                for (std::size_t p = 0; p + 1 < points.size(); ++p)
                    vertices.emplace_back(points[p].x, points[p].y);
            }
        }
    }
    emitHatchPolygon(vertices, layer, hatchIndex);
    return 0;
}

// Takes both ends of each edge without looking at the edge type, so four lines give eight vertices
// and a shared corner stands in the list twice.
template <class Policy, class Char>
int dxf_io<Policy, Char>::parse_external_boundary(istream_t& in, const std::string& layer, int hatchIndex)
{
    std::vector<vec2_t> vertices;
    Group group;
    if (scanFor(in, 93, group))
    {
        const int edges = integer(group);
        double x = 0;
        // Set again only when an edge reaches its code 21. If the stream ends first it stays false
        // and stops the outer loop, however many edges were announced.
        bool more = true;
        for (int k = 0; k < edges && more; ++k)
        {
            more = false;
            while (nextGroup(in, group))
            {
                // One x serves both ends, as each y is stored before the next x is read.
                if (group.code == 10 || group.code == 11)
                    x = real(group);
                else if (group.code == 20)
                    vertices.emplace_back(x, real(group));
                else if (group.code == 21)
                {
                    vertices.emplace_back(x, real(group));
                    more = true;
                    break;
                }
            }
        }
    }
    emitHatchPolygon(vertices, layer, hatchIndex);
    return 0;
}

} // namespace io
