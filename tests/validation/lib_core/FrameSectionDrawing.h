#pragma once

// A window frame section drawn into section 0 of a project's validator graph as the editors draw it
// (construction lines, then regions filled with materials), with cavity detection by
// EN ISO 10077-2 ("ISO 10077-2 (2017) - single eq. cond.") chosen for its boundary step. Shared by
// the frame validation test and the model-building benchmark. Lengths in millimetres below, stored
// in metres.
//
//   y
//   120 +     +--+                      panel 20..44 x 65..120 (insulation panel, 0.035 W/(m·K))
//       |     |  |
//    80 +--+--+  +--+--+                lips 0..16 and 48..60 up to 80; gaskets 16..20 and 44..48
//       |  |g |  | g|  |                at 76..80 (EPDM) close the glazing pocket: the air below
//    60 |  +--+--+--+  |                and beside the panel's edge, 16..48 x 60..65 and the two
//       |              |                slots 16..20 and 44..48 x 65..76
//    45 |  +--------+  |                chamber B 10..50 x 35..45
//    35 |  +--------+  |
//    25 |  +---||---+  |                chamber A 10..50 x 10..25, crossed by the screw
//    10 |  +---||---+  |                (30 ± w/2) x 0..30, whose end is flush with the frame's
//     0 +------||------+   x            bottom face (PVC frame 0.17 W/(m·K), steel screw)
//       0             60

#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"
#include "ValidatorGraphInst.h"

#include "algorithm_validator/AlgorithmValidatorIterator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/Graph2DPrimitives.h"
#include "geometry/graph2D/algorithm/AreaFloodFill.h"
#include "geometry/graph2D/algorithm/Refill.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Material.h"
#include "parameter/Parameters.h"

#include <boost/pointer_cast.hpp>

#include <string>
#include <utility>
#include <vector>

namespace frame_section
{

using FrameGraph = ci::heat_conduction_2d::ValidatorGraph<double>;
using FrameMaterial = ci::heat_conduction_2d::Material;
using FrameVec = ci::math::vec2<double>;

inline FrameMaterial frameMaterial(const wchar_t* name, double conductivity,
                                   FrameMaterial::Type type = FrameMaterial::Standard)
{
    FrameMaterial material;
    material.m_strName = name;
    material.m_type = type;
    material.m_conductivity = ci::math::vec3<double>(conductivity, conductivity, conductivity);
    material.m_dVolumetricMass = 1000.0;
    material.m_dSpecificThermalCapacity = 1000.0;
    return material;
}

template <class G> boost::shared_ptr<G> frameDocument(const boost::shared_ptr<ci::AlgorithmValidator>& node)
{
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node);
    return holder ? boost::dynamic_pointer_cast<G>(holder->getGraph()) : boost::shared_ptr<G>();
}

// The construction lines of the frame with a screw `screwWidth` mm wide, in mm: each a pair of end
// points.
inline std::vector<std::pair<FrameVec, FrameVec>> frameLines(double screwWidth)
{
    std::vector<std::pair<FrameVec, FrameVec>> lines;
    const auto polygon = [&lines](std::initializer_list<FrameVec> corners)
    {
        const std::vector<FrameVec> c(corners);
        for (std::size_t k = 0; k < c.size(); ++k)
            lines.emplace_back(c[k], c[(k + 1) % c.size()]);
    };
    const auto rectangle = [&polygon](double x0, double y0, double x1, double y1) {
        polygon({FrameVec(x0, y0), FrameVec(x1, y0), FrameVec(x1, y1), FrameVec(x0, y1)});
    };
    polygon({FrameVec(0, 0), FrameVec(60, 0), FrameVec(60, 80), FrameVec(48, 80), FrameVec(48, 60),
             FrameVec(16, 60), FrameVec(16, 80), FrameVec(0, 80)});
    rectangle(10, 10, 50, 25);
    rectangle(10, 35, 50, 45);
    rectangle(30 - screwWidth / 2, 0, 30 + screwWidth / 2, 30);
    rectangle(20, 65, 44, 120);
    rectangle(16, 76, 20, 80);
    rectangle(44, 76, 48, 80);
    return lines;
}

// Draws the frame into section 0 of `graph` and fills its regions; chooses the cavity detection
// `alternative` (a key of the boundary step's table). False when an editor step fails.
inline bool drawFrameSection(const FrameGraph& graph, double screwWidth,
                             const std::string& alternative = "uni_en_10077_2")
{
    const auto lines = frameDocument<ci::geometry::LinesGraph2D>(graph.getConstructionLinesValidator(0));
    if (!lines)
        return false;
    const double mm = 1e-3;
    for (const auto& [a, b] : frameLines(screwWidth))
        ci::geometry::addLine(*lines, a * mm, b * mm, nullptr, nullptr, true, 1e-9);
    graph.getConstructionLinesValidator(0)->invalidate();

    const auto areasNode = graph.getAreasValidator(0, 0);
    if (!areasNode->validate())
        return false;
    const auto pslgLines =
        frameDocument<ci::geometry::LinesGraph2D>(graph.getPSLGConstructionLinesValidator(0));
    const auto areas = frameDocument<ci::geometry::AreasGraph2D>(areasNode);
    if (!pslgLines || !areas)
        return false;
    const std::pair<FrameVec, FrameMaterial> fills[] = {
        {FrameVec(5, 5), frameMaterial(L"PVC", 0.17)},
        // The chamber's lines cut the screw into three pieces: each is filled, as a user fills them.
        {FrameVec(30, 5), frameMaterial(L"Steel screw", 50.0, FrameMaterial::Screw13947)},
        {FrameVec(30, 17.5), frameMaterial(L"Steel screw", 50.0, FrameMaterial::Screw13947)},
        {FrameVec(30, 27.5), frameMaterial(L"Steel screw", 50.0, FrameMaterial::Screw13947)},
        {FrameVec(30, 100), frameMaterial(L"Insulation panel", 0.035)},
        {FrameVec(18, 78), frameMaterial(L"EPDM gasket", 0.25)},
        {FrameVec(46, 78), frameMaterial(L"EPDM gasket", 0.25)},
    };
    for (const auto& [inside, material] : fills)
        ci::geometry::floodFill(*pslgLines, *areas, inside * mm, material,
                                boost::function1<void, ci::geometry::AreasGraph2D::cycle_set_t&>());
    ci::geometry::refill_detail::sampleUnsampledCycles(*areas);
    areasNode->invalidate();

    const auto parameters = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        ci::getParentValidator(graph.getPSLGBoundaryValidator(0, 0, 0), "parameters"));
    if (!parameters)
        return false;
    ci::ParameterMap detection;
    detection["__descriptor_name__"] = alternative;
    parameters->getParameterMap()["cavity_detection"] = detection;
    parameters->invalidate();
    return true;
}

} // namespace frame_section
