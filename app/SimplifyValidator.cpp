/*
 * Replaces one section's construction lines with the result of a planar clean-up and words how
 * much went. validate() makes its checks, then builds a CleanupChain that hangs a temporary step
 * with two output graphs below the section's lines node, runs it and copies the cleaned graph out
 * before the chain is destroyed. The lines graph is overwritten in place, so its holders keep the
 * same object. The counts for the report must be read ahead of that overwrite.
 */
#include "SimplifyValidator.h"

#include "Graph2DInst.h"
#include "PSLGAlgorithmValidatorInst.h"
#include "ProjectData.h"
#include "Translation.h"
#include "ValidatorGraphInst.h"

#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <cwchar>
#include <mutex>
#include <utility>

namespace Veltrin
{

namespace
{

using ci::AlgorithmValidator;
using ci::geometry::LinesGraph2D;
using NodePtr = boost::shared_ptr<AlgorithmValidator>;

// Two casts can fail here: the node must be a graph holder, and its graph must be a LinesGraph2D.
// Otherwise the result is null, also for a null node, since casting an empty pointer gives an
// empty one.
boost::shared_ptr<LinesGraph2D> linesGraphOf(const NodePtr& node)
{
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node);
    return holder ? boost::dynamic_pointer_cast<LinesGraph2D>(holder->getGraph()) : nullptr;
}

double numberOr0(const ci::ParameterMap& parameters, const char* key)
{
    double value = 0.0;
    return ci::get_param(key, parameters, value) ? value : 0.0;
}

// The clean-up chain of one run, hung below the section's construction-lines
// node while it lives and unhooked again when it goes, however the run ends.
class CleanupChain
{
public:
    CleanupChain(const NodePtr& lines, const LinesGraph2D& linesGraph, double threshold,
                 double angularThreshold)
        : m_lines(lines), m_cleaned(boost::make_shared<LinesGraph2D>(true, true)),
          m_step(boost::make_shared<ci::geometry::LinesPSLGAlgorithmValidator>("pslg"))
    {
        // The residual graph takes its start size from the input. It is not kept as a member
        // because run() and cleaned() deal only with the other output.
        const auto residual = boost::make_shared<LinesGraph2D>(linesGraph.getStartSize(), true, true);
        m_step->setThreshold(threshold);
        m_step->setAngularThreshold(angularThreshold);
        AlgorithmValidator::connect(m_lines, m_step);
        AlgorithmValidator::connect(
            m_step,
            boost::make_shared<ci::geometry::Graph2DAlgorithmValidator>("construction_lines", m_cleaned),
            "pslg_validator", "pslg_graph");
        AlgorithmValidator::connect(
            m_step, boost::make_shared<ci::geometry::Graph2DAlgorithmValidator>("pslg_residual", residual),
            "pslg_validator", "pslg_residual");
    }
    // Only this link ties the chain to the section's node; the two links to the outputs stay
    // within the chain.
    ~CleanupChain() { AlgorithmValidator::disconnect(m_lines, m_step); }
    CleanupChain(const CleanupChain&) = delete;
    CleanupChain& operator=(const CleanupChain&) = delete;

    bool run() { return m_step->validate(); }
    // The reference points into m_cleaned, so the graph has to be copied before the chain goes out
    // of scope.
    const LinesGraph2D& cleaned() const { return *m_cleaned; }

private:
    NodePtr m_lines;
    boost::shared_ptr<LinesGraph2D> m_cleaned;
    boost::shared_ptr<ci::geometry::LinesPSLGAlgorithmValidator> m_step;
};

float percentOf(int removed, int total)
{
    // The casts prevent an integer division, which would turn 3 of 12 into 0 instead of 25. A
    // total of 0 is caught first because 0/0 would give NaN.
    return total == 0 ? 0.0f : static_cast<float>(removed) / static_cast<float>(total) * 100.0f;
}

std::wstring countLine(const char* label, int removed, int total)
{
    wchar_t figures[64];
    // swprintf expects the buffer size in wide characters, not bytes, hence the division. With 3
    // removed of 12 the text is " 3 (25.00%)" and a line end.
    std::swprintf(figures, sizeof figures / sizeof figures[0], L" %i (%.2f%%)\n", removed,
                  static_cast<double>(percentOf(removed, total)));
    return ci::Translation::getTranslation(label) + figures;
}

} // namespace

ci::DescriptorList SimplifyValidator::m_paramDescriptors;

SimplifyValidator::SimplifyValidator(int section, const boost::shared_ptr<ProjectData>& project,
                                     const ci::ParameterMap& parameters)
    : AlgorithmValidator("Simplify"), m_iSection(section), m_project(project), m_params(parameters)
{
    invalidate();
}

SimplifyValidator::~SimplifyValidator() = default;

