// The scripts' edits of the current section, made in the editor of the tab a
// user would use, after the tab's own pipeline task has ended. Indices that
// name no editor, group or areas set answer False and change nothing; so do
// calls that name a material, a boundary condition, a variant, a key or a
// hint that does not exist, each with its reason in the console
// (ScriptMethodRules.h).

#include "PyMainFrame.h"

#include "AreasPanel.h"
#include "BoundaryPanel.h"
#include "ElementsPanel.h"
#include "Graph2DBoundaryGUIManagerInst.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DElementsGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "LinesPanel.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "ProjectData.h"
#include "ScriptMethodRules.h"
#include "ValidatorGraphInst.h"
#include "python/PythonConvert.h"

#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Material.h"
#include "parameter/Parameters.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <boost/pointer_cast.hpp>

#include <wx/thread.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace Veltrin
{

namespace
{

using Vec2 = ci::math::vec2<double>;

// The half-size of the square around a script's point in which a boundary edge is picked.
constexpr double pickTolerance = 5e-5;

// The graph node of the current elements group; null when the indices name none.
boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator> currentGroupNode(const MainFrame& frame)
{
    const auto& graph = frame.getProject()->getValidatorGraph();
    if (!graph)
        return {};
    const int section = frame.getCurrentConstructionLines();
    const int group = frame.getCurrentElementsGroup();
    if (section < 0 || section >= graph->getNumConstructionLinesValidators() || group < 0 ||
        group >= graph->getNumElementsGroupValidators(section))
        return {};
    return boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        graph->getElementsGroupValidator(section, group));
}

boost::shared_ptr<ci::geometry::BoundaryGUIManager> boundaryEditor(const MainFrame& frame)
{
    return boost::dynamic_pointer_cast<ci::geometry::BoundaryGUIManager>(frame.getCurrentBoundaryManager());
}

// The areas graph of the current areas set of the current section; null when the indices name none.
boost::shared_ptr<ci::geometry::AreasGraph2D> currentAreas(const MainFrame& frame)
{
    const auto& validators = frame.getProject()->getValidatorGraph();
    const int section = frame.getCurrentConstructionLines();
    const int areasSet = frame.getCurrentAreas();
    if (!validators || section < 0 || section >= validators->getNumConstructionLinesValidators() ||
        areasSet < 0 || areasSet >= validators->getNumAreasValidators(section))
        return {};
    const auto node = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        validators->getAreasValidator(section, areasSet));
    return node ? boost::dynamic_pointer_cast<ci::geometry::AreasGraph2D>(node->getGraph()) : nullptr;
}

// The names of the materials of the areas and their edges, each once, in alphabetical order.
std::vector<std::wstring> usedMaterialNames(const ci::geometry::AreasGraph2D* areas)
{
    std::set<std::wstring> names;
    if (areas != nullptr)
        for (const auto* cycle : areas->getCycles())
        {
            if (cycle == nullptr)
                continue;
            names.insert(cycle->m_strName);
            for (const auto* arch : cycle->getArches())
                if (arch != nullptr && arch->material)
                    names.insert(arch->material->m_strName);
        }
    return {names.begin(), names.end()};
}

} // namespace

PyObjectPtr PyMainFrame::addSectionElement(double x1, double y1, double x2, double y2, double lengthOffset,
                                           double width, double widthOffset, double u, double psi,
                                           const std::wstring& name, double xb1, double yb1, double xb2,
                                           double yb2)
{
    if (!operationStart())
        return pyBool(false);
    closeReportFrame();
    changeMainNotebookPage(ID_ELEMENTS_PANEL);
    ElementsPanel* panel = m_mainFrame->getElementsPanel();
    const auto editor = panel == nullptr ? nullptr
                                         : boost::dynamic_pointer_cast<ci::geometry::ElementsGUIManager>(
                                               entryAt(panel->getElementsGroupsManagers(),
                                                       m_mainFrame->getCurrentConstructionLines(),
                                                       m_mainFrame->getCurrentElementsGroup()));
    if (!editor)
        return refuseWithoutEditor("addSectionElement");

    // Inequalities on purpose: a NaN counts as a given value.
    ci::ParameterMap parameters;
    if (u != 0.0)
    {
        parameters["auto_u"] = false;
        parameters["u"] = u;
    }
    if (psi != 0.0)
        parameters["psi"] = psi;
    if (!name.empty())
        parameters["name"] = name;

    const Vec2 p1(x1, y1);
    const Vec2 p2(x2, y2);
    const double squared = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
    const double offset = squared < std::numeric_limits<double>::epsilon() ? 0.0 : 0.05 * std::sqrt(squared);
    Vec2 r1(0.0, 0.0);
    Vec2 r2(0.0, 0.0);
    if (xb1 != xb2)
    {
        r1 = Vec2(xb1, y1);
        r2 = Vec2(xb2, y2);
        parameters["double_length_d"] = offset;
    }
    if (yb1 != yb2)
    {
        r1 = Vec2(x1, yb1);
        r2 = Vec2(x2, yb2);
        parameters["double_length_d"] = offset;
    }
    editor->addSectionElement(p1, p2, lengthOffset, width, widthOffset, parameters, r1, r2);
    operationEnd();
    return pyBool(true);
}

