/*
 * Copies a section of one project into a section of another: construction lines first, then
 * elements, areas, boundary, labels, views and settings as the options and copySettings choose.
 * addMesh() can run ahead of merge(), leaving the new lines selected; a tracker shared with the
 * lines editor's callbacks then sums up the user's drags. merge() takes the callbacks off, checks
 * that all the nodes it needs exist, moves the source by the tracked shift so that both sides line
 * up, and adds the lines if addMesh() has not run yet. The group ids recorded by addMesh() let the
 * region step find where each source group ended up.
 */
#include "Merger.h"

#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "Graph2DTransformer.h"
#include "MergerSections.h"
#include "ProjectData.h"
#include "Translation.h"
#include "ValidatorGraphInst.h"
#include "image/gl/ImageLibraryOGL.h"

#include "PSLGAlgorithmValidatorInst.h"
#include "geometry/graph2D/Graph2DGroup.h"
#include "geometry/graph2D/Graph2DGroupsManager.h"
#include "heat_conduction_2d/BoundaryDictionaryKeys.h"
#include "heat_conduction_2d/SectionElement.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace Veltrin
{

namespace
{

using Vec2d = ci::math::vec2<double>;
using ci::geometry::AreasGraph2D;
using ci::geometry::BoundaryGraph2D;
using ci::geometry::LinesGraph2D;
using SectionElements = std::vector<boost::shared_ptr<ci::heat_conduction_2d::SectionElement>>;

// The one message for a node, graph or dictionary entry that is absent or of another type than the
// merge needs; index errors get their own texts.
const char* const kUnsupportedFormat = "Unsupported file format";
// The machine epsilon of a double: shifts and distances below it count as none.
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// Reads a switch from the options, with the default as the starting value for a key that is not
// there. merge() and checkRequiredEntries() read the same keys and have to pass the same defaults,
// or the check would cover other steps than those that run.
bool option(const ci::ParameterMap& options, const char* key, bool byDefault)
{
    bool value = byDefault;
    ci::get_param<bool>(key, options, value);
    return value;
}

// The epsilon is compared with the squared length, so the cut lies near 1.5e-8: a vector of length
// 1e-9 has the square 1e-18 and gives 0, while one of length 1e-7 has the square 1e-14 and keeps
// its length.
double length(const Vec2d& v)
{
    const double squared = v.x * v.x + v.y * v.y;
    return squared < kEpsilon ? 0.0 : std::sqrt(squared);
}

// Gives null for a null node as well as for a graph of another type, so that callers need a single
// test for both.
template <class G>
boost::shared_ptr<G> graphOf(const boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator>& node)
{
    return node ? boost::dynamic_pointer_cast<G>(node->getGraph()) : boost::shared_ptr<G>();
}

// A null or unrelated node gives null, which can be passed straight on to graphOf().
boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator>
graphNode(const boost::shared_ptr<ci::AlgorithmValidator>& node)
{
    return boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node);
}

// The editor callbacks: they hold the tracker weakly, so that they do nothing
// once the merger is gone, and their type tells the merger its own apart.
struct ShiftForwarder
{
    boost::weak_ptr<Merger::ShiftTracker> tracker;
    void operator()(const Vec2d& displacement) const
    {
        if (const auto t = tracker.lock())
            t->shifted(displacement);
    }
};

// Same weak hold as ShiftForwarder. A separate type is needed because the destructor looks for
// each callback by its type.
struct SelectionForwarder
{
    boost::weak_ptr<Merger::ShiftTracker> tracker;
    void operator()() const
    {
        if (const auto t = tracker.lock())
            t->selectionChanged();
    }
};

// Compares the control blocks, not the pointers, so it needs no lock and also works on a weak
// pointer that has expired.
template <class P> bool sameOwner(const boost::weak_ptr<P>& a, const boost::shared_ptr<P>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

// Copies the nodes of one source group (and, depth first, of its sub-groups)
// into the target group, mapping group and node ids. A node id outside the
// source graph maps to -1.
void addGroupNodes(const ci::geometry::Graph2DGroup::ptr& targetGroup,
                   const ci::geometry::Graph2DGroup::ptr& sourceGroup, LinesGraph2D& targetGraph,
                   const LinesGraph2D& sourceGraph, std::map<int, int>& groupIdMap,
                   std::map<int, int>& nodeIdMap)
{
    auto& groups = *targetGraph.getGroupsManager();
    // The group is made current before its nodes are added, as addNode() takes no group. The
    // children come last because each recursive call leaves another group current.
    groups.makeGroupCurrent(targetGroup);
    groupIdMap[sourceGroup->getID()] = targetGroup->getID();
    const auto& sourceNodes = sourceGraph.getNodes();
    for (const int n : sourceGroup->getNodes())
    {
        // Stays -1 for a bad index and also when addNode() returns null; addMesh() then leaves out
        // the arches that end at this node.
        int mapped = -1;
        if (n >= 0 && n < static_cast<int>(sourceNodes.size()))
            if (const auto* added =
                    targetGraph.addNode(sourceNodes[static_cast<std::size_t>(n)]->position, false, 0.0))
                mapped = added->getID();
        nodeIdMap[n] = mapped;
    }
    for (const auto& sourceChild : sourceGroup->getChildren())
    {
        const auto targetChild = groups.addChildToGroup(targetGroup);
        addGroupNodes(targetChild, sourceChild, targetGraph, sourceGraph, groupIdMap, nodeIdMap);
    }
}

} // namespace

// Looks up a dictionary entry as a parameter map. The dictionary hands out weak pointers, so null
// can mean an entry that is absent, one that has expired or one of another type. It stands outside
// the unnamed namespace and can be linked from other sources.
boost::shared_ptr<ci::ParameterMapAlgorithmValidator>
parametersEntry(const ci::DictionaryAlgorithmValidator& dictionary, const char* group, const char* name)
{
    return boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        dictionary.getValidator(group, name).lock());
}

