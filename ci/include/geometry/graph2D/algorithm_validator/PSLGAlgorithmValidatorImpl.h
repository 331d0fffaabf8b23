#pragma once

// Member definitions of PSLGAlgorithmValidator; included by the
// instantiation units only.

#include "geometry/graph2D/algorithm/PlanarCleanup.h"
#include "geometry/graph2D/algorithm_validator/PSLGAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "Translation.h"
#include "parameter/Parameters.h"

#include <boost/pointer_cast.hpp>

#include <cmath>
#include <mutex>

namespace ci::geometry
{

namespace pslg_detail
{

inline bool acceptableThreshold(double value)
{
    return std::isfinite(value) && value >= 0;
}

// The graph held by a graph-holding node, as the expected concrete type; null
// when the node is no graph-holding node, holds no graph or another type.
template <class G> boost::shared_ptr<G> heldGraph(const boost::shared_ptr<AlgorithmValidator>& node)
{
    const auto holder = boost::dynamic_pointer_cast<Graph2DAlgorithmValidator>(node);
    return holder ? boost::dynamic_pointer_cast<G>(holder->getGraph()) : boost::shared_ptr<G>();
}

// Keeps a graph's arch index deferred for one scope. The clean-up adds, moves
// and erases most arches through its own grids and never asks the graph's arch
// index, so the index is built once, when the graph is done. Should that
// rebuild fail on the way out of an exception, the graph stays deferred, which
// is slow for arch queries but correct.
template <class G> class ArchIndexDeferral
{
public:
    explicit ArchIndexDeferral(G* graph) : graph_(graph)
    {
        if (graph_ != nullptr)
            graph_->deferArchIndex();
    }
    ArchIndexDeferral(const ArchIndexDeferral&) = delete;
    ArchIndexDeferral& operator=(const ArchIndexDeferral&) = delete;
    ~ArchIndexDeferral()
    {
        try
        {
            finish();
        }
        catch (...)
        {
        }
    }
    void finish()
    {
        if (graph_ != nullptr)
            graph_->rebuildArchIndex();
        graph_ = nullptr;
    }

private:
    G* graph_;
};

} // namespace pslg_detail

template <class GIn, class GOut> PSLGAlgorithmValidator<GIn, GOut>::PSLGAlgorithmValidator() = default;

template <class GIn, class GOut>
PSLGAlgorithmValidator<GIn, GOut>::PSLGAlgorithmValidator(const std::string& name) : AlgorithmValidator(name)
{
}

template <class GIn, class GOut> PSLGAlgorithmValidator<GIn, GOut>::~PSLGAlgorithmValidator() = default;

template <class GIn, class GOut> void PSLGAlgorithmValidator<GIn, GOut>::clear()
{
    AlgorithmValidator::clear();
}

template <class GIn, class GOut> void PSLGAlgorithmValidator<GIn, GOut>::setThreshold(double value)
{
    if (pslg_detail::acceptableThreshold(value))
        threshold = value;
}

template <class GIn, class GOut> void PSLGAlgorithmValidator<GIn, GOut>::setAngularThreshold(double value)
{
    if (pslg_detail::acceptableThreshold(value))
        angularThreshold = value;
}

template <class GIn, class GOut> const ParameterMap& PSLGAlgorithmValidator<GIn, GOut>::getParameters() const
{
    parameters["threshold"] = threshold;
    parameters["angular_threshold"] = angularThreshold;
    return parameters;
}

template <class GIn, class GOut>
void PSLGAlgorithmValidator<GIn, GOut>::setParameters(const ParameterMap& map)
{
    double value = 0;
    if (get_param("threshold", map, value))
        setThreshold(value);
    if (get_param("angular_threshold", map, value))
        setAngularThreshold(value);
    invalidate();
}

template <class GIn, class GOut> DescriptorList& PSLGAlgorithmValidator<GIn, GOut>::getParamDescriptors()
{
    // Built once; afterwards only the start-up layouts edit it, on the GUI thread.
    static DescriptorList descriptors;
    static std::once_flag built;
    std::call_once(built, [] {
        ParameterMap first;
        first["name"] = std::wstring(ci::Translation::getTranslation("Threshold"));
        first["bind"] = std::string("threshold");
        first["type"] = std::string("double");
        first["unit"] = std::wstring(L"mm");
        first["format"] = std::wstring(L"%.3f");
        first["default"] = kDefaultThreshold;
        first["min"] = 1e-06;
        first["max"] = 0.0005;
        ParameterMap second;
        second["name"] = std::wstring(ci::Translation::getTranslation("Angular threshold"));
        second["bind"] = std::string("angular_threshold");
        second["type"] = std::string("double");
        second["format"] = std::wstring(L"%.6f");
        second["default"] = kDefaultAngularThreshold;
        second["min"] = 1e-05;
        second["max"] = 0.001;
        descriptors = {first, second};
    });
    return descriptors;
}

template <class GIn, class GOut> bool PSLGAlgorithmValidator<GIn, GOut>::validate()
{
    if (!validateInputs(false))
        return false;
    if (valid)
        return true;

    // Wiring first: nothing is touched when it is wrong.
    if (inValidators.size() != 1 || outValidators.size() != 2)
        throw Error(1);
    const boost::shared_ptr<AlgorithmValidator> inputNode = inValidators.front().lock();
    if (!inputNode)
        throw boost::bad_weak_ptr();
    const boost::shared_ptr<AlgorithmValidator> outputNode = getOutValidator("pslg_graph");
    const boost::shared_ptr<AlgorithmValidator> residualNode = getOutValidator("pslg_residual");
    if (!outputNode || !residualNode || outputNode == residualNode)
        throw Error(1);
    const boost::shared_ptr<GIn> input = pslg_detail::heldGraph<GIn>(inputNode);
    const boost::shared_ptr<GOut> output = pslg_detail::heldGraph<GOut>(outputNode);
    if (!input || !output)
        throw Error(1);
    // A residual node without a graph only means the removed paths are not kept.
    const boost::shared_ptr<GOut> residual = pslg_detail::heldGraph<GOut>(residualNode);

    pslg_detail::ArchIndexDeferral<GOut> outputIndex(output.get());
    pslg_detail::ArchIndexDeferral<GOut> residualIndex(residual.get());
    if (residual)
        residual->clear();
    // The output has no node groups.
    output->assignWithoutGroups(*input);

    int reported = 0;
    const auto report = [&] {
        if (reported < kRequiredSteps)
        {
            ++reported;
            notifySteps(1, std::wstring());
        }
    };

    int nodeWelds = weldNodes(*output, 0.1 * threshold);
    int archWelds = 0;
    int intersections = 0;
    double t = threshold;
    double a = angularThreshold;
    lastPassCount = 0;
    for (int pass = 1; pass <= kMaxPasses; ++pass)
    {
        lastPassCount = pass;
        if (passHook)
            passHook(*output, pass);
        archWelds = weldArches(*output, 0.75 * t, a, preserveArches);
        report();
        if (pass == 1 || archWelds != 0 || nodeWelds != 0 || intersections != 0)
            intersections = intersectArches(*output, t);
        report();
        if (pass == 1 || archWelds != 0 || intersections != 0 || nodeWelds != 0)
            nodeWelds = weldNodes(*output, 1.25 * t);
        report();
        removeIsolatedNodes(*output);
        removeOpenPaths(*output, residual.get());
        report();
        if (pass == kMaxPasses)
            break;
        t *= 0.25;
        a *= 0.5;
        if (intersections == 0 && archWelds == 0 && nodeWelds == 0)
            break;
    }
    outputIndex.finish();
    residualIndex.finish();
    if (reported < kRequiredSteps)
        notifySteps(kRequiredSteps - reported, std::wstring());
    return AlgorithmValidator::validate();
}

} // namespace ci::geometry
