#pragma once

// Sections for the tests of the boundary assignment editor, built as the
// program builds them: lines drawn into a project's construction lines,
// regions filled with materials, and the boundary graph made by the validator
// graph's boundary detection. The editor is built over that graph's node and
// the project's dictionary, as the editor generator builds it.

#include "BoundarySection.h"
#include "Graph2DBoundaryGUIManagerInst.h"

#include "geometry/graph2D/Graph2DPrimitives.h"
#include "geometry/graph2D/algorithm/AreaFloodFill.h"
#include "geometry/graph2D/algorithm/Refill.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/Material.h"
#include "math/vec4.h"

#include <boost/function.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace gui_manager_test
{

using BoundaryGraph = ci::geometry::BoundaryGraph2D;
using BoundaryEditor = ci::geometry::BoundaryGUIManager;
using BoundaryArch = BoundaryGraph::arch_t;
using Pt = ci::math::vec2<double>;
using Colour = ci::math::vec4<float>;
using MaterialType = ci::heat_conduction_2d::Material::Type;

class DrawnSection
{
public:
    template <class G>
    static boost::shared_ptr<G> documentOf(const boost::shared_ptr<ci::AlgorithmValidator>& node)
    {
        const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node);
        return holder ? boost::dynamic_pointer_cast<G>(holder->getGraph()) : boost::shared_ptr<G>();
    }

    // A closed outline through the points, one line per side.
    void polygon(const std::vector<Pt>& points)
    {
        for (std::size_t i = 0; i < points.size(); ++i)
            line(points[i], points[(i + 1) % points.size()]);
    }
    void line(const Pt& a, const Pt& b)
    {
        const auto lines = documentOf<ci::geometry::LinesGraph2D>(graph().getConstructionLinesValidator(0));
        ci::geometry::addLine(*lines, a, b, nullptr, nullptr, true, 1e-9);
    }
    // The region around `seed` takes a material of this type once built.
    void fill(const Pt& seed, const wchar_t* name,
              MaterialType type = ci::heat_conduction_2d::Material::Standard)
    {
        m_fills.push_back({seed, name, type});
    }

    // Runs the pipeline up to the boundary graph and returns it.
    boost::shared_ptr<BoundaryGraph> build()
    {
        graph().getConstructionLinesValidator(0)->invalidate();
        EXPECT_TRUE(graph().getAreasValidator(0, 0)->validate());
        const auto pslgLines =
            documentOf<ci::geometry::LinesGraph2D>(graph().getPSLGConstructionLinesValidator(0));
        const auto areas = documentOf<ci::geometry::AreasGraph2D>(graph().getAreasValidator(0, 0));
        for (const Fill& f : m_fills)
        {
            ci::heat_conduction_2d::Material material;
            material.m_strName = f.name;
            material.m_type = f.type;
            ci::geometry::floodFill(*pslgLines, *areas, f.seed, material,
                                    boost::function1<void, ci::geometry::AreasGraph2D::cycle_set_t&>());
        }
        ci::geometry::refill_detail::sampleUnsampledCycles(*areas);
        graph().getAreasValidator(0, 0)->invalidate();
        EXPECT_TRUE(boundaryNode()->validate());
        return boundaryGraph();
    }

    boost::shared_ptr<ci::AlgorithmValidator> boundaryNode() const
    {
        return graph().getBoundaryValidator(0, 0, 0);
    }
    boost::shared_ptr<BoundaryGraph> boundaryGraph() const
    {
        return documentOf<BoundaryGraph>(boundaryNode());
    }

    // An editor as the editor generator makes it, with `conditions`
    // conditions named "c0", "c1", ...
    boost::shared_ptr<BoundaryEditor> makeEditor(int conditions, int depth = 40) const
    {
        using ci::heat_conduction_2d::Boundary;
        ci::ParameterMap defaults;
        Boundary::makeDefault(defaults);
        auto editor = boost::make_shared<BoundaryEditor>(
            boost::shared_ptr<ci::UnitsManager>(),
            boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(boundaryNode()),
            project.dictionary(), defaults, Boundary::getParamDescriptors(),
            Boundary::getCouplingParamDescriptors(), Boundary::getGroupingParamDescriptors(), depth);
        for (int i = 0; i < conditions; ++i)
            editor->addBoundary(L"c" + std::to_wstring(i));
        return editor;
    }

    ci::heat_conduction_2d::ValidatorGraph2D& graph() const { return *project.graph; }

    BoundarySection project;

private:
    struct Fill
    {
        Pt seed;
        std::wstring name;
        MaterialType type;
    };
    std::vector<Fill> m_fills;
};

// The arches of the graph lying on the segment from a to b (both directions),
// in arch-table order.
inline std::vector<BoundaryArch*> archesOn(const BoundaryGraph& graph, const Pt& a, const Pt& b)
{
    const auto onSegment = [&](const Pt& p)
    {
        const Pt ab = b - a;
        const Pt ap = p - a;
        const double length = std::sqrt(ab.dot(ab));
        const double cross = std::abs(ab.x * ap.y - ab.y * ap.x) / length;
        const double along = ab.dot(ap) / (length * length);
        return cross < 1e-9 && along > -1e-9 && along < 1 + 1e-9;
    };
    std::vector<BoundaryArch*> found;
    for (BoundaryArch* arch : graph.getArches())
        if (onSegment(arch->getNode1()->position) && onSegment(arch->getNode2()->position))
            found.push_back(arch);
    return found;
}

inline Pt middle(const BoundaryArch& arch)
{
    return (arch.getNode1()->position + arch.getNode2()->position) / 2.0;
}

inline std::vector<int> idsOf(const std::vector<BoundaryArch*>& arches)
{
    std::vector<int> ids;
    for (const BoundaryArch* arch : arches)
        ids.push_back(arch->boundaryID);
    return ids;
}

inline std::vector<int> allIds(const BoundaryGraph& graph)
{
    return idsOf(graph.getArches());
}

} // namespace gui_manager_test
