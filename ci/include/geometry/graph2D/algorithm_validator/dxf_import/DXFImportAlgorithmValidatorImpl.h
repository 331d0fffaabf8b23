/*
 * Runs the DXF import with the settings given to the constructor and keeps its fills, warning and
 * refusal for the getters. Only a successful import reaches the base validation.
 */
#pragma once

#include "geometry/graph2D/algorithm_validator/dxf_import/DXFImportAlgorithmValidator.h"

#include "Translation.h"
#include "algorithm_validator/AlgorithmValidatorStoredPart.h"
#include "geometry/graph2D/ImportDXFGraph2DImpl.h"

#include <stdexcept>

namespace ci::geometry
{

template <class Graph>
DXFImportAlgorithmValidator<Graph>::DXFImportAlgorithmValidator(
    const std::string& name, const std::wstring& file, boost::shared_ptr<Graph> graph, double scaleFactor,
    double lengthStep, double angleStep, bool centre, double weldTolerance)
    : AlgorithmValidator(name), m_strDXFFile(file), m_pGraph(std::move(graph)), m_dScaleFactor(scaleFactor),
      m_dLengthStep(lengthStep), m_dAngleStep(angleStep), m_bCentre(centre), m_dWeldTolerance(weldTolerance)
{
    // Makes sure a new node starts out as not yet imported.
    invalidate();
}

template <class Graph> DXFImportAlgorithmValidator<Graph>::~DXFImportAlgorithmValidator() = default;

template <class Graph> bool DXFImportAlgorithmValidator<Graph>::validate()
{
    if (!validateInputs(false))
        return false;
    m_fills.clear();
    // The texts of the previous run are dropped before the first failure exit that follows, so an
    // old warning cannot be taken for a new one.
    m_strWarning.clear();
    m_refusal = DXFRefusal();
    // A default-constructed node has no graph, and the import below dereferences the pointer.
    if (!m_pGraph)
        return false;
    const StepNotifier notifier = stepNotifier;
    bool endedBeforeMarker = false;
    if (!importDXFGraph2D(m_strDXFFile, *m_pGraph, m_fills, m_dScaleFactor, m_dLengthStep, m_dAngleStep,
                          m_bCentre, m_dWeldTolerance, notifier, getRequiredSteps(), &endedBeforeMarker,
                          &m_refusal))
        return false;
    // A drawing that breaks off still counts as imported: the warning is set and validation
    // completes as usual.
    if (endedBeforeMarker)
        m_strWarning = ci::Translation::getTranslation(
            "The drawing ends before its end marker: only the part before it was imported.");
    return AlgorithmValidator::validate();
}

template <class Graph>
template <class Archive>
void DXFImportAlgorithmValidator<Graph>::serialize(Archive& ar, const unsigned int version)
{
    // Versions 0 and 1 pass; anything higher throws before the stored part is touched.
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    serializeStoredPartOnly(*this, ar);
}

} // namespace ci::geometry
