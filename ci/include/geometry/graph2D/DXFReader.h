#pragma once

// A small reader of ASCII DXF drawings: the section structure, the drawing
// entities LINE, ARC, CIRCLE, ELLIPSE, POLYLINE (with VERTEX and SEQEND) and
// LWPOLYLINE, and the boundary paths of HATCH, of the ENTITIES section. Every
// other section and entity is passed over; blocks are not expanded (the user
// explodes a drawing before importing it); binary DXF is not read.
//
// The file is read as group code and value pairs throughout, so a value never
// counts as a code or as an entity name, whatever text it holds. A few
// places scan for a code of interest and pass over every pair until it comes
// (the parts of a hatch, the records of a polyline); the end of the stream
// ends every scan and every loop, whatever count the file announced, and no
// count reserves memory. The entities go to an output policy
// (DXFImportOutputPolicy.h), which turns them into segments and hatch fills.
//
// Member definitions are in DXFReaderImpl.h; the instance in use lives in
// lib_import.

#include "math/vec2.h"
#include "math/vec3.h"

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace io
{

template <class Policy, class Char = char> class dxf_io
{
public:
    using string_t = std::basic_string<Char>;
    using istream_t = std::basic_istream<Char>;
    using vec2_t = ci::math::vec2<double>;
    using vec3_t = ci::math::vec3<double>;

    // A structural error of the file, or a value the drawing uses that is no
    // number of its kind (ci/src/NumberText.h): what() says which, with the
    // value's text, line() the line it was found at (0: the file is empty).
    class parse_error : public std::runtime_error
    {
    public:
        parse_error(const std::string& text, long lineNumber) : std::runtime_error(text), m_line(lineNumber)
        {
        }
        long line() const { return m_line; }

    private:
        long m_line;
    };

    explicit dxf_io(Policy& policy) : m_policy(policy) {}

    // Reads the whole stream (throws parse_error). A stream that ends before
    // the "EOF" group is read up to its end: drawings in the wild lack the
    // marker, and a drawing cut short keeps what came before the cut (an
    // entity cut in its middle is left out).
    void read(istream_t& in);
    // Whether the last read ended at the "EOF" group.
    bool endMarkerRead() const { return m_bEndMarker; }
    // One line without its line feed and one trailing carriage return; false
    // at the end of the stream.
    bool get_line(istream_t& in, string_t& line);
    // The number of the last line read (1 for the first).
    long lineNumber() const { return m_lineNumber; }

private:
    struct Group
    {
        int code = 0;
        string_t value;
        long line = 0;
    };

    // The next code and value; false at the end of the stream.
    bool nextGroup(istream_t& in, Group& group);
    // The group is read again by the next nextGroup.
    void putBack(Group group);
    // Reads groups until one has the code; false at the end of the stream.
    bool scanFor(istream_t& in, int code, Group& group);

    // Codes xCode, xCode + 10 and xCode + 20 into the point; 39 and 210 to
    // 230 into the thickness and the extrusion. False for any other code.
    bool readPoint(const Group& group, int xCode, vec3_t& point) const;
    bool readExtrusion(const Group& group, vec3_t& extrusion, double& thickness) const;

    void passOverSection(istream_t& in);
    void parse_entities(istream_t& in);
    int parse_line(istream_t& in, int stopCode, vec3_t& start, vec3_t& end);
    int parse_arc(istream_t& in, int stopCode, vec3_t& centre, double& radius, double& startAngle,
                  double& endAngle, vec3_t& extrusion, double& thickness, int& counterClockwise);
    int parse_circle(istream_t& in);
    int parse_ellipse(istream_t& in);
    int parse_polyline(istream_t& in);
    int parse_vertex(istream_t& in, vec2_t& point, double& bulge);
    int parse_lwpolyline(istream_t& in, const std::string& layer, std::uint16_t pathFlags, int hatchIndex);
    int parse_hatch(istream_t& in);
    // False when the stream ended before the path's type flags.
    bool parse_hatch_loop(istream_t& in, const std::string& layer, int hatchIndex);
    int parse_hatch_loop_lines(istream_t& in, const std::string& layer, int hatchIndex);
    int parse_external_boundary(istream_t& in, const std::string& layer, int hatchIndex);
    void emitHatchPolygon(const std::vector<vec2_t>& vertices, const std::string& layer, int hatchIndex);

    // Numbers of the values the drawing uses; text that is not one throws
    // parse_error naming the group code and the text.
    [[noreturn]] void refuseValue(const Group& group, const std::string& reason) const;
    int code(const string_t& line, long lineNumber) const;
    double real(const Group& group) const;
    int integer(const Group& group) const;
    std::uint16_t flags(const Group& group) const;
    // The text as UTF-8 bytes; for char the line itself, not a copy.
    static decltype(auto) narrow(const string_t& text);

    Policy& m_policy;
    int m_hatchIndex = 0;
    long m_lineNumber = 0;
    bool m_bEndMarker = false;
    bool m_havePending = false;
    Group m_pending;
};

} // namespace io
