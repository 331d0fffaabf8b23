// Reading ".ogf" bitmap fonts and the quads a text draws, without GL. The font
// files are written byte by byte by the tests (OgfTestFont.h).

#include "font/OGLTextTable.h"

#include "LargestAllocation.h"
#include "font/OgfTestFont.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using Table = ci::rendering::OGLTextTable<wchar_t>;
using ci::test::OgfTestFont;
using ci::test::sampleOgfFont;

struct Vertex
{
    float u;
    float v;
    float x;
    float y;
    bool operator==(const Vertex& o) const { return u == o.u && v == o.v && x == o.x && y == o.y; }
};

std::ostream& operator<<(std::ostream& out, const Vertex& vertex)
{
    return out << "(" << vertex.u << ", " << vertex.v << " at " << vertex.x << ", " << vertex.y << ")";
}

std::vector<Vertex> quads(const Table& table, const std::wstring& text, float x, float y, float scale)
{
    std::vector<Vertex> vertices;
    table.emitQuads(text, x, y, scale,
                    [&vertices](float u, float v, float px, float py) {
                        vertices.push_back({u, v, px, py});
                    });
    return vertices;
}

int loadBytes(Table& table, const std::string& bytes, std::vector<unsigned char>& texels)
{
    std::istringstream stream(bytes, std::ios::binary);
    return table.load(stream, texels);
}

void expectEmpty(const Table& table, const std::string& what)
{
    EXPECT_TRUE(table.getHeader().characters.empty()) << what;
    EXPECT_TRUE(table.getLookup().empty()) << what;
    EXPECT_EQ(table.getFirstCode(), 0u) << what;
    EXPECT_EQ(table.getLastCode(), 0u) << what;
    EXPECT_EQ(table.getHeader().textureWidth, 0) << what;
    EXPECT_TRUE(quads(table, L"ABCD", 0.0f, 0.0f, 1.0f).empty()) << what;
}

TEST(OGLTextTableTest, LoadsEveryFieldAsWritten)
{
    const ci::test::ScratchFolder folder;
    const OgfTestFont written = sampleOgfFont();
    ci::test::writeFileBytes(folder / "sample.ogf", written.bytes());

    Table table;
    std::vector<unsigned char> texels;
    ASSERT_EQ(table.load((folder / "sample.ogf").wstring(), texels), 1);

    const Table::Header& header = table.getHeader();
    EXPECT_EQ(header.font.size, 12);
    EXPECT_EQ(table.getSize(), 12);
    EXPECT_EQ(std::vector<std::int32_t>(header.font.metrics, header.font.metrics + 4),
              (std::vector<std::int32_t>{9, -3, 14, 11}));
    EXPECT_EQ(header.font.style, 2);
    EXPECT_EQ(header.font.name, L"Test Sans \u03b8");
    ASSERT_EQ(header.characters.size(), written.cells.size());
    for (std::size_t i = 0; i < written.cells.size(); ++i)
    {
        const Table::Character& c = header.characters[i];
        const ci::test::OgfTestCell& w = written.cells[i];
        EXPECT_EQ(c.code, w.code) << i;
        EXPECT_EQ(std::vector<float>({c.xOffset, c.yOffset, c.width, c.height, c.u0, c.v0, c.u1, c.v1}),
                  std::vector<float>({w.xOffset, w.yOffset, w.width, w.height, w.u0, w.v0, w.u1, w.v1}))
            << i;
    }
    EXPECT_EQ(header.textureWidth, 4);
    EXPECT_EQ(header.textureHeight, 2);
    const std::string expectedTexels = written.defaultTexels();
    EXPECT_EQ(std::string(texels.begin(), texels.end()), expectedTexels);

    EXPECT_EQ(table.getFirstCode(), static_cast<std::uint32_t>('A'));
    EXPECT_EQ(table.getLastCode(), static_cast<std::uint32_t>('D'));
    // A, B (its second cell), C (absent: cell 0), D.
    EXPECT_EQ(table.getLookup(), (std::vector<int>{0, 3, 0, 1}));
}

TEST(OGLTextTableTest, VersionsZeroAndOneLoad)
{
    for (const std::int32_t version : {0, 1})
    {
        OgfTestFont font = sampleOgfFont();
        font.fileVersion = font.headerVersion = font.fontVersion = version;
        for (ci::test::OgfTestCell& cell : font.cells)
            cell.version = version;
        Table table;
        std::vector<unsigned char> texels;
        EXPECT_EQ(loadBytes(table, font.bytes(), texels), 1) << version;
        EXPECT_EQ(table.getHeader().characters.size(), 4u) << version;
    }
}

