#include "wxTorviSpEditor/CurveFile.h"

#include "file/ReplacingFile.h"
#include "numeric/InterpolationCurveBuilderSerialization.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_oarchive.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace TorviKastelworksWidgets::curve_file
{

namespace
{

using ci::serialization::ArchiveFraming;
using ci::serialization::CheckedBinaryIArchive;
using ci::serialization::throwUnsupportedFileFormat;

constexpr char kSignature[] = "serialization::archive";
constexpr std::size_t kSignatureLength = sizeof(kSignature) - 1;
constexpr std::size_t kKeyBytes = 56;

std::uint64_t littleEndian(const std::string& bytes, std::size_t at, std::size_t width)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= std::uint64_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// Which framing the header is in, from the width of the signature's length;
// checks the library version as a whole and the sizes of int, long, float and
// double and the byte order, which every program of the family wrote as 4, 8,
// 4, 8 and 1. The archive checks the version's low byte against what it
// reads; the byte after it is part of the version from library version 8 on
// (6 and 7 write a zero there, 7 not always; older versions nothing).
ArchiveFraming framingOf(const std::string& bytes)
{
    const auto signatureAt = [&](std::size_t at)
    {
        return bytes.size() >= at + kSignatureLength && littleEndian(bytes, 0, at) == kSignatureLength &&
               bytes.compare(at, kSignatureLength, kSignature) == 0;
    };
    ArchiveFraming framing;
    std::size_t versionAt = 0;
    if (signatureAt(4))
    {
        framing = ArchiveFraming::FirstGeneration;
        versionAt = 4 + kSignatureLength;
    }
    else if (signatureAt(8))
    {
        framing = ArchiveFraming::Standard;
        versionAt = 8 + kSignatureLength;
    }
    else
    {
        throwUnsupportedFileFormat();
    }
    if (bytes.size() < versionAt + 2)
        throwUnsupportedFileFormat();
    const unsigned version = static_cast<unsigned char>(bytes[versionAt]);
    const unsigned next = static_cast<unsigned char>(bytes[versionAt + 1]);
    std::size_t sizesAt = versionAt + 1;
    if (version >= 8 && next != 0)
        throw std::runtime_error("Obsolete software");
    if (version == 6 || version >= 8 || (version == 7 && next == 0))
        sizesAt = versionAt + 2;
    static const unsigned char expected[] = {4, 8, 4, 8, 1, 0, 0, 0};
    if (bytes.size() < sizesAt + sizeof expected ||
        std::memcmp(bytes.data() + sizesAt, expected, sizeof expected) != 0)
        throwUnsupportedFileFormat();
    return framing;
}

// The bytes of a file as a stream, without a copy.
class ByteView : public std::streambuf
{
public:
    explicit ByteView(const std::string& bytes)
    {
        char* begin = const_cast<char*>(bytes.data());
        setg(begin, begin, begin + bytes.size());
    }

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir way, std::ios_base::openmode) override
    {
        const off_type from = way == std::ios_base::beg   ? 0
                              : way == std::ios_base::cur ? off_type(gptr() - eback())
                                                          : off_type(egptr() - eback());
        return seekpos(pos_type(from + offset), std::ios_base::in);
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode) override
    {
        const off_type at = off_type(position);
        if (at < 0 || at > off_type(egptr() - eback()))
            return pos_type(off_type(-1));
        setg(eback(), eback() + at, egptr());
        return position;
    }
};

// Reads the fixed layout through the archive's raw reads, with the field
// widths Boost 1.74 uses at the archive's library version and framing.
class BodyReader
{
public:
    BodyReader(CheckedBinaryIArchive& archive, std::streambuf& buffer, std::size_t total)
        : m_archive(archive), m_buffer(buffer), m_total(total),
          m_libraryVersion(static_cast<unsigned>(archive.get_library_version())),
          m_firstGeneration(archive.framing() == ArchiveFraming::FirstGeneration)
    {
    }

    std::uint64_t unsignedField(std::size_t width)
    {
        unsigned char raw[8] = {};
        m_archive.load_binary(raw, width);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value |= std::uint64_t(raw[i]) << (8 * i);
        return value;
    }
    bool flag()
    {
        const auto value = unsignedField(1);
        if (value > 1)
            throwUnsupportedFileFormat();
        return value == 1;
    }
    std::int32_t int32()
    {
        std::int32_t value = 0;
        m_archive.load_binary(&value, sizeof value);
        return value;
    }
    void raw(void* to, std::size_t count) { m_archive.load_binary(to, count); }

    // The tracking flag and class version of an object saved with class
    // information; the version is read and not compared.
    void classInformation()
    {
        flag();
        unsignedField(versionWidth());
    }
    std::size_t classInformationBytes() const { return 1 + versionWidth(); }
    std::uint64_t count() { return unsignedField(!m_firstGeneration && m_libraryVersion > 5 ? 8 : 4); }
    void itemVersion()
    {
        if (m_libraryVersion > 3)
            unsignedField(4);
    }
    std::size_t remaining() const
    {
        const std::streamoff at = m_buffer.pubseekoff(0, std::ios_base::cur, std::ios_base::in);
        return at < 0 || std::size_t(at) > m_total ? 0 : m_total - std::size_t(at);
    }

private:
    std::size_t versionWidth() const
    {
        if (m_libraryVersion > 7)
            return 4;
        if (m_libraryVersion == 7 || (m_libraryVersion > 2 && m_libraryVersion < 6))
            return 1;
        if (m_libraryVersion == 6)
            return 2;
        return 4;
    }

    CheckedBinaryIArchive& m_archive;
    std::streambuf& m_buffer;
    std::size_t m_total;
    unsigned m_libraryVersion;
    bool m_firstGeneration;
};

Builder readBody(BodyReader& in)
{
    Builder loaded;
    in.classInformation(); // the builder
    in.classInformation(); // its key list
    const std::uint64_t count = in.count();
    in.itemVersion();
    // Every key takes 56 bytes, their class information and the three
    // settings more: a count the file cannot hold is refused before anything
    // is allocated for it.
    const std::size_t rest = in.remaining();
    const std::size_t fixed = in.classInformationBytes() + 9;
    if (count > 0)
    {
        if (rest < fixed || count > (rest - fixed) / kKeyBytes)
            throwUnsupportedFileFormat();
        in.classInformation(); // the key
        loaded.keys.reserve(std::size_t(count));
    }
    for (std::uint64_t i = 0; i < count; ++i)
    {
        // One record per read: time, value, the two tangent codes and the
        // four tangent numbers, little-endian as this machine.
        unsigned char record[kKeyBytes];
        in.raw(record, kKeyBytes);
        Builder::key_t key;
        std::memcpy(&key.time, record, 8);
        std::memcpy(&key.value, record + 8, 8);
        std::memcpy(&key.in_tangent_type, record + 16, 4);
        std::memcpy(&key.out_tangent_type, record + 20, 4);
        std::memcpy(&key.in_angle, record + 24, 8);
        std::memcpy(&key.in_weight, record + 32, 8);
        std::memcpy(&key.out_angle, record + 40, 8);
        std::memcpy(&key.out_weight, record + 48, 8);
        loaded.keys.push_back(key);
    }
    loaded.weighted = in.flag();
    loaded.pre_infinity = in.int32();
    loaded.post_infinity = in.int32();
    if (!ci::numeric::curve_archive::keysAreSound(loaded.keys))
        throwUnsupportedFileFormat();
    // Editing, picking and sampling rely on distinct times: of keys stored at
    // one time the first stays.
    const auto sameTime = [](const Builder::key_t& a, const Builder::key_t& b) { return a.time == b.time; };
    loaded.keys.erase(std::unique(loaded.keys.begin(), loaded.keys.end(), sameTime), loaded.keys.end());
    return loaded;
}

} // namespace

