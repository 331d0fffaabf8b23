/*
 * Merges a second project into the open one as a validation step. Construction does the
 * preparation: the source project is read through a loader or taken ready loaded, then setUp
 * transforms it and gives it to a Merger. The merge itself waits for validate(). Exceptions during
 * reading and set-up go to the error log instead of the caller, and m_bReady tells validate()
 * whether the preparation succeeded. The source is addressed by fixed zero indices, the target by
 * those given to the constructor.
 */
#include "MergeValidator.h"

#include "Graph2DTransformer.h"
#include "ProcessLog.h"
#include "ProjectData.h"
#include "Settings.h"
#include "SimulationContext.h"
#include "Translation.h"

#include <boost/make_shared.hpp>

#include <exception>
#include <mutex>

namespace Veltrin
{

namespace
{

// The "bind" value is the key of the option, and the name is translated at the moment the
// descriptor is built.
ci::ParameterMap optionDescriptor(const char* bind, const char* name, bool byDefault)
{
    ci::ParameterMap descriptor;
    descriptor["name"] = std::wstring(ci::Translation::getTranslation(name));
    descriptor["bind"] = std::string(bind);
    descriptor["type"] = std::string("bool");
    descriptor["default"] = byDefault;
    return descriptor;
}

} // namespace

// Empty until getOptionsParamDescriptors() is first called, so read it through that method.
ci::DescriptorList MergeValidator::m_optionsParamDescriptors;

MergeValidator::MergeValidator(const std::wstring& file, const ci::ParameterMap& transformation,
                               int targetSection, int targetElementsGroup, int targetAreas,
                               int targetBoundary, const ci::ParameterMap& options, bool load,
                               const std::vector<ci::math::vec2<double>>& selectedPoints,
                               const ProjectLoader& loader, const WarningCallback& warning,
                               const boost::shared_ptr<ProjectData>& targetProject,
                               const boost::shared_ptr<ReportTagFactory>& reportTagFactory,
                               const boost::shared_ptr<LinesEditor>& linesEditor,
                               const boost::shared_ptr<AreasEditor>& areasEditor)
    : AlgorithmValidator("Merge"), m_strFile(file), m_iTargetSection(targetSection),
      m_iTargetElementsGroup(targetElementsGroup), m_iTargetAreas(targetAreas),
      m_iTargetBoundary(targetBoundary), m_bLoad(load), m_targetProject(targetProject)
{
    bool loaded = false;
    try
    {
        // The target is needed even for reading, because the source project takes its climatic
        // countries from it.
        if (m_targetProject && loader)
        {
            m_sourceProject = makeSourceProject(*m_targetProject);
            // A loader that answers false or throws leaves loaded false. The source may then be
            // half filled, but setUp is skipped and nothing uses it.
            loaded = loader(m_strFile, m_sourceProject);
        }
    }
    catch (const std::exception& error)
    {
        errorLog() << "Merge: reading the project to merge failed: " << error.what() << '\n';
    }
    catch (...)
    {
        errorLog() << "Merge: reading the project to merge failed\n";
    }
    if (loaded)
        setUp(transformation, selectedPoints, options, warning, reportTagFactory, linesEditor, areasEditor);
    // validate() returns early for a valid step, so the step has to start out invalid for its
    // merge to run.
    invalidate();
}

// The loaded project is shared and not copied: the transformation in setUp acts on the caller's
// own object, which should not be passed in a second time as if it were untouched.
MergeValidator::MergeValidator(const std::wstring& file, const boost::shared_ptr<ProjectData>& loadedSource,
                               const ci::ParameterMap& transformation, int targetSection,
                               int targetElementsGroup, int targetAreas, int targetBoundary,
                               const ci::ParameterMap& options, bool load,
                               const std::vector<ci::math::vec2<double>>& selectedPoints,
                               const WarningCallback& warning,
                               const boost::shared_ptr<ProjectData>& targetProject,
                               const boost::shared_ptr<ReportTagFactory>& reportTagFactory,
                               const boost::shared_ptr<LinesEditor>& linesEditor,
                               const boost::shared_ptr<AreasEditor>& areasEditor)
    : AlgorithmValidator("Merge"), m_strFile(file), m_iTargetSection(targetSection),
      m_iTargetElementsGroup(targetElementsGroup), m_iTargetAreas(targetAreas),
      m_iTargetBoundary(targetBoundary), m_bLoad(load), m_targetProject(targetProject),
      m_sourceProject(loadedSource)
{
    if (m_targetProject && m_sourceProject)
        setUp(transformation, selectedPoints, options, warning, reportTagFactory, linesEditor, areasEditor);
    invalidate();
}

MergeValidator::~MergeValidator() = default;

void MergeValidator::setUp(const ci::ParameterMap& transformation,
                           const std::vector<ci::math::vec2<double>>& selectedPoints,
                           const ci::ParameterMap& options, const WarningCallback& warning,
                           const boost::shared_ptr<ReportTagFactory>& reportTagFactory,
                           const boost::shared_ptr<LinesEditor>& linesEditor,
                           const boost::shared_ptr<AreasEditor>& areasEditor)
{
    try
    {
        // The transformation comes before addMesh, so that the merger takes the source lines at
        // their new place.
        transform(m_sourceProject, 0, transformation, selectedPoints);
        m_merger = boost::make_shared<Merger>(m_targetProject, m_sourceProject, reportTagFactory, linesEditor,
                                              areasEditor, options, warning);
        m_merger->addMesh(m_iTargetSection, 0);
        // Set last, so an exception in any step above leaves the flag unset.
        m_bReady = true;
    }
    catch (const std::exception& error)
    {
        // A merger that never added its lines must not merge later.
        m_merger.reset();
        errorLog() << "Merge: setting up the merge failed: " << error.what() << '\n';
    }
    catch (...)
    {
        m_merger.reset();
        errorLog() << "Merge: setting up the merge failed\n";
    }
}

// The tests run from cheap to final: inputs, already done, prepared. Only then is the target
// project changed.
bool MergeValidator::validate()
{
    if (!validateInputs(false))
        return false;
    // Keeps a second call from merging the same source again after a success.
    if (valid)
        return true;
    // Past this test m_merger is not null, because setUp makes it before setting the flag and
    // resets it on failure.
    if (!m_bReady)
        return false;
    // Passed on at each run and not in setUp, so the merger uses the notifier the step has now.
    m_merger->m_stepNotifier = stepNotifier;
    try
    {
        if (!m_merger->merge(m_iTargetSection, m_iTargetElementsGroup, m_iTargetAreas, m_iTargetBoundary, 0,
                             0, 0, 0, m_bLoad))
            return false;
    }
    catch (const std::exception& error)
    {
        // The caller shows one message for a failed merge; the reason is kept
        // in the error log.
        errorLog() << "Merge: merging the project failed: " << error.what() << '\n';
        return false;
    }
    catch (...)
    {
        errorLog() << "Merge: merging the project failed\n";
        return false;
    }
    // Reached only after a successful merge. A failed one returns earlier, so the base class does
    // not complete the step.
    return AlgorithmValidator::validate();
}

const ci::DescriptorList& MergeValidator::getOptionsParamDescriptors()
{
    static std::once_flag built;
    // Threads that arrive together wait for one build. If building throws, the flag stays unset
    // and the next call tries again. The names keep the language in use at the first call.
    std::call_once(built,
                   []
                   {
                       m_optionsParamDescriptors = {
                           optionDescriptor("elements", "Merge section elements", true),
                           optionDescriptor("boundary", "Merge boundary", false),
                           optionDescriptor("labels", "Merge labels", false),
                           optionDescriptor("views", "Merge views", false)};
                   });
    return m_optionsParamDescriptors;
}

// Makes the empty project that the loader fills, with default settings and the target's climatic
// countries.
boost::shared_ptr<ProjectData> MergeValidator::makeSourceProject(const ProjectData& target)
{
    ProjectData::ClimaticCountries countries;
    // A target without a simulation context leaves the countries default-constructed.
    if (const auto& context = target.getSimulationContext())
        countries = context->getClimaticCountries();
    const auto source = boost::make_shared<ProjectData>(countries, Settings(), ProjectDataSettings());
    source->clear(true, false, "");
    return source;
}

} // namespace Veltrin