TEST(OGLTextTableTest, ATableWithoutCharactersLoadsAndDrawsNothing)
{
    OgfTestFont font;
    Table table;
    std::vector<unsigned char> texels;
    ASSERT_EQ(loadBytes(table, font.bytes(), texels), 1);
    EXPECT_EQ(table.getFirstCode(), 2147483647u);
    EXPECT_EQ(table.getLastCode(), 0u);
    EXPECT_TRUE(table.getLookup().empty());
    EXPECT_EQ(texels.size(), 16u);
    EXPECT_TRUE(quads(table, std::wstring(L"A\u00e9") + wchar_t(0x7FFFFFFF), 0.0f, 0.0f, 1.0f).empty());
}

TEST(OGLTextTableTest, AMissingFileIsStatus13)
{
    const ci::test::ScratchFolder folder;
    Table table;
    std::vector<unsigned char> texels{7};
    EXPECT_EQ(table.load((folder / "absent.ogf").wstring(), texels), 13);
    EXPECT_EQ(texels, std::vector<unsigned char>{7});
    expectEmpty(table, "missing file");
}

struct FailureCase
{
    const char* what;
    std::function<void(OgfTestFont&)> edit;
    int status;
};

// Each case starts from a table that holds a good font: a failure leaves it
// empty, keeps the caller's texels and takes no more memory at once than the
// file has bytes.
TEST(OGLTextTableTest, DamagedFilesFailWithTheirStatusAndLeaveAnEmptyFont)
{
    const std::vector<FailureCase> cases = {
        {"file version 2", [](OgfTestFont& f) { f.fileVersion = 2; }, 176},
        {"header version 2", [](OgfTestFont& f) { f.headerVersion = 2; }, 175},
        {"font version 2", [](OgfTestFont& f) { f.fontVersion = 2; }, 175},
        {"character version 2", [](OgfTestFont& f) { f.cells[2].version = 2; }, 175},
        {"a 0 x 16 texture", [](OgfTestFont& f) { f.width = 0, f.height = 16; }, 175},
        {"a 16 x 0 texture", [](OgfTestFont& f) { f.width = 16, f.height = 0; }, 175},
        {"a negative width",
         [](OgfTestFont& f) { f.width = -4, f.height = -2, f.texels = std::string(16, 'x'); }, 175},
        {"a side above 16384 with its texels present", [](OgfTestFont& f) { f.width = 16385, f.height = 1; },
         175},
        {"texels one byte short", [](OgfTestFont& f) { f.texels = f.defaultTexels().substr(1); }, 175},
        {"no texels", [](OgfTestFont& f) { f.texels = std::string(); }, 175},
        {"a count of 10^9", [](OgfTestFont& f) { f.storedCount = 1000000000; }, 175},
        {"a negative count", [](OgfTestFont& f) { f.storedCount = -1; }, 175},
        {"a count above the table", [](OgfTestFont& f) { f.storedCount = 5; }, 175},
        {"65,537 characters, all present",
         [](OgfTestFont& f) {
             f.cells.assign(65537, ci::test::OgfTestCell{1, 'A'});
         },
         175},
        {"a code range of 0x110001",
         [](OgfTestFont& f)
         {
             f.cells[0].code = 0;
             f.cells[1].code = 0x110000;
         },
         175},
        {"a code range that overflows 32 bits", [](OgfTestFont& f) { f.cells[1].code = 0xFFFFFFFFu; }, 175},
        {"a 65,536 x 65,536 texture",
         [](OgfTestFont& f) { f.width = f.height = 65536, f.texels = std::string(); }, 175},
        {"a 16,384 x 16,384 texture without its texels",
         [](OgfTestFont& f)
         {
             f.width = f.height = 16384;
             f.texels = std::string(64, 'x');
         },
         175},
    };

    const std::string good = sampleOgfFont().bytes();
    for (const FailureCase& c : cases)
    {
        OgfTestFont font = sampleOgfFont();
        c.edit(font);
        const std::string bytes = font.bytes();

        Table table;
        std::vector<unsigned char> texels;
        ASSERT_EQ(loadBytes(table, good, texels), 1);
        const std::vector<unsigned char> goodTexels = texels;

        std::istringstream stream(bytes, std::ios::binary);
        int status = 0;
        std::size_t largest = 0;
        {
            const ci::test::LargestAllocation probe;
            status = table.load(stream, texels);
            largest = probe.bytes();
        }
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(texels, goodTexels) << c.what;
        EXPECT_LE(largest, bytes.size()) << c.what;
        expectEmpty(table, c.what);
    }
}