std::string write(const Builder& builder)
{
    std::ostringstream out(std::ios::binary);
    {
        boost::archive::binary_oarchive archive(out);
        archive << boost::serialization::make_nvp("curve_builder", builder);
    }
    return out.str();
}

Builder read(const std::string& bytes)
{
    const ArchiveFraming framing = framingOf(bytes);
    ByteView view(bytes);
    std::istream in(&view);
    try
    {
        CheckedBinaryIArchive archive(in, 0, framing);
        BodyReader reader(archive, view, bytes.size());
        return readBody(reader);
    }
    catch (const std::runtime_error&)
    {
        throw;
    }
    catch (const std::exception&)
    {
        // A failed allocation or a stream error: the file is what is wrong.
        throwUnsupportedFileFormat();
    }
}

bool save(const std::string& path, const Builder& builder)
{
    std::string bytes;
    try
    {
        bytes = write(builder);
    }
    catch (const std::exception&)
    {
        return false;
    }
    ci::ReplacingFile file(path, ci::ReplacingFile::Permissions::KeepTarget);
    return file.open() && file.write(bytes) && file.commit();
}

Builder load(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("Can't open file");
    std::ostringstream contents;
    contents << file.rdbuf();
    if (file.bad())
        throw std::runtime_error("Can't open file");
    const std::string bytes = contents.str();
    return read(bytes);
}

} // namespace TorviKastelworksWidgets::curve_file
