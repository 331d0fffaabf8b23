#pragma once

// The step that merges another project into the current one. The other file
// is read into a scratch document of its own, its first section is moved by
// the user's transformation and its construction lines are copied into the
// target section at once, selected, so that the user can still drag them;
// validate() then merges the chosen further parts through the project
// merger. A file that does not read leaves the node not ready: it never
// merges and the target stays as it was. Never stored.
//
// The constructors run on the GUI thread; validate() runs there when the
// caller validates at once, or on the thread of the "Merging project" task.

#include "Merger.h"

#include "algorithm_validator/AlgorithmValidator.h"
#include "math/vec2.h"
#include "parameter/ParameterMap.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Veltrin
{

class ProjectData;
class ReportTagFactory;

class MergeValidator : public ci::AlgorithmValidator
{
public:
    using LinesEditor = Merger::LinesEditor;
    using AreasEditor = Merger::AreasEditor;
    using WarningCallback = Merger::WarningCallback;
    // Reads a project file into the given document; true on success. The
    // loader reports its own errors.
    using ProjectLoader =
        boost::function<bool(const std::wstring& file, const boost::shared_ptr<ProjectData>&)>;

    // Reads `file` into a new scratch document with `loader`. The indices
    // are the current section and the current elements group, area group
    // and boundary set of the tabs.
    MergeValidator(const std::wstring& file, const ci::ParameterMap& transformation, int targetSection,
                   int targetElementsGroup, int targetAreas, int targetBoundary,
                   const ci::ParameterMap& options, bool load,
                   const std::vector<ci::math::vec2<double>>& selectedPoints, const ProjectLoader& loader,
                   const WarningCallback& warning, const boost::shared_ptr<ProjectData>& targetProject,
                   const boost::shared_ptr<ReportTagFactory>& reportTagFactory,
                   const boost::shared_ptr<LinesEditor>& linesEditor,
                   const boost::shared_ptr<AreasEditor>& areasEditor);
    // Takes `loadedSource`, a document the caller has read `file` into
    // already (made with makeSourceProject), instead of reading it again.
    MergeValidator(const std::wstring& file, const boost::shared_ptr<ProjectData>& loadedSource,
                   const ci::ParameterMap& transformation, int targetSection, int targetElementsGroup,
                   int targetAreas, int targetBoundary, const ci::ParameterMap& options, bool load,
                   const std::vector<ci::math::vec2<double>>& selectedPoints, const WarningCallback& warning,
                   const boost::shared_ptr<ProjectData>& targetProject,
                   const boost::shared_ptr<ReportTagFactory>& reportTagFactory,
                   const boost::shared_ptr<LinesEditor>& linesEditor,
                   const boost::shared_ptr<AreasEditor>& areasEditor);
    ~MergeValidator() override;

    // False when the node is not ready or the merger refused the source
    // (the copied construction lines then stay); a second validation of a
    // merged node returns true without merging again.
    bool validate() override;
    int getRequiredSteps() const override { return 1; }

    // The file was read and its construction lines are in the target.
    bool isReady() const { return m_bReady; }
    const std::wstring& getFile() const { return m_strFile; }

    // "elements", "boundary", "labels", "views": built once, shared by every
    // node, in this order.
    static const ci::DescriptorList& getOptionsParamDescriptors();

    // An empty scratch document for a file merged into `target`: the
    // target's climatic countries, default settings, start size (2, 2).
    static boost::shared_ptr<ProjectData> makeSourceProject(const ProjectData& target);

private:
    void setUp(const ci::ParameterMap& transformation,
               const std::vector<ci::math::vec2<double>>& selectedPoints, const ci::ParameterMap& options,
               const WarningCallback& warning, const boost::shared_ptr<ReportTagFactory>& reportTagFactory,
               const boost::shared_ptr<LinesEditor>& linesEditor,
               const boost::shared_ptr<AreasEditor>& areasEditor);

    std::wstring m_strFile;
    int m_iTargetSection;
    int m_iTargetElementsGroup;
    int m_iTargetAreas;
    int m_iTargetBoundary;
    bool m_bLoad;
    boost::shared_ptr<ProjectData> m_targetProject;
    boost::shared_ptr<ProjectData> m_sourceProject;
    bool m_bReady = false;
    boost::shared_ptr<Merger> m_merger;

    static ci::DescriptorList m_optionsParamDescriptors;
};

} // namespace Veltrin
