// Damaged and hostile DXF drawings, made by a fixed-seed mutation of a
// drawing written in code and of three drawings of Debian's librecad-data:
// every input ends within a time bound; a refused one leaves the graph byte
// for byte as it was and no fills; an imported one leaves a sound graph (ids,
// id maps, arch sets and both indexes in step with the node and arch tables,
// whichever insertion path the import took) that takes an edit and reads back
// from its archive as it was written.

#include "DXFDrawing.h"
#include "DXFImportCheck.h"
#include "Graph2DConsistency.h"

#include "geometry/graph2D/Graph2DPrimitives.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace
{

using namespace dxf_test;

const char* const kCorpus = "/usr/share/librecad/library";

// Every entity kind the reader knows, with a hatch of two paths and an island.
std::string richDrawing()
{
    return drawing(line(0, 0, 10, 0) + circle(5, 5, 2) + arc(5, 5, 3, 10, 80) + circle(1, 1, 0.5, -1) +
                   groups({{0, "ELLIPSE"}, {10, "3"}, {20, "3"}, {11, "2"}, {21, "0"}, {40, "0.5"}}) +
                   lwpolyline({Vec(0, 0), Vec(4, 0), Vec(4, 4)}, {0, 0.5}, true) +
                   groups({{0, "POLYLINE"}, {70, "1"}}) +
                   groups({{0, "VERTEX"}, {10, "0"}, {20, "8"}, {42, "1"}}) +
                   groups({{0, "VERTEX"}, {10, "2"}, {20, "8"}}) + groups({{0, "SEQEND"}}) + text("LINE") +
                   hatch("Brick", {edgePath(square(0, 0, 10)), edgePath(square(4, 4, 2)),
                                   polylinePath(square(20, 0, 3), 3),
                                   groups({{92, "1"},
                                           {93, "2"},
                                           {72, "2"},
                                           {10, "30"},
                                           {20, "0"},
                                           {40, "2"},
                                           {50, "0"},
                                           {51, "180"},
                                           {73, "1"},
                                           {72, "1"},
                                           {10, "28"},
                                           {20, "0"},
                                           {11, "32"},
                                           {21, "0"},
                                           {97, "0"}})}));
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines)
        text += l + "\n";
    return text;
}

bool isNumber(const std::string& text)
{
    std::istringstream in(text);
    double v = 0;
    return static_cast<bool>(in >> v) && text.find_first_of(".e") != std::string::npos;
}

std::vector<std::string> mutations(const std::string& source, std::mt19937& random)
{
    std::vector<std::string> result;
    std::uniform_int_distribution<std::size_t> byte(0, source.size() - 1);
    for (int i = 0; i < 8; ++i)
        result.push_back(source.substr(0, byte(random)));
    for (int i = 0; i < 12; ++i)
    {
        std::string damaged = source;
        const std::size_t at = byte(random);
        damaged[at] = static_cast<char>(damaged[at] ^ (1 << (i % 8)));
        result.push_back(damaged);
    }
    const std::vector<std::string> lines = linesOf(source);
    std::uniform_int_distribution<std::size_t> lineAt(0, lines.size() - 1);
    for (int i = 0; i < 8; ++i)
    {
        std::vector<std::string> damaged = lines;
        const std::size_t at = lineAt(random);
        if (i % 2 == 0)
            damaged.erase(damaged.begin() + static_cast<std::ptrdiff_t>(at));
        else
            damaged.insert(damaged.begin() + static_cast<std::ptrdiff_t>(at), damaged[at]);
        result.push_back(joined(damaged));
    }
    // Values of chosen codes replaced: counts, numbers, names; records deleted.
    std::vector<std::size_t> counts, numbers, names, records;
    for (std::size_t k = 0; k + 1 < lines.size(); k += 2)
    {
        const int code = std::atoi(lines[k].c_str());
        const std::size_t value = k + 1;
        if (code == 90 || code == 91 || code == 93)
            counts.push_back(value);
        else if (isNumber(lines[value]))
            numbers.push_back(value);
        if (code == 0 && lines[k].find('0') != std::string::npos)
        {
            names.push_back(value);
            if (lines[value].rfind("SEQEND", 0) == 0 || lines[value].rfind("ENDSEC", 0) == 0)
                records.push_back(k);
        }
    }
    const auto pick = [&random](const std::vector<std::size_t>& from)
    { return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)]; };
    for (int i = 0; i < 6 && !counts.empty(); ++i)
    {
        std::vector<std::string> damaged = lines;
        damaged[pick(counts)] = "2147483647";
        result.push_back(joined(damaged));
    }
    const char* hostile[] = {"1e400", "-1e300", "nan"};
    for (int i = 0; i < 12 && !numbers.empty(); ++i)
    {
        std::vector<std::string> damaged = lines;
        damaged[pick(numbers)] = hostile[i % 3];
        result.push_back(joined(damaged));
    }
    for (int i = 0; i < 6 && names.size() > 1; ++i)
    {
        std::vector<std::string> damaged = lines;
        std::swap(damaged[pick(names)], damaged[pick(names)]);
        result.push_back(joined(damaged));
    }
    for (const std::size_t at : records)
    {
        std::vector<std::string> damaged = lines;
        damaged.erase(damaged.begin() + static_cast<std::ptrdiff_t>(at),
                      damaged.begin() + static_cast<std::ptrdiff_t>(at) + 2);
        result.push_back(joined(damaged));
    }
    return result;
}