PyObjectPtr PyMainFrame::setElementsGroupType(const std::string& kind, const char* method)
{
    if (!wxIsMainThread())
    {
        // Says why; a thread of the script never looks the kind up.
        operationStart();
        return pyBool(false);
    }
    const ci::DescriptorList& kinds = ci::heat_conduction_2d::ValidatorGraph<double>::getElementsGroupParamDescriptors();
    const auto found = std::find_if(kinds.begin(), kinds.end(), [&kind](const ci::ParameterMap& descriptor) {
        const auto entry = descriptor.find("__descriptor_name__");
        const std::string* text =
            entry == descriptor.end() ? nullptr : boost::any_cast<std::string>(&entry->second);
        return text != nullptr && *text == kind;
    });
    if (found == kinds.end())
        return operationStart() ? refuse(method, script_methods::groupKindRefusal(kind)) : pyBool(false);
    const auto node = currentGroupNode(*m_mainFrame);
    const auto graph = node ? node->getGraph() : nullptr;
    if (!graph)
        return operationStart() ? refuseWithoutEditor(method) : pyBool(false);
    ci::ParameterMap element;
    const auto entry = graph->getParameterMap().find("element");
    if (entry != graph->getParameterMap().end())
        if (const auto* map = boost::any_cast<ci::ParameterMap>(&entry->second))
            element = *map;
    element["__descriptor_name__"] = kind;
    return setElementsGroupParams(ci::ParameterMap{{"element", element}});
}

PyObjectPtr PyMainFrame::setElementsGroupParams(const ci::ParameterMap& parameters)
{
    if (!operationStart())
        return pyBool(false);
    closeReportFrame();
    changeMainNotebookPage(ID_ELEMENTS_PANEL);
    const auto node = currentGroupNode(*m_mainFrame);
    const auto graph = node ? node->getGraph() : nullptr;
    if (!graph)
        return refuseWithoutEditor("setElementsGroupParams");
    // The group's section elements are kept in the same map: a new kind must
    // not drop them.
    ci::ParameterMap replaced = parameters;
    const auto elements = graph->getParameterMap().find("section_elements");
    if (elements != graph->getParameterMap().end() && replaced.count("section_elements") == 0)
        replaced.insert(*elements);
    graph->getParameterMap() = replaced;
    if (ElementsPanel* panel = m_mainFrame->getElementsPanel())
        if (TorviKastelworksWidgets::TorviParamsPanel* params = panel->getElementsGroupsParamsPanel())
            params->setParameters(graph->getParameterMapPtr());
    // The group's results depend on its kind: the next simulation computes
    // them again.
    node->invalidate();
    return pyBool(true);
}

PyObjectPtr PyMainFrame::setMaterialByName(const ci::ParameterMap& material)
{
    if (!operationStart())
        return pyBool(false);
    if (const auto why = script_methods::materialRefusal(material))
        return refuse("setMaterialByName", *why);
    closeReportFrame();
    changeMainNotebookPage(ID_AREAS_PANEL);
    AreasPanel* panel = m_mainFrame->getAreasPanel();
    if (panel == nullptr || !panel->getCurrentAreasManager())
        return refuseWithoutEditor("setMaterialByName");
    const bool applied = panel->modifySameNameMaterials(material);
    operationEnd();
    if (!applied)
    {
        std::wstring name;
        ci::get_param("name", material, name);
        const auto areas = currentAreas(*m_mainFrame);
        return refuse("setMaterialByName",
                      script_methods::unusedMaterialRefusal(name, usedMaterialNames(areas.get())));
    }
    return pyBool(true);
}

PyObjectPtr PyMainFrame::removeAdiabatic()
{
    using ci::geometry::AreasGraph2D;
    using ci::heat_conduction_2d::Material;
    if (!operationStart())
        return pyBool(false);
    closeReportFrame();
    const auto areas = currentAreas(*m_mainFrame);
    const auto lines =
        boost::dynamic_pointer_cast<ci::geometry::LinesGUIManager>(m_mainFrame->getCurrentConstructionLinesManager());
    if (!areas || !lines)
        return refuseWithoutEditor("removeAdiabatic");

    // The midpoints are taken first: erasing lines changes the areas graph.
    std::vector<Vec2> outerMidpoints;
    const auto& adjacency = areas->getArchAdjacencyMap();
    for (const AreasGraph2D::Cycle* cycle : areas->getCycles())
    {
        if (cycle->m_type != Material::Adiabatic)
            continue;
        for (const auto* arch : cycle->getArches())
        {
            const auto it = adjacency.find(arch->getID());
            if (it != adjacency.end() && it->second && it->second->size() == 1)
                outerMidpoints.push_back((arch->v1 + arch->v2) * 0.5);
        }
    }
    for (const Vec2& midpoint : outerMidpoints)
        lines->eraseLines(midpoint, 1e-5, false);
    changeMainNotebookPage(ID_AREAS_PANEL);
    operationEnd();
    return pyBool(true);
}