// The texture size is judged once the whole character table has been read.
TEST(OGLTextTableTest, AnEmptyTextureFailsAfterTheCharacterTable)
{
    OgfTestFont font = sampleOgfFont();
    font.width = 0;
    font.height = 16;
    const std::string bytes = font.bytes();
    std::istringstream stream(bytes, std::ios::binary);
    Table table;
    std::vector<unsigned char> texels;
    EXPECT_EQ(table.load(stream, texels), 175);
    EXPECT_EQ(static_cast<std::size_t>(stream.tellg()), bytes.size());
}

TEST(OGLTextTableTest, ACodeRangeOfExactlyTheBoundLoads)
{
    OgfTestFont font = sampleOgfFont();
    font.cells[0].code = 0;
    font.cells[1].code = 0x10FFFF;
    Table table;
    std::vector<unsigned char> texels;
    ASSERT_EQ(loadBytes(table, font.bytes(), texels), 1);
    EXPECT_EQ(table.getLookup().size(), 0x110000u);
    EXPECT_EQ(table.getLookup()[0x10FFFF], 1);
    EXPECT_EQ(table.getLookup()['B'], 3);
}

// Whatever a damaged font holds, a font that loads has a lookup inside its
// character table and texels for its whole texture, and draws every code;
// one that does not is empty.
TEST(OGLTextTableTest, TruncatedAndBitFlippedFontsLoadWhole)
{
    const std::string good = sampleOgfFont().bytes();
    std::vector<std::string> inputs;
    for (std::size_t length = 0; length < good.size(); ++length)
        inputs.push_back(good.substr(0, length));
    for (std::size_t bit = 0; bit < good.size() * 8; ++bit)
    {
        std::string damaged = good;
        damaged[bit / 8] = static_cast<char>(damaged[bit / 8] ^ (1 << (bit % 8)));
        inputs.push_back(damaged);
    }
    std::mt19937 random(6701);
    for (int i = 0; i < 3000; ++i)
    {
        std::string damaged = good;
        const int flips = 2 + static_cast<int>(random() % 7);
        for (int k = 0; k < flips; ++k)
            damaged[random() % damaged.size()] = static_cast<char>(random());
        if (random() % 4 == 0)
            damaged.resize(random() % damaged.size());
        inputs.push_back(damaged);
    }

    int loaded = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i)
    {
        Table table;
        std::vector<unsigned char> texels;
        const int status = loadBytes(table, inputs[i], texels);
        if (status != 1)
        {
            EXPECT_TRUE(status == 175 || status == 176) << i << ": " << status;
            EXPECT_TRUE(table.getLookup().empty() && table.getHeader().characters.empty()) << i;
            continue;
        }
        ++loaded;
        const Table::Header& header = table.getHeader();
        ASSERT_EQ(texels.size(), static_cast<std::size_t>(header.textureWidth) * header.textureHeight * 2)
            << i;
        if (header.characters.empty())
        {
            EXPECT_TRUE(table.getLookup().empty()) << i;
            continue;
        }
        ASSERT_EQ(table.getLookup().size(), std::size_t{table.getLastCode()} - table.getFirstCode() + 1) << i;
        for (const int index : table.getLookup())
            ASSERT_TRUE(index >= 0 && static_cast<std::size_t>(index) < header.characters.size()) << i;
        for (const Table::Character& c : header.characters)
            ASSERT_EQ(header.characters[table.getLookup()[c.code - table.getFirstCode()]].code, c.code) << i;
        std::wstring text;
        for (std::uint32_t code = table.getFirstCode(); code <= table.getLastCode() && text.size() < 64;
             ++code)
            text.push_back(static_cast<wchar_t>(code));
        quads(table, text, 0.0f, 0.0f, 1.0f);
    }
    EXPECT_GT(loaded, 100) << "the damage should leave many fonts loadable";
}

TEST(OGLTextTableTest, EachGlyphIsOneQuadFromTheTopLeftDownwards)
{
    Table table;
    std::vector<unsigned char> texels;
    ASSERT_EQ(loadBytes(table, sampleOgfFont().bytes(), texels), 1);
    // A: 5 x 8, u 0 .. 0.25, v 0 .. 0.5; B (second cell): 7 x 10, u 0.75 .. 1, v 0.5 .. 1.
    EXPECT_EQ(quads(table, L"AB", 10.0f, 100.0f, 2.0f), (std::vector<Vertex>{{0.0f, 0.0f, 10.0f, 100.0f},
                                                                             {0.0f, 0.5f, 10.0f, 84.0f},
                                                                             {0.25f, 0.5f, 20.0f, 84.0f},
                                                                             {0.25f, 0.0f, 20.0f, 100.0f},
                                                                             {0.75f, 0.5f, 20.0f, 100.0f},
                                                                             {0.75f, 1.0f, 20.0f, 80.0f},
                                                                             {1.0f, 1.0f, 34.0f, 80.0f},
                                                                             {1.0f, 0.5f, 34.0f, 100.0f}}));
}