// Sums up the single drags: (1, 0) followed by (0.5, 2) adds (1.5, 2) to the shift. Once tracking
// is off, drags no longer count, and the sum so far stays for moveSource().
void Merger::ShiftTracker::shifted(const Vec2d& displacement)
{
    if (!track)
        return;
    shift.x += displacement.x;
    shift.y += displacement.y;
}

// Ends the tracking, because later drags may move other nodes than the inserted ones. The warning
// comes once: the flag is cleared afterwards, so further selection changes stay silent until
// addMesh() turns tracking on again.
void Merger::ShiftTracker::selectionChanged()
{
    if (track && warning)
        warning(
            ci::Translation::getTranslation("You have changed nodes selection; future movements of inserted "
                                            "geometry will not affect areas and boundary."),
            "merge_selection_changed");
    track = false;
}

// This getter and the three after it give null when the node is absent or holds another kind of
// graph. merge() tests all four before it changes anything, so the later steps use the results
// without a check.
boost::shared_ptr<AreasGraph2D> Merger::Sections::targetAreasGraph() const
{
    return graphOf<AreasGraph2D>(targetAreas);
}
boost::shared_ptr<AreasGraph2D> Merger::Sections::sourceAreasGraph() const
{
    return graphOf<AreasGraph2D>(sourceAreas);
}
boost::shared_ptr<BoundaryGraph2D> Merger::Sections::targetBoundaryGraph() const
{
    return graphOf<BoundaryGraph2D>(targetBoundary);
}
boost::shared_ptr<BoundaryGraph2D> Merger::Sections::sourceBoundaryGraph() const
{
    return graphOf<BoundaryGraph2D>(sourceBoundary);
}

// The editors and both projects are checked before anything is registered, so a throw leaves the
// editor's callbacks as they were. Registering replaces the callbacks the lines editor had before;
// the report tag factory is stored unchecked.
Merger::Merger(const boost::shared_ptr<ProjectData>& target, const boost::shared_ptr<ProjectData>& source,
               const boost::shared_ptr<ReportTagFactory>& reportTagFactory,
               const boost::shared_ptr<LinesEditor>& linesManager,
               const boost::shared_ptr<AreasEditor>& areasManager, const ci::ParameterMap& options,
               WarningCallback warningCallback)
    : m_targetProject(target), m_sourceProject(source), m_reportTagFactory(reportTagFactory),
      m_linesManager(linesManager), m_areasManager(areasManager),
      m_tracker(boost::make_shared<ShiftTracker>()), m_options(options)
{
    if (!m_targetProject || !m_sourceProject || !m_linesManager || !m_areasManager)
        throw std::invalid_argument(
            "Merger: the target and source projects and the target section's lines and "
            "areas editors are required.");
    m_tracker->warning = std::move(warningCallback);
    m_linesManager->setMoveNodesCallbacks(ShiftForwarder{m_tracker}, SelectionForwarder{m_tracker});
}

