#pragma once

// Copies one section of a source project into one section of a target
// project: the construction lines with their node groups, the elements groups
// with their section elements, the filled regions with materials, textures,
// segment materials and group binds, the boundary conditions with their base
// references, couples and arch assignments, the labels, the saved views and,
// on request, the section's settings. Target and source may be one document
// (a section copied inside a project).
//
// A merger serves one merge. Built, it listens to the lines editor of the
// target section; `addMesh` inserts the source lines there once, selected, so
// that the user can drag them into place. The drags are recorded until the
// selection changes for the first time; `merge` then moves the rest of the
// source section by the recorded shift and transfers everything else.
//
// Options (a parameter map of bools, missing keys take their default):
// "elements", "boundary", "labels", "views" (true) and "exclude_adiabatic"
// (false: adiabatic source regions are filled like the others).
//
// The callbacks installed on the lines editor reach the merger through a weak
// reference: a move or a selection change after the merger is gone does
// nothing, and a merger destroyed before `merge` takes its callbacks off the
// editor when they are still the ones it installed.
//
// Threads: the constructor, `addMesh` and the callbacks run on the GUI thread;
// `merge` runs where the merge step is validated (the merge task's thread)
// and calls the editors there, which touch no window. No locks are taken.
//
// Failures: `merge` first checks every dictionary entry it will need and
// throws std::runtime_error("Unsupported file format") before changing
// anything when one is missing or expired; afterwards it always completes and
// returns true.

#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"

#include "math/vec2.h"
#include "parameter/ParameterMap.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <map>
#include <set>
#include <string>

namespace ci
{
class AlgorithmValidator;
class DictionaryAlgorithmValidator;
class ParameterMapAlgorithmValidator;
namespace geometry
{
template <class G, class G2> class Graph2DGUIManager;
template <class G2D, class GCyc> class Graph2DCyclicGUIManager;
} // namespace geometry
} // namespace ci

namespace Veltrin
{

class ProjectData;
class ReportTagFactory;

class Merger
{
public:
    using LinesEditor =
        ci::geometry::Graph2DGUIManager<ci::geometry::LinesGraph2D, ci::geometry::AreasGraph2D>;
    using AreasEditor =
        ci::geometry::Graph2DCyclicGUIManager<ci::geometry::LinesGraph2D, ci::geometry::AreasGraph2D>;
    // A translated message and the key under which the user can silence it.
    using WarningCallback = boost::function<void(const std::wstring& message, const std::string& key)>;
    using StepNotifier = boost::function2<void, int, const std::wstring&>;
    // Source condition id to target condition id.
    using BoundaryIdMap = std::map<int, int>;
    using BoundaryNodePtr = boost::shared_ptr<const ci::ParameterMapAlgorithmValidator>;
    // The conditions on the current path of a base-reference chain.
    using VisitedBoundaries = std::set<BoundaryNodePtr>;
    using BoundaryEntries = std::map<std::string, boost::weak_ptr<ci::AlgorithmValidator>>;

    // The editors are those of the target section and must not be null;
    // `reportTagFactory` may be null (the copied labels then expand no tags)
    // and `warningCallback` may be empty (no warning is shown).
    Merger(const boost::shared_ptr<ProjectData>& target, const boost::shared_ptr<ProjectData>& source,
           const boost::shared_ptr<ReportTagFactory>& reportTagFactory,
           const boost::shared_ptr<LinesEditor>& linesManager,
           const boost::shared_ptr<AreasEditor>& areasManager, const ci::ParameterMap& options,
           WarningCallback warningCallback);
    Merger(const Merger&) = delete;
    Merger& operator=(const Merger&) = delete;
    ~Merger();

    // Copies the source section's construction lines into the target section
    // once, as one undo step, leaving exactly the inserted nodes selected.
    // Always true.
    bool addMesh(int targetSection, int sourceSection);

    // The merge. The two elements-group indices have no effect: every
    // elements group of the source section is copied by index. Always true;
    // failures are exceptions (see above).
    bool merge(int targetSection, int targetElementsGroup, int targetAreas, int targetBoundary,
               int sourceSection, int sourceElementsGroup, int sourceAreas, int sourceBoundary,
               bool copySettings);

    // What the lines editor calls: a move of the selected nodes, and a change
    // of the node selection (which ends the tracking for good).
    void constructionLinesShiftCallback(const ci::math::vec2<double>& displacement);
    void constructionLinesSelectionCallback();

    // Merges one source condition (and, first, the conditions its variants
    // name as base) into the target dictionary, recording its target id.
    void checkMergedBoundary(const BoundaryNodePtr& boundary, VisitedBoundaries visited, BoundaryIdMap& idMap,
                             const boost::shared_ptr<ci::DictionaryAlgorithmValidator>& targetDictionary,
                             const BoundaryEntries& sourceBoundaries) const;

    // The shift recorded so far and whether moves are still recorded.
    const ci::math::vec2<double>& getShift() const;
    bool isTrackingShift() const;
    // Source node-group id to target node-group id, filled by addMesh.
    const std::map<int, int>& getGroupIdMap() const { return m_groupIdMap; }

    // Progress of the re-validations inside merge; the owner assigns it
    // before calling merge.
    StepNotifier m_stepNotifier;

    // The shift, the tracking flag and the warning callback (MergerSections.h).
    struct ShiftTracker;

private:
    struct Sections;

    void detachCallbacks();
    void checkRequiredEntries(const Sections& sections, bool copySettings) const;
    void moveSource(int sourceSection);
    void mergeElements(const Sections& sections, bool copySettings);
    void mergeAreas(const Sections& sections, double tolerance);
    void fillRegions(const Sections& sections, double tolerance);
    void copySegmentMaterials(const Sections& sections);
    void mergeBoundaries(const Sections& sections, double tolerance, bool copySettings);
    void mergeCouples(const Sections& sections, BoundaryIdMap& idMap) const;
    void mergeLabels(const Sections& sections);
    void mergeViews(int targetSection, bool copySettings);
    void mergeSettings(const Sections& sections);

    boost::shared_ptr<ProjectData> m_targetProject;
    boost::shared_ptr<ProjectData> m_sourceProject;
    boost::shared_ptr<ReportTagFactory> m_reportTagFactory;
    boost::shared_ptr<LinesEditor> m_linesManager;
    boost::shared_ptr<AreasEditor> m_areasManager;
    // Reached by the editor's callbacks through a weak reference.
    boost::shared_ptr<ShiftTracker> m_tracker;
    bool m_bMeshAdded = false;
    std::map<int, int> m_groupIdMap;
    ci::ParameterMap m_options;
};

} // namespace Veltrin
