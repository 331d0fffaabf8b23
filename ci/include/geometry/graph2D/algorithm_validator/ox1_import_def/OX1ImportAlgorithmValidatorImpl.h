/*
 * Turns a loaded first-generation project into the construction lines and filled areas of one
 * section. validate() does none of this and answers false; the work runs through importOX1, which
 * loads a project from an open file and then calls generateLines and generateAreas on the node.
 * The order matters, because the areas are filled against the cleaned lines, whose node
 * generateLines validates.
 */
#pragma once

#include "geometry/graph2D/algorithm_validator/ox1_import_def/OX1ImportAlgorithmValidator.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/FirstGenerationConversion.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/project_data_def/ProjectData.h"
#include "math/vec2.h"
#include "math/vec4.h"

#include <memory>

namespace ci::geometry
{

template <class GLines, class GAreas, class GBoundary>
OX1ImportAlgorithmValidator<GLines, GAreas, GBoundary>::OX1ImportAlgorithmValidator(
    const std::string& name, const std::wstring& file, GraphNode constructionLines, GraphNode cleanedLines,
    GraphNode areas, GraphNode boundary, boost::shared_ptr<ParameterMapAlgorithmValidator> boundaryConditions,
    boost::shared_ptr<DictionaryAlgorithmValidator> dictionary)
    : AlgorithmValidator(name), m_strFile(file), m_pConstructionLines(std::move(constructionLines)),
      m_pCleanedLines(std::move(cleanedLines)), m_pAreas(std::move(areas)), m_pBoundary(std::move(boundary)),
      m_pBoundaryConditions(std::move(boundaryConditions)), m_pDictionary(std::move(dictionary))
{
    invalidate();
}

template <class GLines, class GAreas, class GBoundary>
OX1ImportAlgorithmValidator<GLines, GAreas, GBoundary>::~OX1ImportAlgorithmValidator() = default;

template <class GLines, class GAreas, class GBoundary>
bool OX1ImportAlgorithmValidator<GLines, GAreas, GBoundary>::validate()
{
    // The inputs' result is not used: whatever they answer, the step reports false.
    validateInputs(false);
    return false;
}

template <class GLines, class GAreas, class GBoundary>
template <class Project>
bool OX1ImportAlgorithmValidator<GLines, GAreas, GBoundary>::generateLines(const Project& project)
{
    first_generation_conversion::addConstructionLines<GLines>(project.constructionLines,
                                                              *m_pConstructionLines);
    // Runs after the new lines are in the construction graph; a false result tells the caller not
    // to go on to the areas.
    return m_pCleanedLines->validate();
}

template <class GLines, class GAreas, class GBoundary>
template <class Project>
void OX1ImportAlgorithmValidator<GLines, GAreas, GBoundary>::generateAreas(const Project& project)
{
    first_generation_conversion::fillAreas<GLines, GAreas>(project.fillAreas, *m_pCleanedLines, *m_pAreas);
}

template <class GLines, class GAreas, class GBoundary>
int importOX1(std::FILE* file, OX1ImportAlgorithmValidator<GLines, GAreas, GBoundary>& node)
{
    using ProjectDataD = ci::heat_conduction_2d::first_generation::ProjectData<double, ci::math::vec2<double>,
                                                                               float, ci::math::vec4<float>>;
    // Several quadtrees: too large for a task thread's stack.
    const auto project = std::make_unique<ProjectDataD>();
    // The whole project is read before the node is touched, so a status other than 1 leaves the
    // section as it was and goes back to the caller unchanged.
    const int status = project->loadFromFile(file);
    if (status != 1)
        return status;
    // Construction lines added by then stay in place when this step fails; only the areas are left
    // out.
    if (!node.generateLines(*project))
        return 0;
    node.generateAreas(*project);
    return 1;
}

} // namespace ci::geometry
