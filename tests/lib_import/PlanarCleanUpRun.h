#pragma once

// The current planar clean-up step wired as the lines pipeline runs it, over
// a graph of the given segments (x1, y1, x2, y2), for comparisons with the
// first-generation optimisation. validate() on outputNode runs it.

#include "PSLGAlgorithmValidatorInst.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"

#include <boost/make_shared.hpp>

#include <array>
#include <vector>

namespace ci::test
{

struct PlanarCleanUpRun
{
    using Graph = ci::geometry::LinesGraph2D;
    using Holder = ci::geometry::Graph2DAlgorithmValidator;

    explicit PlanarCleanUpRun(const std::vector<std::array<double, 4>>& segments)
    {
        using Vec = Graph::vec2_t;
        for (const auto& s : segments)
            input->addArch(input->addNode(Vec(s[0], s[1]), false, 0),
                           input->addNode(Vec(s[2], s[3]), false, 0));
        ci::AlgorithmValidator::connect(inputNode, step);
        ci::AlgorithmValidator::connect(step, outputNode, "pslg_validator", "pslg_graph");
        ci::AlgorithmValidator::connect(step, residualNode, "pslg_validator", "pslg_residual");
    }

    boost::shared_ptr<Graph> input = boost::make_shared<Graph>(Graph::vec2_t(1, 1), true, true);
    boost::shared_ptr<Graph> output = boost::make_shared<Graph>(Graph::vec2_t(1, 1), true, true);
    boost::shared_ptr<Graph> residual = boost::make_shared<Graph>(Graph::vec2_t(1, 1), true, true);
    boost::shared_ptr<Holder> inputNode =
        boost::make_shared<Holder>("auto_adiabatic_construction_lines", input);
    boost::shared_ptr<ci::geometry::LinesPSLGAlgorithmValidator> step =
        boost::make_shared<ci::geometry::LinesPSLGAlgorithmValidator>("pslg");
    boost::shared_ptr<Holder> outputNode = boost::make_shared<Holder>("pslg_construction_lines", output);
    boost::shared_ptr<Holder> residualNode = boost::make_shared<Holder>("pslg_residual", residual);
};

} // namespace ci::test
