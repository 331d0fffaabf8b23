// A frame-like section through boundary detection and the increased
// resistance step: a profile 60 x 40 mm with a groove 1.5 mm wide and 5 mm
// deep, a groove 6 mm wide and 10 mm deep, and a closed void 15 x 15 mm; every
// edge is split into three arches, as tessellated profiles are. The cavities
// expected, by rule, are those drawn: the narrow groove unventilated, the
// wide one slightly ventilated (an opening under the radiosity rule), the
// void one unventilated cavity.

#include "BoundaryIncreasedResistanceValidatorInst.h"
#include "Graph2DExportKeys.h"
#include "PSLGBoundaryAlgorithmValidatorInst.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm/GetBoundaryPaths.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace frame_section_test
{

using ci::AlgorithmValidator;
using ci::ParameterMapAlgorithmValidator;
using ci::geometry::AreasGraph2D;
using ci::geometry::BoundaryGraph2D;
using ci::geometry::Graph2DAlgorithmValidator;
using Material = ci::heat_conduction_2d::Material;
using Vec = BoundaryGraph2D::vec2_t;

std::list<Vec> tessellated(std::initializer_list<std::pair<double, double>> mm, int pieces)
{
    const std::vector<std::pair<double, double>> corners(mm);
    std::list<Vec> points;
    for (std::size_t k = 0; k < corners.size(); ++k)
    {
        const auto& a = corners[k];
        const auto& b = corners[(k + 1) % corners.size()];
        for (int i = 0; i < pieces; ++i)
        {
            const double t = static_cast<double>(i) / pieces;
            points.emplace_back((a.first + (b.first - a.first) * t) / 1000.0,
                                (a.second + (b.second - a.second) * t) / 1000.0);
        }
    }
    return points;
}

struct Section
{
    boost::shared_ptr<AreasGraph2D> areas = boost::make_shared<AreasGraph2D>(Vec(1, 1), true);
    boost::shared_ptr<BoundaryGraph2D> boundary = boost::make_shared<BoundaryGraph2D>();
    boost::shared_ptr<BoundaryGraph2D> increased = boost::make_shared<BoundaryGraph2D>();
    boost::shared_ptr<ParameterMapAlgorithmValidator> detectionParameters =
        boost::make_shared<ParameterMapAlgorithmValidator>(
            "pslg_boundary_parameters", ci::geometry::BoundaryPSLGAlgorithmValidator::getParameterDescriptors());
    boost::shared_ptr<ParameterMapAlgorithmValidator> increaseParameters =
        boost::make_shared<ParameterMapAlgorithmValidator>(
            "increased_resistance_parameters", ci::geometry::BoundaryIncreasedResistanceStep::getParameterDescriptors());
    boost::shared_ptr<ParameterMapAlgorithmValidator> global =
        boost::make_shared<ParameterMapAlgorithmValidator>("global_parameters", ci::DescriptorList());
    boost::shared_ptr<ci::geometry::BoundaryPSLGAlgorithmValidator> detect =
        boost::make_shared<ci::geometry::BoundaryPSLGAlgorithmValidator>("pslg_boundary");
    boost::shared_ptr<ci::geometry::BoundaryIncreasedResistanceStep> increase =
        boost::make_shared<ci::geometry::BoundaryIncreasedResistanceStep>("increased_resistance");

    Section(const std::string& alternative, int workers)
    {
        auto* profile = areas->addCycle(tessellated({{0, 0}, {60, 0}, {60, 40}, {26, 40}, {26, 30}, {20, 30}, {20, 40},
                                                     {11.5, 40}, {11.5, 35}, {10, 35}, {10, 40}, {0, 40}},
                                                    3),
                                        nullptr);
        areas->updateCycle(profile, Material());
        std::list<Vec> voidPoints = tessellated({{35, 10}, {35, 25}, {50, 25}, {50, 10}}, 3);
        auto* hole = areas->addCycle(voidPoints, nullptr);
        areas->addSubcycles(profile, {hole});

        ci::ParameterMap detection;
        detection["__descriptor_name__"] = alternative;
        detectionParameters->getParameterMap()["cavity_detection"] = detection;
        increaseParameters->getParameterMap()["ex_active"] = true;
        increaseParameters->getParameterMap()["int_cav_active"] = true;
        detect->setClosureSearchWorkers(workers);

        const auto areasNode = boost::make_shared<Graph2DAlgorithmValidator>("areas", areas);
        const auto boundaryNode = boost::make_shared<Graph2DAlgorithmValidator>("boundary", boundary);
        const auto increasedNode = boost::make_shared<Graph2DAlgorithmValidator>("increased_resistance_boundary", increased);
        AlgorithmValidator::connect(areasNode, detect, "areas", "pslg_boundary");
        AlgorithmValidator::connect(detectionParameters, detect, "parameters", "pslg_boundary");
        AlgorithmValidator::connect(detect, boundaryNode, "pslg_boundary", "boundary");
        AlgorithmValidator::connect(detect, increase, "pslg_boundary", "increased_resistance");
        AlgorithmValidator::connect(boundaryNode, increase, "boundary", "increased_resistance");
        AlgorithmValidator::connect(increaseParameters, increase, "parameters", "increased_resistance");
        AlgorithmValidator::connect(global, increase, "global_parameters", "increased_resistance");
        AlgorithmValidator::connect(increase, increasedNode, "increased_resistance", "increased_resistance_boundary");
        nodes = {areasNode, boundaryNode, increasedNode};
    }

    // Detection, then the external id 2 on every outline arch, then the
    // increased resistances.
    void run()
    {
        ASSERT_TRUE(detect->validate());
        for (auto* arch : boundary->getArches())
            if (boundary->getArchAdjacencyMap().at(arch->getID())->size() == 1)
                arch->boundaryID = 2;
        increase->invalidate();
        ASSERT_TRUE(increase->validate());
    }

    // (cavity type, area in tenths of mm², rounded) of every cavity, sorted.
    std::vector<std::pair<int, long>> cavities() const
    {
        std::vector<std::pair<int, long>> found;
        for (const auto* cycle : increased->getCycles())
            if (cycle->m_type == Material::Cavity)
                found.emplace_back(static_cast<int>(cycle->m_cavityType),
                                   std::lround(ci::geometry::getCycleArea(*cycle) * 1e7));
        std::sort(found.begin(), found.end());
        return found;
    }

    double lengthWithId(int id) const
    {
        double length = 0;
        for (const auto* arch : increased->getArches())
            if (arch->boundaryID == id)
                length += arch->length * 1000;
        return length;
    }

    std::vector<boost::shared_ptr<AlgorithmValidator>> nodes;
};

TEST(FrameSectionTest, CavitiesAndIncreasedIdsByRuleAtAnyWorkerCount)
{
    struct Case
    {
        const char* alternative;
        std::vector<std::pair<int, long>> cavities;
        double openingLength; // mm given the external closures id 4
    };
    // Narrow groove 7.5 mm², wide groove 60 mm², void 225 mm².
    const Case cases[] = {
        {"uni_en_10077_2", {{3, 75}, {3, 2250}, {4, 600}}, 0},
        {"uni_en_10077_2_2012", {{7, 75}, {7, 2250}}, 26},
        {"iso_15099", {{11, 75}, {11, 2250}, {12, 600}}, 0},
    };
    for (const Case& c : cases)
    {
        std::vector<std::pair<int, long>> reference;
        for (int workers : {1, 8})
            for (int repeat = 0; repeat < 3; ++repeat)
            {
                SCOPED_TRACE(std::string(c.alternative) + ", " + std::to_string(workers) + " workers");
                Section section(c.alternative, workers);
                section.run();
                const auto cavities = section.cavities();
                EXPECT_EQ(cavities, c.cavities);
                EXPECT_NEAR(section.lengthWithId(4), c.openingLength, 1e-9);
                if (reference.empty())
                    reference = cavities;
                EXPECT_EQ(cavities, reference);
            }
    }
}

} // namespace frame_section_test