// Asks the editor which callbacks it holds now. target() gives null when the slot is empty or
// holds another type, and the owner test tells this merger's forwarders from those of another
// merger. After merge() the slots are already empty, unless someone has filled them since.
Merger::~Merger()
{
    // Only callbacks that are still ours come off: the editor may serve a
    // newer merger by now.
    const auto& selection = m_linesManager->getNodeSelection();
    const auto* shift = selection.getShiftCallback().target<ShiftForwarder>();
    const auto* changed = selection.getSelectionCallback().target<SelectionForwarder>();
    if ((shift && sameOwner(shift->tracker, m_tracker)) ||
        (changed && sameOwner(changed->tracker, m_tracker)))
        detachCallbacks();
}

// Default-constructed callbacks are empty, so this clears both slots whoever filled them. The
// destructor therefore tests for ownership first, while merge() calls it without a test.
void Merger::detachCallbacks()
{
    m_linesManager->setMoveNodesCallbacks(LinesEditor::moved_callback_t(),
                                          LinesEditor::selection_cleared_callback_t());
}

// Refers to the tracker's live value, which changes with each tracked drag; copy it if a fixed
// value is needed.
const Vec2d& Merger::getShift() const
{
    return m_tracker->shift;
}

bool Merger::isTrackingShift() const
{
    return m_tracker->track;
}

// Leads to the same tracker as the editor's own callback, so a displacement reported through both
// ways would count twice.
void Merger::constructionLinesShiftCallback(const Vec2d& displacement)
{
    m_tracker->shifted(displacement);
}

void Merger::constructionLinesSelectionCallback()
{
    m_tracker->selectionChanged();
}

// Copies the groups, nodes and arches of the source section's construction lines and fills
// m_groupIdMap, which fillRegions() reads later. It does its work once per merger: after a
// success, further calls return true at once, whatever sections they name. This lets merge() call
// it even when the lines were inserted beforehand. Bad indices and graphs of another type throw
// before the editor is touched.
bool Merger::addMesh(int targetSection, int sourceSection)
{
    if (m_bMeshAdded)
        return true;
    const auto& targetGraphs = *m_targetProject->getValidatorGraph();
    const auto& sourceGraphs = *m_sourceProject->getValidatorGraph();
    if (targetSection < 0 || targetSection >= targetGraphs.getNumConstructionLinesValidators() ||
        sourceSection < 0 || sourceSection >= sourceGraphs.getNumConstructionLinesValidators())
        throw std::out_of_range("Merger: section " + std::to_string(targetSection) + " or source section " +
                                std::to_string(sourceSection) + " does not exist.");
    const auto targetNode = graphNode(targetGraphs.getConstructionLinesValidator(targetSection));
    const auto sourceNode = graphNode(sourceGraphs.getConstructionLinesValidator(sourceSection));
    const auto target = graphOf<LinesGraph2D>(targetNode);
    const auto source = graphOf<LinesGraph2D>(sourceNode);
    if (!target || !source)
        throw std::runtime_error(kUnsupportedFormat);

    // The editor operations below are the merger's own, not the user's drags.
    m_tracker->track = false;
    // The batch makes the whole insertion one undo step, so it has to enclose the selection
    // changes as well.
    m_linesManager->beginBatchUndo();
    // The old lines are selected here and selectInvert() flips that after the copy, which leaves
    // the new lines as the selection the user can drag.
    m_linesManager->selectAll();

    std::map<int, int> nodeIdMap;
    addGroupNodes(target->getGroupsManager()->getRootGroup(), source->getGroupsManager()->getRootGroup(),
                  *target, *source, m_groupIdMap, nodeIdMap);
    // An id that was never visited, such as that of a node in no group, gives -1 just like a node
    // that could not be added.
    const auto mapped = [&nodeIdMap](int id)
    {
        const auto it = nodeIdMap.find(id);
        return it == nodeIdMap.end() ? -1 : it->second;
    };
    // The source arches are walked over a copy of the list: when target and
    // source are the same graph, addArch grows it.
    const std::vector<LinesGraph2D::Arch*> arches = source->getArches();
    for (const auto* arch : arches)
    {
        const int a = mapped(arch->getNode1()->getID());
        const int b = mapped(arch->getNode2()->getID());
        // An arch needs both ends. With the map 0 to 10, 1 to 11 and 2 to -1, the arch 0-1 becomes
        // 10-11 and the arch 1-2 is left out. The mapped ids serve as indices, so a node's id has
        // to equal its place in the target's node list.
        if (a != -1 && b != -1)
            target->addArch(target->getNodes()[static_cast<std::size_t>(a)],
                            target->getNodes()[static_cast<std::size_t>(b)]);
    }
    // The recursion leaves the last group it visited current; without this, lines drawn later
    // would go into that sub-group.
    target->getGroupsManager()->makeGroupCurrent(target->getGroupsManager()->getRootGroup());

    m_tracker->track = true;
    targetNode->invalidate();
    m_linesManager->invalidateRenderingData();
    m_linesManager->selectInvert();
    m_linesManager->endBatchUndo();
    m_bMeshAdded = true;
    return true;
}

