// libFuzzer target of the DXF import: each input is written to a file and
// imported through the reader, the output policy and the import step into a
// fresh lines graph holding one line. A refused drawing must leave the graph
// byte for byte as it was and no fills; an imported one a sound graph (see
// DXFImportCheck.h), consistent in its ids, maps, arch sets and indexes (see
// Graph2DConsistency.h), that takes an edit. A broken property aborts with its
// description. Start the corpus from tests/data/dxf.

#include "DXFDrawing.h"
#include "DXFImportCheck.h"
#include "Graph2DConsistency.h"

#include "geometry/graph2D/Graph2DPrimitives.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const dxf_test::TempFile scratch("");
    scratch.write(std::string(reinterpret_cast<const char*>(data), size));
    const auto graph = dxf_test::emptyLines();
    ci::geometry::addLine(*graph, dxf_test::Vec(0, 0), dxf_test::Vec(0.001, 0.002), nullptr, nullptr, false,
                          0);
    const std::string before = dxf_test::graphBytes(graph);
    std::vector<ci::geometry::DXFFill2D> fills;
    std::string broken;
    if (!ci::geometry::importDXFGraph2D(scratch.widePath(), *graph, fills, 0.001, 0.0002, 0.05, true, 0.0002,
                                        {}, 10))
    {
        if (dxf_test::graphBytes(graph) != before || !fills.empty())
            broken = "a refused drawing changed the graph or gave fills";
    }
    else
    {
        broken = dxf_test::brokenDXFImport(*graph, fills);
        if (broken.empty())
            broken = graph2d_test::checkGraphConsistency(*graph);
        const std::size_t arches = graph->getArches().size();
        ci::geometry::addLine(*graph, dxf_test::Vec(-1, -1), dxf_test::Vec(-2, -2), nullptr, nullptr, false,
                              0);
        if (broken.empty() && graph->getArches().size() != arches + 1)
            broken = "the imported graph took no edit";
    }
    if (!broken.empty())
    {
        std::fprintf(stderr, "DXF import fuzz: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