TEST(DXFImportMutationTest, DamagedDrawingsFailCleanlyOrImportSoundly)
{
    std::vector<std::string> sources = {richDrawing()};
    for (const char* name : {"/block/blk1.dxf", "/plan/air_water/wt5.dxf", "/elektro/power/pe15.dxf"})
    {
        const std::string bytes = readFile(std::string(kCorpus) + name);
        ASSERT_FALSE(bytes.empty()) << "install Debian's librecad-data (tools/install-deps.sh) for " << name;
        sources.push_back(bytes);
    }
    std::mt19937 random(129);
    TempFile file("");
    int imported = 0, refused = 0;
    for (const std::string& source : sources)
    {
        for (const std::string& input : mutations(source, random))
        {
            file.write(input);
            const auto graph = emptyLines();
            ci::geometry::addLine(*graph, Vec(0, 0), Vec(0.001, 0.002), nullptr, nullptr, false, 0);
            const std::string before = graphBytes(graph);
            ci::geometry::DXFImportAlgorithmValidator2D node("dxf_import", file.widePath(), graph, 0.001,
                                                             0.0002, 0.05, true, 0.0002);
            const auto start = std::chrono::steady_clock::now();
            const bool ok = node.validate();
            ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
            if (!ok)
            {
                ++refused;
                ASSERT_TRUE(graphBytes(graph) == before) << "a refused drawing changed the graph";
                ASSERT_TRUE(node.getFills().empty());
                continue;
            }
            ++imported;
            const std::string broken = brokenDXFImport(*graph, node.getFills());
            ASSERT_EQ(broken, "");
            ASSERT_EQ(graph2d_test::checkGraphConsistency(*graph), "");
            const std::size_t arches = graph->getArches().size();
            ci::geometry::addLine(*graph, Vec(-1, -1), Vec(-2, -2), nullptr, nullptr, false, 0);
            ASSERT_EQ(graph->getArches().size(), arches + 1);
            const auto read = boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(
                graph2d_test::loadGraph(graphBytes(graph)));
            ASSERT_NE(read, nullptr);
            ASSERT_EQ(read->getArches().size(), graph->getArches().size());
            ASSERT_EQ(read->getNodes().size(), graph->getNodes().size());
            for (std::size_t k = 0; k < read->getNodes().size(); ++k)
                ASSERT_TRUE(read->getNodes()[k]->position == graph->getNodes()[k]->position);
        }
    }
    // Both outcomes occur, so both branches were checked.
    EXPECT_GT(imported, 0);
    EXPECT_GT(refused, 0);
}

} // namespace