// Runs the whole merge. Wrong indices throw std::out_of_range and absent nodes std::runtime_error,
// both before either project's geometry is changed. The two elements group indices are ignored,
// since mergeElements() pairs all groups by their position. Regions are merged in every case; the
// other parts depend on the options, and the settings on copySettings.
bool Merger::merge(int targetSection, int /*targetElementsGroup*/, int targetAreas, int targetBoundary,
                   int sourceSection, int /*sourceElementsGroup*/, int sourceAreas, int sourceBoundary,
                   bool copySettings)
{
    // Comes first so that the shift stays fixed from here on and the merge's own edits do not
    // count as drags.
    detachCallbacks();

    const auto& targetGraphs = *m_targetProject->getValidatorGraph();
    const auto& sourceGraphs = *m_sourceProject->getValidatorGraph();
    // The order of the tests matters: the areas count is asked for a section already known to
    // exist, and the boundary count for a section and areas index already known to exist.
    if (targetSection < 0 || targetSection >= targetGraphs.getNumConstructionLinesValidators() ||
        sourceSection < 0 || sourceSection >= sourceGraphs.getNumConstructionLinesValidators() ||
        targetAreas < 0 || targetAreas >= targetGraphs.getNumAreasValidators(targetSection) ||
        sourceAreas < 0 || sourceAreas >= sourceGraphs.getNumAreasValidators(sourceSection) ||
        targetBoundary < 0 ||
        targetBoundary >= targetGraphs.getNumBoundaryValidators(targetSection, targetAreas) ||
        sourceBoundary < 0 ||
        sourceBoundary >= sourceGraphs.getNumBoundaryValidators(sourceSection, sourceAreas))
        throw std::out_of_range(
            "Merger: the section, areas or boundary index of the target or the source does "
            "not exist.");

    Sections s;
    s.targetSection = targetSection;
    s.sourceSection = sourceSection;
    s.targetLines = graphNode(targetGraphs.getConstructionLinesValidator(targetSection));
    s.targetPSLG = targetGraphs.getPSLGValidator(targetSection);
    s.targetPSLGFill = targetGraphs.getPSLGFillValidator(targetSection, targetAreas);
    s.targetAreas = graphNode(targetGraphs.getAreasValidator(targetSection, targetAreas));
    s.sourceAreas = graphNode(sourceGraphs.getAreasValidator(sourceSection, sourceAreas));
    s.targetSync = boost::dynamic_pointer_cast<ci::geometry::AreasGroupsCyclesSyncValidator>(
        targetGraphs.getGroupsCyclesSyncValidator(targetSection, targetAreas));
    s.sourceSync = boost::dynamic_pointer_cast<ci::geometry::AreasGroupsCyclesSyncValidator>(
        sourceGraphs.getGroupsCyclesSyncValidator(sourceSection, sourceAreas));
    s.targetBoundary =
        graphNode(targetGraphs.getBoundaryValidator(targetSection, targetAreas, targetBoundary));
    s.sourceBoundary =
        graphNode(sourceGraphs.getBoundaryValidator(sourceSection, sourceAreas, sourceBoundary));
    s.targetPSLGBoundary = targetGraphs.getPSLGBoundaryValidator(targetSection, targetAreas, targetBoundary);
    s.targetDictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
        targetGraphs.getDictionaryValidator(targetSection, targetAreas, targetBoundary));
    s.sourceDictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
        sourceGraphs.getDictionaryValidator(sourceSection, sourceAreas, sourceBoundary));
    s.targetGlobal = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        targetGraphs.getGlobalParametersValidator(targetSection));
    s.sourceGlobal = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        sourceGraphs.getGlobalParametersValidator(sourceSection));
    const auto pslg = boost::dynamic_pointer_cast<ci::geometry::LinesPSLGAlgorithmValidator>(s.targetPSLG);
    // The later steps dereference these nodes without testing them, so a node they come to need
    // has to be added to this condition too.
    if (!s.targetLines || !pslg || !s.targetPSLGFill || !s.targetAreasGraph() || !s.sourceAreasGraph() ||
        !s.targetSync || !s.sourceSync || !s.targetBoundaryGraph() || !s.sourceBoundaryGraph() ||
        !s.targetPSLGBoundary || !s.targetDictionary || !s.sourceDictionary || !s.targetGlobal ||
        !s.sourceGlobal)
        throw std::runtime_error(kUnsupportedFormat);
    checkRequiredEntries(s, copySettings);

    const double tolerance = pslg->getThreshold();
    s.targetPSLGBoundary->setStepNotifier(m_stepNotifier);

    // The source has to move before the areas and the boundary are read, because the target lines
    // already lie where the user dragged them. If the lines are first copied by the addMesh() call
    // below, they come from the source as moved here.
    moveSource(sourceSection);
    addMesh(targetSection, sourceSection);
    // The areas step builds on these lines, so they are brought up to date before it refreshes the
    // fill node.
    s.targetLines->invalidate();
    s.targetLines->validate();

    if (option(m_options, "elements", true))
        mergeElements(s, copySettings);
    mergeAreas(s, tolerance);
    if (option(m_options, "boundary", true))
        mergeBoundaries(s, tolerance, copySettings);
    if (option(m_options, "labels", true))
        mergeLabels(s);
    // A project merged into itself already has the views, so copying them would double them.
    if (option(m_options, "views", true) && m_targetProject != m_sourceProject)
        mergeViews(targetSection, copySettings);
    if (copySettings)
        mergeSettings(s);
    return true;
}

