// The CSV table of a chart's curves, written to disk and read back byte for byte.

#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotCsv.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIControlInput.h"

#include "CsvFields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>

#include <unistd.h>

namespace
{

using TorviKastelworksWidgets::PlotDescriptorGUIControlCurve;
using TorviKastelworksWidgets::PlotDescriptorGUIControlInput;
using TorviKastelworksWidgets::PlotDescriptorGUIControlLegend;
namespace fs = std::filesystem;

PlotDescriptorGUIControlInput chart(std::vector<std::wstring> legends,
                                    std::vector<std::vector<ci::math::vec2<float>>> curves)
{
    PlotDescriptorGUIControlInput input;
    for (const std::wstring& text : legends)
    {
        PlotDescriptorGUIControlLegend legend;
        legend.m_value = text;
        input.m_legends.push_back(legend);
    }
    for (auto& points : curves)
    {
        PlotDescriptorGUIControlCurve curve;
        curve.m_points = points;
        input.m_curves.push_back(curve);
    }
    return input;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

class PlotCsvTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("plot-csv-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
};

const char* const exampleTable = "\"T X\",\"T Y\",\"q X\",\"q Y\"\n"
                                 "\"0\",\"20\",\"1\",\"1e-07\"\n"
                                 "\"0.5\",\"19.25\",\"\",\"\"\n";

PlotDescriptorGUIControlInput example()
{
    return chart({L"T", L"q"}, {{{0.0f, 20.0f}, {0.5f, 19.25f}}, {{1.0f, 1e-7f}}});
}

TEST_F(PlotCsvTest, TheExampleTableByteForByte)
{
    const fs::path path = m_folder / "curves.csv";
    ASSERT_TRUE(TorviKastelworksWidgets::writePlotCsv(example(), path.string()));
    EXPECT_EQ(readFile(path), exampleTable);
}

TEST(PlotCsvTextTest, HeaderAndLinesCountIndependently)
{
    struct Case
    {
        PlotDescriptorGUIControlInput input;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {chart({L"a", L"b", L"c"}, {{{1.0f, 2.0f}, {123456789.0f, -0.001f}}}),
         "\"a X\",\"a Y\",\"b X\",\"b Y\",\"c X\",\"c Y\"\n\"1\",\"2\"\n\"1.23457e+08\",\"-0.001\"\n"},
        {chart({}, {{{1.0f, 2.0f}}}), "\"1\",\"2\"\n"},
        {chart({L"a"}, {}), "\"a X\",\"a Y\"\n"},
        {chart({}, {}), ""},
        {chart({L"a,b", L"x\"y"}, {}), "\"a,b X\",\"a,b Y\",\"x\"\"y X\",\"x\"\"y Y\"\n"},
        {chart({L"\u00b0C"}, {}), "\"\xc2\xb0"
                                  "C X\",\"\xc2\xb0"
                                  "C Y\"\n"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(TorviKastelworksWidgets::plotCsvText(cases[i].input), cases[i].expected) << i;

    // A spreadsheet-style reader gets the cells back, the quote included.
    std::istringstream table(TorviKastelworksWidgets::plotCsvText(chart({L"x\"y", L"a,b"}, {})));
    std::string record;
    ASSERT_TRUE(ci::csv::readRecord(table, record));
    EXPECT_EQ(ci::csv::splitRecord(record, ','),
              (std::vector<std::string>{"x\"y X", "x\"y Y", "a,b X", "a,b Y"}));
}

// Decimal commas, as an Italian locale writes numbers.
struct CommaDecimals : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};

TEST(PlotCsvTextTest, NumbersIgnoreTheProcessLocale)
{
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const std::string text = TorviKastelworksWidgets::plotCsvText(example());
    std::locale::global(previous);
    EXPECT_EQ(text, exampleTable);
}

TEST_F(PlotCsvTest, AFailedWriteLeavesTheOldFileAndReportsFailure)
{
    const fs::path existing = m_folder / "kept.csv";
    std::ofstream(existing) << "old content\n";
    const fs::path asFolder = m_folder / "folder.csv";
    fs::create_directories(asFolder);

    // A missing folder; a path below a plain file (refused even for root);
    // a folder where the file should go.
    for (const fs::path& target : {m_folder / "missing" / "x.csv", existing / "x.csv", asFolder})
    {
        EXPECT_FALSE(TorviKastelworksWidgets::writePlotCsv(example(), target.string())) << target;
        EXPECT_FALSE(fs::is_regular_file(target)) << target;
    }
    EXPECT_EQ(readFile(existing), "old content\n");
    EXPECT_TRUE(fs::is_directory(asFolder));
    // Nothing but the two entries made here stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 2);

    ASSERT_TRUE(TorviKastelworksWidgets::writePlotCsv(example(), existing.string()));
    EXPECT_EQ(readFile(existing), exampleTable);
}

} // namespace
