#pragma once

// The framing of a project file around the document's archive: the magic that
// names the file's kind, the header that repeats the project's key results and
// records the writer's version, and the recognition of a file's project type.
// The archive and the report section that follow are the document's.
//
// Layout (little-endian): 36-byte magic; header version byte 3; the summary
// doubles "lf2d", "uf", "bf", "bp", "dp", "psi"; writer version 3.0.5; a
// 32-bit count of further summary entries, each a string record of its key
// and 8 bytes of value.
//
// A complete file ends its entries with one more, `reportLengthKey`, whose
// value is the length in bytes of the report section. The archive detects a
// cut inside itself; the stored length makes a cut inside the report, or one
// right after the archive, detectable too. Readers of older versions skip the
// entry with the others, and files without it are read as before.

#include "parameter/ParameterMap.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace Veltrin::project_file
{

// Project types: single bits, so that a combination of types is their sum.
enum ProjectType : int
{
    FirstGenerationProject = 1, // OX1 file, taken by its own import
    OxProject = 2,              // 2D project with the OX magic, read, never written
    PlqImport = 4,              // a ".plq" file without a known magic (PX1 import)
    PqProject = 8,              // 2D project with the PQ magic, the one written
    Project3D = 16,
};

constexpr std::size_t magicLength = 36;
constexpr std::size_t firstGenerationMagicLength = 37;
inline constexpr char pqMagic[] = "TORVIKASTELWORKSPQ2PROJECT0000000000";
inline constexpr char oxMagic[] = "TORVIKASTELWORKSOX2PROJECT0000000000";
inline constexpr char firstGenerationMagic[] = "TORVIKASTELWORKSOSTRELDESIGNERPROJECT";
inline constexpr char magic3D[] = "TORVIKASTELWORKSPQ3D3PROJECT00000000";

// The header as written: version byte, writer version, and the summary keys
// kept at fixed places.
constexpr unsigned char headerVersion = 3;
constexpr unsigned char writerMajor = 3;
constexpr unsigned char writerMinor = 0;
constexpr unsigned char writerPatch = 5;
// Magic, version byte, six doubles, writer version and entry count.
constexpr std::size_t fixedHeaderEnd = 92;

// The header entry that holds the report section's length (never a summary key).
inline constexpr char reportLengthKey[] = "__report_length__";

// The texts a refused file ends in; callers show their own message for them.
inline constexpr char cantOpenFile[] = "Can't open file";
inline constexpr char unknownFileFormat[] = "Unknown file format";
inline constexpr char unsupportedFileFormat[] = "Unsupported file format";
inline constexpr char obsoleteSoftware[] = "Obsolete software";

// A wide path in the file system's narrow form. Names are UTF-8 on the systems
// the program runs on, whatever the process locale says, so the conversion
// never goes through the locale.
std::string narrowPath(const std::wstring& path);

// True when the last character of `path` is 'p' or 'P' (names the program
// refuses to read after the header).
bool endsInP(const std::wstring& path);

// Everything left on the stream.
std::string readRest(std::istream& in);

// Inside a catch block: throws the one error a failed open ends in. The texts
// of refusals ("Can't open file", "Unknown file format", "Obsolete software")
// pass as they are; every other failure means a damaged file and gives
// "Unsupported file format".
[[noreturn]] void rethrowAsOpenError();

// The project type of the file at `path` (FirstGenerationProject, OxProject,
// PqProject or PlqImport). Throws std::runtime_error "Can't open file" when the
// file cannot be opened and "Unknown file format" when it is shorter than 37
// bytes or has no known magic and its name does not end in ".plq" (exactly so,
// with at least one character before it).
int recognizeProjectType(const std::wstring& path);

// Writes the header (everything after the magic up to the archive); false when
// a write failed. With `reportLength` (a complete file) the entries end with
// the report length entry.
bool writeHeader(std::ostream& out, const ci::ParameterMap& summary,
                 std::optional<std::uint64_t> reportLength = std::nullopt);

// Reads a header and tells whether this program may read the file: false for a
// version byte '0' or a writer newer than 3.0.5. Keeps nothing of what it
// reads but the stored report length, given to `reportLength` when asked for
// (empty for files without one). Throws std::runtime_error "Unsupported file
// format" when the header is cut short, an entry cannot be read or the report
// length is not a byte count; no stored count or length decides how much
// memory is taken.
bool readHeader(std::istream& in, std::optional<std::uint64_t>* reportLength = nullptr);

} // namespace Veltrin::project_file
