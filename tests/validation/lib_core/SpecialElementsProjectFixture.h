#pragma once

// The elements groups of a driver project, set up as the Elements tab does: a group's kind and
// "auto_generate" in its "element" map, closed shapes drawn into its elements graph (their outlines
// join the construction lines), section elements in its "section_elements" list; and a simulation
// script that passes one mode per group, as a script that asks the groups for work does.

#include "DriverProjectFixture.h"

#include "heat_conduction_2d/SectionElement.h"

#include <boost/make_shared.hpp>

#include <list>
#include <string>
#include <vector>

namespace special_elements_project
{

using namespace driver_project;
using ci::geometry::ElementsGraph2D;
using ci::heat_conduction_2d::SectionElement;
using ci::heat_conduction_2d::SectionElementList;
using SectionElementPtr = boost::shared_ptr<SectionElement>;

inline const std::string kInsulationPanelKind = "__10077-2_insulation_panel__";
inline const std::string kSectionElementsKind = "__bridge_section_elements__";

inline boost::shared_ptr<ElementsGraph2D> elementsGraph(const DriverProject& project, int group = 0)
{
    return documentOf<ElementsGraph2D>(project.graph->getElementsGroupValidator(0, group));
}

inline ParameterMap& groupParameters(const DriverProject& project, int group = 0)
{
    return elementsGraph(project, group)->getParameterMap();
}

inline void invalidateGroup(const DriverProject& project, int group = 0)
{
    project.graph->getElementsGroupValidator(0, group)->invalidate();
}

// The group's kind; "auto_generate" is written only for the insulation panel.
inline void setGroupKind(const DriverProject& project, const std::string& kind, bool autoGenerate = false,
                         int group = 0)
{
    ParameterMap element{{"__descriptor_name__", kind}};
    if (kind == kInsulationPanelKind)
        element["auto_generate"] = autoGenerate;
    groupParameters(project, group)["element"] = element;
    invalidateGroup(project, group);
}

// A closed shape of the group (a panel or a bridge area), its corners in order.
inline void drawGroupElement(const DriverProject& project, const std::list<Vec>& corners, int group = 0)
{
    ASSERT_NE(elementsGraph(project, group)->addCycle(corners, nullptr), nullptr);
    invalidateGroup(project, group);
}

inline void setSectionElements(const DriverProject& project, const SectionElementList& elements,
                               int group = 0)
{
    groupParameters(project, group)["section_elements"] = elements;
    invalidateGroup(project, group);
}

// The group's list as the project holds it (the post-evaluation may have replaced it); empty when
// there is none.
inline SectionElementList sectionElements(const DriverProject& project, int group = 0)
{
    SectionElementList elements;
    ci::get_param("section_elements", groupParameters(project, group), elements);
    return elements;
}

// A section element whose length runs from a to b; its width line crosses the length at its
// centre, `width` long.
inline SectionElementPtr sectionElement(const Vec& a, const Vec& b, double width,
                                        const std::string& type = "default")
{
    auto element = boost::make_shared<SectionElement>();
    element->setV1(a, 0);
    element->setV2(b, 0);
    element->m_width = width;
    element->m_parameterMap["type"] = type;
    return element;
}

// The next validations of the simulator node run the script with these group modes.
inline void useGroupModes(DriverProject& project, const std::vector<int>& modes)
{
    project.script->body = [modes](ScriptSession& session)
    {
        ScriptRun run;
        ParameterMap input;
        input["global_parameters"] = session.globalParameters;
        run.simulated =
            session.simulator.simulate(session.geometry, 0, 0, modes, session.boundaryConditions, input,
                                       run.output, run.outputDescriptors, session.progress);
        if (const auto* driver = dynamic_cast<const Driver*>(&session.simulator))
        {
            run.lastError = driver->getLastError();
            run.lastErrorString = driver->getLastErrorString();
        }
        session.runs.push_back(run);
        return run.simulated;
    };
}

// The project's boundary graph, as the Boundary tab shows it.
inline boost::shared_ptr<BoundaryGraph2D> projectBoundaryGraph(const DriverProject& project)
{
    return documentOf<BoundaryGraph2D>(project.graph->getBoundaryValidator(0, 0, 0));
}

inline int countRegionsOfType(const BoundaryGraph2D& graph, Material::Type type)
{
    int count = 0;
    for (const auto* cycle : graph.getCycles())
        if (cycle && static_cast<const Material&>(*cycle).m_type == type)
            ++count;
    return count;
}

// The output entry of group `group` (from 0) of a run: "advanced_results" / "elements_<group+1>";
// null when there is none.
inline const ParameterMap* groupOutput(const ParameterMap& output, int group = 0)
{
    const ParameterMap* advanced = ci::pparam("advanced_results", output);
    return advanced ? ci::pparam(("elements_" + std::to_string(group + 1)).c_str(), *advanced) : nullptr;
}

} // namespace special_elements_project
