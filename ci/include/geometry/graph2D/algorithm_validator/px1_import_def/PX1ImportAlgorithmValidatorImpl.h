#pragma once

#include "geometry/graph2D/algorithm_validator/px1_import_def/PX1ImportAlgorithmValidator.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/FirstGenerationConversion.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"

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
    return m_pCleanedLines->validate();
}

template <class GLines, class GElements, class GAreas, class GBoundary>
template <class Project>
void PX1ImportAlgorithmValidator<GLines, GElements, GAreas, GBoundary>::generateAreas(const Project& project)
{
    first_generation_conversion::fillAreas<GLines, GAreas>(project.fillAreas, *m_pCleanedLines, *m_pAreas);
}

} // namespace ci::geometry
