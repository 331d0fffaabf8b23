/*
 * Builds a 3D heat model from 2D sections. Each section's areas feed one shared extrusion step and
 * its increased-resistance boundary feeds the boundary mesh step; the mesh passes through the
 * boundary copy step into the main simulator. Boundary conditions, coupling, grouping and timing
 * live in one master dictionary that the section dictionaries share. Construction lines, axes,
 * dictionaries, global parameters and section simulators are parallel lists indexed by section
 * number, so they must grow and shrink together. init() creates the shared nodes and has to run
 * before a section is wired to them. After a successful run of the main simulator, a hook adds the
 * extrusion tables to its results.
 */
#pragma once

// Building, walking, dirty tracking and the extrusion results of the 3D
// validator graph. Included by the instantiation unit in lib_core_3d.

#include "heat_conduction_3d/validator_graph_def/ValidatorGraph.h"

#include "Translation.h"
#include "algorithm_validator/AlgorithmValidatorIterator.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/DictionaryAlgorithmValidatorSharer.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/Graph2DBase.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "geometry/graph_extrusion/GraphExtrusion.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "geometry/graph_extrusion/GraphExtrusionValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopyGraphExtrusionValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionValidator.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulationSettingsValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "heat_conduction_2d/validator_graph_def/ValidatorGraphTypes.h"
#include "heat_conduction_3d/algorithm_validator/UsedMaterialsAlgorithmValidator.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace ci::heat_conduction_3d
{

namespace validator_graph_3d_detail
{
// The number is appended directly, so the blank at the end gives names such as "simulation 0".
inline const char* kSectionSimulatorPrefix = "simulation ";

// Position alone decides the result: the front entry of the output list is returned, whatever its
// type. Null comes back for a null node or one without outputs, so calls can be chained down the
// graph.
inline boost::shared_ptr<AlgorithmValidator> firstOutput(const boost::shared_ptr<AlgorithmValidator>& node)
{
    if (!node || node->getOutValidators().empty())
        return boost::shared_ptr<AlgorithmValidator>();
    return node->getOutValidators().front();
}

// Start value for the "element" parameter of a new 3D elements group: it carries a descriptor name
// and nothing else.
inline ParameterMap elementsGroupElement()
{
    return ParameterMap{{"__descriptor_name__", std::string("__bridge_section_elements__")}};
}
} // namespace validator_graph_3d_detail

template <class T> ValidatorGraph<T>::ValidatorGraph() = default;

template <class T>
ValidatorGraph<T>::ValidatorGraph(const ci::math::vec2<T>& size, const Tasks& projectTasks,
                                  const boost::shared_ptr<i_unknown_t>& context,
                                  SectionContextProvider provider,
                                  const boost::shared_ptr<ci::image::ImageLibrary>& images)
    : Base(size, projectTasks, context, images), sectionContextProvider(std::move(provider))
{
    // Does nothing if the base has not created a main simulator.
    installSimulationHook();
}

template <class T> ValidatorGraph<T>::~ValidatorGraph()
{
    // The main simulator may outlive the graph in a caller's hands: it must not call back into it.
    if (this->SimulatorValidator)
        this->SimulatorValidator->m_simulationPerformed.clear();
}

// The function stored in the simulator captures the bare `this`, so whoever replaces the main
// simulator or ends this graph has to clear it first. Assigning replaces an earlier function, so
// repeated calls leave one hook, not several.
template <class T> void ValidatorGraph<T>::installSimulationHook()
{
    if (this->SimulatorValidator)
        this->SimulatorValidator->m_simulationPerformed = [this](bool ok) { simulationPerformed(ok); };
}

// With withSection false the work ends once the section simulators are gone and the hook is back.
// With true the shared 3D nodes are built anew and section 0 is added. The context provider must
// be set in that case: addSection() throws without it, and the former content has been cleared by
// then.
template <class T> void ValidatorGraph<T>::clear(bool withSection)
{
    // Done before the base clears, while this pointer still leads to the old simulator, which
    // someone else may go on holding.
    if (this->SimulatorValidator)
        this->SimulatorValidator->m_simulationPerformed.clear();
    Base::clear(false);
    sectionSimulators.clear();
    // The base may hold another simulator now, so the hook goes onto the current one.
    installSimulationHook();
    if (!withSection)
        return;
    init();
    addSection();
    const auto global =
        boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(this->getGlobalParametersValidator(0));
    // Marks section 0 as the one whose directions lead; getGlobalParameters() looks for this flag.
    if (global)
        global->getParameterMap()["use_default_directions_for_3d"] = true;
}

// Creates the nodes that all sections share. The main simulator must exist already, because the
// new nodes are connected to it. Section lists are not touched, which lets adoptProject2D() call
// this with its section already in place.
template <class T> void ValidatorGraph<T>::init()
{
    const SimulatorPtr simulator = this->SimulatorValidator;
    // These parameters are the fallback of getGlobalParameters() when no section carries the
    // leading flag.
    globalParameters3D = boost::make_shared<ParameterMapAlgorithmValidator>(
        "global_parameters", Base::getGlobalParamDescriptors());
    AlgorithmValidator::connect(globalParameters3D, simulator);

    // The sharer brings its own dictionary, the master. Its coupling, grouping and timing nodes
    // are created here, before shareDictionary() offers them to other dictionaries.
    dictionariesSharer = boost::make_shared<DictionaryAlgorithmValidatorSharer>("dictionary_sharer");
    this->addCouplingGroupingTimingValidators(dictionariesSharer->getDictionaryValidator(), simulator);

    dictionary3D = boost::make_shared<DictionaryAlgorithmValidator>("3d_dictionary");
    this->createSimulationSettingsValidator(dictionary3D);
    this->createRenderingSettingsValidator(dictionary3D);
    // Has to follow the two create calls: it looks up the simulation and rendering nodes in
    // dictionary3D and uses them at once.
    apply3DSettingsLayouts();
    shareDictionary(dictionary3D);

    extrusionValidator = boost::make_shared<ci::geometry::GraphExtrusionValidator>(
        "graph_extrusion", boost::make_shared<ci::geometry::GraphExtrusionInput>(),
        boost::make_shared<ci::geometry::GraphExtrusion>());
    // Needs extrusionValidator to be set, as the new group is linked only to an existing extrusion
    // step.
    resetElementsGroups();

    const auto boundaryMesh =
        boost::make_shared<ci::geometry::BoundaryGraphExtrusionValidator>("boundary_graph_extrusion");
    // Must stay the first output of the extrusion step, since getBoundaryExtrusionValidator()
    // takes the front one. The same holds for the boundary copy as first output of the mesh.
    AlgorithmValidator::connect(extrusionValidator, boundaryMesh, "graph_extrusion",
                                "boundary_graph_extrusion");
    const auto boundaryCopy = boost::make_shared<ci::geometry::BoundaryCopyGraphExtrusionValidator>(
        "boundary_copy_graph_extrusion");
    AlgorithmValidator::connect(boundaryMesh, boundaryCopy, "boundary_graph_extrusion",
                                "boundary_copy_graph_extrusion");
    AlgorithmValidator::connect(boundaryCopy, simulator);
    // Comes after the links above because it finds the boundary copy by walking them from the
    // extrusion step.
    create3DUsedMaterialsValidator();
}

// Leaves exactly one fresh group, linked to the extrusion step if there is one. Old groups are
// unlinked first, so the "3d_elements_group" input is free for the new one.
template <class T> void ValidatorGraph<T>::resetElementsGroups()
{
    if (extrusionValidator)
    {
        for (const auto& group : elementsGroups3D)
            if (group)
                AlgorithmValidator::disconnect(group, extrusionValidator);
        // A graph stored before the list of groups may still bind an earlier group, one that
        // nothing owns any more: the new group takes its place.
        if (const auto bound = extrusionValidator->getInValidator("3d_elements_group").lock())
            AlgorithmValidator::disconnect(bound, extrusionValidator);
        // An input whose node is already gone fails the lock() above and cannot be disconnected by
        // pointer; such leftovers are dropped here.
        extrusionValidator->purgeNullConnections();
    }
    const auto group = boost::make_shared<ParameterMapAlgorithmValidator>(
        "3d_elements_group", Base::getElementsGroupParamDescriptors());
    group->setParam("element", validator_graph_3d_detail::elementsGroupElement());
    elementsGroups3D.assign(1, group);
    if (extrusionValidator)
        AlgorithmValidator::connect(group, extrusionValidator, "3d_elements_group", "graph_extrusion");
}

// Appends a section at the end and wires it to the extrusion, the boundary mesh and its own
// simulator. With two sections present, the provider is asked for context 2, the chain adds the
// third section, and s becomes 3 - 1 = 2, the same number.
template <class T> void ValidatorGraph<T>::addSection()
{
    // Checked first: a section without its context would be half added.
    if (sectionContextProvider.empty())
        throw std::runtime_error("The 3D project has no simulation context for its sections: the section "
                                 "cannot be added.");
    std::string name;
    // Takes the lowest free number. If "simulation 0" and "simulation 2" exist, the new name is
    // "simulation 1", so the number in a name need not equal the section's index.
    for (int n = 0;; ++n)
    {
        name = validator_graph_3d_detail::kSectionSimulatorPrefix + std::to_string(n);
        const bool taken = std::any_of(sectionSimulators.begin(), sectionSimulators.end(),
                                       [&name](const SimulatorPtr& s) { return s && s->getName() == name; });
        if (!taken)
            break;
    }
    // The mesh and the context are fetched before anything is added: if the provider throws, the
    // graph is unchanged. The count before adding is the index the new section will get.
    const auto boundaryMesh = getBoundaryExtrusionValidator();
    const boost::shared_ptr<i_unknown_t> context =
        sectionContextProvider(this->getNumConstructionLinesValidators());

    const auto simulator = boost::make_shared<ci::heat_conduction_2d::SimulatorValidator>(name);
    sectionSimulators.push_back(simulator);
    this->addLinearValidatorChain(simulator);
    const int s = this->getNumConstructionLinesValidators() - 1;
    // Possible only now, as the section's dictionary is created by the chain above.
    shareDictionary(this->getDictionaryValidator(s, 0, 0));
    AlgorithmValidator::connect(this->getAreasValidator(s, 0), extrusionValidator);
    const NodePtr increased = this->getIncreasedResistanceBoundaryValidator(s, 0, 0);
    AlgorithmValidator::connect(increased, boundaryMesh);
    simulator->setTasks(this->tasks, context);
    AlgorithmValidator::connect(increased, simulator);
}

// Returns false and changes nothing for an index out of range or for the last remaining section.
// Later sections move down by one: after removing section 1 of three, the former section 2 is
// section 1. Links are cut before the lists shrink, because the getters still need s to mean the
// old section.
template <class T> bool ValidatorGraph<T>::removeSection(int s)
{
    const int sections = this->getNumConstructionLinesValidators();
    if (s < 0 || s >= sections || sections == 1)
        return false;
    AlgorithmValidator::disconnect(this->getAreasValidator(s, 0), extrusionValidator);
    // The extrusion input refers to sections by number, so it has to learn which number has gone.
    extrusionValidator->inputValidatorRemoved(s);
    AlgorithmValidator::disconnect(this->getIncreasedResistanceBoundaryValidator(s, 0, 0),
                                   getBoundaryExtrusionValidator());
    // Counts down so that an erased group does not shift the ones still to be visited.
    for (int j = this->getNumElementsGroupValidators(s) - 1; j >= 0; --j)
        this->elementsGroupsValidators.erase(this->getElementsGroupValidator(s, j));
    // Erases position s from each parallel list; leaving one out would pair later sections with
    // the wrong simulator, axes or parameters.
    const auto at = [s](auto& list) { list.erase(list.begin() + s); };
    at(this->constructionLinesValidators);
    at(this->constructionAxes);
    at(this->dictionaryValidators);
    at(sectionSimulators);
    at(this->globalParametersValidators);
    return true;
}

// Turns a 2D project into a 3D project with one section. The project's simulator becomes that of
// section 0 and a new main simulator takes its former place. Unsuitable input, or a missing
// context provider, throws before this graph is changed.
template <class T> void ValidatorGraph<T>::adoptProject2D(Base& project)
{
    // Checked first: everything below only rewires nodes that exist.
    const auto sectionDictionary =
        boost::dynamic_pointer_cast<DictionaryAlgorithmValidator>(project.getDictionaryValidator(0, 0, 0));
    if (project.getNumConstructionLinesValidators() != 1 || !project.getSimulatorValidator() ||
        !sectionDictionary || !project.getAreasValidator(0, 0) ||
        !project.getIncreasedResistanceBoundaryValidator(0, 0, 0) || sectionContextProvider.empty())
        throw std::runtime_error("Unsupported file format");

    // The rewiring below changes no result of the section: its steps keep the
    // flags they were read with, and stored results stay as current as the 2D
    // document found them.
    const AlgorithmValidator::UpstreamFlags sectionFlags(project.getSimulatorValidator());

    if (this->SimulatorValidator)
        this->SimulatorValidator->m_simulationPerformed.clear();
    // The base version is called on purpose: the one of this class would also install the hook, on
    // a simulator that is about to belong to section 0.
    Base::adoptLoadedContent(project);
    // The 2D project's simulator node keeps its stored results as section 0's simulator.
    sectionSimulators.assign(1, this->SimulatorValidator);
    // Must exist before init(), which connects the shared nodes to it.
    this->SimulatorValidator = boost::make_shared<ci::heat_conduction_2d::SimulatorValidator>("simulation");
    this->SimulatorValidator->setTasks(this->tasks, this->simulationContext);
    init();

    // The section's conditions and their coupling, grouping and timing become
    // the project's shared ones before the section starts reading them there.
    const auto master = dictionariesSharer->getDictionaryValidator();
    const auto boundaries = sectionDictionary->getValidators("boundaries");
    // Each condition keeps its key in the master, so whatever refers to it by key still finds it.
    for (const auto& [key, node] : boundaries)
        if (const auto held = node.lock())
            master->connect(held, "boundaries", key);
    // Clears the section's direct links only after the master has them; shareDictionary() below
    // binds the section to the master's conditions.
    sectionDictionary->disconnect("boundaries");
    for (const char* entry : {"boundary_coupling", "boundary_grouping", "boundary_timing"})
    {
        const auto own = boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(
            sectionDictionary->getValidator("algorithm_parameters", entry).lock());
        const auto shared = boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(
            master->getValidator("algorithm_parameters", entry).lock());
        // If either side lacks the entry, the master keeps the values init() gave it.
        if (own && shared)
            shared->setParameterMap(own->getParameterMap(), true);
    }
    shareDictionary(sectionDictionary);

    // Wired as addSection wires a new section.
    AlgorithmValidator::connect(this->getAreasValidator(0, 0), extrusionValidator);
    const NodePtr increased = this->getIncreasedResistanceBoundaryValidator(0, 0, 0);
    AlgorithmValidator::connect(increased, getBoundaryExtrusionValidator());
    sectionSimulators.front()->setTasks(this->tasks, sectionContextProvider(0));
    AlgorithmValidator::connect(increased, sectionSimulators.front());
    for (int a = 0; a < this->getNumAreasValidators(0); ++a)
        if (const auto usedMaterials =
                boost::dynamic_pointer_cast<typename ci::heat_conduction_2d::ValidatorGraphTypes<T>::UsedMaterials>(this->getUsedMaterialsValidator(0, a)))
            usedMaterials->setImageLibrary(this->imageLibrary);
    if (const auto global =
            boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(this->getGlobalParametersValidator(0)))
        global->getParameterMap()["use_default_directions_for_3d"] = true;
    installSimulationHook();
    sectionFlags.restore();
}

// The reverse of adoptProject2D(): afterwards this graph holds section s alone, as a 2D project,
// with the section's simulator as the main one and no 3D nodes. A bad index throws before any
// change. The order matters: flags are saved, shared values copied back, outside links cut, the
// other sections dropped, and the flags restored last.
template <class T> void ValidatorGraph<T>::releaseSection(int s)
{
    if (s < 0 || s >= this->getNumConstructionLinesValidators() ||
        static_cast<std::size_t>(s) >= sectionSimulators.size())
        throw std::out_of_range("The 3D project has no section " + std::to_string(s) + ".");
    const auto sectionDictionary =
        boost::dynamic_pointer_cast<DictionaryAlgorithmValidator>(this->getDictionaryValidator(s, 0, 0));
    const auto master = dictionariesSharer ? dictionariesSharer->getDictionaryValidator() : DictionaryPtr();
    const SimulatorPtr simulator = sectionSimulators[static_cast<std::size_t>(s)];

    // Starting points from which the section's remaining nodes are found by walking downstream.
    std::vector<NodePtr> roots{this->globalParametersValidators[static_cast<std::size_t>(s)],
                               this->constructionLinesValidators[static_cast<std::size_t>(s)], simulator};
    // Filled with this section's groups; insert() reports a group already seen, so it becomes a
    // root just once. The set later replaces the graph's own set of groups.
    typename Base::ElementsGroupSet groups;
    for (int k = 0; k < this->getNumElementsGroupValidators(s); ++k)
        if (const NodePtr group = this->getElementsGroupValidator(s, k); group && groups.insert(group).second)
            roots.push_back(group);
    for (const auto& perAreas : this->dictionaryValidators[static_cast<std::size_t>(s)])
        roots.insert(roots.end(), perAreas.begin(), perAreas.end());
    std::vector<NodePtr> conditions;
    if (master)
        for (const auto& entry : master->getValidators("boundaries"))
            if (const NodePtr condition = entry.second.lock())
                conditions.push_back(condition);
    // The section's pipeline ends where the 3D model begins.
    const std::vector<NodePtr> modelStarts{extrusionValidator, getBoundaryExtrusionValidator(),
                                           this->SimulatorValidator, master};

    // The rewiring below changes no result: every flag is put back afterwards.
    std::vector<NodePtr> touched = AlgorithmValidator::collectDownstream(roots, modelStarts);
    // Conditions feed the dictionaries from above, so a walk downstream from the roots may miss
    // them; they are added by hand to have their flags saved too.
    touched.insert(touched.end(), conditions.begin(), conditions.end());
    const AlgorithmValidator::UpstreamFlags flags(touched);

    if (sectionDictionary && master)
    {
        // The values the project shares go into the section's own settings.
        const char* const entries[] = {"boundary_coupling", "boundary_grouping", "boundary_timing"};
        // Runs parallel to `entries`. An empty slot means the master has no such node, and the
        // section's own values are then left alone.
        std::vector<std::optional<ParameterMap>> shared;
        for (const char* entry : entries)
        {
            const auto project = boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(
                master->getValidator("algorithm_parameters", entry).lock());
            shared.push_back(project ? std::optional<ParameterMap>(project->getParameterMap())
                                     : std::nullopt);
        }
        // The shared values were copied out beforehand; the loop below looks the nodes up again,
        // because the dictionary may hold different ones once it is unshared.
        dictionariesSharer->unshare(sectionDictionary);
        for (std::size_t i = 0; i < shared.size(); ++i)
        {
            const auto own = boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(
                sectionDictionary->getValidator("algorithm_parameters", entries[i]).lock());
            if (own && shared[i])
                own->setParameterMap(*shared[i], true);
        }
    }

    // Every link of the section's nodes to a node outside it goes.
    const std::vector<NodePtr> section = AlgorithmValidator::collectDownstream(roots, modelStarts);
    // Bare pointers serve for quick lookup only. They stay valid because `section` holds shared
    // pointers to the same nodes.
    const std::unordered_set<const AlgorithmValidator*> inside = [&section]
    {
        std::unordered_set<const AlgorithmValidator*> pointers;
        for (const NodePtr& node : section)
            pointers.insert(node.get());
        return pointers;
    }();
    // Links are gathered first and cut afterwards, since disconnecting inside the loop would alter
    // the lists being walked. Both directions are needed: outputs lead into the 3D model, inputs
    // come from nodes such as the master's conditions.
    std::vector<std::pair<NodePtr, NodePtr>> crossing;
    for (const NodePtr& node : section)
    {
        for (const NodePtr& output : node->getOutValidators())
            if (output && !inside.count(output.get()))
                crossing.emplace_back(node, output);
        for (const auto& weakInput : node->getInValidators())
            if (const NodePtr input = weakInput.lock(); input && !inside.count(input.get()))
                crossing.emplace_back(input, node);
    }
    for (const auto& [from, to] : crossing)
        AlgorithmValidator::disconnect(from, to);
    for (const NodePtr& node : section)
        node->purgeNullConnections();

    // The flag chooses between sections in getGlobalParameters(), so it is removed from a section
    // that now stands alone.
    if (const auto global = boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(
            this->globalParametersValidators[static_cast<std::size_t>(s)]))
        global->getParameterMap().erase("use_default_directions_for_3d");

    // Moves the kept element out before clear() would destroy it, then puts it back as the only
    // one: section s becomes section 0 in every list.
    const auto keepOnly = [s](auto& list)
    {
        auto kept = std::move(list[static_cast<std::size_t>(s)]);
        list.clear();
        list.push_back(std::move(kept));
    };
    keepOnly(this->globalParametersValidators);
    keepOnly(this->constructionLinesValidators);
    keepOnly(this->constructionAxes);
    keepOnly(this->dictionaryValidators);
    this->elementsGroupsValidators.swap(groups);
    // The old main simulator may live on elsewhere and must lose its hook. The section's simulator
    // gets none, as there is no extrusion left to report.
    if (this->SimulatorValidator)
        this->SimulatorValidator->m_simulationPerformed.clear();
    this->SimulatorValidator = simulator;
    dictionary3D.reset();
    dictionariesSharer.reset();
    extrusionValidator.reset();
    sectionSimulators.clear();
    globalParameters3D.reset();
    elementsGroups3D.clear();
    flags.restore();
}

// Binds the whole "boundaries" set and three named entries to the master. Other entries, such as
// "simulation" in dictionary3D, remain the dictionary's own. Without a sharer, or for a node that
// is not a dictionary, nothing happens.
template <class T> void ValidatorGraph<T>::shareDictionary(const NodePtr& node)
{
    const auto dictionary = boost::dynamic_pointer_cast<DictionaryAlgorithmValidator>(node);
    if (!dictionary || !dictionariesSharer)
        return;
    dictionariesSharer->share(dictionary, "boundaries");
    for (const char* entry : {"boundary_coupling", "boundary_grouping", "boundary_timing"})
        dictionariesSharer->share(dictionary, "algorithm_parameters", entry);
}

// Hands every section simulator the tasks and the context for its index, as needed after loading.
// A missing provider is an error only if there are sections to serve.
template <class T> void ValidatorGraph<T>::resetSectionsSimulatorValidators()
{
    if (sectionContextProvider.empty() && !sectionSimulators.empty())
        throw std::runtime_error("The 3D project has no simulation context for its sections.");
    for (std::size_t i = 0; i < sectionSimulators.size(); ++i)
        sectionSimulators[i]->setTasks(this->tasks, sectionContextProvider(static_cast<int>(i)));
}

// ---- getters ----

template <class T>
typename ValidatorGraph<T>::SimulatorPtr ValidatorGraph<T>::getSimulatorValidator(int section) const
{
    // With two sections, 0 and 1 give a simulator, while -1 and 2 give null. The main simulator
    // has no index here.
    if (section < 0 || static_cast<std::size_t>(section) >= sectionSimulators.size())
        return SimulatorPtr();
    return sectionSimulators[static_cast<std::size_t>(section)];
}

template <class T>
typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::get3DElementsGroupValidator(int i) const
{
    if (i < 0 || static_cast<std::size_t>(i) >= elementsGroups3D.size())
        return NodePtr();
    return elementsGroups3D[static_cast<std::size_t>(i)];
}

// The mesh step is not stored in a member but found through its link, so a loaded graph needs no
// extra pointer to it. The result is null when there is no extrusion step.
template <class T>
typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::getBoundaryExtrusionValidator() const
{
    return validator_graph_3d_detail::firstOutput(extrusionValidator);
}

template <class T>
typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::getBoundaryCopyExtrusionValidator() const
{
    return validator_graph_3d_detail::firstOutput(getBoundaryExtrusionValidator());
}

template <class T> typename ValidatorGraph<T>::NodePtr ValidatorGraph<T>::get3DUsedMaterialsValidator() const
{
    const NodePtr copy = getBoundaryCopyExtrusionValidator();
    // Looked up by name, not by position, because the boundary copy also feeds the main simulator.
    return copy ? copy->getOutValidator("used_materials") : NodePtr();
}

// May be called repeatedly: an existing step is reused, but its provider and image library are set
// each time. Without a boundary copy to attach to, it returns quietly.
template <class T> void ValidatorGraph<T>::create3DUsedMaterialsValidator()
{
    NodePtr node = get3DUsedMaterialsValidator();
    if (!node)
    {
        const NodePtr copy = getBoundaryCopyExtrusionValidator();
        if (!copy)
            return;
        node = boost::make_shared<UsedMaterialsAlgorithmValidator>("used_materials");
        AlgorithmValidator::connect(copy, node, "boundary_copy_graph_extrusion", "used_materials");
    }
    const auto usedMaterials = boost::dynamic_pointer_cast<UsedMaterialsAlgorithmValidator>(node);
    if (!usedMaterials)
        return;
    // Captures the bare `this`, so a graph that takes the step over from another must call this
    // method again to replace the function.
    usedMaterials->settings_provider = [this](ParameterMap& out) { getGlobalParameters(out); };
    usedMaterials->setImageLibrary(this->imageLibrary);
}

// Start with an empty string: text already in `name` suppresses the default. An unnamed section 0
// becomes "Component 1", with the word translated. If the construction lines node has an
// unexpected type, `name` is left as it was.
template <class T> void ValidatorGraph<T>::getSectionName(int section, std::wstring& name) const
{
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        this->getConstructionLinesValidator(section));
    if (!holder)
        return;
    if (holder->getGraph())
        ci::get_param("section_name", holder->getGraph()->getParameterMap(), name);
    if (name.empty())
        name = ci::Translation::getTranslation(L"Component") + L" " + std::to_wstring(section + 1);
}

