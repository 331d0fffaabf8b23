/*
 * Builds one connected chain of validator nodes per section and finds its nodes again by walking
 * the edges. addLinearValidatorChain makes a section's source nodes and links them through
 * merging, auto-adiabatic, PSLG, fill and boundary stages to the simulator. Only the source nodes,
 * the axes and the simulator are stored in members; the getters reach the rest by output index or
 * edge name, so the order and names used when connecting are a contract between the building and
 * walking halves. Dirty tracking starts from the same stored nodes and covers what lies downstream
 * of them. A section is an index shared by the per-section lists.
 */
#pragma once

// Building, walking and dirty tracking of the validator graph. Included by the
// instantiation unit in lib_core.

#include "heat_conduction_2d/validator_graph_def/ValidatorGraph.h"
#include "heat_conduction_2d/validator_graph_def/ValidatorGraphTypes.h"

#include "algorithm_validator/AlgorithmValidatorIterator.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/Graph2DBase.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulationSettingsValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "image/ImageLibrary.h"
#include "interface/Task.h"

#include <boost/make_shared.hpp>
#include <boost/smart_ptr/bad_weak_ptr.hpp>

#include <mutex>
#include <string>
#include <utility>

namespace ci::heat_conduction_2d
{

namespace validator_graph_detail
{

// A walk over node edges that stops for good at the first step it cannot
// take: the node reached is then empty, never the node where the walk stood.
class NodeWalk
{
public:
    using NodePtr = boost::shared_ptr<AlgorithmValidator>;

    // An empty start is allowed: each later step leaves it empty, so getters can chain walks
    // without checking in between.
    explicit NodeWalk(NodePtr start) : node(std::move(start)) {}

    NodeWalk& child(int index)
    {
        return step([index](AlgorithmValidatorIterator& it) { return it.child(index); });
    }
    // The name is that of the edge's input side, the fourth argument of connect. It can differ
    // from the node's own name: "increased_resistance_validator" leads to the node called
    // "increased_resistance".
    NodeWalk& child(const std::string& name)
    {
        return step([&name](AlgorithmValidatorIterator& it) { return it.child(name); });
    }
    NodeWalk& parent(int index)
    {
        return step([index](AlgorithmValidatorIterator& it) { return it.parent(index); });
    }
    // The name is that of the edge's output side, the third argument of connect.
    NodeWalk& parent(const std::string& name)
    {
        return step([&name](AlgorithmValidatorIterator& it) { return it.parent(name); });
    }
    // Goes up to the given parent and down to that parent's given child. From the PSLG lines, (0,
    // 1) goes up to the "pslg" node and down to its second output, the residual.
    NodeWalk& siblingRespectToParent(int parentIndex, int childIndex)
    {
        return step([=](AlgorithmValidatorIterator& it)
                    { return it.siblingRespectToParent(parentIndex, childIndex); });
    }

    const NodePtr& get() const { return node; }

private:
    // Shared by the public moves. Move takes the iterator and returns whether it could move; the
    // iterator is dereferenced only after a true result.
    template <class Move> NodeWalk& step(Move move)
    {
        if (!node)
            return *this;
        AlgorithmValidatorIterator it(node);
        try
        {
            node = move(it) ? *it : NodePtr();
        }
        catch (const boost::bad_weak_ptr&)
        {
            // Reaching a node that no longer exists throws before the assignment, so node still
            // holds the old position here. It has to be cleared, or the caller would take the
            // starting node for the target.
            node.reset();
        }
        return *this;
    }

