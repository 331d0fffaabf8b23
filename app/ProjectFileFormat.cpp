#include "ProjectFileFormat.h"

#include "StringFile.h"
#include "StringUtils.h"

#include <boost/any.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <istream>
#include <iterator>
#include <ostream>
#include <stdexcept>

namespace Veltrin::project_file
{

namespace
{

constexpr const char* fixedSummaryKeys[] = {"lf2d", "uf", "bf", "bp", "dp", "psi"};

bool isFixedSummaryKey(const std::string& key)
{
    for (const char* fixed : fixedSummaryKeys)
        if (key == fixed)
            return true;
    return false;
}

double summaryDouble(const ci::ParameterMap& summary, const std::string& key)
{
    const auto found = summary.find(key);
    if (found == summary.end())
        return 0.0;
    const double* value = boost::any_cast<double>(&found->second);
    return value ? *value : 0.0;
}

void appendDouble(std::string& bytes, double value)
{
    std::uint64_t bits = 0;
    static_assert(sizeof(bits) == sizeof(value));
    std::memcpy(&bits, &value, sizeof(bits));
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

void appendWord(std::string& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

[[noreturn]] void throwDamagedHeader()
{
    throw std::runtime_error(unsupportedFileFormat);
}

void skipBytes(std::istream& in, std::size_t count)
{
    std::array<char, 64> sink{};
    while (count > 0)
    {
        const std::size_t n = std::min(count, sink.size());
        if (!in.read(sink.data(), static_cast<std::streamsize>(n)))
            throwDamagedHeader();
        count -= n;
    }
}

// Every summary entry but the fixed doubles, and never the report length.
bool isStoredSummaryKey(const std::string& key)
{
    return !isFixedSummaryKey(key) && key != reportLengthKey;
}

bool writeEntry(std::ostream& out, const std::string& key, double value)
{
    std::wstring wideKey;
    ci::UTF8ToStdString(key, wideKey);
    std::string valueBytes;
    appendDouble(valueBytes, value);
    return ci::saveStringToFile(wideKey, out) &&
           out.write(valueBytes.data(), static_cast<std::streamsize>(valueBytes.size()));
}

double readDouble(const std::array<unsigned char, sizeof(double)>& bytes)
{
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// A stored length: a whole, non-negative number that a double holds exactly.
std::uint64_t byteCount(double value)
{
    constexpr double exactLimit = 9007199254740992.0; // 2^53
    if (!std::isfinite(value) || value < 0.0 || value > exactLimit || std::floor(value) != value)
        throwDamagedHeader();
    return static_cast<std::uint64_t>(value);
}

bool endsWithPlq(const std::wstring& path)
{
    static const std::wstring extension = L".plq";
    return path.size() > extension.size() &&
           path.compare(path.size() - extension.size(), extension.size(), extension) == 0;
}

} // namespace

std::string narrowPath(const std::wstring& path)
{
    std::string narrow;
    ci::stdString_to_UTF8(path, narrow);
    return narrow;
}

bool endsInP(const std::wstring& path)
{
    return !path.empty() && (path.back() == L'p' || path.back() == L'P');
}

std::string readRest(std::istream& in)
{
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void rethrowAsOpenError()
{
    try
    {
        throw;
    }
    catch (const std::runtime_error& error)
    {
        for (const char* text : {cantOpenFile, unknownFileFormat, obsoleteSoftware})
            if (std::strcmp(error.what(), text) == 0)
                throw std::runtime_error(text);
    }
    catch (...)
    {
    }
    throw std::runtime_error(unsupportedFileFormat);
}

int recognizeProjectType(const std::wstring& path)
{
    std::ifstream in(narrowPath(path), std::ios::in | std::ios::binary);
    if (!in.is_open())
        throw std::runtime_error(cantOpenFile);
    std::array<char, firstGenerationMagicLength> head{};
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    if (in.gcount() != static_cast<std::streamsize>(head.size()))
        throw std::runtime_error(unknownFileFormat);
    if (std::memcmp(head.data(), firstGenerationMagic, firstGenerationMagicLength) == 0)
        return FirstGenerationProject;
    if (std::memcmp(head.data(), oxMagic, magicLength) == 0)
        return OxProject;
    if (std::memcmp(head.data(), pqMagic, magicLength) == 0)
        return PqProject;
    if (endsWithPlq(path))
        return PlqImport;
    throw std::runtime_error(unknownFileFormat);
}

bool writeHeader(std::ostream& out, const ci::ParameterMap& summary,
                 std::optional<std::uint64_t> reportLength)
{
    std::string bytes;
    bytes.push_back(static_cast<char>(headerVersion));
    for (const char* key : fixedSummaryKeys)
        appendDouble(bytes, summaryDouble(summary, key));
    bytes.push_back(static_cast<char>(writerMajor));
    bytes.push_back(static_cast<char>(writerMinor));
    bytes.push_back(static_cast<char>(writerPatch));

    std::uint32_t count = reportLength ? 1 : 0;
    for (const auto& entry : summary)
        count += isStoredSummaryKey(entry.first) ? 1 : 0;
    appendWord(bytes, count);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return false;

    for (const auto& [key, value] : summary)
    {
        if (!isStoredSummaryKey(key))
            continue;
        const double* number = boost::any_cast<double>(&value);
        // Text entries keep their key but not their text.
        if (!writeEntry(out, key, number ? *number : 0.0))
            return false;
    }
    if (reportLength && !writeEntry(out, reportLengthKey, static_cast<double>(*reportLength)))
        return false;
    return static_cast<bool>(out);
}

bool readHeader(std::istream& in, std::optional<std::uint64_t>* reportLength)
{
    if (reportLength)
        reportLength->reset();
    char version = 0;
    if (in.read(&version, 1) && version == '0')
        return false;
    skipBytes(in, 6 * sizeof(double));
    // Version bytes 0x80 to 0xFF count as below 2, as older readers took them.
    const auto signedVersion = static_cast<signed char>(version);
    if (signedVersion < 2)
        return true;

    std::array<unsigned char, 3> writer{};
    if (!in.read(reinterpret_cast<char*>(writer.data()), 3))
        throwDamagedHeader();
    const unsigned major = writer[0];
    const unsigned minor = writer[1];
    const unsigned patch = writer[2];
    if (major > writerMajor || (major == writerMajor && minor != writerMinor) ||
        (major == writerMajor && minor == writerMinor && patch > writerPatch))
        return false;
    if (signedVersion < 3)
        return true;

    std::array<unsigned char, 4> countBytes{};
    if (!in.read(reinterpret_cast<char*>(countBytes.data()), 4))
        throwDamagedHeader();
    const std::uint32_t count =
        static_cast<std::uint32_t>(countBytes[0]) | static_cast<std::uint32_t>(countBytes[1]) << 8 |
        static_cast<std::uint32_t>(countBytes[2]) << 16 | static_cast<std::uint32_t>(countBytes[3]) << 24;
    // Entry by entry: a forged count ends at the first entry that is not there.
    static const std::wstring lengthKey(reportLengthKey, reportLengthKey + std::strlen(reportLengthKey));
    for (std::uint32_t i = 0; i < count; ++i)
    {
        std::wstring key;
        if (!ci::loadStringFromFile(key, in))
            throwDamagedHeader();
        std::array<unsigned char, sizeof(double)> value{};
        if (!in.read(reinterpret_cast<char*>(value.data()), static_cast<std::streamsize>(value.size())))
            throwDamagedHeader();
        if (reportLength && key == lengthKey)
            *reportLength = byteCount(readDouble(value));
    }
    return true;
}

} // namespace Veltrin::project_file
