/*
 * Answers boundary questions for the solver and reports the section elements of a steady run. The
 * two boundary tests fill a member table on first use and afterwards read only that table, so the
 * mesh passed to later calls has no effect while the table is filled.
 * performPostSimulationAnalysisConfiguration walks the group modes, writes the element values into
 * the output and pairs them with descriptors from getBridgeSectionElementOutDescriptors, whose
 * generic bind, tag and name it replaces for each element.
 */
#pragma once

// What lies on the 3D model rather than in it: the section-element results
// of a steady run (one "Elements" group per elements group whose mode is 1)
// and the two boundary tests handed to the boundary solver, answered from
// tables built once per run from the boundary copy step's mesh.

#include "heat_conduction_3d/validator_graph_simulator_def/ValidatorGraphSimulator.h"

#include "SimulationOutputDescriptors.h"
#include "Translation.h"
#include "geometry/graph_extrusion/GraphExtrusionValidator.h"
#include "heat_conduction_3d/ConnectedBoundaries.h"
#include "heat_conduction_3d/SectionElement.h"
#include "heat_conduction_3d/validator_graph_def/ValidatorGraph.h"
#include "math/vec2.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterMapVector.h"
#include "parameter/Parameters.h"

#include <boost/pointer_cast.hpp>

#include <set>
#include <vector>

