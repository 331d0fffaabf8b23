#pragma once

// The import step of first-generation projects of the sibling product (OX1
// files). In this edition the step refuses every file: validate() reads
// nothing and returns false, and the caller reports the failure. The
// conversion of a loaded project into the section's construction lines and
// filled regions is kept as two operations, used through importOX1 below.
//
// Member definitions are in OX1ImportAlgorithmValidatorImpl.h; the instance in
// use lives in lib_import.

#include "algorithm_validator/AlgorithmValidator.h"

#include <boost/shared_ptr.hpp>

#include <cstdio>
#include <string>

namespace ci
{
class DictionaryAlgorithmValidator;
class ParameterMapAlgorithmValidator;
} // namespace ci

namespace ci::geometry
{

class Graph2DAlgorithmValidator;

template <class GLines, class GAreas, class GBoundary>
class OX1ImportAlgorithmValidator : public AlgorithmValidator
{
public:
    using GraphNode = boost::shared_ptr<Graph2DAlgorithmValidator>;
    static constexpr int kRequiredSteps = 4;

    OX1ImportAlgorithmValidator() = default;
    // Holds the section's nodes; none is registered as an input.
    OX1ImportAlgorithmValidator(const std::string& name, const std::wstring& file,
                                GraphNode constructionLines, GraphNode cleanedLines, GraphNode areas,
                                GraphNode boundary,
                                boost::shared_ptr<ParameterMapAlgorithmValidator> boundaryConditions,
                                boost::shared_ptr<DictionaryAlgorithmValidator> dictionary);
    ~OX1ImportAlgorithmValidator() override;

    // Validates the registered inputs (there are none) and returns false.
    bool validate() override;
    int getRequiredSteps() const override { return kRequiredSteps; }
    // Why validate() answered false, in words for the user.
    static std::string getFailure() { return "this version of the program does not read Ostrel Suite 1 files"; }

    // Adds the project's construction lines to the construction-lines graph,
    // from the vertices' positions, then validates the cleaned lines: that
    // result. Lines naming a vertex past the list are left out.
    template <class Project> bool generateLines(const Project& project);
    // Fills each area of the project's fill document that has a triangle
    // with its material, from the centre of its first triangle, in the
    // cleaned lines. Areas whose seed lies in no closed region are dropped.
    template <class Project> void generateAreas(const Project& project);

private:
    std::wstring m_strFile;
    GraphNode m_pConstructionLines;
    GraphNode m_pCleanedLines;
    GraphNode m_pAreas;
    GraphNode m_pBoundary;
    boost::shared_ptr<ParameterMapAlgorithmValidator> m_pBoundaryConditions;
    boost::shared_ptr<DictionaryAlgorithmValidator> m_pDictionary;
};

// Reads an OX1 stream into a fresh first-generation project and, only when
// the whole file was read and checked, converts it through the node (lines
// first, then areas). 1 on success; the reader's status when the file is
// refused (the reader has then closed the stream, and no graph has changed);
// 0 when the cleaned lines do not validate. On success the stream stays open.
template <class GLines, class GAreas, class GBoundary>
int importOX1(std::FILE* file, OX1ImportAlgorithmValidator<GLines, GAreas, GBoundary>& node);

} // namespace ci::geometry
