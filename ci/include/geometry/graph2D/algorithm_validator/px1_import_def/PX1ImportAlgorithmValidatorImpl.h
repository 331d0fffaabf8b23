/*
 * Writes a loaded first-generation project into the graphs, boundary conditions and step settings
 * of one section, one conversion per generate method. The methods share the section's nodes, so
 * their order counts: generateLines validates the cleaned lines, generateAreas fills regions
 * against them, and generateBoundary then validates the boundary graph that follows those regions.
 * generateElements needs only the construction lines and the elements graph. validate() calls none
 * of them and answers false.
 */
#pragma once

#include "geometry/graph2D/algorithm_validator/px1_import_def/PX1ImportAlgorithmValidator.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/FirstGenerationConversion.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/px1_import_def/BoundaryConversion.h"
#include "geometry/graph2D/algorithm_validator/px1_import_def/ElementsConversion.h"
#include "geometry/graph2D/gui_manager/Graph2DBoundaryGUIManager.h"
#include "geometry/graph2D/gui_manager/Graph2DElementsGUIManager.h"
#include "heat_conduction_2d/Boundary.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <boost/shared_ptr.hpp>

#include <stdexcept>
#include <string>

namespace ci::geometry
{

template <class GLines, class GElements, class GAreas, class GBoundary>
PX1ImportAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::PX1ImportAlgorithmValidator(
    const std::string& name, const std::wstring& file, GraphNode constructionLines, GraphNode elements,
    GraphNode cleanedLines, GraphNode areas, GraphNode boundary,
    boost::shared_ptr<ParameterMapAlgorithmValidator> boundaryConditions,
    boost::shared_ptr<DictionaryAlgorithmValidator> dictionary)
    : AlgorithmValidator(name), m_strFile(file), m_pConstructionLines(std::move(constructionLines)),
      m_pElements(std::move(elements)), m_pCleanedLines(std::move(cleanedLines)), m_pAreas(std::move(areas)),
      m_pBoundary(std::move(boundary)), m_pBoundaryConditions(std::move(boundaryConditions)),
      m_pDictionary(std::move(dictionary))
{
    // The nodes are only stored here, and the step starts out invalid.
    invalidate();
}

template <class GLines, class GElements, class GAreas, class GBoundary>
PX1ImportAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::~PX1ImportAlgorithmValidator() = default;

template <class GLines, class GElements, class GAreas, class GBoundary>
bool PX1ImportAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::validate()
{
    validateInputs(false);
    return false;
}

template <class GLines, class GElements, class GAreas, class GBoundary>
template <class Project>
bool PX1ImportAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::generateLines(const Project& project)
{
    first_generation_conversion::addConstructionLines<GLines>(project.constructionLines,
                                                              *m_pConstructionLines);
    // The construction graph has to hold the new lines before this validation; its result is the
    // only sign of success the caller gets.
    return m_pCleanedLines->validate();
}

template <class GLines, class GElements, class GAreas, class GBoundary>
template <class Project>
void PX1ImportAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::generateAreas(const Project& project)
{
    first_generation_conversion::fillAreas<GLines, GAreas>(project.fillAreas, *m_pCleanedLines, *m_pAreas);
}

template <class GLines, class GElements, class GAreas, class GBoundary>
template <class Project>
void PX1ImportAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::generateElements(
    const Project& project)
{
    using first_generation_conversion::graphOf;
    const auto elements = graphOf<GElements>(*m_pElements);
    // The editor gets the construction lines through a pointer to const, so this conversion
    // changes only the elements graph.
    const boost::shared_ptr<const GLines> lines = graphOf<GLines>(*m_pConstructionLines);
    // The editor keeps the list in the graph; it lives for this conversion.
    const auto editor = boost::make_shared<Graph2DElementsGUIManager<GLines, GElements>>(
        boost::shared_ptr<ci::UnitsManager>(), lines, elements, 20);
    px1_elements_conversion::addSectionElements(project, *editor);
    // The flag says whether the project lists core areas, not whether a region was made: a single
    // core area with two lines is skipped, yet the result is true and the group still becomes
    // bridge areas.
    const bool bridgeAreas = px1_elements_conversion::addCoreAreas(project, *elements);
    // Only the "element" entry changes in this copy, so writing it back whole keeps the graph's
    // other options.
    ParameterMap parameters = elements->getParameterMap();
    px1_elements_conversion::setElementKind(parameters, bridgeAreas);
    elements->getParameterMap() = parameters;
    // The graph was edited directly, without its node taking part, so the node has to be marked
    // out of date here.
    m_pElements->invalidate();
}

namespace px1_import_detail
{
// The settings node of a boundary step in the dictionary's
// "algorithm_parameters"; boost::bad_weak_ptr when none is registered.
inline boost::shared_ptr<ParameterMapAlgorithmValidator>
stepSettings(const DictionaryAlgorithmValidator& dictionary, const char* step)
{
    // Building the shared pointer straight from the weak one throws when no node is there, so the
    // cast below never starts from a null pointer.
    const boost::shared_ptr<AlgorithmValidator> node(dictionary.getValidator("algorithm_parameters", step));
    // A node of another kind casts to null and raises std::logic_error, which keeps a wrong
    // registration apart from a missing one.
    auto settings = boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(node);
    if (!settings)
        throw std::logic_error(std::string("first-generation import: the settings of \"") + step +
                               "\" are not a parameter map");
    return settings;
}
} // namespace px1_import_detail

template <class GLines, class GElements, class GAreas, class GBoundary>
template <class Project>
void PX1ImportAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::generateBoundary(
    const Project& project)
{
    namespace conversion = px1_boundary_conversion;
    using ci::heat_conduction_2d::Boundary;
    ParameterMap defaults;
    // The editor takes these defaults.
    Boundary::makeDefault(defaults);
    const auto editor = boost::make_shared<Graph2DBoundaryGUIManager<GBoundary>>(
        boost::shared_ptr<ci::UnitsManager>(), m_pBoundary, m_pDictionary, defaults,
        Boundary::getParamDescriptors(), Boundary::getCouplingParamDescriptors(),
        Boundary::getGroupingParamDescriptors(), 20);

    // The ids of the new boundaries are the legacy environment indices.
    editor->removeAllBoundaries();
    for (const ParameterMap& environment : conversion::legacyEnvironments(project.parameters))
    {
        // Declared inside the loop, so an environment without a name cannot take over the name of
        // the one before it.
        std::wstring name;
        get_param("name", environment, name);
        const int id = editor->addBoundary(name);
        // The conversion starts from the boundary just added, so entries it does not set keep the
        // values they have there.
        editor->setBoundary(
            id, conversion::convertedEnvironment(environment, project.parameters, editor->getBoundary(id)));
    }
    // Each section-wide map is copied out, changed and set again; changing the copy alone would
    // have no effect. This follows the loop because the couples name boundaries by the ids given
    // there.
    ParameterMap coupling = editor->getBoundaryCoupling();
    conversion::convertCoupling(project.parameters, coupling);
    editor->setBoundaryCoupling(coupling);
    ParameterMap grouping = editor->getBoundaryGrouping();
    conversion::convertGrouping(project.parameters, grouping);
    editor->setBoundaryGrouping(grouping);
    ParameterMap timing = editor->getBoundaryTiming();
    conversion::convertTiming(project.parameters, timing);
    editor->setBoundaryTiming(timing);

    // The arches follow the regions just filled.
    m_pBoundary->validate();
    // Legacy indices are written to the arches without a lookup, which works only while the
    // boundaries were added in list order. For example, an arch with one region, whose first end
    // lies within 5e-5 m of an ambient border line of environment 3, gets boundaryID 3; an arch
    // between two regions is passed over.
    conversion::assignEnvironments(*first_generation_conversion::graphOf<GBoundary>(*m_pBoundary),
                                   project.boundingAreas);

    px1_import_detail::stepSettings(*m_pDictionary, "pslg_boundary")
        ->setParam("cavity_detection", conversion::cavityDetection(project.boundingAreas.cavityModel));
    const auto increased = conversion::increasedResistance(project.parameters);
    // Looked up before the three values are written, so a missing node leaves none of them half
    // set; the cavity setting above is already stored by then.
    const auto settings = px1_import_detail::stepSettings(*m_pDictionary, "boundary_increased_resistance");
    settings->setParam("active", increased.active);
    settings->setParam("boundary_to_increase", increased.boundaryToIncrease);
    settings->setParam("increased_boundary", increased.increasedBoundary);
}

} // namespace ci::geometry