// Where the top-left corner of each drawn glyph lands, and with which cell's
// top-left texture coordinate (A (0, 0), B (0.75, 0.5), D (0.25, 0)), for
// texts drawn at (10, 100) with scale 2 (line spacing 1.5 x 12 x 2 = 36).
TEST(OGLTextTableTest, PenMovesAsTheTextSays)
{
    struct Case
    {
        const char* what;
        std::wstring text;
        std::vector<Vertex> corners;
    };
    const wchar_t nul[] = {L'A', L'\0', L'B'};
    const std::vector<Case> cases = {
        {"line feeds return to the x of the call",
         L"AB\nA\nDA",
         {{0, 0, 10, 100}, {0.75f, 0.5f, 20, 100}, {0, 0, 10, 64}, {0.25f, 0, 10, 28}, {0, 0, 22, 28}}},
        {"a leading line feed", L"\n\nB", {{0.75f, 0.5f, 10, 28}}},
        {"codes below and above the range do not advance",
         std::wstring(L"@A") + L"E\u00e9" + wchar_t(-1) + L"B",
         {{0, 0, 10, 100}, {0.75f, 0.5f, 20, 100}}},
        {"an absent code in the range draws cell 0 and advances by its width",
         L"CB",
         {{0, 0, 10, 100}, {0.75f, 0.5f, 20, 100}}},
        {"the text ends at its first NUL", std::wstring(nul, 3), {{0, 0, 10, 100}}},
    };

    Table table;
    std::vector<unsigned char> texels;
    ASSERT_EQ(loadBytes(table, sampleOgfFont().bytes(), texels), 1);
    for (const Case& c : cases)
    {
        const std::vector<Vertex> vertices = quads(table, c.text, 10.0f, 100.0f, 2.0f);
        std::vector<Vertex> corners;
        for (std::size_t i = 0; i < vertices.size(); i += 4)
            corners.push_back(vertices[i]);
        EXPECT_EQ(corners, c.corners) << c.what;
    }
}

// The extent every layout of drawn text uses: lines 1.5 x 12 = 18 apart (A is
// 5 wide, B 7, D 6); a taller glyph raises the height and its line.
TEST(OGLTextTableTest, AMeasuredTextSpansItsWidestLineAndItsLines)
{
    struct Case
    {
        const char* what;
        std::wstring text;
        std::size_t begin;
        std::size_t count;
        float width;
        float height;
        float lastLine;
    };
    const std::size_t all = std::wstring::npos;
    const wchar_t nul[] = {L'A', L'\0', L'B'};
    const std::vector<Case> cases = {
        {"an empty text is one line", L"", 0, all, 0, 18, 0},
        {"one line", L"AB", 0, all, 12, 18, 12},
        {"the widest of three lines", L"AB\nA\nDA", 0, all, 12, 54, 11},
        {"leading line feeds count as lines", L"\n\nB", 0, all, 7, 54, 7},
        {"codes outside the range add nothing", std::wstring(L"@A") + L"E\u00e9" + wchar_t(-1) + L"B", 0, all, 12,
         18, 12},
        {"an absent code in the range counts cell 0", L"CB", 0, all, 12, 18, 12},
        {"the text ends at its first NUL", std::wstring(nul, 3), 0, all, 5, 18, 5},
        {"a part of the text", L"AB\nDA", 3, 2, 11, 18, 11},
        {"a part up to a line feed", L"AB\nDA", 0, 3, 12, 36, 0},
        {"a start beyond the end", L"AB", 5, 1, 0, 18, 0},
    };
    Table table;
    std::vector<unsigned char> texels;
    ASSERT_EQ(loadBytes(table, sampleOgfFont().bytes(), texels), 1);
    for (const Case& c : cases)
    {
        const Table::Extent extent = table.measure(c.text, c.begin, c.count);
        EXPECT_EQ(extent.width, c.width) << c.what;
        EXPECT_EQ(extent.height, c.height) << c.what;
        EXPECT_EQ(extent.lastLine, c.lastLine) << c.what;
    }

    OgfTestFont tall = sampleOgfFont();
    tall.cells[0].height = 30.0f; // A
    ASSERT_EQ(loadBytes(table, tall.bytes(), texels), 1);
    EXPECT_EQ(table.measure(L"A").height, 30.0f);
    EXPECT_EQ(table.measure(L"A\nB").height, 60.0f) << "the tall first line counts again at the line feed";
    EXPECT_EQ(table.measure(L"B\nA").height, 36.0f) << "a tall glyph below the first line stays within the height";
}

} // namespace
