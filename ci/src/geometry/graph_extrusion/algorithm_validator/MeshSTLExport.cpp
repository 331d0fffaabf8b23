#include "geometry/graph_extrusion/algorithm_validator/MeshSTLExport.h"

#include "file/ReplacingFile.h"

#include <boost/endian/conversion.hpp>
#include <boost/filesystem/path.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>

namespace ci::geometry
{

namespace
{

using ci::heat_conduction_3d::BoundaryMesh;

struct Vec3f
{
    float x, y, z;
};

Vec3f toFloat(const ci::math::vec3<double>& p)
{
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

// (P1 - P0) x (P2 - P0) in single precision, scaled to unit length unless its
// length is exactly 0.
Vec3f facetNormal(const Vec3f& p0, const Vec3f& p1, const Vec3f& p2)
{
    const Vec3f a{p1.x - p0.x, p1.y - p0.y, p1.z - p0.z};
    const Vec3f b{p2.x - p0.x, p2.y - p0.y, p2.z - p0.z};
    Vec3f n{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (length != 0.0f)
    {
        const float f = 1.0f / length;
        n = {n.x * f, n.y * f, n.z * f};
    }
    return n;
}

// The corners of every triangle, or false when a triangle has fewer than three
// nodes or names a missing position.
template <class Visit> bool forEachTriangle(const BoundaryMesh& mesh, Visit&& visit)
{
    const std::size_t count = mesh.positions.size();
    for (const auto& triangle : mesh.triangles)
    {
        if (triangle.node_indices.size() < 3)
            return false;
        Vec3f p[3];
        for (int k = 0; k < 3; ++k)
        {
            const int n = triangle.node_indices[k];
            if (n < 0 || static_cast<std::size_t>(n) >= count)
                return false;
            p[k] = toFloat(mesh.positions[n]);
        }
        if (!visit(p[0], p[1], p[2]))
            return false;
    }
    return true;
}

// Collects output and hands it to the file in large pieces.
class ChunkWriter
{
public:
    explicit ChunkWriter(ci::ReplacingFile& file) : m_file(file) { m_buffer.reserve(chunkSize + 512); }

    std::string& buffer() { return m_buffer; }
    bool drainIfFull() { return m_buffer.size() < chunkSize || drain(); }
    bool drain()
    {
        const bool ok = m_buffer.empty() || m_file.write(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
        return ok;
    }

private:
    static constexpr std::size_t chunkSize = 1 << 20;
    ci::ReplacingFile& m_file;
    std::string m_buffer;
};

// A number as printf's "%g" writes it: six significant digits, trailing zeros
// dropped, exponent with a sign and at least two digits.
void appendNumber(std::string& out, float value)
{
    char text[32];
    const std::to_chars_result r = std::to_chars(text, text + sizeof(text), value, std::chars_format::general, 6);
    out.append(text, r.ptr);
}

void appendLine(std::string& out, const char* label, const Vec3f& v)
{
    out += label;
    appendNumber(out, v.x);
    out += ' ';
    appendNumber(out, v.y);
    out += ' ';
    appendNumber(out, v.z);
    out += '\n';
}

bool writeText(const BoundaryMesh& mesh, ChunkWriter& writer)
{
    writer.buffer() += "solid mesh\n";
    const bool complete = forEachTriangle(mesh, [&writer](const Vec3f& p0, const Vec3f& p1, const Vec3f& p2) {
        std::string& out = writer.buffer();
        appendLine(out, "facet normal ", facetNormal(p0, p1, p2));
        out += "outer loop\n";
        appendLine(out, "vertex ", p0);
        appendLine(out, "vertex ", p1);
        appendLine(out, "vertex ", p2);
        out += "endloop\nendfacet\n";
        return writer.drainIfFull();
    });
    if (!complete)
        return false;
    writer.buffer() += "endsolid mesh\n";
    return writer.drain();
}

void appendLittleEndian(std::string& out, std::uint32_t value)
{
    boost::endian::native_to_little_inplace(value);
    out.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

void appendFloat(std::string& out, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    appendLittleEndian(out, bits);
}

void appendVector(std::string& out, const Vec3f& v)
{
    appendFloat(out, v.x);
    appendFloat(out, v.y);
    appendFloat(out, v.z);
}

bool writeBinary(const BoundaryMesh& mesh, ChunkWriter& writer)
{
    // Readers take a binary file that begins with "solid" for a text file.
    std::string header = "Veltrin 3D boundary mesh, binary STL, metres";
    header.resize(80, ' ');
    std::string& out = writer.buffer();
    out += header;
    appendLittleEndian(out, static_cast<std::uint32_t>(mesh.triangles.size()));
    const bool complete = forEachTriangle(mesh, [&writer](const Vec3f& p0, const Vec3f& p1, const Vec3f& p2) {
        std::string& chunk = writer.buffer();
        appendVector(chunk, facetNormal(p0, p1, p2));
        appendVector(chunk, p0);
        appendVector(chunk, p1);
        appendVector(chunk, p2);
        chunk.append(2, '\0');
        return writer.drainIfFull();
    });
    return complete && writer.drain();
}

} // namespace

bool saveToSTL(const boost::shared_ptr<const BoundaryMesh>& mesh, const std::wstring& fileName)
{
    if (fileName.empty() || !mesh)
        return false;
    const std::string target = boost::filesystem::path(fileName).string();
    const bool binary = fileName.back() == L'b';

    ci::ReplacingFile file(target, ci::ReplacingFile::Permissions::KeepTarget);
    if (!file.open())
        return false;
    try
    {
        ChunkWriter writer(file);
        const bool written = binary ? writeBinary(*mesh, writer) : writeText(*mesh, writer);
        // A write that failed (a full disk, an I/O error) is reported, and
        // the temporary file is dropped: the target stays as it was.
        return written && file.commit();
    }
    catch (const std::exception&)
    {
        return false;
    }
}

} // namespace ci::geometry