// The first section in list order with a true flag wins: if sections 1 and 2 both carry it,
// section 1's map is returned. Otherwise the 3D project's own map is used, or an empty one if
// there is none.
template <class T> void ValidatorGraph<T>::getGlobalParameters(ParameterMap& out) const
{
    const auto global3D = boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(globalParameters3D);
    out = global3D ? global3D->getParameterMap() : ParameterMap();
    for (const auto& node : this->globalParametersValidators)
    {
        const auto global = boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(node);
        bool leads = false;
        if (global && ci::get_param("use_default_directions_for_3d", global->getParameterMap(), leads) &&
            leads)
        {
            out = global->getParameterMap();
            return;
        }
    }
}

// ---- roots ----

template <class T> std::vector<typename ValidatorGraph<T>::NodePtr> ValidatorGraph<T>::getRootNodes() const
{
    std::vector<NodePtr> roots = Base::getRootNodes();
    roots.insert(roots.end(), sectionSimulators.begin(), sectionSimulators.end());
    // The mesh, copy and used-materials steps are not listed, being reachable through the outputs
    // of the extrusion step.
    roots.insert(roots.end(), {dictionary3D, extrusionValidator, globalParameters3D});
    if (dictionariesSharer)
        roots.push_back(dictionariesSharer->getDictionaryValidator());
    roots.insert(roots.end(), elementsGroups3D.begin(), elementsGroups3D.end());
    return roots;
}