// Tests the dictionary entries for just those steps that will run, so that a merge is refused as a
// whole before any geometry has changed. A new step that reads an entry needs its test here.
void Merger::checkRequiredEntries(const Sections& s, bool copySettings) const
{
    // An empty group passes: there is nothing in it to copy. A single expired entry fails the
    // whole group.
    const auto allAlive = [](const ci::DictionaryAlgorithmValidator::SubDictionary& entries)
    {
        for (const auto& entry : entries)
            if (entry.second.expired())
                return false;
        return true;
    };
    const auto present =
        [](const ci::DictionaryAlgorithmValidator& dictionary, const char* group, const char* name)
    { return static_cast<bool>(parametersEntry(dictionary, group, name)); };
    using ci::heat_conduction_2d::algorithmParametersDictionaryGroup;
    using ci::heat_conduction_2d::boundariesDictionaryGroup;
    using ci::heat_conduction_2d::boundaryCouplingKey;

    bool ok = true;
    if (option(m_options, "labels", true))
        ok = ok && allAlive(s.sourceDictionary->getValidators("labels"));
    if (option(m_options, "boundary", true))
    {
        ok = ok && allAlive(s.sourceDictionary->getValidators(boundariesDictionaryGroup)) &&
             allAlive(s.targetDictionary->getValidators(boundariesDictionaryGroup)) &&
             present(*s.targetDictionary, algorithmParametersDictionaryGroup, boundaryCouplingKey) &&
             present(*s.sourceDictionary, algorithmParametersDictionaryGroup, boundaryCouplingKey);
        // This entry is optional in the source. The target needs it just when the source has one
        // and the settings are to be copied.
        if (copySettings && present(*s.sourceDictionary, algorithmParametersDictionaryGroup, "pslg_boundary"))
            ok = ok && present(*s.targetDictionary, algorithmParametersDictionaryGroup, "pslg_boundary");
    }
    if (copySettings)
        for (const auto* dictionary : {s.targetDictionary.get(), s.sourceDictionary.get()})
            ok = ok && present(*dictionary, "settings", "rendering") &&
                 present(*dictionary, algorithmParametersDictionaryGroup, "simulation");
    if (!ok)
        throw std::runtime_error(kUnsupportedFormat);
}

