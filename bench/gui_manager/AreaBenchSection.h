#pragma once

// The section the area editor's benchmarks work on: 1,000 circles of 50
// sides (50,000 arches) drawn as construction lines and filled with a
// material whose every fifth edge carries a thin layer, wired into the model
// pipeline around the groups-cycles validator as the program does, with every
// area bound in the validator outside any group.

#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "PSLGFillAlgorithmValidatorInst.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "../common/Timing.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

namespace area_bench
{

using ci::geometry::AreasGraph2D;
using ci::geometry::AreasGUIManager;
using ci::geometry::LinesGraph2D;
using Holder = ci::geometry::Graph2DAlgorithmValidator;
using Sync = ci::geometry::AreasGroupsCyclesSyncValidator;
using Material = ci::heat_conduction_2d::Material;
using Vec = AreasGraph2D::vec2_t;
using Clock = std::chrono::steady_clock;

constexpr int kAreas = 1000;
constexpr int kSides = 50; // 50,000 arches

inline double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Stats
{
    std::vector<double> samples;
    double median() const { return bench::median(samples); }
    double best() const { return *std::min_element(samples.begin(), samples.end()); }
};

inline Material material(int i)
{
    Material m;
    m.m_strName = i % 2 == 0 ? L"Concrete" : L"Mineral wool";
    const double lambda = i % 2 == 0 ? 2.0 : 0.035;
    m.m_conductivity = ci::math::vec3<double>(lambda, lambda, lambda);
    m.m_dThickness = 0.2;
    return m;
}

// The centre of the i-th circle, on a grid 40 circles wide.
inline Vec centre(int i)
{
    return Vec(3.0 * (i % 40), 3.0 * (i / 40));
}

struct AreaSection
{
    boost::shared_ptr<LinesGraph2D> lines = boost::make_shared<LinesGraph2D>(Vec(64, 64), true, true);
    boost::shared_ptr<AreasGraph2D> areas = boost::make_shared<AreasGraph2D>(Vec(64, 64), true);
    // A copy of the filled areas taken before the pipeline is wired, for
    // the bare fills of the floor.
    boost::shared_ptr<AreasGraph2D> bare;
    boost::shared_ptr<Holder> linesNode;
    boost::shared_ptr<Sync> sync = boost::make_shared<Sync>("groups_cycles_sync");
    boost::shared_ptr<Holder> fillNode;
    boost::shared_ptr<Holder> areasNode;
    boost::shared_ptr<AreasGUIManager> editor;

    AreaSection()
    {
        const auto layer = boost::make_shared<Material>();
        layer->m_type = Material::StandardSegment;
        layer->m_dThickness = 0.01;
        for (int i = 0; i < kAreas; ++i)
        {
            std::list<Vec> outline;
            std::vector<LinesGraph2D::node_t*> nodes;
            for (int k = 0; k < kSides; ++k)
            {
                const double a = 6.2831854820251465 * k / kSides;
                const Vec p(centre(i).x + std::cos(a), centre(i).y + std::sin(a));
                outline.push_back(p);
                nodes.push_back(lines->addNode(p, false, 0));
            }
            for (int k = 0; k < kSides; ++k)
                lines->addArch(nodes[static_cast<std::size_t>(k)],
                               nodes[static_cast<std::size_t>((k + 1) % kSides)]);
            AreasGraph2D::Cycle* cycle = areas->addCycle(outline, nullptr);
            if (cycle == nullptr)
                throw std::runtime_error("area " + std::to_string(i) + " was not added");
            static_cast<Material&>(*cycle) = material(0);
            int k = 0;
            for (auto* arch : cycle->getArches())
                if (k++ % 5 == 0)
                    arch->material = layer;
        }
        bare = boost::make_shared<AreasGraph2D>(*areas);

        linesNode = boost::make_shared<Holder>("construction_lines", lines);
        fillNode = boost::make_shared<Holder>("pslg_fill", areas);
        areasNode = boost::make_shared<Holder>("areas", areas);
        ci::AlgorithmValidator::connect(linesNode, sync, "lines", "groups_cycles_sync");
        ci::AlgorithmValidator::connect(sync, fillNode, "groups_cycles_sync", "pslg_fill");
        ci::AlgorithmValidator::connect(fillNode, areasNode, "pslg_fill", "areas");
        for (AreasGraph2D::Cycle* cycle : areas->getCycles())
            sync->newCycle(cycle->getID(), cycle->getUniqueID(), -1, false);

        editor = boost::make_shared<AreasGUIManager>(nullptr, lines, areas, sync, 40);
        editor->getRenderingDataManager().getCyclesData();
    }
};

} // namespace area_bench
