#pragma once

// The import step of first-generation projects of the product family (PX1
// files). In this edition the step refuses every file: validate() reads
// nothing and returns false, and the caller reports the failure. The
// conversions of a loaded project are kept as operations: the construction
// lines and the filled regions (shared with the OX1 step), the thermal-bridge
// elements and the boundary conditions. The archive reader and the entry
// that reads a file and converts it (importPX1) are in pallidor.
//
// Member definitions are in PX1ImportAlgorithmValidatorImpl.h; the instance
// in use lives in lib_import.

#include "algorithm_validator/AlgorithmValidator.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace ci
{
class DictionaryAlgorithmValidator;
class ParameterMapAlgorithmValidator;
} // namespace ci

namespace ci::geometry
{

class Graph2DAlgorithmValidator;

template <class GLines, class GElements, class GAreas, class GBoundary>
class PX1ImportAlgorithmValidator : public AlgorithmValidator
{
public:
    using GraphNode = boost::shared_ptr<Graph2DAlgorithmValidator>;
    static constexpr int kRequiredSteps = 5;

    PX1ImportAlgorithmValidator() = default;
    // Holds the section's nodes; none is registered as an input.
    PX1ImportAlgorithmValidator(const std::string& name, const std::wstring& file,
                                GraphNode constructionLines, GraphNode elements, GraphNode cleanedLines,
                                GraphNode areas, GraphNode boundary,
                                boost::shared_ptr<ParameterMapAlgorithmValidator> boundaryConditions,
                                boost::shared_ptr<DictionaryAlgorithmValidator> dictionary);
    ~PX1ImportAlgorithmValidator() override;

    // Validates the registered inputs (there are none) and returns false.
    bool validate() override;
    int getRequiredSteps() const override { return kRequiredSteps; }
    // Why validate() answered false, in words for the user.
    static std::string getFailure() { return "this version of the program does not read Pallidor Suite 1 files"; }

    // As the OX1 step: the construction lines, then the cleaned lines'
    // validation result; the filled regions from the fill document.
    template <class Project> bool generateLines(const Project& project);
    template <class Project> void generateAreas(const Project& project);
    // The bridge section elements and analysis sections as section elements,
    // the bridge core areas as element regions, and the elements group's
    // kind.
    template <class Project> void generateElements(const Project& project);
    // The environments as the section's boundary conditions (replacing its
    // own), with coupling, grouping, timing and the boundary-step settings;
    // then the environments of the legacy border lines given to the boundary
    // arches on them. Raises boost::bad_weak_ptr when the dictionary lacks a
    // boundary-step settings node; what was written before stays.
    template <class Project> void generateBoundary(const Project& project);

private:
    std::wstring m_strFile;
    GraphNode m_pConstructionLines;
    GraphNode m_pElements;
    GraphNode m_pCleanedLines;
    GraphNode m_pAreas;
    GraphNode m_pBoundary;
    boost::shared_ptr<ParameterMapAlgorithmValidator> m_pBoundaryConditions;
    boost::shared_ptr<DictionaryAlgorithmValidator> m_pDictionary;
};

} // namespace ci::geometry
