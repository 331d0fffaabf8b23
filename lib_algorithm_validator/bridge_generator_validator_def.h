#pragma once

// The installation of a generated thermal-bridge detail into one section of a
// 2D project: validate() writes the detail's simulation hints into the
// section's global parameters, draws its segments into the construction lines
// and cleans them into the planar graph, fills its areas, adds its psi section
// elements to the elements group, rebuilds the section's boundary conditions
// (internal, external, unheated, then the adiabatic one), couples the internal
// and the external environment and assigns the conditions to the outline.
// Nothing goes onto an undo stack. The node is made for one installation,
// validated once and dropped; it is not part of the project's graph.
//
// A detail the generator refused (its input error set) or one without any
// segment is refused in turn: validate() returns false before anything is
// written, and getError() says why.
//
// Member definitions and the one instance are in BridgeGeneratorAlgorithmInst.cpp.

#include "algorithm_validator/AlgorithmValidator.h"
#include "math/vec2.h"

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
}

namespace Veltrin
{

class BridgeGeneratorOutput;

template <class GLines, class GElements, class GAreas, class GBoundary>
class BridgeGeneratorAlgorithmValidator : public ci::AlgorithmValidator
{
public:
    using GraphNode = boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator>;
    using Cycle = typename GAreas::cycle_t;
    using Point = ci::math::vec2<double>;
    static constexpr int kRequiredSteps = 5;

    BridgeGeneratorAlgorithmValidator() = default;
    // Keeps its own copy of the output (sharing its section elements). The
    // nodes are the section's construction lines, elements group, planar
    // graph of the lines, areas, boundary, global parameters and the
    // dictionary of its boundary group.
    BridgeGeneratorAlgorithmValidator(const std::string& name, const BridgeGeneratorOutput& detail,
                                      GraphNode lines, GraphNode elements, GraphNode pslg, GraphNode areas,
                                      GraphNode boundary,
                                      boost::shared_ptr<ci::ParameterMapAlgorithmValidator> globalParameters,
                                      boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary);
    ~BridgeGeneratorAlgorithmValidator() override;

    // False when an input node fails or the detail is refused (the section
    // untouched); otherwise installs the detail, every time it is called.
    bool validate() override;
    int getRequiredSteps() const override { return kRequiredSteps; }
    // Why the last validation installed nothing; empty after an installation.
    const std::wstring& getError() const { return m_strError; }

    // The four installation steps, in the order validate() runs them.
    void generateLines(BridgeGeneratorOutput& detail);
    void generateElements(BridgeGeneratorOutput& detail);
    void generateAreas(BridgeGeneratorOutput& detail);
    void generateBoundary(BridgeGeneratorOutput& detail);

    // A point 1e-5 m beside the middle of the cycle's first arch, on the side
    // the cycle's winding puts its inside; false for a cycle without arches.
    static bool containedPoint(const Cycle& cycle, Point& point);

private:
    // Why the detail cannot be installed into these nodes; empty when it can.
    std::wstring refusal() const;

    boost::shared_ptr<BridgeGeneratorOutput> output;
    GraphNode linesValidator;
    GraphNode elementsValidator;
    GraphNode pslgValidator;
    GraphNode areasValidator;
    GraphNode boundaryValidator;
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> globalParametersValidator;
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionaryValidator;
    std::wstring m_strError;
};

} // namespace Veltrin