namespace ci::heat_conduction_3d
{

// Looks b up in the set stored for a. A boundary is connected to itself whatever its id, because
// equality is tested before the range: with a table of 3 entries, (5, 5) is true while (5, 1) is
// false.
template <class T>
bool ValidatorGraphSimulator<T>::connectedBoundaries(const BoundaryMeshPtr& mesh, int a, int b)
{
    if (this->connectedBoundariesCache.empty())
        ci::heat_conduction_3d::connectedBoundaries(mesh, std::vector<bool>(),
                                                    this->connectedBoundariesCache);
    if (a == b)
        return true;
    // Only a needs the range check, as it is used as an index; an unknown b is simply not found in
    // the set.
    if (a < 0 || a >= static_cast<int>(this->connectedBoundariesCache.size()))
        return false;
    return this->connectedBoundariesCache[static_cast<std::size_t>(a)].count(b) != 0;
}

// Tells whether a triangle of the mesh carries this boundary id. A null mesh is allowed and leaves
// -1 as the only used id.
template <class T> bool ValidatorGraphSimulator<T>::usedBoundary(const BoundaryMeshPtr& mesh, int id)
{
    if (this->usedBoundariesCache.empty())
    {
        if (mesh)
            for (const auto& triangle : mesh->triangles)
                this->usedBoundariesCache.insert(triangle.data.boundary_id);
        // Makes -1 count as used, and also keeps the table from staying empty, so that a mesh
        // without triangles is not scanned again on each call.
        this->usedBoundariesCache.insert(-1);
    }
    return this->usedBoundariesCache.count(id) != 0;
}

// Works on its own copy of the element's rows, adds the result rows and wraps them in a tabbed
// page. The element must not be null; the caller skips null ones beforehand.
template <class T>
ParameterMap ValidatorGraphSimulator<T>::getBridgeSectionElementOutDescriptors(
    const boost::shared_ptr<SectionElement>& element)
{
    using ci::Translation;
    DescriptorList rows = element->paramDescriptors();
    // The product of the element's value and its dimension, which the caller stores under "l"; the
    // label is put together from the element's own value name and symbol.
    rows.push_back(ParameterMap{{"name", element->m_valueName + L"x" + element->m_symbol},
                                {"bind", std::string("l")},
                                {"type", std::string("double")},
                                {"__tag__", std::string("l")},
                                {"default", 0.0},
                                {"format", std::wstring(L"%.4f")},
                                {"unit", std::wstring(L"W/K")}});
    // Hidden row: the type travels with the results without being shown.
    rows.push_back(ParameterMap{{"name", Translation::getTranslation(L"Type")},
                                {"bind", std::string("type")},
                                {"type", std::string("string")},
                                {"__tag__", std::string("type")},
                                {"default", std::wstring(L"linear")},
                                {"visible", false}});
    // The name becomes the title of the element's page in the caller, so it is not repeated as a
    // row.
    ci::eraseDescriptorByBind("name", ParameterMapVector(rows), std::string());
    ci::eraseDescriptorByBind("locked", ParameterMapVector(rows), std::string());
    // Comes after the rows have been added and removed, so that the two result rows get the same
    // layout as the element's own.
    for (ParameterMap& row : rows)
    {
        row["span"] = ci::math::vec2<int>(1, 4);
        row["size"] = ci::math::vec2<int>(94, -1);
        row["label_size"] = ci::math::vec2<int>(150, -1);
        row["unit_size"] = ci::math::vec2<int>(54, -1);
    }
    return ParameterMap{
        {"name", Translation::getTranslation(L"Element")},   {"bind", std::string("element")},
        {"__descriptor_name__", std::string("__element__")}, {"type", std::string("parameter_map")},
        {"parameter_map_style", std::string("tabbed")},      {"parameter_map", rows}};
}

// Returns true on every path: a dynamic run, a graph of another type or one without an extrusion
// validator merely adds no element groups.
template <class T>
bool ValidatorGraphSimulator<T>::performPostSimulationAnalysisConfiguration(
    const SpecialElementsAnalysisInput& input, const StepsOutput&, ParameterMap& output,
    DescriptorList& outputDescriptors)
{
    if (input.options.dynamic)
        return true;
    const auto graph = boost::dynamic_pointer_cast<Graph3D>(this->lockValidatorGraph());
    this->sectionResults.clear();
    if (!graph || !graph->getExtrusionValidator())
        return true;
    DescriptorList groups;
    for (std::size_t p = 0; p < input.groupModes.size(); ++p)
    {
        if (input.groupModes[p] != 1)
            continue;
        const SectionElementList* elements = nullptr;
        if (!ci::get_param("section_elements", graph->getExtrusionValidator()->getParameterMap(), elements) ||
            elements == nullptr)
            continue;
        ParameterMap group;
        DescriptorList rows;
        for (std::size_t i = 0; i < elements->size(); ++i)
        {
            // Null entries are skipped but still use up their index: with elements 0 and 2
            // present, the keys are element_0 and element_2. Keys therefore match list positions
            // and may have gaps.
            const auto& element = (*elements)[i];
            if (!element)
                continue;
            const std::string key = "element_" + std::to_string(i);
            // A copy, so adding "l" and "type" does not alter the element's own parameters.
            ParameterMap values = element->getParameterMap();
            // For example, a value of 0.5 and a dimension of 2 give 1.0 W/K.
            values["l"] = element->getValue() * element->getDimension();
            values["type"] = element->m_typeName;
            group[key] = values;
            ParameterMap descriptor = getBridgeSectionElementOutDescriptors(element);
            // Has to equal the key used in group above, since the bind is what links the page to
            // its values.
            descriptor["bind"] = key;
            descriptor["__tag__"] = "e" + std::to_string(i);
            std::wstring name;
            ci::get_param("name", element->getParameterMap(), name);
            descriptor["name"] = name;
            rows.push_back(descriptor);
        }
        // Numbered from 1 by position in groupModes, counting groups of other modes too: with
        // modes 0 and 1, the only key is elements_2.
        const std::string key = "elements_" + std::to_string(p + 1);
        output[key] = group;
        groups.push_back(ParameterMap{{"name", ci::Translation::getTranslation(L"Elements")},
                                      {"bind", key},
                                      {"__descriptor_name__", "__" + key + "__"},
                                      {"type", std::string("parameter_map")},
                                      {"__tag__", key},
                                      {"parameter_map_style", std::string("tabbed")},
                                      {"parameter_map", rows}});
    }
    // The pages are appended together after the loop, behind the existing advanced ones. If there
    // is no advanced section, the values stay in output without descriptors.
    if (DescriptorList* advanced = ci::heat_conduction_2d::getAdvancedResultsDescriptors(outputDescriptors))
        advanced->insert(advanced->end(), groups.begin(), groups.end());
    return true;
}

} // namespace ci::heat_conduction_3d