// Applies the user's summed drags to the source section. The parameter map carries the shift as
// floats, so about seven significant digits remain. The shift is not reset afterwards, so a second
// call would move the source again.
void Merger::moveSource(int sourceSection)
{
    Vec2d shift = m_tracker->shift;
    if (length(shift) <= kEpsilon)
        return;
    ci::ParameterMap translation{
        {"__descriptor_name__", std::string("__traslation__")},
        {"traslation", ci::math::vec2<float>(static_cast<float>(shift.x), static_cast<float>(shift.y))}};
    transform(m_sourceProject, sourceSection, ci::ParameterMap{{"transformation", translation}}, {});
}

void Merger::mergeElements(const Sections& s, bool copySettings)
{
    auto& targetGraphs = *m_targetProject->getValidatorGraph();
    const auto& sourceGraphs = *m_sourceProject->getValidatorGraph();
    // Groups are paired by index and missing target groups are added: with three in the source and
    // one in the target, two are created. Existing target groups keep their cycles and receive the
    // new ones in addition.
    for (int i = 0; i < sourceGraphs.getNumElementsGroupValidators(s.sourceSection); ++i)
    {
        const auto source = graphOf<ci::geometry::ElementsGraph2D>(
            graphNode(sourceGraphs.getElementsGroupValidator(s.sourceSection, i)));
        while (targetGraphs.getNumElementsGroupValidators(s.targetSection) <= i)
            targetGraphs.addElementsGroup(s.targetSection);
        const auto targetNode = targetGraphs.getElementsGroupValidator(s.targetSection, i);
        const auto target = graphOf<ci::geometry::ElementsGraph2D>(graphNode(targetNode));
        if (!source || !target)
            continue;

        // Walked over a copy: the two graphs are one when a section is merged into itself.
        const std::vector<ci::geometry::ElementsGraph2D::Cycle*> cycles = source->getCycles();
        for (const auto* cycle : cycles)
        {
            std::list<Vec2d> points;
            // Each arch gives its first point, so a square gives four corners without repeating
            // the first. This relies on the arches following one another around the cycle.
            const auto& arches = cycle->getArches();
            for (const auto* arch : arches)
                points.push_back(arch->v1);
            target->addCycle(points, nullptr);
        }

        // The merged section owns its own copies: a shared element would make an
        // edit or a simulation of one section change the other.
        SectionElements elements;
        ci::get_param("section_elements", target->getParameterMap(), elements);
        SectionElements sourceElements;
        ci::get_param("section_elements", source->getParameterMap(), sourceElements);
        // Null entries are dropped, so the number of elements added can be smaller than the size
        // of the source list.
        for (const auto& element : sourceElements)
            if (element)
                elements.push_back(boost::make_shared<ci::heat_conduction_2d::SectionElement>(*element));
        // The assignment replaces the whole map, including the target's element list. That list
        // was read out above and the joined one is written back below, so this order keeps the
        // target's own elements.
        if (copySettings)
            target->getParameterMap() = source->getParameterMap();
        target->getParameterMap()["section_elements"] = elements;
        targetNode->invalidate();
    }
}

