/*
 * Appends a whole project to one byte buffer, field by field, choosing presence and width of
 * fields from the version numbers it was given. The entry point resets the buffer and then calls
 * the record writers in stream order; these nest, and each record starts with its own version
 * number. Versions are independent, so an old container can hold new records and the other way
 * round. Nothing in the stream marks a field, so moving one write shifts everything after it. The
 * values are fixed, and a test can therefore predict what a reader should find.
 */
#pragma once

// Test-side writer of first-generation project streams in any record
// version, built from the record layouts alone (not from the program's
// writer). It writes one fixed small project whose values the tests know.

#include <cstdint>
#include <cstring>
#include <string>

namespace legacy_stream
{

class Bytes
{
public:
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    // Shifts write the lowest byte first whatever the host's byte order: 300 is 0x12C and becomes
    // 2C 01 00 00.
    void u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_strData += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    void f64(double v)
    {
        std::uint64_t bits;
        // Copying the bits keeps the exact double, including its sign and any NaN payload, without
        // breaking aliasing rules.
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i)
            m_strData += static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    void f32(float v)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        u32(bits);
    }
    void b(bool v) { m_strData += static_cast<char>(v ? 1 : 0); }
    // The filler is not zero, so a reader that takes padding for data gets a conspicuous value:
    // four of these bytes read as an integer give 0x5a5a5a5a.
    void pad(int n) { m_strData.append(static_cast<std::size_t>(n), '\x5a'); }
    // A point as doubles, or as floats when wide is false.
    void pt(double x, double y, bool wide)
    {
        if (wide)
        {
            f64(x);
            f64(y);
        }
        else
        {
            f32(static_cast<float>(x));
            f32(static_cast<float>(y));
        }
    }
    // The count includes the closing zero. "brick" gives 6, then 4, five characters and the zero,
    // 32 bytes in all; an empty text still writes a count of 1 and the zero.
    void str(const std::u32string& text)
    {
        u32(static_cast<std::uint32_t>(text.size() + 1));
        u32(4);
        for (const char32_t c : text)
            u32(c);
        u32(0);
    }
    std::string& data() { return m_strData; }

private:
    std::string m_strData;
};

// The record versions of one stream; the defaults are the newest.
struct Versions
{
    int project = 3;
    int summary = 3;
    int lines = 3;
    int line = 3;
    int vertex = 2;
    int areas = 13;
    int material = 5;
    int gas = 2;
    int border = 2;
    int borderLine = 3;
    int ambient = 4;
    int label = 4;
    int simulation = 11;
    int isotherm = 2;
};

class Builder
{
public:
    explicit Builder(Versions versions) : v(versions) {}

    std::string project()
    {
        // Assigning rather than appending drops the bytes of an earlier call, so project() can be
        // called again on one builder. The other writers only append.
        out.data() = "TORVIKASTELWORKSOSTRELDESIGNERPROJECT";
        out.i32(v.project);
        if (v.project >= 2)
            summary();
        constructionLines();
        constructionLines();
        for (int i = 0; i < 3; ++i)
            areas();
        simulation();
        out.i32(2);
        if (v.project >= 3)
            out.b(false);
        return out.data();
    }

