#pragma once

// The model of one 2D project as a dataflow graph of validator nodes. The
// graph creates every node of a section (global parameters, dictionary,
// construction lines, elements groups, the model-building steps with their
// graph documents, the settings nodes) and wires them, with the one simulator
// node that every section feeds. Editors, panels and the simulation driver
// reach the steps of a section only through the getters below, which walk the
// node edges in a fixed order; a getter whose walk cannot take a step returns
// an empty pointer.
//
// The members globalParametersValidators, constructionLinesValidators,
// elementsGroupsValidators, dictionaryValidators and SimulatorValidator are
// the roots that keep the whole graph alive: every node is reachable
// downstream of them.
//
// Archive (class version 3): the roots, the start size and, from version 3,
// the construction axes. Reading builds the stored graph in a fresh object,
// checks its shape, brings older graphs up to date (postLoad) and only then
// takes it over; a failed read leaves this graph as it was. Definitions are
// in ValidatorGraphImpl.h and ValidatorGraphSerialization.h; the graph in use
// is instantiated in lib_core.

#include "algorithm_validator/AlgorithmValidator.h"
#include "geometry/ConstructionAxes.h"
#include "math/vec2.h"
#include "parameter/ParameterMap.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/smart_ptr/owner_less.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ci
{
class i_task_t;
class i_unknown_t;
namespace image
{
class ImageLibrary;
}
} // namespace ci

