#pragma once

// A section drawn as the editors hold it: a grid of 52-sided areas (each fills with 50 triangles),
// every area in a colour of its own, its outline drawn as construction lines of the same nodes, so
// that the construction-lines and areas views show a model of about a given number of triangles.
// The areas' fill triangles are also copied into plain arrays (flat per-vertex colours) for a
// reference draw of the same triangles.

#include "CyclicRenderingDataManagerInst.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "geometry/ConstructionAxes.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <list>
#include <vector>

namespace bench_common
{

struct AreaGridModel
{
    using Vec = ci::math::vec2<double>;
    static constexpr int kCorners = 52;

    boost::shared_ptr<ci::geometry::LinesGraph2D> lines =
        boost::make_shared<ci::geometry::LinesGraph2D>(Vec(64, 64), true, true);
    boost::shared_ptr<ci::geometry::AreasGraph2D> areas =
        boost::make_shared<ci::geometry::AreasGraph2D>(Vec(64, 64), true);
    boost::shared_ptr<ci::geometry::LinesGUIManager> linesEditor;
    boost::shared_ptr<ci::geometry::AreasGUIManager> areasEditor;
    // The fill triangles: xyz positions, rgba colours, indices.
    std::vector<float> positions;
    std::vector<float> colors;
    std::vector<unsigned int> indices;

    explicit AreaGridModel(std::size_t triangles)
    {
        const int count = static_cast<int>(std::max<std::size_t>(1, triangles / (kCorners - 2)));
        const int columns = static_cast<int>(std::ceil(std::sqrt(2.0 * count)));
        const double pi = std::acos(-1.0);
        for (int i = 0; i < count; ++i)
        {
            const int column = i % columns;
            const int row = i / columns;
            std::list<Vec> corners;
            std::vector<ci::geometry::LinesGraph2D::node_t*> nodes;
            for (int k = 0; k < kCorners; ++k)
            {
                const Vec p(column + 0.5 + 0.45 * std::cos(2 * pi * k / kCorners),
                            row + 0.5 + 0.45 * std::sin(2 * pi * k / kCorners));
                corners.push_back(p);
                nodes.push_back(lines->addNode(p, false, 0));
            }
            for (std::size_t k = 0; k < nodes.size(); ++k)
                lines->addArch(nodes[k], nodes[(k + 1) % nodes.size()]);
            if (auto* cycle = areas->addCycle(corners, nullptr))
                cycle->m_color = {static_cast<float>(column) / static_cast<float>(columns),
                                  static_cast<float>(row % 64) / 64.0f, 0.5f, 1.0f};
        }
        linesEditor = boost::make_shared<ci::geometry::LinesGUIManager>(
            boost::shared_ptr<ci::UnitsManager>(), lines,
            boost::make_shared<ci::geometry::ConstructionAxes<double>>(),
            ci::geometry::LinesGUIManager::sync_validators_t(), 1, 120, 0.0001, true);
        areasEditor = boost::make_shared<ci::geometry::AreasGUIManager>(
            nullptr, lines, areas,
            boost::make_shared<ci::geometry::AreasGroupsCyclesSyncValidator>("groups_cycles_sync"), 1);
        for (const auto& cycle : areasEditor->getRenderingDataManager().getCyclesData())
        {
            const auto offset = static_cast<unsigned int>(positions.size() / 3);
            for (int i = 0; i < cycle.faceVertexCount; ++i)
            {
                positions.insert(positions.end(), {static_cast<float>(cycle.positions[i].x),
                                                   static_cast<float>(cycle.positions[i].y), 0.0f});
                colors.insert(colors.end(),
                              {cycle.cycle->m_color.x, cycle.cycle->m_color.y, cycle.cycle->m_color.z, 1.0f});
            }
            for (int i = 0; i < cycle.faceIndexCount; ++i)
                indices.push_back(offset + static_cast<unsigned int>(cycle.indices[i]));
        }
    }
};

} // namespace bench_common
