#include "ConstructionLinesAreasOperations.h"

#include "Graph2DCyclicInst.h"
#include "ValidatorGraphInst.h"

#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/UsedMaterialsAlgorithmValidatorBase.h"

#include <boost/pointer_cast.hpp>

#include <set>

namespace Veltrin
{

namespace
{

using Vec = ci::math::vec2<double>;
using AreasGraph = ci::geometry::AreasGraph2D;

// The current areas graph of (section, areas), not validated: the outlines
// the user sees.
boost::shared_ptr<const AreasGraph> areasGraph(const ValidatorGraphPtr& graph, int section, int areas)
{
    if (!graph)
        return {};
    const auto node = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        graph->getAreasValidator(section, areas));
    return node ? boost::dynamic_pointer_cast<const AreasGraph>(node->getGraph()) : nullptr;
}

std::vector<std::vector<Vec>> outlinesOf(const AreasGraph& areas, const std::vector<std::wstring>& names)
{
    const std::set<std::wstring> chosen(names.begin(), names.end());
    std::vector<std::vector<Vec>> outlines;
    for (const AreasGraph::Cycle* cycle : areas.getCycles())
    {
        const ci::heat_conduction_2d::Material& material = *cycle;
        if (chosen.count(material.getName()) == 0)
            continue;
        std::vector<Vec> outline;
        for (const auto* arch : cycle->getArches())
            outline.push_back(arch->v1);
        outlines.push_back(std::move(outline));
    }
    return outlines;
}

} // namespace

std::vector<std::vector<Vec>> getAreasOutlines(const ValidatorGraphPtr& graph, int section, int areas,
                                               const std::vector<std::wstring>& names)
{
    const auto areasGraphPtr = areasGraph(graph, section, areas);
    return areasGraphPtr ? outlinesOf(*areasGraphPtr, names) : std::vector<std::vector<Vec>>();
}

void getAreasMaterialNames(const ValidatorGraphPtr& graph, int section, int areas,
                           std::vector<std::wstring>& names)
{
    if (!graph)
        return;
    const auto node =
        boost::dynamic_pointer_cast<ci::heat_conduction_2d::UsedMaterialsAlgorithmValidatorBase>(
            graph->getUsedMaterialsValidator(section, areas));
    if (!node)
        return;
    node->validate();
    for (const ci::heat_conduction_2d::Material& material : node->getUsedMaterials())
        names.push_back(material.getName());
}

int importClosedPathsFromAreas(const ValidatorGraphPtr& graph, int section, int areas,
                               const boost::shared_ptr<ci::geometry::ElementsGUIManager>& editor,
                               const std::vector<std::wstring>& names)
{
    if (!editor)
        return 0;
    int added = 0;
    for (const std::vector<Vec>& outline : getAreasOutlines(graph, section, areas, names))
        if (editor->addClosedPath(outline))
            ++added;
    return added;
}

void selectVerticesFromAreas(const ValidatorGraphPtr& graph, int section, int areas,
                             const boost::shared_ptr<ci::geometry::LinesGUIManager>& editor,
                             const std::vector<std::wstring>& names)
{
    if (!editor)
        return;
    std::vector<Vec> points;
    for (const std::vector<Vec>& outline : getAreasOutlines(graph, section, areas, names))
        points.insert(points.end(), outline.begin(), outline.end());
    editor->selectByPositions(points, 1e-4);
}

} // namespace Veltrin