// The fill node is refreshed twice: first so that floodFill() meets regions built from the merged
// lines, and again after the materials are set. The areas node is merely marked here and is
// recomputed at its next validation.
void Merger::mergeAreas(const Sections& s, double tolerance)
{
    s.targetPSLGFill->invalidate();
    s.targetPSLGFill->validate();
    fillRegions(s, tolerance);
    copySegmentMaterials(s);
    s.targetPSLGFill->invalidate();
    s.targetPSLGFill->validate();
    s.targetAreas->invalidate();
}

// Carries each source region's material over by flood filling the target at a point known to lie
// in that region, so the target may divide its areas differently. Where the source region was
// bound to a line group, the matching target binding is written too. A region that no point can
// fill is passed over without an error.
void Merger::fillRegions(const Sections& s, double tolerance)
{
    using Cycle = AreasGraph2D::Cycle;
    using ci::heat_conduction_2d::Material;
    const auto source = s.sourceAreasGraph();
    const bool excludeAdiabatic = option(m_options, "exclude_adiabatic", false);
    const auto& targetLines = *graphOf<LinesGraph2D>(s.targetLines);
    const auto& sourceImages = *m_sourceProject->getImageLibrary();
    auto& targetImages = *m_targetProject->getImageLibrary();

    const std::vector<Cycle*> cycles = source->getCycles();
    for (const Cycle* c : cycles)
    {
        // Holes are handled through the region around them, and a region without contained points
        // offers no place to start a fill.
        if (c->isSubcycle() || c->getContainedPoints().empty())
            continue;
        if (c->m_type == Material::Adiabatic && excludeAdiabatic)
        {
            // Lines shared with another region stay: they still bound that one.
            const auto& adjacency = source->getArchAdjacencyMap();
            for (const auto* arch : c->getArches())
            {
                const auto it = adjacency.find(arch->getID());
                // A count of 1 means that just this region borders the line. The line is picked by
                // its midpoint: one from (0, 0) to (2, 0) is erased at (1, 0).
                if (it != adjacency.end() && it->second && it->second->size() == 1)
                    m_linesManager->eraseLines((arch->v1 + arch->v2) * 0.5, 1e-5, false);
            }
            continue;
        }

        // A copy, so that changing the texture index below leaves the source region alone.
        Material material(*c);
        // The index points into the source project's image library and means nothing in the
        // target's, so the image is added there and the new index is used. -1 stands for no
        // texture; an index of 4 with three images also becomes -1.
        if (material.m_iTextureID != -1)
        {
            const int index = material.m_iTextureID;
            const auto& images = sourceImages.getImages();
            material.m_iTextureID =
                index >= 0 && index < static_cast<int>(images.size())
                    ? targetImages.addImage(images[static_cast<std::size_t>(index)].first,
                                            images[static_cast<std::size_t>(index)].second, false)
                    : -1;
        }

        ci::geometry::AreasGroupsCyclesSyncValidator::bind_t bind;
        const bool bound = s.sourceSync->getBindByCycle(c->getUniqueID(), bind);
        const auto groupIt = bound ? m_groupIdMap.find(bind.group_id) : m_groupIdMap.end();
        Vec2d offset(0.0, 0.0);
        // Measures how far the group has moved between the box stored in the binding and its place
        // in the target. A stored box from (0, 0) to (2, 2) has its centre at (1, 1); if the group
        // now spans (5, 1) to (7, 3), its centre is (6, 2) and the offset is (5, 1). Without a
        // binding or a copied group the offset stays zero.
        if (groupIt != m_groupIdMap.end())
            if (const auto group = targetLines.getGroupsManager()->getGroup(groupIt->second))
                offset = (group->getMin() + group->getMax()) * 0.5 - (bind.min + bind.max) * 0.5;

        Cycle* filled = nullptr;
        bool done = false;
        // Tests the point at its source position, against the source outline and holes, but fills
        // at the shifted position. Points too near an edge are passed over, since they might fill
        // a neighbour. The first successful fill ends the search.
        for (const Vec2d& p : c->getContainedPoints())
        {
            const auto& outline = c->getArches();
            bool qualifies = ci::geometry::Segment2D<double, Vec2d>::contains(outline.begin(), outline.end(),
                                                                              p, -tolerance, true);
            for (const Cycle* hole : c->getSubcycles())
                qualifies = qualifies &&
                            !ci::geometry::Segment2D<double, Vec2d>::contains(
                                hole->getArches().begin(), hole->getArches().end(), p, -tolerance, false);
            if (qualifies && m_areasManager->floodFill(p + offset, material, &filled))
            {
                done = true;
                break;
            }
        }
        // Second attempt at the unshifted positions and without the inside tests, for when no
        // shifted point could be filled. It again stops at the first success.
        if (!done)
            for (const Vec2d& p : c->getContainedPoints())
                if (m_areasManager->floodFill(p, material, &filled))
                    break;

        // Both a filled region and a copied group are needed, as the binding joins the two. The
        // ids are replaced by the target's and the stored box moves by the same offset, so it
        // matches the group's present place.
        if (filled && groupIt != m_groupIdMap.end())
        {
            bind.group_id = groupIt->second;
            bind.cycle_id = filled->getUniqueID();
            bind.min = bind.min + offset;
            bind.max = bind.max + offset;
            s.targetSync->addBind(bind);
            s.targetSync->invalidate();
        }
    }
}