// ---- the level table of a run ----

template <class T> void ValidatorGraph<T>::simulationPerformed(bool ok)
{
    if (!ok || !this->SimulatorValidator)
        return;
    // Both arguments are the simulator's own map and descriptor list, so the tables join the
    // results of the run in place.
    addExtrusionResults(this->SimulatorValidator->getParameterMap(),
                        this->SimulatorValidator->getDescriptors());
}

template <class T>
void ValidatorGraph<T>::addExtrusionResults(ParameterMap& output, DescriptorList& descriptors) const
{
    using ci::Translation;
    // Stands in when there is no extrusion input: the columns are still described and the tables
    // have no rows.
    static const ci::geometry::GraphExtrusionInput emptyInput;
    const ci::geometry::GraphExtrusionInput& input =
        extrusionValidator && extrusionValidator->getGraphExtrusionInput()
            ? *extrusionValidator->getGraphExtrusionInput()
            : emptyInput;

    // Its "bind" value matches the "name" key written into each row further down.
    const ParameterMap nameColumn{{"name", Translation::getTranslation(L"Name")},
                                  {"bind", std::string("name")},
                                  {"__tag__", std::string("name")},
                                  {"type", std::string("string")},
                                  {"default", std::wstring()}};
    const auto columns = [&nameColumn](const DescriptorList& rest)
    {
        DescriptorList list{nameColumn};
        list.insert(list.end(), rest.begin(), rest.end());
        return list;
    };
    const auto grid = [](const wchar_t* name, const char* bind, const wchar_t* tag, DescriptorList cols)
    {
        return ParameterMap{{"name", Translation::getTranslation(name)},
                            {"bind", std::string(bind)},
                            {"__tag__", std::wstring(tag)},
                            {"type", std::string("grid")},
                            {"grid_cols", std::move(cols)}};
    };
    // The bind names must equal the keys of the map stored in `output` below, or a table would not
    // find its rows. Start and end transformations have the same columns.
    const DescriptorList grids{
        grid(L"Sections list", "sec_list", L"sec_l", columns(input.getGraphDescriptors())),
        grid(L"Start transformations", "s_t_list", L"s_t_l", columns(input.getTransformationDescriptors())),
        grid(L"End transformations", "e_t_list", L"e_t_l", columns(input.getTransformationDescriptors()))};
    const ParameterMap top{{"name", Translation::getTranslation(L"3D Mesh")},
                           {"bind", std::string("graph_extrusion")},
                           {"__tag__", std::string("extrusion")},
                           {"type", std::string("parameter_map")},
                           {"__descriptor_name__", std::string("__graph_extrusion__")},
                           {"control_type", std::string("just_button")},
                           {"parameter_map_style", std::string("popup")},
                           {"visible", false},
                           {"parameter_map", grids}};

    std::vector<ParameterMap> sections;
    std::vector<ParameterMap> starts;
    std::vector<ParameterMap> ends;
    const auto& ids = input.getGraphIDs();
    // Row i belongs to section ids[i], which may differ from i. With ids {2, 0}, row 0 describes
    // section 2 and is called "Component 3" if unnamed. The three lists get one row each per pass,
    // so equal positions describe the same section.
    for (int i = 0; i < input.size(); ++i)
    {
        std::wstring name;
        getSectionName(static_cast<int>(ids[static_cast<std::size_t>(i)]), name);
        sections.push_back(input.getGraphParams(i));
        starts.push_back(input.getStartTransformationParams(i));
        ends.push_back(input.getEndTransformationParams(i));
        sections.back()["name"] = name;
        starts.back()["name"] = name;
        ends.back()["name"] = name;
    }
    // Replaces the tables of an earlier run under the same key, the one that `top` binds to.
    output["graph_extrusion"] =
        ParameterMap{{"sec_list", sections}, {"s_t_list", starts}, {"e_t_list", ends}};
    descriptors.push_back(top);
}

} // namespace ci::heat_conduction_3d