namespace ci::heat_conduction_2d
{

class SimulatorValidator;

template <class T> class ValidatorGraph
{
public:
    using NodePtr = boost::shared_ptr<AlgorithmValidator>;
    // Qualified: the member that holds the simulator node has the class's name.
    using SimulatorPtr = boost::shared_ptr<ci::heat_conduction_2d::SimulatorValidator>;
    using Tasks = std::vector<boost::shared_ptr<i_task_t>>;
    using Axes = ci::geometry::ConstructionAxes<T>;
    using ElementsGroupSet = std::set<NodePtr, boost::owner_less<NodePtr>>;

    static constexpr unsigned int currentVersion = 3;

    // No nodes, no simulator node, no tasks; start size (1, 1).
    ValidatorGraph();
    // Keeps the four values and creates the simulator node "simulation" with
    // the tasks and the context; no section yet.
    ValidatorGraph(const ci::math::vec2<T>& startSize, const Tasks& tasks,
                   const boost::shared_ptr<i_unknown_t>& simulationContext,
                   const boost::shared_ptr<ci::image::ImageLibrary>& imageLibrary);
    ValidatorGraph(const ValidatorGraph&) = delete;
    ValidatorGraph& operator=(const ValidatorGraph&) = delete;
    virtual ~ValidatorGraph();

    // Takes over the content of `loaded`, a graph read completely elsewhere
    // (the scratch document of a project load) and built with this graph's
    // tasks, context and image library; `loaded` keeps this graph's old content.
    void takeOverContent(ValidatorGraph& loaded) { adoptLoadedContent(loaded); }

    // Drops every section and makes a new simulator node with the kept tasks
    // and context; with `withSection` a new section feeding it is added.
    virtual void clear(bool withSection);
    // The nodes every other node of the graph lies downstream of: the
    // section roots (global parameters, construction lines, elements groups,
    // dictionaries) and the simulator; a derived graph adds its own.
    virtual std::vector<NodePtr> getRootNodes() const;
    // True when a node or the construction axes were edited since the last
    // makeUndirty, save or load.
    bool isDirty() const;
    void makeUndirty();

    virtual NodePtr getGlobalParametersValidator(int section) const;
    virtual int getNumElementsGroupValidators(int section) const;
    virtual NodePtr getElementsGroupValidator(int section, int group) const;
    // A new elements group, the last input of the section's merge node.
    virtual void addElementsGroup(int section);
    // Removes group k (as getElementsGroupValidator counts them) from the
    // section; nothing when there is no such group.
    virtual void eraseElementsGroup(int section, int group);
    virtual NodePtr getMergeConstructionLinesValidator(int section) const;
    virtual NodePtr getMergedConstructionLinesValidator(int section) const;
    virtual NodePtr getPSLGValidator(int section) const;
    virtual NodePtr getGroupsCyclesSyncValidator(int section, int areas) const;
    virtual int getNumAreasValidators(int section) const;
    virtual NodePtr getAreasValidator(int section, int areas) const;
    virtual NodePtr getUsedMaterialsValidator(int section, int areas) const;
    virtual NodePtr getPSLGBoundaryValidator(int section, int areas, int boundary) const;
    virtual int getNumBoundaryValidators(int section, int areas) const;
    virtual NodePtr getBoundaryValidator(int section, int areas, int boundary) const;
    virtual NodePtr getIncreasedResistanceBoundaryValidator(int section, int areas, int boundary) const;
    virtual NodePtr getDictionaryValidator(int section, int areas, int boundary) const;
    // The graph's simulator node; the index is ignored in 2D.
    virtual SimulatorPtr getSimulatorValidator(int section) const;
    // Leaves `name` unchanged in 2D.
    virtual void getSectionName(int section, std::wstring& name) const;

    SimulatorPtr getSimulatorValidator() const { return SimulatorValidator; }
    int getNumGlobalParametersValidators() const
    {
        return static_cast<int>(globalParametersValidators.size());
    }
    int getNumConstructionLinesValidators() const
    {
        return static_cast<int>(constructionLinesValidators.size());
    }
    NodePtr getConstructionLinesValidator(int section) const;
    boost::shared_ptr<Axes> getConstructionAxes(int section) const;
    NodePtr getPSLGConstructionLinesValidator(int section) const;
    NodePtr getPSLGResidualValidator(int section) const;
    NodePtr getPSLGFillValidator(int section, int areas) const;

    const ci::math::vec2<T>& getStartSize() const { return startSize; }
    const Tasks& getTasks() const { return tasks; }
    const boost::shared_ptr<i_unknown_t>& getSimulationContext() const { return simulationContext; }
    const boost::shared_ptr<ci::image::ImageLibrary>& getImageLibrary() const { return imageLibrary; }
    const ElementsGroupSet& getElementsGroupsValidators() const { return elementsGroupsValidators; }

    // Appends one complete section feeding `simulator` (the graph's own
    // simulator node when empty).
    void addLinearValidatorChain(const SimulatorPtr& simulator);

    // Node factories of a section; the add... ones also keep the node in their member.
    NodePtr addGlobalParametersValidator();
    NodePtr addDictionaryValidator();
    NodePtr addConstructionLinesValidator();
    NodePtr addElementsGroupsValidator();
    NodePtr createMergedConstructionLinesValidator();
    // Shares the graph document of `merged` (a Graph2DAlgorithmValidator).
    NodePtr createAutoAdiabaticConstructionLinesValidator(const NodePtr& merged);
    NodePtr createPSLGConstructionLinesValidator();
    NodePtr createPSLGResidualValidator();
    NodePtr createAreasValidator();
    NodePtr createBoundaryValidator();
    NodePtr createUsedMaterialsValidator();
    NodePtr createIncreasedResistanceBoundaryValidator();
    void addBoundaryLinearValidatorChain(const NodePtr& globalParameters, const NodePtr& dictionary,
                                         NodePtr& pslgBoundary, NodePtr& boundary);
    void addCouplingGroupingTimingValidators(const NodePtr& dictionary, const SimulatorPtr& simulator);
    void createSimulationSettingsValidator(const NodePtr& dictionary);
    void createRenderingSettingsValidator(const NodePtr& dictionary);

    // Descriptor tables shared by every graph, built once on first use
    // (thread-safe) and handed out by reference.
    static DescriptorList& getGlobalParamDescriptors();
    static DescriptorList& getElementsGroupParamDescriptors();

    // Start-up switches.
    static void ostrelRev2017Layout();
    static void iso15099Features(bool on);
    static void version3DLayout();
    static void dynamicLayout();

    // Set on the GUI thread at start-up, before any graph is built; read-only
    // afterwards.
    static bool m_bDynamicLayout;

protected:
    // Reading: a graph with this one's start size, tasks, context and image
    // library and no nodes, into which the archive is read; then the loaded
    // content replaces this graph's. Derived graphs with members of their own
    // override both.
    virtual std::unique_ptr<ValidatorGraph> createLoadTarget() const;
    virtual void adoptLoadedContent(ValidatorGraph& loaded);
    // Called on a freshly read graph before its shape is checked: a derived
    // graph drops the nodes its older versions left behind. Nothing here.
    virtual void dropStaleLoadedNodes() {}

    // The upgrade of a freshly read graph of the stored version. Throws
    // "Unsupported file format" when the graph lacks a node it needs.
    void postLoad(unsigned int version);
    // Throws "Unsupported file format" when a node that the getters, postLoad
    // or the pipeline need is missing or of another class.
    void checkLoadedShape(unsigned int version) const;

    std::vector<NodePtr> globalParametersValidators;
    std::vector<NodePtr> constructionLinesValidators;
    std::vector<boost::shared_ptr<Axes>> constructionAxes;
    ElementsGroupSet elementsGroupsValidators;
    std::vector<std::vector<std::vector<NodePtr>>> dictionaryValidators;
    ci::math::vec2<T> startSize;
    SimulatorPtr SimulatorValidator;
    Tasks tasks;
    boost::shared_ptr<i_unknown_t> simulationContext;
    boost::shared_ptr<ci::image::ImageLibrary> imageLibrary;

private:
    friend class boost::serialization::access;
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    static DescriptorList m_globalParamDescriptors;
    static DescriptorList m_elementsGroupParamDescriptors;
};

// The descriptor tables as built on first use (translated at that moment).
DescriptorList buildValidatorGraphGlobalParamDescriptors();
DescriptorList buildValidatorGraphElementsGroupParamDescriptors();

} // namespace ci::heat_conduction_2d

namespace boost::serialization
{
template <class T> struct version<ci::heat_conduction_2d::ValidatorGraph<T>>
{
    typedef mpl::int_<3> type;
    typedef mpl::integral_c_tag tag;
    BOOST_STATIC_CONSTANT(int, value = version::type::value);
};
} // namespace boost::serialization