// Copies materials set on single edges to the target edges with the same end points. Coordinates
// are compared directly, so both sections must already lie in the same place, and an edge that the
// merge has split finds no partner.
void Merger::copySegmentMaterials(const Sections& s)
{
    using Cycle = AreasGraph2D::Cycle;
    using ci::heat_conduction_2d::Material;
    const auto source = s.sourceAreasGraph();
    const auto target = s.targetAreasGraph();
    const auto& adjacency = target->getArchAdjacencyMap();
    const auto close = [](const Vec2d& a, const Vec2d& b, double tol) { return length(a - b) < tol; };

    const std::vector<Cycle*> cycles = source->getCycles();
    for (const Cycle* c : cycles)
        for (const auto* sa : c->getArches())
        {
            if (!sa->material)
                continue;
            // The tolerance grows with the edge: for a length of 0.5 it is 0.00005. It widens the
            // search box, which would otherwise be flat for horizontal and vertical edges, and
            // also limits the distance between end points. An edge of length zero matches nothing,
            // because the comparison is strict.
            const double tol = 1e-4 * sa->length;
            const Vec2d min(std::min(sa->v1.x, sa->v2.x) - tol, std::min(sa->v1.y, sa->v2.y) - tol);
            const Vec2d max(std::max(sa->v1.x, sa->v2.x) + tol, std::max(sa->v1.y, sa->v2.y) + tol);
            AreasGraph2D::arch_list_t found;
            target->findArches(min, max, found, true);
            for (auto* ta : found)
            {
                const auto it = adjacency.find(ta->getID());
                if (it == adjacency.end() || !it->second)
                    continue;
                const Cycle* owner = nullptr;
                // The adjacency lists the regions on both sides of an edge. The owner is the one
                // whose own outline holds this very arch object, found by pointer, not by
                // position.
                for (const auto& [cycle, arch] : *it->second)
                {
                    (void)arch;
                    const auto& own = cycle->getArches();
                    if (std::find(own.begin(), own.end(), ta) != own.end())
                    {
                        owner = cycle;
                        break;
                    }
                }
                // Edges of holes and of transparent regions get no material of their own; the
                // search goes on with the next candidate, which may belong to the region on the
                // other side.
                if (!owner || owner->isSubcycle() || owner->m_type == Material::Transparent)
                    continue;
                const bool same = close(sa->v1, ta->v1, tol) && close(sa->v2, ta->v2, tol);
                // The same edge may run the other way in the target: (0, 0) to (1, 0) also matches
                // (1, 0) to (0, 0).
                const bool reversed = close(sa->v2, ta->v1, tol) && close(sa->v1, ta->v2, tol);
                if (same || reversed)
                {
                    // The target edge gets its own copy, so a later edit in one project does not
                    // reach the other. The break limits each source edge to one target edge.
                    ta->material = boost::make_shared<Material>(*sa->material);
                    break;
                }
            }
        }
}

} // namespace Veltrin
