#include "geometry/DXFExport.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <filesystem>
#include <initializer_list>
#include <locale>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using ci::geometry::DXFExport;
using Point = ci::math::vec3<double>;

std::string dxfLines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
    {
        text += line;
        text += '\n';
    }
    return text;
}

// The header of a file whose extents are the six given texts.
std::string dxfHeader(const char* minX, const char* minY, const char* minZ, const char* maxX,
                      const char* maxY, const char* maxZ)
{
    return dxfLines({"999", "DXF created by Torvi Kastelworks(R)",
                     "0",   "SECTION",
                     "2",   "HEADER",
                     "9",   "$ACADVER",
                     "1",   "AC1006",
                     "9",   "$INSBASE",
                     "10",  "0",
                     "20",  "0",
                     "30",  "0",
                     "9",   "$EXTMIN",
                     "10",  minX,
                     "20",  minY,
                     "30",  minZ,
                     "9",   "$EXTMAX",
                     "10",  maxX,
                     "20",  maxY,
                     "30",  maxZ,
                     "0",   "ENDSEC"});
}

std::wstring widePath(const std::filesystem::path& path)
{
    return path.wstring();
}

// Decimal comma and a thousands separator, as an Italian locale writes numbers.
class CommaNumpunct : public std::numpunct<char>
{
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class GlobalLocaleGuard
{
public:
    explicit GlobalLocaleGuard(const std::locale& replacement) : previous(std::locale::global(replacement)) {}
    ~GlobalLocaleGuard() { std::locale::global(previous); }
    GlobalLocaleGuard(const GlobalLocaleGuard&) = delete;
    GlobalLocaleGuard& operator=(const GlobalLocaleGuard&) = delete;

private:
    std::locale previous;
};

TEST(DXFExportTest, OneLineGivesTheDocumentedFileByteForByte)
{
    ci::test::ScratchFolder folder;
    DXFExport dxf;
    ASSERT_TRUE(dxf.beginEntities());
    ASSERT_TRUE(dxf.line(Point(0, 0, 0), Point(1000, 500, 0), 0));
    ASSERT_TRUE(dxf.endEntities());
    ASSERT_TRUE(dxf.save(widePath(folder / "one_line.dxf")));

    const std::string expected =
        dxfHeader("0", "0", "0", "1000", "500", "0") +
        dxfLines({"0",  "SECTION", "2",  "ENTITIES", "0",  "LINE", "8",  "0", "10", "0",      "20", "0",
                  "30", "0",       "11", "1000",     "21", "500",  "31", "0", "0",  "ENDSEC", "0",  "EOF"});
    EXPECT_EQ(expected, ci::test::readFileBytes(folder / "one_line.dxf"));
}

TEST(DXFExportTest, EmptyDrawingKeepsTheStartingExtents)
{
    ci::test::ScratchFolder folder;
    DXFExport dxf;
    ASSERT_TRUE(dxf.save(widePath(folder / "empty.dxf")));
    EXPECT_EQ(dxfHeader("1.79769e+308", "1.79769e+308", "1.79769e+308", "-1.79769e+308", "-1.79769e+308",
                        "-1.79769e+308") +
                  dxfLines({"0", "EOF"}),
              ci::test::readFileBytes(folder / "empty.dxf"));
}

TEST(DXFExportTest, CircleOnItsLayerAndSecondSectionAreAppended)
{
    ci::test::ScratchFolder folder;
    DXFExport dxf;
    ASSERT_TRUE(dxf.beginEntities());
    ASSERT_TRUE(dxf.circle(Point(10, 10, 2), 5, 3));
    ASSERT_TRUE(dxf.endEntities());
    ASSERT_TRUE(dxf.beginEntities());
    ASSERT_TRUE(dxf.endEntities());
    ASSERT_TRUE(dxf.save(widePath(folder / "circle.dxf")));
    EXPECT_EQ(dxfHeader("5", "5", "2", "15", "15", "2") +
                  dxfLines({"0",  "SECTION", "2",  "ENTITIES", "0", "CIRCLE", "8", "3",  "10",
                            "10", "20",      "10", "30",       "2", "40",     "5", "0",  "ENDSEC",
                            "0",  "SECTION", "2",  "ENTITIES", "0", "ENDSEC", "0", "EOF"}),
              ci::test::readFileBytes(folder / "circle.dxf"));
}

TEST(DXFExportTest, ExtentsCoverEveryLineEnd)
{
    ci::test::ScratchFolder folder;
    DXFExport dxf;
    ASSERT_TRUE(dxf.beginEntities());
    ASSERT_TRUE(dxf.line(Point(0, 0, 0), Point(1, 2, 0), 0));
    ASSERT_TRUE(dxf.line(Point(5, -1, 0), Point(3, 4, 0), 0));
    ASSERT_TRUE(dxf.endEntities());
    ASSERT_TRUE(dxf.save(widePath(folder / "two.dxf")));
    const std::string text = ci::test::readFileBytes(folder / "two.dxf");
    EXPECT_EQ(0u, text.find(dxfHeader("0", "-1", "0", "5", "4", "0")));
}

// "%g" with six significant digits and a point, as a table of values.
TEST(DXFExportTest, NumbersUseSixSignificantDigitsAndAPoint)
{
    struct Case
    {
        double value;
        const char* text;
    };
    const std::vector<Case> cases = {{0.0, "0"},
                                     {0.5, "0.5"},
                                     {1000.0, "1000"},
                                     {12.3456789, "12.3457"},
                                     {0.00001, "1e-05"},
                                     {1000000.0, "1e+06"},
                                     {-2.25, "-2.25"},
                                     {123456.0, "123456"},
                                     {1234567.0, "1.23457e+06"},
                                     {0.0001, "0.0001"},
                                     {-0.000123456789, "-0.000123457"}};
    for (const Case& c : cases)
    {
        ci::test::ScratchFolder folder;
        DXFExport dxf;
        ASSERT_TRUE(dxf.beginEntities());
        ASSERT_TRUE(dxf.circle(Point(c.value, 0, 0), 0, 0));
        ASSERT_TRUE(dxf.endEntities());
        ASSERT_TRUE(dxf.save(widePath(folder / "n.dxf")));
        const std::string text = ci::test::readFileBytes(folder / "n.dxf");
        EXPECT_NE(std::string::npos, text.find("0\nCIRCLE\n8\n0\n10\n" + std::string(c.text) + "\n20\n0\n"))
            << c.value;
    }
}

TEST(DXFExportTest, NumbersIgnoreAGlobalLocaleWithDecimalComma)
{
    ci::test::ScratchFolder folder;
    {
        GlobalLocaleGuard comma(std::locale(std::locale::classic(), new CommaNumpunct));
        // Also switch the C library's numeric locale where an Italian or German
        // locale is installed; the stream locale above is always in force.
        const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
        for (const char* name : {"it_IT.UTF-8", "it_IT.utf8", "de_DE.UTF-8", "de_DE.utf8"})
            if (std::setlocale(LC_NUMERIC, name) != nullptr)
                break;

        DXFExport dxf;
        ASSERT_TRUE(dxf.beginEntities());
        ASSERT_TRUE(dxf.line(Point(0.5, 1234.5, 0), Point(1000000, 2, 0), 12345));
        ASSERT_TRUE(dxf.endEntities());
        ASSERT_TRUE(dxf.save(widePath(folder / "locale.dxf")));
        std::setlocale(LC_NUMERIC, previousC.c_str());
    }
    const std::string text = ci::test::readFileBytes(folder / "locale.dxf");
    EXPECT_NE(std::string::npos,
              text.find("0\nLINE\n8\n12345\n10\n0.5\n20\n1234.5\n30\n0\n11\n1e+06\n21\n2\n31\n0\n"));
    EXPECT_NE(std::string::npos, text.find("$EXTMIN\n10\n0.5\n20\n2\n30\n0\n"));
    EXPECT_EQ(std::string::npos, text.find(','));
}

TEST(DXFExportTest, CallsOutOfOrderAreRefusedAndChangeNothing)
{
    ci::test::ScratchFolder folder;
    DXFExport dxf;
    EXPECT_FALSE(dxf.line(Point(9, 9, 9), Point(8, 8, 8), 0));
    EXPECT_FALSE(dxf.circle(Point(9, 9, 9), 1, 0));
    EXPECT_FALSE(dxf.endEntities());

    ASSERT_TRUE(dxf.beginEntities());
    EXPECT_FALSE(dxf.beginEntities());
    EXPECT_FALSE(dxf.save(widePath(folder / "open.dxf")));
    EXPECT_FALSE(std::filesystem::exists(folder / "open.dxf"));
    ASSERT_TRUE(dxf.endEntities());
    EXPECT_FALSE(dxf.endEntities());

    ASSERT_TRUE(dxf.save(widePath(folder / "saved.dxf")));
    // Nothing refused above reached the buffer or the extents.
    EXPECT_EQ(dxfHeader("1.79769e+308", "1.79769e+308", "1.79769e+308", "-1.79769e+308", "-1.79769e+308",
                        "-1.79769e+308") +
                  dxfLines({"0", "SECTION", "2", "ENTITIES", "0", "ENDSEC", "0", "EOF"}),
              ci::test::readFileBytes(folder / "saved.dxf"));

    EXPECT_FALSE(dxf.save(widePath(folder / "again.dxf")));
    EXPECT_FALSE(std::filesystem::exists(folder / "again.dxf"));
    EXPECT_FALSE(dxf.beginEntities());
    EXPECT_FALSE(dxf.line(Point(0, 0, 0), Point(1, 1, 0), 0));
    EXPECT_FALSE(dxf.circle(Point(0, 0, 0), 1, 0));
    EXPECT_FALSE(dxf.endEntities());
}

TEST(DXFExportTest, FailedWriteIsReportedAndAnotherPathCanBeTried)
{
    ci::test::ScratchFolder folder;
    DXFExport dxf;
    ASSERT_TRUE(dxf.beginEntities());
    ASSERT_TRUE(dxf.line(Point(0, 0, 0), Point(1, 1, 0), 0));
    ASSERT_TRUE(dxf.endEntities());

    EXPECT_FALSE(dxf.save(widePath(folder / "missing_folder" / "x.dxf")));
    EXPECT_FALSE(dxf.save(widePath(folder.path())));
    // A device that accepts the open and refuses every write (no space left).
    if (std::filesystem::exists("/dev/full"))
    {
        EXPECT_FALSE(dxf.save(L"/dev/full"));
    }

    ASSERT_TRUE(dxf.save(widePath(folder / "retry.dxf")));
    EXPECT_NE(std::string::npos, ci::test::readFileBytes(folder / "retry.dxf").find("0\nLINE\n"));
}

TEST(DXFExportTest, NonAsciiPathIsWrittenAsUtf8)
{
    ci::test::ScratchFolder folder;
    DXFExport dxf;
    ASSERT_TRUE(dxf.save(widePath(folder.path()) + L"/sezione_\u00e8_\u20ac.dxf"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / u8"sezione_\u00e8_\u20ac.dxf"));
}

// A drawing that cannot be written completely leaves the file it was to
// replace byte for byte, and no temporary file beside it. The file-size
// limit binds the whole process, so that save runs in a child.
TEST(DXFExportTest, FailedSaveKeepsTheExistingFile)
{
    ci::test::ScratchFolder folder;
    const std::filesystem::path path = folder / "drawing.dxf";
    const std::string previous = "999\nthe user's drawing\n0\nEOF\n";
    ci::test::writeFileBytes(path, previous);

    const auto largeDrawing = [](DXFExport& dxf)
    {
        ASSERT_TRUE(dxf.beginEntities());
        for (int i = 0; i < 2000; ++i)
            ASSERT_TRUE(dxf.line(Point(i, 0, 0), Point(i, 1, 0), 0));
        ASSERT_TRUE(dxf.endEntities());
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(100);
        DXFExport dxf;
        largeDrawing(dxf);
        ::_exit(dxf.save(widePath(path)) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "save answered true under the file-size limit";

    DXFExport dxf;
    ASSERT_TRUE(dxf.beginEntities());
    ASSERT_TRUE(dxf.endEntities());
    EXPECT_FALSE(dxf.save(widePath(folder / "missing_folder" / "drawing.dxf")));

    EXPECT_EQ(ci::test::readFileBytes(path), previous);
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1u) << "a temporary file was left behind";
}

} // namespace
