#pragma once

// The step that thins out an over-detailed drawing: the section's
// construction lines go once through the planar clean-up with the user's
// distance and angle thresholds, are replaced by the cleaned graph with every
// node in the root group, and the step reports how many vertices and segments
// went. The clean-up chain is built for the run and taken down again at its
// end, so the section's pipeline keeps the wiring it had. Not undoable: the
// caller empties the construction-line editor's undo stack first. Never stored.

#include "algorithm_validator/AlgorithmValidator.h"
#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Veltrin
{

class ProjectData;

class SimplifyValidator : public ci::AlgorithmValidator
{
public:
    // The parameters hold "threshold" (metres) and "ang_threshold" (degrees),
    // both doubles; a missing one counts as 0.
    SimplifyValidator(int section, const boost::shared_ptr<ProjectData>& project,
                      const ci::ParameterMap& parameters);
    ~SimplifyValidator() override;

    // True when the lines were simplified (the report is then set). A failing
    // clean-up returns false and leaves the lines, their groups and the
    // regions' group bindings as they were.
    bool validate() override;
    int getRequiredSteps() const override { return 1; }

    // Two lines, "Removed vertices: n (p%)" and "Removed segments: n (p%)";
    // empty until a successful run.
    const std::wstring& getReport() const { return m_strReport; }

    // "threshold" then "ang_threshold", built once and shared by every node.
    static const ci::DescriptorList& getParamDescriptors();

    // The clean-up's angular tolerance for an angle in degrees: 1 - cos(angle).
    static double angularTolerance(double degrees);
    // The report for the counts before and after; a count that was 0 removes
    // 0.00% of it.
    static std::wstring report(int verticesBefore, int verticesAfter, int segmentsBefore, int segmentsAfter);

private:
    int m_iSection;
    boost::shared_ptr<ProjectData> m_project;
    ci::ParameterMap m_params;
    std::wstring m_strReport;

    static ci::DescriptorList m_paramDescriptors;
};

} // namespace Veltrin