PyObjectPtr PyMainFrame::setFlowDirectionHint(int hint)
{
    if (!operationStart())
        return pyBool(false);
    if (const auto why = script_methods::flowHintRefusal(hint))
        return refuse("setFlowDirectionHint", *why);
    closeReportFrame();
    LinesPanel* panel = m_mainFrame->getLinesPanel();
    if (panel == nullptr || !m_mainFrame->getCurrentGlobalParametersValidator())
        return refuseWithoutEditor("setFlowDirectionHint");
    panel->setFlowDirectionHint(hint);
    operationEnd();
    return pyBool(true);
}

PyObjectPtr PyMainFrame::assignBoundary(double x, double y, int id)
{
    if (!operationStart())
        return pyBool(false);
    closeReportFrame();
    changeMainNotebookPage(ID_BOUNDARY_PANEL);
    const auto editor = boundaryEditor(*m_mainFrame);
    if (!editor)
        return refuseWithoutEditor("assignBoundary");
    if (const auto why = script_methods::boundaryIdRefusal(id, editor->getNumBoundaries()))
        return refuse("assignBoundary", *why);
    const bool assigned = editor->assignBoundary(Vec2(x, y), pickTolerance, id, true);
    operationEnd();
    if (!assigned)
        return refuse("assignBoundary",
                      script_methods::unassignedBoundaryRefusal(x, y, pickTolerance, id, false));
    return pyBool(true);
}

PyObjectPtr PyMainFrame::assignBoundaryStrip(double x, double y, int id)
{
    if (!operationStart())
        return pyBool(false);
    closeReportFrame();
    changeMainNotebookPage(ID_BOUNDARY_PANEL);
    const auto editor = boundaryEditor(*m_mainFrame);
    if (!editor)
        return refuseWithoutEditor("assignBoundaryStrip");
    if (const auto why = script_methods::boundaryIdRefusal(id, editor->getNumBoundaries()))
        return refuse("assignBoundaryStrip", *why);
    const bool assigned = editor->assignBoundaryStrip(Vec2(x, y), pickTolerance, id, true);
    operationEnd();
    if (!assigned)
        return refuse("assignBoundaryStrip",
                      script_methods::unassignedBoundaryRefusal(x, y, pickTolerance, id, true));
    return pyBool(true);
}

PyObjectPtr PyMainFrame::updateBoundaryVariant(const ci::ParameterMap& values, const std::string& variant, int id)
{
    if (!operationStart())
        return pyBool(false);
    closeReportFrame();
    changeMainNotebookPage(ID_BOUNDARY_PANEL);
    const auto editor = boundaryEditor(*m_mainFrame);
    if (!editor)
        return refuseWithoutEditor("updateBoundaryVariant");
    if (const auto why = script_methods::boundaryIdRefusal(id, editor->getNumBoundaries()))
        return refuse("updateBoundaryVariant", *why);
    ci::ParameterMap condition = editor->getBoundary(id);
    if (const auto why = script_methods::boundaryVariantRefusal(condition, variant, values))
        return refuse("updateBoundaryVariant", *why);
    ci::ParameterMap entries;
    const auto existing = condition.find(variant);
    if (existing != condition.end())
        if (const auto* map = boost::any_cast<ci::ParameterMap>(&existing->second))
            entries = *map;
    for (const auto& value : values)
        entries[value.first] = value.second;
    condition[variant] = entries;
    editor->setCurrentBoundaryID(id);
    editor->setBoundary(id, condition);
    if (BoundaryPanel* panel = m_mainFrame->getBoundaryPanel())
        if (TorviKastelworksWidgets::TorviBoundaryPanel* params = panel->getBoundaryParamsPanel())
            params->setBoundary(condition, id);
    operationEnd();
    return pyBool(true);
}

PyObjectPtr PyMainFrame::getNumBoundaries()
{
    if (!operationStart())
        return pyBool(false);
    const auto editor = boundaryEditor(*m_mainFrame);
    return PyObjectPtr(PyLong_FromLong(editor ? editor->getNumBoundaries() : 0));
}

PyObjectPtr PyMainFrame::getBoundary(int id)
{
    if (!operationStart())
        return pyBool(false);
    const auto editor = boundaryEditor(*m_mainFrame);
    if (!editor)
        return refuseWithoutEditor("getBoundary");
    if (const auto why = script_methods::boundaryIdRefusal(id, editor->getNumBoundaries()))
        return refuse("getBoundary", *why);
    PyObjectPtr dict;
    if (!convert(m_module.get(), editor->getBoundary(id), dict))
        return PyErr_Occurred() ? PyObjectPtr() : pyBool(false);
    return dict;
}

PyObjectPtr PyMainFrame::expandBoundaries()
{
    if (!operationStart())
        return pyBool(false);
    closeReportFrame();
    changeMainNotebookPage(ID_BOUNDARY_PANEL);
    const auto editor = boundaryEditor(*m_mainFrame);
    if (!editor)
        return refuseWithoutEditor("expandBoundaries");
    editor->expandBoundaries(true);
    operationEnd();
    return pyBool(true);
}

} // namespace Veltrin