    NodePtr node;
};

// Gives an empty pointer both for an empty node and for a node of another class, so callers can
// use it as a class test.
template <class Node> boost::shared_ptr<Node> as(const boost::shared_ptr<AlgorithmValidator>& node)
{
    return boost::dynamic_pointer_cast<Node>(node);
}

// Returns a copy of the element, or a default-constructed value for a negative or too large index.
// For the pointer lists here that value is an empty pointer, which NodeWalk accepts as a start.
template <class Vector> typename Vector::value_type elementOrEmpty(const Vector& list, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return typename Vector::value_type();
    return list[static_cast<std::size_t>(index)];
}

// Tests the name because the class cannot decide: construction lines and elements groups are both
// Graph2DAlgorithmValidator nodes and both feed the merge node. The string must match the one
// given in addElementsGroupsValidator.
inline bool isElementsGroup(const boost::shared_ptr<AlgorithmValidator>& node)
{
    return node && node->getName() == "elements_group";
}

} // namespace validator_graph_detail

template <class T> DescriptorList ValidatorGraph<T>::m_globalParamDescriptors;
template <class T> DescriptorList ValidatorGraph<T>::m_elementsGroupParamDescriptors;
// Read when a simulation settings node is created and again after a load. Nodes that already exist
// do not follow a later change.
template <class T> bool ValidatorGraph<T>::m_bDynamicLayout = false;

// Leaves SimulatorValidator empty. The loading code starts from such a graph and fills the pointer
// from the archive; otherwise clear() creates the node.
template <class T> ValidatorGraph<T>::ValidatorGraph() : startSize(1, 1) {}

// Creates the simulator but no section. Sections come from clear(true) or addLinearValidatorChain.
template <class T>
ValidatorGraph<T>::ValidatorGraph(const ci::math::vec2<T>& size, const Tasks& projectTasks,
                                  const boost::shared_ptr<i_unknown_t>& context,
                                  const boost::shared_ptr<ci::image::ImageLibrary>& images)
    : startSize(size), tasks(projectTasks), simulationContext(context), imageLibrary(images)
{
    // The qualified name is required: inside the class the plain name SimulatorValidator means the
    // data member, which hides the class of the same name.
    SimulatorValidator = boost::make_shared<ci::heat_conduction_2d::SimulatorValidator>("simulation");
    SimulatorValidator->setTasks(tasks, simulationContext);
}

template <class T> ValidatorGraph<T>::~ValidatorGraph() = default;

// ---- descriptor tables and start-up switches ----

template <class T> DescriptorList& ValidatorGraph<T>::getGlobalParamDescriptors()
{
    // The table is built on first use, once per instantiation, and concurrent first callers wait
    // for it. If building throws, the flag stays unset and the next call tries again.
    static std::once_flag built;
    std::call_once(built, [] { m_globalParamDescriptors = buildValidatorGraphGlobalParamDescriptors(); });
    return m_globalParamDescriptors;
}

template <class T> DescriptorList& ValidatorGraph<T>::getElementsGroupParamDescriptors()
{
    static std::once_flag built;
    std::call_once(built, []
                   { m_elementsGroupParamDescriptors = buildValidatorGraphElementsGroupParamDescriptors(); });
    return m_elementsGroupParamDescriptors;
}

// This switch and the next two keep no state in the graph class and pass straight on to
// PSLGBoundaryParameters, unlike dynamicLayout, which sets a flag here.
template <class T> void ValidatorGraph<T>::ostrelRev2017Layout()
{
    ci::geometry::PSLGBoundaryParameters::ostrelRev2017Layout();
}

template <class T> void ValidatorGraph<T>::iso15099Features(bool on)
{
    ci::geometry::PSLGBoundaryParameters::iso15099Features(on);
}

template <class T> void ValidatorGraph<T>::version3DLayout()
{
    ci::geometry::PSLGBoundaryParameters::version3DLayout();
}

// Call it before building or loading a graph. Nothing in this class turns the flag off again.
template <class T> void ValidatorGraph<T>::dynamicLayout()
{
    m_bDynamicLayout = true;
}

// ---- building ----

template <class T> void ValidatorGraph<T>::clear(bool withSection)
{
    globalParametersValidators.clear();
    constructionLinesValidators.clear();
    constructionAxes.clear();
    elementsGroupsValidators.clear();
    dictionaryValidators.clear();
    // A new simulator is made because the old one was the common end of the removed chains. It
    // must exist before the section is added, since the empty argument below makes the chain
    // connect to this member.
    SimulatorValidator = boost::make_shared<ci::heat_conduction_2d::SimulatorValidator>("simulation");
    SimulatorValidator->setTasks(tasks, simulationContext);
    if (withSection)
        addLinearValidatorChain(SimulatorPtr());
}

// The position in the list is the section index, so this must run once per section, together with
// the dictionary and construction lines counterparts.
template <class T> typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::addGlobalParametersValidator()
{
    NodePtr node =
        boost::make_shared<ParameterMapAlgorithmValidator>("global_parameters", getGlobalParamDescriptors());
    globalParametersValidators.push_back(node);
    return node;
}

template <class T> typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::addDictionaryValidator()
{
    NodePtr node = boost::make_shared<DictionaryAlgorithmValidator>("dictionary");
    // The list is indexed by section, then areas, then boundary. This appends a section with one
    // areas slot, so the node ends up at [section][0][0], where getDictionaryValidator(section, 0,
    // 0) finds it.
    dictionaryValidators.emplace_back(1);
    dictionaryValidators.back()[0].push_back(node);
    return node;
}

template <class T> typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::addConstructionLinesValidator()
{
    using Types = ValidatorGraphTypes<T>;
    auto graph = boost::make_shared<typename Types::LinesGraph>(startSize, true, true);
    NodePtr node = boost::make_shared<ci::geometry::Graph2DAlgorithmValidator>("construction_lines", graph);
    constructionLinesValidators.push_back(node);
    // The axes list runs parallel to the construction lines list: one entry per section at the
    // same index. The loading code rejects a version 3 graph whose sizes differ.
    constructionAxes.push_back(boost::make_shared<Axes>());
    return node;
}

template <class T> typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::addElementsGroupsValidator()
{
    using Types = ValidatorGraphTypes<T>;
    auto graph = boost::make_shared<typename Types::ElementsGraph>(startSize, false);
    // The group starts with an "element" map that names its descriptor. The loading code creates
    // the same map for stored groups that lack it.
    graph->getParameterMap()["element"] =
        ParameterMap{{"__descriptor_name__", std::string("__bridge_section_elements__")}};
    NodePtr node = boost::make_shared<ci::geometry::Graph2DAlgorithmValidator>("elements_group", graph);
    // Insertion into the set gives the group no index. Its number within a section comes from its
    // place among the merge node's inputs, so the group belongs to no section until it is
    // connected to a merge node.
    elementsGroupsValidators.insert(node);
    return node;
}

// This and the other create functions only return the node. It stays reachable later only through
// the edges that the caller adds.
template <class T>
typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::createMergedConstructionLinesValidator()
{
    using Types = ValidatorGraphTypes<T>;
    auto graph = boost::make_shared<typename Types::LinesGraph>(startSize, true, true);
    return boost::make_shared<ci::geometry::Graph2DAlgorithmValidator>("merged_construction_lines", graph);
}

// The new node holds the same graph object as the merged node, not a copy, so a change made to the
// graph through one is seen through the other. If merged holds no graph, the new node gets an
// empty pointer.
template <class T>
typename ValidatorGraph<T>::NodePtr
ValidatorGraph<T>::createAutoAdiabaticConstructionLinesValidator(const NodePtr& merged)
{
    const auto holder = validator_graph_detail::as<ci::geometry::Graph2DAlgorithmValidator>(merged);
    return boost::make_shared<ci::geometry::Graph2DAlgorithmValidator>(
        "auto_adiabatic_construction_lines",
        holder ? holder->getGraph() : boost::shared_ptr<ci::geometry::Graph2DBase>());
}

template <class T>
typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::createPSLGConstructionLinesValidator()
{
    using Types = ValidatorGraphTypes<T>;
    auto graph = boost::make_shared<typename Types::LinesGraph>(false, false);
    return boost::make_shared<ci::geometry::Graph2DAlgorithmValidator>("pslg_construction_lines", graph);
}

template <class T> typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::createPSLGResidualValidator()
{
    using Types = ValidatorGraphTypes<T>;
    auto graph = boost::make_shared<typename Types::LinesGraph>(startSize, true, true);
    return boost::make_shared<ci::geometry::Graph2DAlgorithmValidator>("pslg_residual", graph);
}

template <class T> typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::createAreasValidator()
{
    using Types = ValidatorGraphTypes<T>;
    auto graph = boost::make_shared<typename Types::AreasGraph>(startSize, false);
    return boost::make_shared<ci::geometry::Graph2DAlgorithmValidator>("areas", graph);
}

template <class T> typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::createBoundaryValidator()
{
    using Types = ValidatorGraphTypes<T>;
    auto graph = boost::make_shared<typename Types::BoundaryGraph>(startSize, false);
    return boost::make_shared<ci::geometry::Graph2DAlgorithmValidator>("boundary", graph);
}

template <class T> typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::createUsedMaterialsValidator()
{
    using Types = ValidatorGraphTypes<T>;
    auto node = boost::make_shared<typename Types::UsedMaterials>("used_materials");
    // The library is handed over at creation. It is not archived, so the loading code sets it
    // again on each used-materials node.
    node->setImageLibrary(imageLibrary);
    return node;
}

template <class T>
typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::createIncreasedResistanceBoundaryValidator()
{
    using Types = ValidatorGraphTypes<T>;
    auto graph = boost::make_shared<typename Types::BoundaryGraph>(startSize, false);
    return boost::make_shared<ci::geometry::Graph2DAlgorithmValidator>("increased_resistance_boundary",
                                                                       graph);
}

// Builds the section from its sources up to the boundary graph and returns the last two nodes
// through the reference parameters, so that the caller can attach the increased-resistance stage.
// dictionaryNode must be a DictionaryAlgorithmValidator, since the cast result is used directly.
template <class T>
void ValidatorGraph<T>::addBoundaryLinearValidatorChain(const NodePtr& global, const NodePtr& dictionaryNode,
                                                        NodePtr& pslgBoundary, NodePtr& boundary)
{
    using Types = ValidatorGraphTypes<T>;
    const auto dictionary = validator_graph_detail::as<DictionaryAlgorithmValidator>(dictionaryNode);

    const NodePtr lines = addConstructionLinesValidator();
    const NodePtr merged = createMergedConstructionLinesValidator();
    const NodePtr group = addElementsGroupsValidator();

    const NodePtr merge = boost::make_shared<typename Types::Merge>("merge");
    // This has to be the first output of the construction lines:
    // getMergeConstructionLinesValidator takes child 0, and the groups cycles sync node is added
    // as a later output of the same lines.
    AlgorithmValidator::connect(lines, merge);
    AlgorithmValidator::connect(group, merge);
    AlgorithmValidator::connect(merge, merged);
    // The merge node thus also has the construction lines and the global parameters as inputs,
    // which is why the elements group getters filter inputs by name instead of indexing them
    // directly.
    AlgorithmValidator::connect(global, merge, "parameters", "merge");

    // Built from the same descriptors as the global parameters but as a separate node: it is fed
    // by the auto-adiabatic stage and passes values on to the fill stage.
    const NodePtr results =
        boost::make_shared<ParameterMapAlgorithmValidator>("results", getGlobalParamDescriptors());
    const NodePtr autoAdiabaticLines = createAutoAdiabaticConstructionLinesValidator(merged);
    const NodePtr autoAdiabatic = boost::make_shared<typename Types::AutoAdiabatic>("auto_adiabatic");
    AlgorithmValidator::connect(merged, autoAdiabatic, "graph", "auto_adiabatic");
    AlgorithmValidator::connect(global, autoAdiabatic, "parameters", "auto_adiabatic");
    // Must come before the connection to results. getPSLGValidator follows child 0 three times
    // from the merged lines: auto_adiabatic, its lines, pslg. With results first, the walk would
    // go to the fill node instead.
    AlgorithmValidator::connect(autoAdiabatic, autoAdiabaticLines);
    AlgorithmValidator::connect(autoAdiabatic, results, "auto_adiabatic", "results");

    const NodePtr pslgLines = createPSLGConstructionLinesValidator();
    const NodePtr residual = createPSLGResidualValidator();
    const NodePtr pslg = boost::make_shared<typename Types::PSLG>("pslg");
    AlgorithmValidator::connect(autoAdiabaticLines, pslg);
    // Output 0 of pslg must be the lines and output 1 the residual;
    // getPSLGConstructionLinesValidator and getPSLGResidualValidator rely on these positions.
    AlgorithmValidator::connect(pslg, pslgLines, "pslg_validator", "pslg_graph");
    AlgorithmValidator::connect(pslg, residual, "pslg_validator", "pslg_residual");

    const NodePtr areas = createAreasValidator();
    const NodePtr fill = boost::make_shared<typename Types::Fill>("pslg_fill");
    // Every output of the PSLG lines counts as one areas branch in getNumAreasValidators, so
    // nothing but fill nodes may be connected here.
    AlgorithmValidator::connect(pslgLines, fill);
    AlgorithmValidator::connect(results, fill, "additional_fill_parameters", "pslg_fill");
    AlgorithmValidator::connect(fill, areas, "pslg_fill", "areas");

    const NodePtr sync = boost::make_shared<typename Types::GroupsCyclesSync>("groups_cycles_sync");
    AlgorithmValidator::connect(lines, sync, "lines", "groups_cycles_sync");
    // The fill node has several inputs, and getGroupsCyclesSyncValidator picks this one by the
    // edge name "groups_cycles_sync" rather than by position.
    AlgorithmValidator::connect(sync, fill, "groups_cycles_sync", "pslg_fill");

    boundary = createBoundaryValidator();
    const NodePtr usedMaterials = createUsedMaterialsValidator();
    pslgBoundary = boost::make_shared<typename Types::PSLGBoundary>("pslg_boundary");
    const NodePtr pslgBoundaryParameters = boost::make_shared<ParameterMapAlgorithmValidator>(
        "pslg_boundary_parameters", Types::PSLGBoundary::getParameterDescriptors());
    // The loading code looks up the same key pair, "algorithm_parameters" and "pslg_boundary", and
    // refuses a file in which the slot is empty.
    dictionary->connect(pslgBoundaryParameters, "algorithm_parameters", "pslg_boundary");
    AlgorithmValidator::connect(pslgBoundaryParameters, pslgBoundary, "parameters", "pslg_boundary");
    // Boundary nodes must precede used_materials among the outputs of areas, because
    // getPSLGBoundaryValidator uses the boundary number as a plain child index. Here child 0 is
    // pslg_boundary and child 1 is used_materials.
    AlgorithmValidator::connect(areas, pslgBoundary);
    // This must be the first output of pslg_boundary, since getBoundaryValidator takes child 0.
    // addLinearValidatorChain adds the edge to the increased-resistance node later.
    AlgorithmValidator::connect(pslgBoundary, boundary);
    AlgorithmValidator::connect(areas, usedMaterials, "areas", "used_materials");
    AlgorithmValidator::connect(global, usedMaterials, "global_parameters", "used_materials");
}

// Each setting gets one node that feeds the simulator directly and is also entered in the
// dictionary. The dictionary key equals the node name, and the loading code uses the same three
// names to recreate a missing node.
template <class T>
void ValidatorGraph<T>::addCouplingGroupingTimingValidators(const NodePtr& dictionaryNode,
                                                            const SimulatorPtr& simulator)
{
    const auto dictionary = validator_graph_detail::as<DictionaryAlgorithmValidator>(dictionaryNode);
    const std::pair<const char*, const DescriptorList*> settings[] = {
        {"boundary_coupling", &Boundary::getCouplingParamDescriptors()},
        {"boundary_grouping", &Boundary::getGroupingParamDescriptors()},
        {"boundary_timing", &Boundary::getTimingParamDescriptors()}};
    for (const auto& [name, descriptors] : settings)
    {
        const NodePtr node = boost::make_shared<ParameterMapAlgorithmValidator>(name, *descriptors);
        AlgorithmValidator::connect(node, simulator);
        dictionary->connect(node, "algorithm_parameters", name);
    }
}

template <class T> void ValidatorGraph<T>::createSimulationSettingsValidator(const NodePtr& dictionaryNode)
{
    const auto node = boost::make_shared<SimulationSettingsValidator>("simulation_parameters");
    // The flag is applied while the node is being made; after a load, postLoad applies it again to
    // the loaded node.
    if (m_bDynamicLayout)
        node->dynamicLayout();
    // The slot key "simulation" differs from the node name "simulation_parameters". Lookups in the
    // dictionary go by the key.
    validator_graph_detail::as<DictionaryAlgorithmValidator>(dictionaryNode)
        ->connect(node, "algorithm_parameters", "simulation");
}

template <class T> void ValidatorGraph<T>::createRenderingSettingsValidator(const NodePtr& dictionaryNode)
{
    const auto node = boost::make_shared<RenderingSettingsValidator>("rendering_settings");
    // Stored under "settings", not under "algorithm_parameters" like the other parameter nodes of
    // the chain.
    validator_graph_detail::as<DictionaryAlgorithmValidator>(dictionaryNode)
        ->connect(node, "settings", "rendering");
}

// Appends one complete section. The global parameters, dictionary, construction lines and axes
// lists each grow by one, so they keep equal lengths and the new section's index is the old
// length: 0 for the first call, 1 for the second.
template <class T> void ValidatorGraph<T>::addLinearValidatorChain(const SimulatorPtr& simulatorArgument)
{
    using Types = ValidatorGraphTypes<T>;
    const NodePtr global = addGlobalParametersValidator();
    const NodePtr dictionaryNode = addDictionaryValidator();
    const auto dictionary = validator_graph_detail::as<DictionaryAlgorithmValidator>(dictionaryNode);
    NodePtr pslgBoundary;
    NodePtr boundary;
    addBoundaryLinearValidatorChain(global, dictionaryNode, pslgBoundary, boundary);

    const NodePtr increasedBoundary = createIncreasedResistanceBoundaryValidator();
    const NodePtr increased = boost::make_shared<typename Types::IncreasedResistance>("increased_resistance");
    const NodePtr increasedParameters = boost::make_shared<ParameterMapAlgorithmValidator>(
        "increased_resistance_parameters", Types::IncreasedResistance::getParameterDescriptors());
    dictionary->connect(increasedParameters, "algorithm_parameters", "boundary_increased_resistance");
    AlgorithmValidator::connect(increasedParameters, increased, "parameters", "increased_resistance");
    AlgorithmValidator::connect(global, increased, "global_parameters", "increased_resistance_validator");
    // getIncreasedResistanceBoundaryValidator follows this edge by its input name
    // "increased_resistance_validator", which is not the name of the node.
    AlgorithmValidator::connect(boundary, increased, "boundary", "increased_resistance_validator");
    AlgorithmValidator::connect(increased, increasedBoundary);

    // An empty argument selects the graph's own simulator, so sections added that way all end in
    // the same node.
    const SimulatorPtr simulator = simulatorArgument ? simulatorArgument : SimulatorValidator;
    addCouplingGroupingTimingValidators(dictionaryNode, simulator);

    // Added only now, after addBoundaryLinearValidatorChain has made the boundary graph child 0 of
    // pslg_boundary.
    AlgorithmValidator::connect(pslgBoundary, increased, "pslg_boundary", "increased_resistance");
    AlgorithmValidator::connect(increasedBoundary, simulator);
    AlgorithmValidator::connect(global, simulator);

    createSimulationSettingsValidator(dictionaryNode);
    createRenderingSettingsValidator(dictionaryNode);
}

template <class T> void ValidatorGraph<T>::addElementsGroup(int section)
{
    // Looked up before the group is created, so an unknown section leaves no unconnected group
    // behind in the set.
    const NodePtr merge = getMergeConstructionLinesValidator(section);
    if (!merge)
        return;
    AlgorithmValidator::connect(addElementsGroupsValidator(), merge);
}

// Removes the group with the given number within the section and does nothing if there is none.
// Later groups move down by one: after erasing group 1 of 0, 1 and 2, the former group 2 is found
// as 1.
template <class T> void ValidatorGraph<T>::eraseElementsGroup(int section, int group)
{
    const NodePtr node = getElementsGroupValidator(section, group);
    if (!node)
        return;
    // The local pointer keeps the node alive after it leaves the set, which the next steps need.
    elementsGroupsValidators.erase(node);
    // The merge node is found through the group's own edge, so this walk has to happen before the
    // disconnect.
    const NodePtr merge = validator_graph_detail::NodeWalk(node).child(0).get();
    if (merge)
        AlgorithmValidator::disconnect(node, merge);
}

// ---- walking ----

template <class T>
typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::getGlobalParametersValidator(int section) const
{
    return validator_graph_detail::elementOrEmpty(globalParametersValidators, section);
}

template <class T>
typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::getConstructionLinesValidator(int section) const
{
    return validator_graph_detail::elementOrEmpty(constructionLinesValidators, section);
}

template <class T>
boost::shared_ptr<typename ValidatorGraph<T>::Axes> ValidatorGraph<T>::getConstructionAxes(int section) const
{
    return validator_graph_detail::elementOrEmpty(constructionAxes, section);
}

// Checks each of the three indices in turn and returns an empty pointer as soon as one is out of
// range.
template <class T>
typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::getDictionaryValidator(int section, int areas,
                                                                              int boundary) const
{
    using validator_graph_detail::elementOrEmpty;
    if (section < 0 || static_cast<std::size_t>(section) >= dictionaryValidators.size())
        return NodePtr();
    const auto& perSection = dictionaryValidators[static_cast<std::size_t>(section)];
    if (areas < 0 || static_cast<std::size_t>(areas) >= perSection.size())
        return NodePtr();
    return elementOrEmpty(perSection[static_cast<std::size_t>(areas)], boundary);
}

// The first link of the index-based getters: those further down the chain start from this result,
// and an empty one passes through them all as empty.
template <class T>
typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::getMergeConstructionLinesValidator(int section) const
{
    return validator_graph_detail::NodeWalk(getConstructionLinesValidator(section)).child(0).get();
}

template <class T>
typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::getMergedConstructionLinesValidator(int section) const
{
    return validator_graph_detail::NodeWalk(getMergeConstructionLinesValidator(section)).child(0).get();
}

template <class T> typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::getPSLGValidator(int section) const
{
    return validator_graph_detail::NodeWalk(getMergedConstructionLinesValidator(section))
        .child(0)
        .child(0)
        .child(0)
        .get();
}

template <class T>
typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::getPSLGConstructionLinesValidator(int section) const
{
    return validator_graph_detail::NodeWalk(getPSLGValidator(section)).child(0).get();
}

template <class T>
typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::getPSLGResidualValidator(int section) const
{
    return validator_graph_detail::NodeWalk(getPSLGConstructionLinesValidator(section))
        .siblingRespectToParent(0, 1)
        .get();
}

// Counts all outputs of the PSLG lines, whatever their class. A section built here has one, the
// fill node; a section that cannot be walked that far gives 0.
template <class T> int ValidatorGraph<T>::getNumAreasValidators(int section) const
{
    const NodePtr lines = getPSLGConstructionLinesValidator(section);
    return lines ? static_cast<int>(lines->getOutValidators().size()) : 0;
}

template <class T>
typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::getPSLGFillValidator(int section, int areas) const
{
    return validator_graph_detail::NodeWalk(getPSLGConstructionLinesValidator(section)).child(areas).get();
}

template <class T>
typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::getGroupsCyclesSyncValidator(int section,
                                                                                    int areas) const
{
    return validator_graph_detail::NodeWalk(getPSLGFillValidator(section, areas))
        .parent("groups_cycles_sync")
        .get();
}

template <class T>
typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::getAreasValidator(int section, int areas) const
{
    return validator_graph_detail::NodeWalk(getPSLGFillValidator(section, areas)).child(0).get();
}

template <class T>
typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::getUsedMaterialsValidator(int section, int areas) const
{
    // Found by name because its position depends on how many boundary nodes come before it among
    // the outputs of areas.
    return validator_graph_detail::NodeWalk(getAreasValidator(section, areas)).child("used_materials").get();
}

// Counts by class, since the outputs of areas also include used_materials. For a section built
// here the outputs are pslg_boundary and used_materials, and the result is 1.
template <class T> int ValidatorGraph<T>::getNumBoundaryValidators(int section, int areas) const
{
    using Types = ValidatorGraphTypes<T>;
    const NodePtr areasNode = getAreasValidator(section, areas);
    if (!areasNode)
        return 0;
    int count = 0;
    for (const auto& output : areasNode->getOutValidators())
    {
        if (validator_graph_detail::as<typename Types::PSLGBoundary>(output))
            ++count;
    }
    return count;
}

// The boundary number indexes all outputs of areas, not just the boundary nodes. Keep it below
// getNumBoundaryValidators: in a section built here, 1 would return the used_materials node.
template <class T>
typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::getPSLGBoundaryValidator(int section, int areas,
                                                                                int boundary) const
{
    return validator_graph_detail::NodeWalk(getAreasValidator(section, areas)).child(boundary).get();
}

template <class T>
typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::getBoundaryValidator(int section, int areas,
                                                                            int boundary) const
{
    return validator_graph_detail::NodeWalk(getPSLGBoundaryValidator(section, areas, boundary))
        .child(0)
        .get();
}

template <class T>
typename ValidatorGraph<T>::NodePtr
ValidatorGraph<T>::getIncreasedResistanceBoundaryValidator(int section, int areas, int boundary) const
{
    return validator_graph_detail::NodeWalk(getBoundaryValidator(section, areas, boundary))
        .child("increased_resistance_validator")
        .child(0)
        .get();
}

template <class T> int ValidatorGraph<T>::getNumElementsGroupValidators(int section) const
{
    const NodePtr merge = getMergeConstructionLinesValidator(section);
    if (!merge)
        return 0;
    int count = 0;
    for (const auto& input : merge->getInValidators())
    {
        // Inputs are held weakly. One whose node is gone locks to an empty pointer and is not
        // counted.
        if (validator_graph_detail::isElementsGroup(input.lock()))
            ++count;
    }
    return count;
}

template <class T>
typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::getElementsGroupValidator(int section, int group) const
{
    const NodePtr merge = getMergeConstructionLinesValidator(section);
    if (!merge || group < 0)
        return NodePtr();
    int seen = 0;
    for (const auto& input : merge->getInValidators())
    {
        NodePtr node = input.lock();
        // seen advances only for elements groups, because the name test comes first. With inputs
        // lines, group A, global, group B and group = 1, A compares 0 and moves seen to 1, then B
        // compares 1 and is returned.
        if (validator_graph_detail::isElementsGroup(node) && seen++ == group)
            return node;
    }
    return NodePtr();
}

// The section is ignored because the graph stores a single simulator.
template <class T>
typename ValidatorGraph<T>::SimulatorPtr ValidatorGraph<T>::getSimulatorValidator(int) const
{
    return SimulatorValidator;
}

// Leaves the caller's string unchanged.
template <class T> void ValidatorGraph<T>::getSectionName(int, std::wstring&) const {}

// ---- dirty tracking ----

template <class T> std::vector<typename ValidatorGraph<T>::NodePtr> ValidatorGraph<T>::getRootNodes() const
{
    std::vector<NodePtr> roots(constructionLinesValidators.begin(), constructionLinesValidators.end());
    roots.insert(roots.end(), globalParametersValidators.begin(), globalParametersValidators.end());
    roots.insert(roots.end(), elementsGroupsValidators.begin(), elementsGroupsValidators.end());
    for (const auto& perSection : dictionaryValidators)
        for (const auto& perAreas : perSection)
            roots.insert(roots.end(), perAreas.begin(), perAreas.end());
    // Added explicitly so that it is included even when the graph has no section leading to it.
    roots.push_back(SimulatorValidator);
    return roots;
}

template <class T> bool ValidatorGraph<T>::isDirty() const
{
    // Axes are not nodes of the graph, so the downstream collection cannot find them and they need
    // their own check. It also comes first because it avoids the walk when an axis has changed.
    for (const auto& axes : constructionAxes)
        if (axes && axes->isDirty())
            return true;
    const auto nodes = AlgorithmValidator::collectDownstream(getRootNodes());
    return std::any_of(nodes.begin(), nodes.end(), [](const NodePtr& node) { return node->isDirty(); });
}

// Covers the same axes and nodes as isDirty. Anything added to one of the two must be added to the
// other, or the graph could keep reporting a change that was already cleared.
template <class T> void ValidatorGraph<T>::makeUndirty()
{
    for (const auto& axes : constructionAxes)
        if (axes)
            axes->setDirty(false);
    for (const auto& node : AlgorithmValidator::collectDownstream(getRootNodes()))
        node->makeDirty(false);
}

} // namespace ci::heat_conduction_2d