const ci::DescriptorList& SimplifyValidator::getParamDescriptors()
{
    static std::once_flag built;
    // Concurrent first callers wait here until the list is complete, and a build that throws is
    // tried again by the next call. The labels are translated during this one build and not again.
    std::call_once(built,
                   []
                   {
                       ci::ParameterMap threshold;
                       // "bind" carries the key that validate() looks up in m_params, so the two
                       // spellings must stay equal; otherwise the lookup misses and the threshold
                       // silently becomes 0.
                       threshold["bind"] = std::string("threshold");
                       threshold["name"] = std::wstring(ci::Translation::getTranslation("Threshold"));
                       threshold["type"] = std::string("double");
                       // Stored in metres, shown in millimetres through the units manager.
                       threshold["unit"] = std::wstring(ci::Translation::getTranslation(L"mm"));
                       threshold["format"] = std::wstring(L"%.3f");
                       // 0.0002 m appears as 0.200 mm, and the maximum of 1.0 as 1000.000 mm.
                       threshold["default"] = 0.0002;
                       threshold["min"] = 0.0;
                       threshold["max"] = 1.0;
                       ci::ParameterMap angle;
                       angle["bind"] = std::string("ang_threshold");
                       angle["name"] = std::wstring(ci::Translation::getTranslation("Angular threshold"));
                       angle["type"] = std::string("double");
                       angle["unit"] = std::wstring(ci::Translation::getTranslation(L"\u00b0"));
                       angle["format"] = std::wstring(L"%.3f");
                       angle["default"] = 2.0;
                       angle["min"] = 0.0;
                       angle["max"] = 45.0;
                       m_paramDescriptors = {threshold, angle};
                   });
    return m_paramDescriptors;
}

double SimplifyValidator::angularTolerance(double degrees)
{
    // pi as the single-precision constant the stored settings were tuned with.
    const double pi = static_cast<double>(3.14159265358979323846f);
    // 0 degrees gives 0, the default 2 degrees about 0.00061 and the maximum 45 degrees about
    // 0.293, so a larger angle means a larger tolerance over the permitted range.
    return 1.0 - std::cos(degrees * pi / 180.0);
}

std::wstring SimplifyValidator::report(int verticesBefore, int verticesAfter, int segmentsBefore,
                                       int segmentsAfter)
{
    // The differences are before minus after: 40 vertices cut to 30 give 10 (25.00%), while a
    // growth from 10 to 12 would show as -2 (-20.00%).
    return countLine("Removed vertices:", verticesBefore - verticesAfter, verticesBefore) +
           countLine("Removed segments:", segmentsBefore - segmentsAfter, segmentsBefore);
}

bool SimplifyValidator::validate()
{
    try
    {
        if (!validateInputs(false))
            return false;
        // A step that is already valid does not run again, which would thin out the already
        // simplified lines a second time.
        if (valid)
            return true;
        if (!m_project || !m_project->getValidatorGraph())
            return false;
        const ProjectData::ValidatorGraph2D& graph = *m_project->getValidatorGraph();
        // With three validators, sections 0 to 2 pass and 3 is refused.
        if (m_iSection < 0 || m_iSection >= graph.getNumConstructionLinesValidators())
            return false;
        const NodePtr linesNode = graph.getConstructionLinesValidator(m_iSection);
        const auto lines = linesGraphOf(linesNode);
        if (!lines)
            return false;

        // Declared inside the try block, so the chain is unhooked before the catch handler or the
        // closing steps after the block run.
        CleanupChain chain(linesNode, *lines, numberOr0(m_params, "threshold"),
                           angularTolerance(numberOr0(m_params, "ang_threshold")));
        if (!chain.run())
            return false;

        // The regions lose their group bindings only now that the lines do
        // change: a failed clean-up leaves the areas bound as they were.
        for (int areas = 0; areas < graph.getNumAreasValidators(m_iSection); ++areas)
            if (const NodePtr sync = graph.getGroupsCyclesSyncValidator(m_iSection, areas))
                sync->clear();

        const LinesGraph2D& cleaned = chain.cleaned();
        // After the assignment below both graphs have equal counts and the report would show 0
        // removed. The text stays local until the end, so an exception in between leaves
        // m_strReport as it was.
        std::wstring text =
            report(static_cast<int>(lines->getNodes().size()), static_cast<int>(cleaned.getNodes().size()),
                   static_cast<int>(lines->getArches().size()), static_cast<int>(cleaned.getArches().size()));

        *lines = cleaned;
        lines->manageGroups(true);
        // Clearing first drops the groups held so far, so that the loop registers just the nodes
        // of the cleaned graph.
        lines->getGroupsManager()->clear();
        for (const auto* node : lines->getNodes())
            lines->getGroupsManager()->addNode(node->getID());
        // The graph was changed directly, without the node taking part, so the node has to be told
        // that its validated state no longer holds.
        linesNode->invalidate();
        m_strReport = std::move(text);
    }
    catch (...)
    {
        // Failures travel as false; the caller shows nothing.
        return false;
    }
    // Reached only after a completed simplification; the single step matches getRequiredSteps().
    notifySteps(1, std::wstring());
    return AlgorithmValidator::validate();
}

} // namespace Veltrin
