// Reading of ".ogf" bitmap fonts. Everything in a font file is outside input:
// every count and size is checked against its bound and against the bytes the
// file still holds before anything is allocated for it, and a font is kept
// only once the whole file has been read.

#include "font/OGLTextTable.h"

#include "ErrorReport.h"
#include "StringFile.h"
#include "StringUtils.h"

#include <algorithm>
#include <fstream>
#include <istream>
#include <utility>

namespace ci::rendering
{

namespace
{

constexpr int kFontOk = 1;
constexpr int kFontCannotOpen = 13;
constexpr int kFontInvalid = 175;
constexpr int kFontNewerVersion = 176;
// Versions at or above this one are of a newer program.
constexpr std::int32_t kFirstUnknownFontVersion = 2;
// Start value for the search for the lowest code. A font without characters keeps it as its first
// code, with 0 as the last code and an empty lookup table.
constexpr std::uint32_t kNoCharacterFirstCode = 2147483647;

// Copies the bytes as they stand in the file, so the values must be in the machine's own byte
// order. A short read gives false.
template <class T> bool readFontValue(std::istream& stream, T& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    return static_cast<bool>(stream.read(reinterpret_cast<char*>(&value), sizeof(T)));
}

// Bytes between the read position and the end of the stream; 0 for a stream
// that cannot tell, which then holds nothing that needs a size.
std::uint64_t remainingFontBytes(std::istream& stream)
{
    const std::istream::pos_type here = stream.tellg();
    if (here == std::istream::pos_type(-1))
        return 0;
    stream.seekg(0, std::ios::end);
    const std::istream::pos_type end = stream.tellg();
    // The read position is put back, so that measuring does not disturb the reading that follows.
    stream.seekg(here);
    if (end == std::istream::pos_type(-1) || !stream || end < here)
        return 0;
    return static_cast<std::uint64_t>(end - here);
}

} // namespace

// Fills a local Font and moves it over this one at the end, so a record that breaks off half way
// leaves the object unchanged. Header and Character do the same.
template <class CharT> int OGLTextTable<CharT>::Font::load(std::istream& stream)
{
    std::int32_t version = 0;
    if (!readFontValue(stream, version))
        return errorReport(kFontInvalid);
    if (version >= kFirstUnknownFontVersion)
        return errorReport(kFontNewerVersion);
    Font loaded;
    if (!readFontValue(stream, loaded.size))
        return errorReport(kFontInvalid);
    for (std::int32_t& metric : loaded.metrics)
        if (!readFontValue(stream, metric))
            return errorReport(kFontInvalid);
    if (!readFontValue(stream, loaded.style) || !loadStringFromFile(loaded.name, stream))
        return errorReport(kFontInvalid);
    *this = std::move(loaded);
    return kFontOk;
}

template <class CharT> int OGLTextTable<CharT>::Character::load(std::istream& stream)
{
    std::int32_t version = 0;
    if (!readFontValue(stream, version))
        return errorReport(kFontInvalid);
    if (version >= kFirstUnknownFontVersion)
        return errorReport(kFontNewerVersion);
    Character loaded;
    // Read field by field rather than as one block, so that padding inside the struct plays no
    // part in the file's layout.
    if (!readFontValue(stream, loaded.code) || !readFontValue(stream, loaded.xOffset) ||
        !readFontValue(stream, loaded.yOffset) || !readFontValue(stream, loaded.width) ||
        !readFontValue(stream, loaded.height) || !readFontValue(stream, loaded.u0) ||
        !readFontValue(stream, loaded.v0) || !readFontValue(stream, loaded.u1) ||
        !readFontValue(stream, loaded.v1))
        return errorReport(kFontInvalid);
    *this = loaded;
    return kFontOk;
}

template <class CharT> int OGLTextTable<CharT>::Header::load(std::istream& stream)
{
    std::int32_t version = 0;
    if (!readFontValue(stream, version))
        return errorReport(kFontInvalid);
    if (version >= kFirstUnknownFontVersion)
        return errorReport(kFontNewerVersion);

    Header loaded;
    const int fontStatus = loaded.font.load(stream);
    if (fontStatus != kFontOk)
        return fontStatus;

    std::int32_t count = 0;
    // The tests run from left to right: a negative count is refused before the cast could turn it
    // into a huge one, and the product is formed in 64 bits. The resize below is thus limited by
    // what the file can still hold.
    if (!readFontValue(stream, count) || count < 0 || count > maxFontCharacterCount ||
        static_cast<std::uint64_t>(count) * fontCharacterRecordBytes > remainingFontBytes(stream))
        return errorReport(kFontInvalid);
    loaded.characters.resize(static_cast<std::size_t>(count));
    for (Character& character : loaded.characters)
    {
        const int characterStatus = character.load(stream);
        if (characterStatus != kFontOk)
            return characterStatus;
    }

    if (!readFontValue(stream, loaded.textureWidth) || !readFontValue(stream, loaded.textureHeight))
        return errorReport(kFontInvalid);
    *this = std::move(loaded);
    return kFontOk;
}

// Clears the table before opening the file, so a path that cannot be opened also leaves an empty
// table and not the previous font.
template <class CharT>
int OGLTextTable<CharT>::load(const std::wstring& path, std::vector<unsigned char>& texels)
{
    clearTable();
    std::string narrowPath;
    stdString_to_UTF8(path, narrowPath);
    std::ifstream stream(narrowPath, std::ios::binary);
    if (!stream)
        return errorReport(kFontCannotOpen);
    return load(stream, texels);
}

// Reads the file version, the header with its characters, and then the texels. Any failure leaves
// the table empty and the caller's texels untouched, as both are filled only at the end.
template <class CharT> int OGLTextTable<CharT>::load(std::istream& stream, std::vector<unsigned char>& texels)
{
    clearTable();

    std::int32_t fileVersion = 0;
    if (!readFontValue(stream, fileVersion))
        return errorReport(kFontInvalid);
    if (fileVersion >= kFirstUnknownFontVersion)
        return errorReport(kFontNewerVersion);

    Header header;
    // Whatever status the header gives, the failure is reported as kFontInvalid. Here only the
    // file's own version leads to kFontNewerVersion.
    if (header.load(stream) != kFontOk)
        return errorReport(kFontInvalid);

    const std::int32_t width = header.textureWidth;
    const std::int32_t height = header.textureHeight;
    if (width < 1 || height < 1 || width > maxFontTextureSide || height > maxFontTextureSide)
        return errorReport(kFontInvalid);
    // Two bytes per texel, so a texture of 256 by 128 needs 65536 bytes. Both sides were bounded
    // above, and the product is formed in 64 bits.
    const std::uint64_t texelBytes =
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 2;
    if (texelBytes > remainingFontBytes(stream))
        return errorReport(kFontInvalid);

    std::uint32_t firstCode = kNoCharacterFirstCode;
    std::uint32_t lastCode = 0;
    for (const Character& character : header.characters)
    {
        firstCode = std::min(firstCode, character.code);
        lastCode = std::max(lastCode, character.code);
    }
    // Both ends count: codes 32 to 126 give 95 entries. The 64-bit cast matters for a span from 0
    // to 4294967295, whose size would wrap to 0 in 32 bits.
    const std::uint64_t codeRange =
        header.characters.empty() ? 0 : static_cast<std::uint64_t>(lastCode) - firstCode + 1;
    // Two characters far apart are enough for a huge range, so the character count alone does not
    // limit the lookup table allocated below.
    if (codeRange > maxFontCodeRange)
        return errorReport(kFontInvalid);

    std::vector<unsigned char> pixels(static_cast<std::size_t>(texelBytes));
    if (!stream.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(texelBytes)))
        return errorReport(kFontInvalid);

    // Maps a code, less the first code, to the character's index. Codes in the gaps keep 0, which
    // is also the index of the first character. If a code occurs twice, the later record wins.
    std::vector<int> lookup(static_cast<std::size_t>(codeRange), 0);
    for (std::size_t i = 0; i < header.characters.size(); ++i)
        lookup[header.characters[i].code - firstCode] = static_cast<int>(i);

    // Nothing can be refused from here on. The header is moved only now because the loops above
    // still read its characters.
    m_header = std::move(header);
    m_firstCode = firstCode;
    m_lastCode = lastCode;
    m_lookup.swap(lookup);
    texels.swap(pixels);
    return kFontOk;
}

template <class CharT> void OGLTextTable<CharT>::clearTable()
{
    m_header = Header();
    m_firstCode = 0;
    m_lastCode = 0;
    m_lookup.clear();
    // clear alone keeps the memory; this asks the library to give it back.
    m_lookup.shrink_to_fit();
}

// The member functions are defined in this source file, so wchar_t is the character type other
// sources can link against.
template class OGLTextTable<wchar_t>;

} // namespace ci::rendering