    void summary()
    {
        out.i32(v.summary);
        // Up to version 2 the values are 1 to 9, later 1 to 8, so the older record is eight bytes
        // longer.
        for (int i = 0; i < (v.summary <= 2 ? 9 : 8); ++i)
            out.f64(i + 1);
    }
    // Vertices (0, 0) and (1, 0) joined by a line that stores the ends
    // (5, 5) and (6, 6).
    void constructionLines()
    {
        out.i32(v.lines);
        out.i32(1);
        line(0, 1, 5, 5, 6, 6);
        // Older versions carry two more lines here and one more vertex below. Their values differ
        // from the real ones, so a reader that mixes them up is noticed.
        if (v.lines <= 2)
        {
            out.i32(2);
            line(0, 0, 1, 1, 2, 2);
            line(0, 0, 1, 1, 2, 2);
        }
        out.i32(2);
        vertex(0, 0, {0});
        vertex(1, 0, {0});
        if (v.lines <= 2)
        {
            out.i32(1);
            vertex(9, 9, {});
        }
        // The width changes as well as the type: four bytes from version 2 on, one byte before.
        if (v.lines >= 2)
            out.i32(7);
        else
            out.b(true);
    }
    // The ends are stored besides the vertex indices and need not agree with them. A record takes
    // 44 bytes with doubles and 28 with floats.
    void line(int a, int b, double x1, double y1, double x2, double y2)
    {
        out.i32(v.line);
        out.i32(a);
        out.i32(b);
        out.pt(x1, y1, v.line >= 2);
        out.pt(x2, y2, v.line >= 2);
    }
    void vertex(double x, double y, std::initializer_list<int> lineIds)
    {
        out.i32(v.vertex);
        out.pt(x, y, v.vertex >= 2);
        out.i32(static_cast<std::int32_t>(lineIds.size()));
        for (const int id : lineIds)
            out.i32(id);
    }
    // The two widths are chosen separately: the first pair by the material version, the four gas
    // values by the gas version. Material 2 with gas 2 thus writes floats, then doubles. Material
    // 1 has no gas record, and the gas version has no effect.
    void material(int type)
    {
        out.i32(v.material);
        out.i32(type);
        if (v.material <= 2)
        {
            out.f32(0.5f);
            out.f32(0.75f);
        }
        else
        {
            out.f64(0.5);
            out.f64(0.75);
        }
        out.str(U"brick");
        if (v.material >= 2)
        {
            out.i32(v.gas);
            for (int i = 1; i <= 4; ++i)
                v.gas <= 1 ? out.f32(static_cast<float>(i)) : out.f64(i);
        }
        if (v.material >= 4)
            out.b(true);
        if (v.material >= 5)
            for (const float c : {0.125f, 0.25f, 0.375f, 0.5f})
                out.f32(c);
    }
    // Border lines 0 (vertex 0 to 1, kind 2) and 1 (1 to 0, kind 0) of a
    // border of material type 3; both border vertices name both lines.
    void borderLists()
    {
        out.i32(1);
        out.i32(v.border);
        out.i32(2);
        borderLine(0, 1, 2);
        borderLine(1, 0, 0);
        out.i32(1);
        out.i32(1);
        line(0, 1, 0, 0, 1, 0);
        material(3);
        if (v.border >= 2)
        {
            out.pt(-1, -2, true);
            out.pt(3, 4, true);
        }
        out.i32(2);
        vertex(0, 0, {0, 1});
        vertex(1, 0, {0, 1});
        out.i32(2);
        for (const int lineIndex : {0, 1})
        {
            out.i32(1);
            out.i32(0);
            out.i32(lineIndex);
        }
    }
    void borderLine(int a, int b, int kind)
    {
        out.i32(v.borderLine);
        line(a, b, a, 0, b, 0);
        out.i32(kind);
        for (const double value : {0.5, 1.5, 2.5})
            v.borderLine <= 1 ? out.f32(static_cast<float>(value)) : out.f64(value);
        if (v.borderLine >= 3)
            out.i32(5);
    }
    void ambientGroups()
    {
        out.i32(1);
        out.i32(1);
        out.i32(v.ambient);
        out.i32(1);
        out.i32(0);
        out.i32(1);
        out.i32(3);
        out.pt(0.25, 0.5, v.ambient >= 4);
        out.pt(0.75, 1, v.ambient >= 4);
        if (v.ambient >= 2)
            out.b(true);
        if (v.ambient >= 3)
            out.b(true);
    }
    void label()
    {
        out.i32(v.label);
        out.str(U"T");
        // Versions 2 and 3 differ only in the width of the point that follows; version 4 adds a
        // fourth float before it, and version 1 two floats after it.
        for (int i = 0; i < (v.label >= 4 ? 4 : 3); ++i)
            out.f32(1.0f);
        out.pt(2, 3, v.label >= 3);
        if (v.label <= 1)
        {
            out.f32(8);
            out.f32(9);
        }
        out.i32(1);
    }
    void areas()
    {
        // The tests below follow the order of fields in the stream, not of versions, so the values
        // added in version 11 come before the one added in version 8. Keep that order when adding
        // a field. Versions 10 and 13 write the same fields as 9 and 12.
        const int a = v.areas;
        out.i32(a);
        out.i32(3);
        vertex(0, 0, {});
        vertex(1, 0, {});
        vertex(0, 1, {});
        out.i32(1);
        out.i32(1);
        out.i32(1);
        out.i32(1);
        for (const int id : {0, 1, 2})
            out.i32(id);
        out.i32(4);
        material(0);
        out.i32(0);
        borderLists();
        // Up to version 3 the border lists, and below them the ambient groups, are written twice
        // in a row.
        if (a <= 3)
            borderLists();
        ambientGroups();
        if (a <= 3)
            ambientGroups();
        out.pt(1, 0, a >= 5);
        if (a >= 7)
            out.i32(2);
        if (a <= 3)
        {
            out.b(true);
            out.b(true);
        }
        if (a >= 4)
        {
            out.i32(3);
            out.i32(4);
        }
        if (a >= 2)
        {
            out.i32(1);
            label();
        }
        if (a >= 3)
        {
            out.f64(1);
            out.f64(2);
        }
        if (a >= 6)
            out.f64(3);
        if (a >= 11)
            for (const double value : {5.0, 6.0, 7.0})
                out.f64(value);
        if (a >= 8)
            out.i32(2);
        if (a >= 9)
        {
            out.f64(0.25);
            out.i32(3);
        }
        if (a >= 12)
            out.b(true);
    }
    void isotherm()
    {
        out.i32(v.isotherm);
        out.f64(20);
        out.i32(2);
        out.pt(0, 0, v.isotherm >= 2);
        out.pt(1, 1, v.isotherm >= 2);
    }
    // Nodes (0, 0), (1, 0), (1, 1), (0, 1) with one triangle, one boundary
    // record of each kind, the strip 0-1-2 and one isotherm.
    void simulation()
    {
        const int s = v.simulation;
        out.i32(s);
        out.i32(4);
        for (const auto& p : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}})
            out.pt(p.first, p.second, true);
        if (s <= 3)
        {
            out.i32(1);
            for (const int node : {0, 1, 2})
                out.i32(node);
        }
        out.i32(1);
        for (const std::uint32_t node : {0u, 1u, 2u})
            out.u32(node);
        out.pad(s >= 3 ? 4 : 16);
        out.f64(2.5);
        out.i32(1);
        out.u32(3);
        if (s >= 3)
            out.pad(4);
        out.f64(1.5);
        out.i32(1);
        out.u32(0);
        out.u32(1);
        out.f64(2);
        out.i32(1);
        out.u32(1);
        out.u32(2);
        out.f64(3);
        out.f64(4);
        out.i32(1);
        out.i32(7);
        out.i32(4);
        for (int i = 1; i <= 4; ++i)
            out.f64(i);
        // The path 0-1-2 has two forms. From version 6 it is one strip of three nodes; versions 4
        // and 5 list the ends of each segment, 0 1 and 1 2, hence the count of 4. Earlier versions
        // write nothing here.
        if (s >= 6)
        {
            out.i32(1);
            out.i32(3);
            for (const int node : {0, 1, 2})
                out.i32(node);
        }
        else if (s >= 4)
        {
            out.i32(4);
            for (const int node : {0, 1, 1, 2})
                out.i32(node);
        }
        out.i32(1);
        out.pt(0.5, 0.5, true);
        out.i32(1);
        isotherm();
        if (s >= 10)
        {
            out.i32(1);
            isotherm();
            out.i32(0);
        }
        if (s >= 5)
            out.i32(2);
        // Only versions 9 and 10 have these three doubles. The value 99 is used for no other kind
        // of field, so a reader that is out of step shows it.
        if (s == 9 || s == 10)
            for (int i = 0; i < 3; ++i)
                out.f64(99);
        for (const double value : {1.0, 2.0, 3.0, 4.0, 0.5})
            out.f64(value);
        // Up to version 7 this part is 24 bytes. Later it is two lists of 76 bytes each: two
        // integers, four points and a closing integer.
        if (s <= 7)
            for (int i = 0; i < 3; ++i)
                out.f64(99);
        else
            for (int list = 0; list < 2; ++list)
            {
                out.i32(1);
                out.i32(1);
                for (const auto& p : {std::pair{0, 0}, {2, 0}, {0, 0}, {0, 1}})
                    out.pt(p.first, p.second, true);
                out.i32(1);
            }
        if (s >= 7)
            out.b(true);
        if (s >= 4)
            out.f64(9);
        else
            out.pad(4);
        out.b(false);
        // Version 2 is the only one that writes both this flag and the label; version 1 ends with
        // the flag.
        if (s <= 2)
            out.b(true);
        if (s >= 2)
        {
            out.i32(1);
            label();
        }
    }

    Versions v;
    Bytes out;
};

} // namespace legacy_stream
