// Damaged and hostile THERM files, made by a fixed-seed mutation of the two
// real samples: every input ends quickly; a refused one leaves the section as
// it was, an imported one leaves a sound section that takes an edit and
// whose graphs read back from their archive as they were written.

#include "ImportSection.h"
#include "ThermImportCheck.h"
#include "ThermSamples.h"

#include "geometry/graph2D/Graph2DPrimitives.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

namespace
{

using import_section::Section;

std::wstring writeTemp(const std::string& text, std::string& path)
{
    char name[] = "/tmp/therm_mutation_XXXXXX";
    const int fd = mkstemp(name);
    const ssize_t written = write(fd, text.data(), text.size());
    (void)written;
    close(fd);
    path = name;
    return std::wstring(path.begin(), path.end());
}

std::vector<std::string> mutations(const std::string& source, std::mt19937& random)
{
    std::vector<std::string> result;
    std::uniform_int_distribution<std::size_t> position(0, source.size() - 1);
    for (int i = 0; i < 12; ++i)
        result.push_back(source.substr(0, position(random)));
    for (int i = 0; i < 20; ++i)
    {
        std::string damaged = source;
        const std::size_t at = position(random);
        damaged[at] = static_cast<char>(damaged[at] ^ (1 << (i % 8)));
        result.push_back(damaged);
    }
    // Numbers replaced by values that are not finite, out of range or huge.
    const std::regex number("=\"-?[0-9][0-9.]*\"");
    std::vector<std::size_t> numbers;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), number); it != std::sregex_iterator();
         ++it)
        numbers.push_back(static_cast<std::size_t>(it->position()));
    const char* hostile[] = {"=\"nan\"",    "=\"inf\"",         "=\"1e400\"",
                             "=\"-1e400\"", "=\"99999999999\"", "=\"-1\""};
    std::uniform_int_distribution<std::size_t> pick(0, numbers.size() - 1);
    for (int i = 0; i < 24; ++i)
    {
        const std::size_t at = numbers[pick(random)];
        const std::size_t end = source.find('"', at + 2) + 1;
        result.push_back(source.substr(0, at) + hostile[i % 6] + source.substr(end));
    }
    // Elements duplicated and deleted, line by line.
    std::vector<std::size_t> lineStarts{0};
    for (std::size_t i = 0; i < source.size(); ++i)
        if (source[i] == '\n')
            lineStarts.push_back(i + 1);
    std::uniform_int_distribution<std::size_t> line(1, lineStarts.size() - 2);
    for (int i = 0; i < 16; ++i)
    {
        const std::size_t k = line(random);
        const std::string text = source.substr(lineStarts[k], lineStarts[k + 1] - lineStarts[k]);
        result.push_back(i % 2 ? source.substr(0, lineStarts[k]) + text + source.substr(lineStarts[k])
                               : source.substr(0, lineStarts[k]) + source.substr(lineStarts[k + 1]));
    }
    // Nested beyond the parser's depth right inside the root.
    const std::size_t root = source.find('>', source.find("<THERM-XML")) + 1;
    std::string deep;
    for (int i = 0; i < 120; ++i)
        deep += "<x>";
    for (int i = 0; i < 120; ++i)
        deep += "</x>";
    result.push_back(source.substr(0, root) + deep + source.substr(root));
    return result;
}

TEST(ThermImportMutationTest, DamagedFilesAreRefusedOrImportSoundly)
{
    std::mt19937 random(20261219u);
    int refused = 0;
    int imported = 0;
    for (const char* name : {"cma_example.thmx", "CS03.thmx"})
        for (const std::string& text : mutations(import_section::thermSample(name), random))
        {
            SCOPED_TRACE(name);
            const auto start = std::chrono::steady_clock::now();
            const Section section;
            const std::string before = section.state();
            std::string path;
            const auto node = section.thermNode(writeTemp(text, path));
            const bool result = node->validate();
            std::remove(path.c_str());
            if (!result)
            {
                ++refused;
                EXPECT_TRUE(section.state() == before) << "a refused file changed the section";
            }
            else
            {
                ++imported;
                EXPECT_EQ(import_section::brokenThermImport(section), "");
                ci::geometry::addLine(section.lines(), ci::math::vec2<double>(0.2, -0.1),
                                      ci::math::vec2<double>(0.3, -0.2), nullptr, nullptr, true, 1e-9);
                section.graph->getConstructionLinesValidator(0)->invalidate();
                EXPECT_NO_THROW(section.graph->getAreasValidator(0, 0)->validate());
                const auto copy = section.project.graph(false);
                EXPECT_NO_THROW(
                    validator_graph_test::loadGraph(validator_graph_test::saveGraph(*section.graph), *copy));
                const auto* read =
                    import_section::graphOf<ci::geometry::AreasGraph2D>(copy->getAreasValidator(0, 0)).get();
                ASSERT_NE(read, nullptr);
                EXPECT_EQ(read->getCycles().size(), section.areas().getCycles().size());
                EXPECT_EQ(read->getArches().size(), section.areas().getArches().size());
            }
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        }
    EXPECT_GT(refused, 10);
    EXPECT_GT(imported, 10);
}

} // namespace
